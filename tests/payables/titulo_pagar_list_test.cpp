/*
 * Drives the payables title list through its own controls and compares the rows it shows, in
 * order, with the title numbers expected. The fixture stores six titles, each differing in one
 * point that a rule of the list turns on, and then opens the list, so tests start from its first
 * opening. A test sets boxes, field, operator or text and clicks the search button before reading
 * the rows, while a company change or a column title click acts at once. Titles added by a test
 * need a new search to appear. Later tests read row colours, the payment source columns and the
 * number of statements a sort runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/C_FiltroGlobal.h"
#include "payables_fixture.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"

namespace {

using Lista = std::vector<std::string>;

// Holds the titles shared by the tests. Due dates are set relative to kHoje, so overdue and not
// yet due keep their meaning whatever day that constant holds.
class TituloPagarLista : public PayablesTest {
protected:
    // The list is opened last, after the titles and the payment item are stored, because its
    // opening already runs a search whose result the first test reads.
    TituloPagarLista() {
        // Open and due later; open and overdue; settled; open of a species nobody may use; open
        // and due later, created by another user; open and waiting in a payment batch.
        titulo({.numero_titulo = "T1", .data_vencimento = kHoje + 10});
        titulo({.numero_titulo = "T2", .data_vencimento = kHoje - 5});
        // Settled before its due date, which itself lies before today. This lets the state boxes
        // tell "settled" from "due before today". Its key is kept for the test that opens the list
        // by key.
        t3 = titulo({.numero_titulo = "T3", .data_vencimento = kHoje - 2, .data_baixa = kHoje - 3, .valor_pago = 1000});
        // Same due date as T2 and also open, so when T2 is listed and T4 is not, the species is
        // the difference.
        titulo({.especie = xyz, .numero_titulo = "T4", .data_vencimento = kHoje - 5});
        titulo({.numero_titulo = "T5", .data_vencimento = kHoje + 3, .usuario_criacao = "OUTRO"});
        // The value of 250 sets T6 apart from T1 and T5 in the tests that compare with 500.
        const int64_t t6 = titulo({.numero_titulo = "T6", .valor = 250, .data_vencimento = kHoje + 1});
        fixtures::add_payment_item(*connection, t6, "");
        abre_lista();
    }
    // Sets the state boxes without searching. CheckBox4 is cleared first because it is linked to
    // the others: checking it changes all three, so the wanted states must be written after it.
    void caixas(bool abertos, bool liquidados, bool vencidos) {
        lista->CheckBox4->SetChecked(false);
        lista->CheckBox1->SetChecked(abertos);
        lista->CheckBox2->SetChecked(liquidados);
        lista->CheckBox3->SetChecked(vencidos);
    }
    void pesquisa() { ui::click(*lista->B_Pesquisa); }
    int64_t t3 = 0;
};

// Covers all eight combinations of the three boxes. T4 is expected in none of them.
TEST_F(TituloPagarLista, TheStateBoxesChooseTheTitlesAndAnUngrantedSpeciesIsNeverListed) {
    // The first opening: "<Todas>", "Abertos" alone.
    EXPECT_EQ(listados(), (Lista{"T1", "T5", "T6"}));
    struct Caso {
        bool a, l, v;
        Lista titulos;
    };
    // With no box checked the state does not filter, so the result equals that of all three
    // checked. "Vencidos" means open and overdue when alone, but together with "Liquidados" it
    // goes by the due date: T2 (five days ago) and T3 (two days ago) both qualify, although T3 is
    // paid.
    const Caso casos[] = {
        {true, false, true, {"T1", "T2", "T5", "T6"}},   // open, overdue or not
        {false, false, true, {"T2"}},                    // open and overdue
        {true, true, true, {"T1", "T2", "T3", "T5", "T6"}},
        {false, false, false, {"T1", "T2", "T3", "T5", "T6"}},
        {true, false, false, {"T1", "T5", "T6"}},        // open, not yet due
        {false, true, false, {"T3"}},                    // settled
        {false, true, true, {"T2", "T3"}},               // due before today
        {true, true, false, {"T1", "T3", "T5", "T6"}},   // not yet due, or settled
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.a ? "A" : "-") + (c.l ? "L" : "-") + (c.v ? "V" : "-"));
        caixas(c.a, c.l, c.v);
        pesquisa();
        EXPECT_EQ(listados(), c.titulos);
    }
}

TEST_F(TituloPagarLista, PagForListsOpenTitlesWithAnUnansweredItemAndSetsTheBoxes) {
    // Starts from the opposite of what "PagFor" sets, so that each of the next three expectations
    // shows a box that really changed.
    caixas(false, true, false);
    lista->CheckBox4->SetChecked(true);
    EXPECT_TRUE(lista->CheckBox1->Checked());
    EXPECT_TRUE(lista->CheckBox3->Checked());
    EXPECT_FALSE(lista->CheckBox2->Checked());
    EXPECT_TRUE(lista->CheckBox4->Checked());
    pesquisa();
    EXPECT_EQ(listados(), (Lista{"T6"}));
    // A click on "Liquidados" clears "PagFor".
    ui::click(*lista->CheckBox2);
    EXPECT_FALSE(lista->CheckBox4->Checked());
}

// The title created by OUTRO, T5, drops out of the opening result, leaving T1 and T6.
TEST_F(TituloPagarLista, AUserWithoutThePermissionSeesOnlyOwnTitles) {
    // The statements build on each other, so their order matters: first no employee row exists,
    // then one with a null permission, then the same row with 0. All three must count as not
    // permitted.
    for (const char* sql : {"DELETE FROM VESKA_RH.FUNCIONARIO",
                            "INSERT INTO VESKA_RH.FUNCIONARIO (USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES ('VESKA', NULL)",
                            "UPDATE VESKA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = 0"}) {
        SCOPED_TRACE(sql);
        connection->execute(sql);
        pesquisa();
        EXPECT_EQ(listados(), (Lista{"T1", "T6"}));
    }
}

TEST_F(TituloPagarLista, TheSearchBindsTheTypedTextInItsCaseAndOperator) {
    // T1 and T5 get numbers that differ in case alone, so one typed text can find either,
    // depending on the case option.
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET NUMERO_TITULO = 'XABCY' WHERE NUMERO_TITULO = 'T1'");
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET NUMERO_TITULO = 'xabcy' WHERE NUMERO_TITULO = 'T5'");
    lista->ComboBox1->SetItemIndex(0);
    // The change handler is called by hand after the field is chosen. It refills the operators in
    // ComboBox2, so the operator has to be set after it.
    lista->ComboBox1Change(lista->ComboBox1);
    lista->ComboBox2->SetText("Contendo");
    lista->Word_Search->SetText("abc");
    lista->RadioMaiuscula->SetChecked(true);
    pesquisa();
    EXPECT_EQ(listados(), (Lista{"XABCY"}));
    // The typed "abc" is bound as a parameter, upper-cased and wrapped in wildcards for
    // "Contendo". The statement's text holds the parameter's name, not the typed text.
    EXPECT_EQ(lista->Q_TituloPagar->ParamByName("NUMERO_TITULO")->Value().AsString(), "%ABC%");
    EXPECT_NE(lista->Q_TituloPagar->SQL.Text().find("T.NUMERO_TITULO LIKE :NUMERO_TITULO"), std::string::npos);
    lista->RadioIdentico->SetChecked(true);
    pesquisa();
    EXPECT_EQ(listados(), (Lista{"xabcy"}));
    EXPECT_EQ(lista->Q_TituloPagar->ParamByName("NUMERO_TITULO")->Value().AsString(), "%abc%");

    // The value, the key and the dates offer only the comparisons; a text field all nine.
    lista->ComboBox1->SetItemIndex(9);
    lista->ComboBox1Change(lista->ComboBox1);
    EXPECT_EQ(lista->ComboBox2->Items.Text(), "=\r\n<\r\n<=\r\n>\r\n>=\r\n<>\r\n");
    // The earlier choice "Contendo" is not offered for this field, so the operator falls back to
    // the first comparison.
    EXPECT_EQ(lista->ComboBox2->Text(), "=");
    lista->ComboBox1->SetItemIndex(10);
    lista->ComboBox1Change(lista->ComboBox1);
    EXPECT_EQ(lista->ComboBox2->Items.Count(), 9);
}

TEST_F(TituloPagarLista, AKeyFromOutsideIgnoresTheStateBoxesAndATypedKeyDoesNot) {
    caixas(true, false, false);
    // T3 is settled while the boxes ask for open titles, yet it is listed. The same key typed
    // below, with the same boxes, finds nothing until "Liquidados" is checked.
    lista->AbreChave(t3);
    EXPECT_EQ(listados(), (Lista{"T3"}));
    lista->ComboBox1->SetItemIndex(1);
    lista->ComboBox1Change(lista->ComboBox1);
    lista->Word_Search->SetText(IntToStr(t3));
    pesquisa();
    EXPECT_EQ(listados(), Lista{});
    caixas(false, true, false);
    pesquisa();
    EXPECT_EQ(listados(), (Lista{"T3"}));
}

TEST_F(TituloPagarLista, ChangingTheCompanyAfterAComparisonSearchKeepsTheStatementValid) {
    // An open title of company 3 with value 100. With "<=" 500 the search gives E3 and T6, and the
    // company change narrows that to E3; with ">=" it gives T1 and T5, and company 3 has none.
    titulo({.codigo_empresa = 3, .numero_titulo = "E3", .valor = 100, .data_vencimento = kHoje + 4});
    lista->ComboBox1->SetItemIndex(9);
    lista->ComboBox1Change(lista->ComboBox1);
    for (const char* op : {"<=", ">="}) {
        SCOPED_TRACE(op);
        lista->ComboBox2->SetText(op);
        lista->Word_Search->SetText("500");
        pesquisa();
        const Lista antes = listados();
        lista->Combo_Empresa->SelectText("( 03) Filial Tres Ltda");
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        const std::string sql = lista->Q_TituloPagar->SQL.Text();
        // Looks for an operator whose first character was doubled when the statement was rebuilt:
        // "<<=" for "<=", or ">>=" for ">=".
        EXPECT_EQ(sql.find(std::string(op).substr(0, 1) + op), std::string::npos);
        EXPECT_NE(sql.find(std::string("T.VALOR ") + op + " :VALOR"), std::string::npos);
        EXPECT_EQ(listados(), std::string(op) == "<=" ? Lista{"E3"} : Lista{});
        EXPECT_EQ(antes, std::string(op) == "<=" ? (Lista{"E3", "T6"}) : (Lista{"T1", "T5"}));
        // Goes back to all companies, since the next operator's first search expects titles of
        // more than one.
        lista->Combo_Empresa->SelectText("<Todas>");
    }
}

TEST_F(TituloPagarLista, ANonNumberSearchedIsRefusedByNameAndLeavesTheList) {
    lista->ComboBox1->SetItemIndex(9);
    lista->ComboBox1Change(lista->ComboBox1);
    lista->Word_Search->SetText("abc");
    // The dialog must be announced before the click that raises it. The refused search leaves the
    // query open with its previous rows.
    script_.expect_dialog("Pesquisa por Valor: 'abc' não é um número.", mtError, mrOk);
    pesquisa();
    EXPECT_TRUE(lista->Q_TituloPagar->Active());
    EXPECT_EQ(listados(), (Lista{"T1", "T5", "T6"}));
    lista->ComboBox1->SetItemIndex(7);
    lista->ComboBox1Change(lista->ComboBox1);
    lista->Word_Search->SetText("31/02/2025");
    script_.expect_dialog(ui::Containing("não é uma data"), mtError, mrOk);
    // Here the company change triggers the search, not the button. Company 3 has no titles in this
    // test, so the unchanged rows show that the refused date kept the query from running again.
    lista->Combo_Empresa->SelectText("( 03) Filial Tres Ltda");
    EXPECT_EQ(listados(), (Lista{"T1", "T5", "T6"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(TituloPagarLista, RowsAreDrawnInTheColourOfTheirStateWithThePagForGlyph) {
    // Today and yesterday are the two sides of the limit: a title due today is still blue, one due
    // yesterday is red.
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = :1 WHERE NUMERO_TITULO = 'T1'",
                        {Variant::FromDate(kHoje)});
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = :1 WHERE NUMERO_TITULO = 'T2'",
                        {Variant::FromDate(kHoje - 1)});
    caixas(true, true, true);
    pesquisa();
    TDBGrid& grid = *lista->DBGrid1;
    grid.Paint();
    TQuery& q = *lista->Q_TituloPagar;
    struct Caso {
        const char* numero;
        TColor cor;
        bool espera;
    };
    for (const Caso& c : {Caso{"T1", clBlue, false}, Caso{"T2", clRed, false}, Caso{"T3", clWindowText, false},
                          Caso{"T6", clBlue, true}}) {
        SCOPED_TRACE(c.numero);
        ASSERT_TRUE(localiza(c.numero));
        // Finding the title moves the query to its row, and the record number then serves as the
        // row number in the grid.
        const int linha = q.RecNo();
        // Three columns, the PagFor one among them, stand for the row: the state's colour applies
        // beyond a single cell.
        for (int coluna : {0, 3, 10}) {
            const TRect r = grid.CellRect(coluna, linha);
            const TCanvas::Cell* cell = grid.Canvas()->CellAt({r.Left + 1, r.Top + 1});
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->Font.Color, c.cor) << coluna;
        }
        const TRect pagfor = grid.CellRect(10, linha);
        // The point lies inside the cell where the glyph is drawn. Image2 marks a title waiting in
        // a payment batch, Image1 the others.
        const TCanvas::Picture* p = grid.Canvas()->PictureAt({pagfor.Left + 14, pagfor.Top + 2});
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Image, c.espera ? lista->Image2 : lista->Image1);
    }
    EXPECT_EQ(grid.Columns[10]->Alignment, taCenter);
    // The PagFor column keeps its width: a mouse release after a drag puts it back.
    grid.Columns[10]->Width = 120;
    // Column 3 is the counterpart: its dragged width of 150 survives the mouse release, while
    // column 10 returns to 40.
    grid.Columns[3]->Width = 150;
    grid.MouseUp();
    EXPECT_EQ(grid.Columns[10]->Width, 40);
    EXPECT_EQ(grid.Columns[3]->Width, 150);
}

TEST_F(TituloPagarLista, TheFilterDialogsConditionHoldsAlsoAfterACompanyChange) {
    script_.expect_modal("F_FiltroGlobal", [](TForm& f) {
        auto& filtro = static_cast<TF_FiltroGlobal&>(f);
        // Of the three titles first listed, T6 with 250 is the one below 500. The company change
        // must keep this condition, and a new search drops it.
        filtro.MemoWhere->SetText("VALOR < 500");
        ui::click(*filtro.B_OK);
    });
    ui::click(*lista->B_Filtro);
    EXPECT_EQ(listados(), (Lista{"T6"}));
    lista->Combo_Empresa->SelectText("( 01) Empresa Pagadora Ltda");
    EXPECT_EQ(listados(), (Lista{"T6"}));
    // A search starts again from the statement as designed.
    ui::click(*lista->B_Pesquisa);
    EXPECT_EQ(listados(), (Lista{"T1", "T5", "T6"}));
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

}  // namespace


namespace {

// Where the titles' payments came from: one account, two accounts, no bank movement.
TEST_F(TituloPagarLista, ThePaymentColumnsShowTheOneSourceOrThatThereAreSeveral) {
    for (int banco : {237, 341}) fixtures::registered_bank(*connection, banco);
    connection->execute("INSERT INTO VESKA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 237, '1234')");
    connection->execute("INSERT INTO VESKA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (2, 341, '0077')");
    connection->execute("INSERT INTO VESKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA,"
                        " NUMERO_CONTA) VALUES (1, 1, 1, '5678')");
    connection->execute("INSERT INTO VESKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA,"
                        " NUMERO_CONTA) VALUES (2, 2, 1, '9900')");
    auto movimento = [this](int id, int conta, const char* documento) {
        connection->execute("INSERT INTO VESKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
                            " SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO) VALUES (:1, :2, 'CHQ', :3)",
                            {Variant(id), Variant(conta), Variant(std::string(documento))});
    };
    // The payment is stored first and then tied to its bank movement by taking the highest payment
    // key, which is the row just added. A movement of 0 leaves the payment without one.
    auto pagamento = [this](int64_t titulo, int movimento) {
        fixtures::add_title_payment(*connection, titulo, 100, kHoje - 1);
        if (movimento)
            connection->execute("UPDATE VESKA_FIN.PAGAMENTO_TITULO SET SEQUENCIAL_MOVIMENTO_BANCARIO = :1"
                                " WHERE SEQUENCIAL_PAGAMENTO_TITULO = (SELECT MAX(SEQUENCIAL_PAGAMENTO_TITULO)"
                                " FROM VESKA_FIN.PAGAMENTO_TITULO)",
                                {Variant(movimento)});
    };
    // Movements 1 and 2 belong to the first account, 3 to the second, so a pair can differ in
    // document alone or in everything.
    movimento(1, 1, "991");
    movimento(2, 1, "992");
    movimento(3, 2, "993");
    const int64_t p1 = titulo({.numero_titulo = "P1", .data_vencimento = kHoje + 5});
    pagamento(p1, 1);
    pagamento(p1, 1);  // the same movement twice: still one source
    const int64_t p2 = titulo({.numero_titulo = "P2", .data_vencimento = kHoje + 5});
    pagamento(p2, 2);
    pagamento(p2, 3);
    const int64_t p3 = titulo({.numero_titulo = "P3", .data_vencimento = kHoje + 5});
    pagamento(p3, 0);
    const int64_t p4 = titulo({.numero_titulo = "P4", .data_vencimento = kHoje + 5});
    pagamento(p4, 1);
    pagamento(p4, 2);  // same account, another document
    pesquisa();
    struct Caso {
        const char* numero;
        const char* banco;
        const char* agencia;
        const char* conta;
        const char* documento;
    };
    // Each column is judged by itself: P4 has one account but documents 991 and 992, so its
    // document alone reads "DIVERSOS". A payment without a movement shows zeros (P3), a title
    // without payments shows empty text (T1).
    const Caso casos[] = {{"P1", "237", "1234", "5678", "(CHQ) 991"},
                          {"P2", "DIVERSOS", "DIVERSAS", "DIVERSAS", "DIVERSOS"},
                          {"P3", "0", "0", "0", "(0) 0"},
                          {"P4", "237", "1234", "5678", "DIVERSOS"},
                          {"T1", "", "", "", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        ASSERT_TRUE(localiza(c.numero));
        TQuery& q = *lista->Q_TituloPagar;
        EXPECT_EQ(q.FieldByName("CODIGO_BANCO_PAGAMENTO")->AsString(), c.banco);
        EXPECT_EQ(q.FieldByName("CODIGO_AGENCIA_PAGAMENTO")->AsString(), c.agencia);
        EXPECT_EQ(q.FieldByName("NUMERO_CONTA_PAGAMENTO")->AsString(), c.conta);
        EXPECT_EQ(q.FieldByName("DOCUMENTO_PAGAMENTO")->AsString(), c.documento);
    }
    // The grid shows them after "Modalidade Pagamento".
    TDBGrid& grid = *lista->DBGrid1;
    EXPECT_EQ(grid.Columns[18]->Title.Caption, "Banco Pagamento");
    EXPECT_EQ(grid.Columns[21]->FieldName, "DOCUMENTO_PAGAMENTO");
    EXPECT_EQ(grid.Columns[21]->Width, 139);
}

}  // namespace

namespace {

// A click on a column's title orders the list at the cost of its page: the list's per-title
// values are worked out for the rows shown, so that a list of twice the titles runs the
// statements of its half; the rows are in the column's order from the first.
TEST_F(TituloPagarLista, AClickOnAColumnTitleWorksOutThePageNotTheList) {
    const auto acrescenta = [&](int de, int ate) {
        connection->start_transaction();
        for (int k = de; k < ate; ++k)
            titulo({.numero_titulo = "NF-" + std::to_string(k), .data_vencimento = kHoje + 1 + (k * 7919) % 500});
        connection->commit();
    };
    const auto ordena = [&] {
        ui::click(*lista->B_Pesquisa);
        TDBGrid& grid = *lista->DBGrid1;
        int vencimento = -1;
        for (int i = 0; i < grid.Columns.Count(); ++i)
            if (grid.Columns.Items(i)->FieldName == "DATA_VENCIMENTO") vencimento = i;
        // Cleared after the search, and the count is taken before the rows are walked, so it
        // covers the click alone and not the reading of further rows.
        connection->clear_trace();
        grid.TitleClick(vencimento);
        const size_t statements = connection->trace().size();
        TQuery& q = *lista->Q_TituloPagar;
        EXPECT_EQ(q.RecNo(), 1);
        TDateTime antes = 0;
        bool em_ordem = true;
        for (q.First(); !q.Eof(); q.Next()) {
            em_ordem = em_ordem && q.FieldByName("DATA_VENCIMENTO")->AsDateTime() >= antes;
            antes = q.FieldByName("DATA_VENCIMENTO")->AsDateTime();
        }
        EXPECT_TRUE(em_ordem);
        return statements;
    };
    acrescenta(0, 200);
    const size_t metade = ordena();
    acrescenta(200, 400);
    // The second list has 200 more titles. One extra statement per title would go far beyond the
    // allowance of 10.
    EXPECT_LE(ordena(), metade + 10);
}

}  // namespace
