// The cheque printing screen worked by a person: the queue of an account in the work table, the
// front side at the bank's layout positions, the movements' write-back, the numbering of a run,
// and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banking/U_Impressao_Cheque_Modifica_Dravine.h"
#include "cheque_print_session.h"
#include "routines/Rotinas.h"

namespace {

using Texts = std::vector<textprint::PlacedText>;

std::string stars(int n) { return RepeteCaractere(U'*', n); }

// Each text as "line,column: text", for a readable difference.
std::vector<std::string> shown(const Texts& texts) {
    std::vector<std::string> out;
    for (const auto& t : texts) out.push_back(std::to_string(t.line) + "," + std::to_string(t.column) + ": " + t.text);
    return out;
}

class ChequePrintScreen : public ChequePrintSession {};

TEST_F(ChequePrintScreen, TheWorkTableHoldsEveryUnprintedChequeAndTheQueueIsTheAccountsOwn) {
    const int64_t outra = fixtures::add_account(*connection, {.codigo_banco = 341, .numero_conta = "11111"});
    const int64_t a = cheque({.nominal = "Ana"});
    cheque({.nominal = "Outra Conta", .conta = outra});
    cheque({.nominal = "Impresso", .documento = "55"});
    cheque({.nominal = "Bruno", .valor = "250,5"});
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        EXPECT_EQ(s.Caption, "Impressão dos Cheques");
        EXPECT_FALSE(s.B_Print->Enabled());
        EXPECT_EQ(connection->query("SELECT COUNT(*) FROM WORK_CHEQUE")[0][0].AsInteger(), 3);
        EXPECT_EQ(work(a, "IMPRIME").AsInteger(), 1);
        EXPECT_EQ(work(a, "RECIBO").AsInteger(), 1);
        choose_account(s);
        EXPECT_EQ(s.seq_conta, conta);
        EXPECT_EQ(s.Edit2->Text(), "Banco Teste");
        EXPECT_EQ(s.Edit3->Text(), "Agencia 1234");
        EXPECT_EQ(s.Edit4->Text(), "Conta Movimento");
        EXPECT_EQ(queue(s), (std::vector<std::string>{"- Ana", "- Bruno"}));
        EXPECT_EQ(s.Q_Total->FieldByName("VALOR_TOTAL")->AsCurrency(), Currency::FromString("350,5"));
        for (TControl* b : std::initializer_list<TControl*>{s.B_Print, s.SpeedButton1, s.b_modifica, s.b_exclui,
                                                          s.b_verso})
            EXPECT_TRUE(b->Enabled()) << b->Name;
        // The printed cheque of the account makes the next number.
        EXPECT_EQ(s.AdrockSpinEdit3->Text(), "56");

        s.TB_Work_Cheque->First();
        person.expect_dialog("Deseja excluir o registro ?", mtConfirmation, mrYes);
        ui::click(*s.b_exclui);
        EXPECT_EQ(queue(s), (std::vector<std::string>{"- Bruno"}));
        EXPECT_EQ(s.Q_Total->FieldByName("VALOR_TOTAL")->AsCurrency(), Currency::FromString("250,5"));
    });
    // The screen's queue lives as long as the screen.
    EXPECT_EQ(connection->query("SELECT COUNT(*) FROM WORK_CHEQUE").at(0).at(0).AsInteger(), 0);
}

TEST_F(ChequePrintScreen, SelecionarTodosChoosesEveryQueuedRowAndAReopenedQueueNone) {
    for (const char* nominal : {"Ana", "Bruno", "Carla"}) cheque({.nominal = nominal});
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        EXPECT_TRUE(s.B_selecionar->Visible());
        EXPECT_FALSE(s.B_selecionar->Enabled());
        choose_account(s);
        ASSERT_TRUE(s.B_selecionar->Enabled());
        s.TB_Work_Cheque->SetRecNo(2);
        s.DBGrid1->SetCurrentRowSelected(true);
        EXPECT_EQ(s.DBGrid1->SelectedCount(), 1);
        ui::click(*s.B_selecionar);
        EXPECT_EQ(s.DBGrid1->SelectedCount(), 3);
        for (int recno = 1; recno <= 3; ++recno) EXPECT_TRUE(s.DBGrid1->RowSelected(recno)) << recno;
        ui::click(*s.b_executa);
        EXPECT_EQ(s.DBGrid1->SelectedCount(), 0);
    });
}

TEST_F(ChequePrintScreen, TheNextNumberIsTheGreatestPrintedOneAsANumberAndATypedOneStays) {
    cheque({.documento = "999"});
    cheque({.documento = "1000"});
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        EXPECT_EQ(s.AdrockSpinEdit3->Text(), "1001");
        s.AdrockSpinEdit3->SetText("40");
        leave(s, *s.AdrockSpinEdit2, "98765");
        EXPECT_EQ(s.AdrockSpinEdit3->Text(), "40");
        // A new bank starts the numbers again.
        leave(s, *s.AdrockSpinEdit1, "341");
        EXPECT_EQ(s.AdrockSpinEdit4->Text(), "999999");
        EXPECT_EQ(s.AdrockSpinEdit3->Text(), "0");
    });
}

TEST_F(ChequePrintScreen, TheFrontSidePrintsAtTheLayoutsPositionsThreeToASheetAndNumbersTheMovements) {
    fixtures::add_company(*connection, {.codigo_empresa = 2, .razao_social = "Outra", .cidade = "Londrina"});
    connection->execute("INSERT INTO VESKA_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIMIR_VALOR_EXTENSO) VALUES (2, 1)");
    const std::vector<int64_t> keys = {
        cheque({.nominal = "A Um", .valor = "100"}), cheque({.nominal = "B Dois", .valor = "1,01", .empresa = 2}),
        cheque({.nominal = "C Tres", .valor = "100"}), cheque({.nominal = "D Quatro", .valor = "100"}),
        cheque({.nominal = "E Cinco", .valor = "100"})};
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        // The payee changed in the queue reaches the movement when it is printed.
        person.expect_modal("F_Impressao_Cheque_Modifica_Dravine", [](TForm& f) {
            auto& d = dynamic_cast<TF_Impressao_Cheque_Modifica_Dravine&>(f);
            EXPECT_EQ(d.ActiveControl(), d.DBEdit2);
            EXPECT_FALSE(d.DBEdit1->Enabled());
            d.DBEdit2->SetFocus();
            ui::type_text(d, std::string(4, '\b') + "Alice Um");
            ui::click(*d.B_OK);
        });
        ui::click(*s.b_modifica);
        numbers(s, 101, 104);
        answers(true);
        ui::click(*s.B_Print);
        EXPECT_EQ(queue(s), (std::vector<std::string>{"- E Cinco"}));
    });

    ASSERT_EQ(port.sent.size(), 1u);
    const auto& pages = port.sent[0].pages;
    ASSERT_EQ(pages.size(), 2u);
    const std::string cem1 = "(CEM REAIS" + stars(44) + ")";
    const std::string cem2 = "(" + stars(54) + ")";
    struct Front {
        size_t page;
        int offset;
        std::string valor, line1, line2, nominal, data;
    };
    const std::vector<Front> fronts = {
        {0, 0, "(100,00)", cem1, cem2, "Alice Um", "Curitiba, 19    Dezembro"},
        // Company 2 repeats the amount before the words.
        {0, 80, "(1,01)", "(1,01)(UM REAL E UM CENTAVO" + stars(48 - 22) + ")", "(" + stars(111 - 4 - 50) + ")",
         "B Dois", "Curitiba, 19    Dezembro"},
        {0, 160, "(100,00)", cem1, cem2, "C Tres", "Curitiba, 19    Dezembro"},
        {1, 0, "(100,00)", cem1, cem2, "D Quatro", "Curitiba, 19    Dezembro"},
    };
    std::vector<Texts> expected(2);
    for (const Front& f : fronts) {
        const std::string nominal = f.nominal + stars(55 - static_cast<int>(f.nominal.size()));
        for (auto [line, column, text] : {std::tuple{2, 50, f.valor}, {4, 5, f.line1}, {5, 2, f.line2},
                                          {7, 8, nominal}, {9, 30, f.data}, {9, 62, std::string("2025")}})
            expected[f.page].push_back({line, column + f.offset, text, {}});
    }
    EXPECT_EQ(shown(pages[0].texts), shown(expected[0]));
    EXPECT_EQ(shown(pages[1].texts), shown(expected[1]));

    const std::vector<std::pair<std::string, std::string>> stored = {
        {"101", "Alice Um"}, {"102", "B Dois"}, {"103", "C Tres"}, {"104", "D Quatro"}, {"-", "E Cinco"}};
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(movement(keys[i], "DOCUMENTO").AsString(), stored[i].first) << i;
        EXPECT_EQ(movement(keys[i], "NOMINAL").AsString(), stored[i].second) << i;
    }
}

TEST_F(ChequePrintScreen, ARunNumbersTheQueueAndTakesItOutWhetherOrNotTheFrontSideIsPrinted) {
    for (bool imprime : {false, true}) {
        SCOPED_TRACE(imprime);
        connection->execute("DELETE FROM VESKA_FIN.MOVIMENTO_BANCARIO");
        std::vector<int64_t> keys;
        for (const char* nome : {"Ana", "Bia", "Caio", "Dani", "Edu"}) keys.push_back(cheque({.nominal = nome}));
        port.sent.clear();
        with_screen([&](TF_Impressao_Cheque_Dravine& s) {
            choose_account(s);
            numbers(s, 201, 203);
            answers(imprime);
            ui::click(*s.B_Print);
            EXPECT_EQ(queue(s), (std::vector<std::string>{"- Dani", "- Edu"}));
            EXPECT_EQ(s.clausula_in_movimento, (std::vector<int64_t>(keys.begin(), keys.begin() + 3)));
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(work(keys[i], "DOCUMENTO").AsString(), std::to_string(201 + i));
                EXPECT_EQ(work(keys[i], "IMPRIME").AsInteger(), 0);
            }
        });
        EXPECT_EQ(port.sent.size(), imprime ? 1u : 0u);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(movement(keys[i], "DOCUMENTO").AsString(), imprime && i < 3 ? std::to_string(201 + i) : "-");
    }
}

TEST_F(ChequePrintScreen, RefusalsShowTheirMessageAndChangeNothing) {
    const int64_t key = cheque({});
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        person.expect_dialog("Banco Inexistente !", mtError, mrOk);
        leave(s, *s.AdrockSpinEdit1, "999");
        EXPECT_EQ(s.ActiveControl(), s.AdrockSpinEdit1);
        leave(s, *s.AdrockSpinEdit1, "341");
        person.expect_dialog("Agência Inexistente !", mtError, mrOk);
        leave(s, *s.Edit1, "9999");
        EXPECT_EQ(s.ActiveControl(), s.Edit1);
        leave(s, *s.Edit1, "1234");
        person.expect_dialog("Conta Inexistente !", mtError, mrOk);
        leave(s, *s.AdrockSpinEdit2, "5");
        EXPECT_EQ(s.seq_conta, 0);
        EXPECT_EQ(s.ActiveControl(), s.AdrockSpinEdit2);
        leave(s, *s.AdrockSpinEdit2, "98765");
        ui::click(*s.b_executa);
        const std::vector<std::pair<std::pair<int, int>, std::string>> runs = {
            {{0, 10}, "Número inicial e/ou final não pode ser ZERO !"},
            {{10, 0}, "Número inicial e/ou final não pode ser ZERO !"},
            {{11, 10}, "Número inicial não pode ser maior que o final !"},
        };
        for (const auto& [numeros, mensagem] : runs) {
            numbers(s, numeros.first, numeros.second);
            person.expect_dialog(mensagem, mtError, mrOk);
            ui::click(*s.B_Print);
            EXPECT_EQ(s.ActiveControl(), s.AdrockSpinEdit3);
        }
        EXPECT_EQ(queue(s), (std::vector<std::string>{"- Fornecedor Exemplo"}));
    });
    EXPECT_EQ(movement(key, "DOCUMENTO").AsString(), "-");
}

}  // namespace

namespace {

TEST_F(ChequePrintScreen, TheSearchesFillTheFieldsAndRunTheirExits) {
    fixtures::add_account(*connection, {.codigo_banco = 341, .codigo_agencia = "777", .numero_conta = "5050"});
    // Answers the search with the row whose first column is `codigo`.
    auto answer = [this](const std::string& codigo) {
        person.expect_modal("F_PesquisaGlobal", [codigo](TForm& search) {
            auto* rows = dynamic_cast<TDataSet*>(search.FindComponent("Query"));
            ui::click(*dynamic_cast<TControl*>(search.FindComponent("B_Pesquisa")));
            ASSERT_TRUE(rows && rows->Active());
            ASSERT_TRUE(rows->Locate(rows->Fields[0]->FieldName, Variant(codigo)));
            ui::click(*dynamic_cast<TControl*>(search.FindComponent("B_OK")));
        });
    };
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        answer("341");
        ui::click(*s.b_conta);
        EXPECT_EQ(s.Edit2->Text(), "Banco Teste");
        answer("777");
        ui::click(*s.SpeedButton3);
        EXPECT_EQ(s.Edit3->Text(), "Agencia 777");
        answer("5050");
        ui::click(*s.SpeedButton4);
        EXPECT_EQ(s.AdrockSpinEdit2->Text(), "5050");
        EXPECT_NE(s.seq_conta, 0);
        EXPECT_NE(s.seq_conta, conta);
    });
}

}  // namespace
