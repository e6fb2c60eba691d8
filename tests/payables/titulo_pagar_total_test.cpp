/*
 * Checks the totals shown for an advance: its value, what titles settled with it, what was
 * refunded and the balance left. The fixture writes the advance and both uses of it straight into
 * the tables, then opens the list whose detail holds the panel. One test changes a single
 * condition at a time and reopens the panel itself; the other adds a settlement while the detail
 * window is open and expects the list to refresh the panel.
 */
#include <gtest/gtest.h>

#include <string>

#include "payables_fixture.h"
#include "platform/core/SysUtils.h"

namespace {

// An advance of 1,000.00 (advance 9 of the supplier) with a cost row of commitment 4, refunded
// by a receivable of 300.00 of which 200.00 was received, and a title settled with 250.00 of it.
class TituloPagarTotal : public PayablesTest {
protected:
    // The UPDATE has no WHERE, so it must run before paga inserts the settling title, which would
    // otherwise carry advance 9 as well. The list opens last, once the rows are in place.
    TituloPagarTotal() {
        k = titulo({.numero_titulo = "AD-1", .data_vencimento = kHoje + 30, .origem = "A"});
        connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET ID_ADIANTAMENTO_FORNECEDOR = 9");
        connection->execute("INSERT INTO VESKA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, VALOR_ADIANTAMENTO)"
                            " VALUES (9, 1000)");
        connection->execute("INSERT INTO VESKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, VALOR_RECEBIDO)"
                            " VALUES (70, 300, 200)");
        connection->execute("INSERT INTO VESKA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_FORNECEDOR,"
                            " SEQUENCIAL_TITULO_RECEBER) VALUES (9, 70)");
        connection->execute("INSERT INTO VESKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (4, 'Compras')");
        connection->execute("INSERT INTO VESKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
                            " CODIGO_EMPENHO, VALOR) VALUES (1, :1, 4, 1000)",
                            {Variant::FromInt64(k)});
        paga(250);
        abre_lista();
    }
    // Inserts a new title and records it as settled with valor of advance title k. Its number
    // comes from the amount, P-250 or P-100, so two calls need amounts that differ in whole units
    // to get distinct numbers.
    void paga(double valor) {
        const int64_t pago = titulo({.numero_titulo = "P-" + FormatFloat("0", valor), .data_vencimento = kHoje + 30});
        connection->execute("INSERT INTO VESKA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (SEQUENCIAL_TITULO_PAGAR,"
                            " SEQUENCIAL_TITULO_ADIANTAMENTO, VALOR_PAGO) VALUES (:1, :2, :3)",
                            {Variant::FromInt64(pago), Variant::FromInt64(k), Variant(valor)});
    }
    // "value compensated refunded balance" of each row of the panel, as shown.
    std::string painel() {
        TQuery* q = lista->Detalhe->Q_Total;
        std::string out;
        // Joining the rows with a separator makes a duplicated total row fail the comparison
        // instead of going unnoticed.
        for (q->First(); !q->Eof(); q->Next()) {
            if (!out.empty()) out += "; ";
            for (const char* c : {"VALOR_ADIANTAMENTO", "T_COMPENSADO", "T_RESARCIDO", "SALDO"})
                out += (c[0] == 'V' ? "" : " ") + q->FieldByName(c)->AsString();
        }
        return out;
    }
    int64_t k = 0;
};

TEST_F(TituloPagarTotal, TheAdvanceTotalsCountOnlyTheSourcesOfAnAdvanceThatQualifies) {
    struct Caso {
        const char* caso;
        // Statement that sets the case up; empty runs it on the fixture's own rows. Cases share
        // the database, so desfaz has to put back what faz changed.
        const char* faz;
        const char* desfaz;
        std::string painel;
    } casos[] = {
        {"refund and settlement", "", "", "1.000,00 250,00 200,00 550,00"},
        {"travel advance", "INSERT INTO VESKA_VEN.ADIANTAMENTO_VIAGEM VALUES (1, 9)",
         "DELETE FROM VESKA_VEN.ADIANTAMENTO_VIAGEM", "1.000,00 250,00 0,00 750,00"},
        {"refused advance", "UPDATE VESKA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'R' WHERE ORIGEM = 'A'",
         "UPDATE VESKA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'N'", "1.000,00 250,00 0,00 750,00"},
        {"no known commitment", "UPDATE VESKA_GER.EMPENHO SET CODIGO_EMPENHO = 5",
         "UPDATE VESKA_GER.EMPENHO SET CODIGO_EMPENHO = 4", "1.000,00 250,00 0,00 750,00"},
    };
    // With both sources counted, 1000 - 250 - 200 leaves 550. In the other three cases only the
    // refund drops to 0, and 1000 - 250 leaves 750.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        if (*c.faz) connection->execute(c.faz);
        lista->Detalhe->ReabreTotal(Variant::FromInt64(k));
        // A non-fatal check, so desfaz still runs after a mismatch and the next case is not
        // spoiled.
        EXPECT_EQ(painel(), c.painel);
        if (*c.desfaz) connection->execute(c.desfaz);
    }
    // An advance that no invoice or refund names shows its own value, nothing compensated.
    connection->execute("DELETE FROM VESKA_FIN.ADIANTAMENTO_RESARCIMENTO");
    connection->execute("DELETE FROM VESKA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO");
    lista->Detalhe->ReabreTotal(Variant::FromInt64(k));
    EXPECT_EQ(painel(), "1.000,00 0,00 0,00 1.000,00");
}

TEST_F(TituloPagarTotal, TheListReopensThePanelAfterTheDetailCloses) {
    lista->CheckBox1->SetChecked(true);
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("AD-1"));
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& form) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        EXPECT_EQ(painel(), "1.000,00 250,00 200,00 550,00");
        paga(100);  // settled meanwhile, elsewhere
        ui::click(*d.B_Sair);
    });
    ui::click(*lista->B_Altera);
    // The test never calls ReabreTotal here, so the new figures come from the list's own handling:
    // 250 + 100 = 350 compensated, and 1000 - 350 - 200 = 450.
    EXPECT_EQ(painel(), "1.000,00 350,00 200,00 450,00");
}

}  // namespace
