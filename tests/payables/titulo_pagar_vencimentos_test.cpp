/*
 * Checks two views of the title's detail: the window listing the titles that belong to an invoice,
 * and the history of cancelled settlements. A title can be tied to an invoice by its own key or by
 * a row of due dates, and the helpers nota and vencimento write one link each so that a test can
 * combine them. Tests insert their rows first, then call abre, which sets the detail pointer that
 * the later steps use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payables/invoices/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "payables_fixture.h"
#include "platform/core/SysUtils.h"

namespace {

// The invoice's due dates that "&Vencimentos" shows, and the tab of cancelled settlements.
class TituloPagarVencimentos : public PayablesTest {
protected:
    TituloPagarVencimentos() {
        connection->execute("INSERT INTO VESKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL) VALUES (70, 900)");
        connection->execute("INSERT INTO VESKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL) VALUES (71, 100)");
        chave = titulo({.numero_titulo = "V-1", .valor = 300, .data_emissao = 46000, .data_vencimento = 46030});
        nota(chave, 70);
    }
    // Creates a title of 300,00 and ties it by key to the invoice; 0 leaves it without one, to be
    // linked through vencimento alone.
    int64_t com(const char* numero, TDateTime emissao, TDateTime vencimento, const char* origem, int invoice) {
        const int64_t k = titulo({.numero_titulo = numero, .valor = 300, .data_emissao = emissao,
                                  .data_vencimento = vencimento, .origem = origem});
        if (invoice) nota(k, invoice);
        return k;
    }
    void nota(int64_t titulo_chave, int invoice) {
        connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :1 WHERE SEQUENCIAL_TITULO_PAGAR = :2",
                            {Variant(invoice), Variant::FromInt64(titulo_chave)});
    }
    void vencimento(int invoice, int64_t titulo_chave) {
        connection->execute("INSERT INTO VESKA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR)"
                            " VALUES (:1, :2)",
                            {Variant(invoice), Variant::FromInt64(titulo_chave)});
    }
    // "origin|number|open|settled" of each row the window shows for the invoice, in its order.
    std::vector<std::string> mostrados(int invoice) {
        std::vector<std::string> out;
        // The rows are collected while the window is open, since its query is reached through the
        // form. Closing it at the end lets the click handler below return.
        script_.expect_modal("F_Titulo_Pagar_Vencimentos_Notas_Entrada", [&](TForm& f) {
            TQuery* q = dynamic_cast<TF_Titulo_Pagar_Vencimentos_Notas_Entrada&>(f).Q_VencimentosNotaEntrada;
            for (q->First(); !q->Eof(); q->Next())
                out.push_back(q->FieldByName("ORIGEM")->AsString() + "|" + q->FieldByName("NUMERO_TITULO")->AsString() + "|" +
                              q->FieldByName("VALOR_ABERTO")->AsString() + "|" +
                              q->FieldByName("VALOR_LIQUIDADO")->AsString());
            f.Close();
        });
        // The detail's invoice query is replaced by a constant one-row SELECT, so the window can
        // be opened for any invoice without moving the list to a title of it. It needs abre to
        // have set d.
        d->Q_NotaEntrada->Close();
        d->Q_NotaEntrada->SQL.SetText("SELECT " + std::to_string(invoice) + " SEQUENCIAL_NOTA_ENTRADA FROM DUAL");
        d->Q_NotaEntrada->Open();
        d->SpeedButton6Click(d->SpeedButton6);
        // The global form pointer must be null again after the window closes, so that the next
        // call starts with a new one.
        EXPECT_EQ(F_Titulo_Pagar_Vencimentos_Notas_Entrada, nullptr);
        return out;
    }
    void abre() {
        abre_lista();
        d = lista->Detalhe;
    }
    int64_t chave = 0;
    // Null until abre runs.
    TF_Titulo_Pagar_Detalhe* d = nullptr;
};

// Issue date sorts first, then due date: V-4 and V-3 (45990) come before V-2 and V-1 (46000). V-3
// is linked both ways yet appears once. V-5 has the key of invoice 70 but due dates of 71, and is
// listed under 71 only. V-1 shows 300 - 120 = 180,00 open.
TEST_F(TituloPagarVencimentos, TheInvoicesTitlesAreListedOnceEachByIssueAndDueDate) {
    const int64_t por_vencimento = com("V-2", 46000, 46020, "T", 0);  // listed by the due dates only
    const int64_t ambos = com("V-3", 45990, 46040, "X", 70);          // by its key and the due dates
    com("V-4", 45990, 46010, "A", 70);                                 // by its key only
    const int64_t outra = com("V-5", 45980, 46010, "M", 70);           // its key, but due dates of invoice 71
    vencimento(70, por_vencimento);
    vencimento(70, ambos);
    vencimento(71, outra);
    fixtures::add_title_payment(*connection, chave, 120, kHoje - 1);
    abre();
    EXPECT_EQ(mostrados(70), (std::vector<std::string>{"Adiantamentos|V-4|300,00|0,00", "|V-3|300,00|0,00",
                                                       "Contatos|V-2|300,00|0,00", "Outras Despesas|V-1|180,00|120,00"}));
    EXPECT_EQ(mostrados(71), std::vector<std::string>{"Notas de Entradas|V-5|300,00|0,00"});
}

TEST_F(TituloPagarVencimentos, TheCancelledSettlementsOfThePayableTitleShowNewestFirst) {
    // The INSERT names no columns, so the values must follow the table's column order. The second
    // date is ten days before the cancellation.
    auto cancelamento = [this](int id, const char* tipo, int64_t documento, TDateTime quando, double valor) {
        connection->execute("INSERT INTO VESKA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA VALUES (:1, :2, :3, :4, :5, 'ANA', :6)",
                            {Variant(id), Variant(tipo), Variant::FromInt64(documento), Variant::FromDate(quando),
                             Variant::FromDate(quando - 10), Variant(valor)});
    };
    cancelamento(1, "P", chave, kHoje - 3, 1234.5);
    cancelamento(2, "P", chave, kHoje - 1, 10);
    cancelamento(3, "R", chave, kHoje, 99);  // a receivable's, with the same key
    abre();
    ASSERT_TRUE(localiza("V-1"));
    d->AbreHistoricoCancelamento();
    std::vector<std::string> linhas;
    // The loop starts without First, so it relies on AbreHistoricoCancelamento leaving the query
    // on its first row.
    for (TQuery* q = d->Q_HistoricoCancelamento; !q->Eof(); q->Next())
        linhas.push_back(q->FieldByName("USUARIO")->AsString() + " " + q->FieldByName("VALOR")->AsString());
    EXPECT_EQ(linhas, (std::vector<std::string>{"ANA 10,00", "ANA 1.234,50"}));
    connection->execute("DELETE FROM VESKA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA");
    // Called again to reload after the delete; with nothing to show, the query is empty but the
    // tab stays visible.
    d->AbreHistoricoCancelamento();
    EXPECT_TRUE(d->Q_HistoricoCancelamento->IsEmpty());
    EXPECT_TRUE(d->tbHistoricoCancelamentoBaixa->TabVisible());
}

}  // namespace
