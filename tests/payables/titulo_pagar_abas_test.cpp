/*
 * Checks what the title detail refreshes as its conversion, payment history and payee tabs come
 * up. The constructor fills the database, opens the list and makes the list's query the detail's
 * MainTable, so both follow one cursor. Each test moves that cursor with localiza, triggers the
 * refresh by calling MostraConversao or by changing the active page, and then reads queries,
 * captions and panels. Rows changed after the list has opened need a click on B_Pesquisa before
 * they are located.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payables_fixture.h"
#include "platform/core/SysUtils.h"

namespace {

// The conversion tab and what the tab change refreshes, on the list's titles.
class TituloPagarAbas : public PayablesTest {
protected:
    TituloPagarAbas() {
        fixtures::add_currency(*connection, {.codigo_indice = 2, .descricao = "Dólar", .cifra = "US$"});
        connection->execute("UPDATE VESKA.CONFIG_VESKA SET MOEDA_NACIONAL = 1, MOEDA_ESTRANGEIRA1 = 2");
        a = titulo({.numero_titulo = "CV-A", .valor = 400});
        b = titulo({.numero_titulo = "CV-B", .valor = 600});
        destino = titulo({.numero_titulo = "CV-D", .valor = 1000, .origem = "O"});
        so_origem = titulo({.numero_titulo = "CV-X", .valor = 50});
        connection->execute("INSERT INTO VESKA_FIN.CONVERSAO_TITULO_PAGAR (SEQUENCIAL_CONVERSAO, CODIGO_EMPRESA, DATA, VALOR)"
                            " VALUES (9, 1, :1, 1000)",
                            {Variant::FromDate(kHoje - 2)});
        // Conversion 9 balances: origins 400 + 600 and destinations 300 + 700 both make its 1000.
        item(9, a, 0, 400);
        item(9, b, 0, 600);
        item(9, 0, destino, 300);  // the destination takes two items, and is listed once
        item(9, 0, destino, 700);
        connection->execute("INSERT INTO VESKA_FIN.CONVERSAO_TITULO_PAGAR (SEQUENCIAL_CONVERSAO, CODIGO_EMPRESA, DATA, VALOR)"
                            " VALUES (10, 1, :1, 50)",
                            {Variant::FromDate(kHoje - 1)});
        // Conversion 10 gets an origin row alone, the case where the tab must stay hidden.
        item(10, so_origem, 0, 50);
        // Opened after the inserts, since the payee test locates CV-A without searching again.
        abre_lista();
        d = lista->Detalhe;
        t = lista->Q_TituloPagar;
        d->MainTable = t;
    }
    // A title key of 0 is stored as NULL, so each call here fills one side of the conversion. The
    // INSERT names no columns and therefore depends on the table's column order.
    void item(int conversao, int64_t origem, int64_t destino_, double valor) {
        connection->execute("INSERT INTO VESKA_FIN.ITEM_CONVERSAO_PAGAR VALUES (:1, 1, :2, :3, :4)",
                            {Variant(conversao), origem ? Variant::FromInt64(origem) : Variant::Null(),
                             destino_ ? Variant::FromInt64(destino_) : Variant::Null(), Variant(valor)});
    }
    // Keeps the query's row order, which the comparisons rely on, and leaves its cursor at the
    // end.
    static std::vector<std::string> linhas(TQuery* q) {
        std::vector<std::string> out;
        for (q->First(); !q->Eof(); q->Next())
            out.push_back(q->FieldByName("Número Título")->AsString() + " " + q->FieldByName("Valor")->AsString());
        return out;
    }
    int64_t a = 0, b = 0, destino = 0, so_origem = 0;
    TF_Titulo_Pagar_Detalhe* d = nullptr;
    TQuery* t = nullptr;
};

TEST_F(TituloPagarAbas, TheConversionTabShowsBothSidesAndOnlyWhenTheConversionHasDestinations) {
    struct Caso {
        const char* numero;
        std::vector<std::string> origem, destino;
        bool visivel;
    };
    // All cases run on the same screen, so CV-X coming after CV-D also proves that earlier
    // destinations and the visible tab do not linger. The 300 and 700 of CV-D must appear as one
    // row of 1.000,00.
    const Caso casos[] = {
        {"CV-A", {"CV-A 400,00", "CV-B 600,00"}, {"CV-D 1.000,00"}, true},
        {"CV-D", {"CV-A 400,00", "CV-B 600,00"}, {"CV-D 1.000,00"}, true},
        {"CV-X", {"CV-X 50,00"}, {}, false},  // origin rows but no destination
        {"NF-1001", {}, {}, false},
    };
    titulo({});
    ui::click(*lista->B_Pesquisa);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        ASSERT_TRUE(localiza(c.numero));
        d->MostraConversao();
        EXPECT_EQ(linhas(d->Q_ConversaoOrigem), c.origem);
        EXPECT_EQ(linhas(d->Q_ConversaoDestino), c.destino);
        EXPECT_EQ(d->tbs_Conversao->TabVisible(), c.visivel);
    }
    // The list's current title is drawn navy bold in the grids, the others black.
    ASSERT_TRUE(localiza("CV-B"));
    d->MostraConversao();
    d->dbg_Origem->Paint();
    // Reads the font of the cell painted one pixel inside the corner of column 2. Where nothing
    // was painted it gives "nada", so the comparison fails instead of dereferencing null.
    auto fonte = [&](int recno) {
        const TRect r = d->dbg_Origem->CellRect(2, recno);
        const TCanvas::Cell* cell = d->dbg_Origem->Canvas()->CellAt({r.Left + 1, r.Top + 1});
        return cell ? std::to_string(cell->Font.Color) + "/" + std::to_string(cell->Font.Style) : std::string("nada");
    };
    EXPECT_EQ(fonte(1), std::to_string(clBlack) + "/0");
    // CV-B is the second origin row, after CV-A.
    EXPECT_EQ(fonte(2), std::to_string(clNavy) + "/" + std::to_string(fsBold));
}

TEST_F(TituloPagarAbas, ThePaymentHistoryTabArrangesTheCurrencyPanelsAndClearsTheQuotationOfAPaidTitleInEdit) {
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET CODIGO_INDICE = 2 WHERE NUMERO_TITULO = 'CV-B'");
    fixtures::add_title_payment(*connection, a, 400, kHoje - 1);
    ui::click(*lista->B_Pesquisa);
    struct Caso {
        const char* numero;
        bool editando;
        bool estrangeira;
        bool zerada;  // COTACAO_HOJE set to 0
    };
    const Caso casos[] = {
        {"CV-A", true, false, true},    // paid in full, in edit
        {"CV-A", false, false, false},  // paid in full, only looked at: nothing written
        {"CV-B", true, true, false},    // still open, in dollars
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.numero) + (c.editando ? " edit" : " browse"));
        ASSERT_TRUE(localiza(c.numero));
        if (c.editando) t->Edit();
        const double antes = t->FieldByName("COTACAO_HOJE")->AsFloat();
        // Without a nonzero start, the case expecting 0 would pass even if nothing were written.
        ASSERT_NE(antes, 0);
        d->PageControl1->SetActivePage(d->TabSheet3);
        EXPECT_EQ(d->pCotacao->Visible(), c.estrangeira);
        EXPECT_EQ(d->pMoedaNacional->Width, c.estrangeira ? 409 : 608);
        if (c.estrangeira) {
            EXPECT_EQ(d->lbMoedaEstrangeira->Caption, "US$");
        }
        EXPECT_EQ(t->FieldByName("COTACAO_HOJE")->AsFloat(), c.zerada ? 0 : antes);
        EXPECT_EQ(t->State(), c.editando ? dsEdit : dsBrowse);
        // Leaving the tab makes the next activation a real page change. Cancel then drops the
        // zeroed quotation, so the second CV-A case starts from a nonzero one again.
        d->PageControl1->SetActivePage(d->TabSheet1);
        if (t->State() != dsBrowse) t->Cancel();
    }
}

TEST_F(TituloPagarAbas, ThePayeeTabNamesTheDocumentByThePayeesKind) {
    ASSERT_TRUE(localiza("CV-A"));
    t->Edit();
    for (const char* tipo : {"J", "F", ""}) {
        SCOPED_TRACE(tipo);
        // The kind is set before the page changes, because the caption is checked after that
        // activation. The edit is cancelled at the end, so no kind is saved.
        t->FieldByName("TIPO_PESSOA_FAVORECIDO_CCE")->SetValue(Variant(tipo));
        d->PageControl1->SetActivePage(d->tbFavorecido);
        EXPECT_EQ(d->lblCNPJ->Caption, std::string(tipo) == "J" ? "CNPJ" : "CPF");
        d->PageControl1->SetActivePage(d->TabSheet1);
    }
    t->Cancel();
}

}  // namespace
