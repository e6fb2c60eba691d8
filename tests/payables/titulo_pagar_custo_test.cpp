#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payables_fixture.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"

namespace {

// The title's cost rows as the detail checks and rebuilds them.
class TituloPagarCusto : public PayablesTest {
protected:
    TituloPagarCusto() {
        chave = titulo({.numero_titulo = "K1", .valor = 1000, .data_vencimento = kHoje + 20});
        abre_lista();
        d = lista->Detalhe;
        t = lista->Q_TituloPagar;
        EXPECT_TRUE(localiza("K1"));
    }
    void custo(double valor, int empenho = 1) {
        connection->execute(
            "INSERT INTO VESKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR)"
            " VALUES (VESKA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :1, :2, :3)",
            {Variant::FromInt64(chave), Variant(empenho), Variant(valor)});
    }
    std::vector<std::string> custos() {
        std::vector<std::string> out;
        for (const auto& r : connection->query("SELECT CODIGO_EMPENHO, VALOR FROM VESKA_FIN.CUSTO_TITULO_PAGAR"
                                               " WHERE SEQUENCIAL_TITULO_PAGAR = :1 ORDER BY CODIGO_EMPENHO",
                                               {Variant::FromInt64(chave)}))
            out.push_back(r.at(0).AsString() + ":" + FormatFloat("0.00", r.at(1).AsFloat()));
        return out;
    }
    int64_t chave = 0;
    TF_Titulo_Pagar_Detalhe* d = nullptr;
    TQuery* t = nullptr;
};

TEST_F(TituloPagarCusto, ATitleWhoseSpeciesNeedsADistributionClosesOnlyWhenItsRowsAddUp) {
    custo(600);
    custo(399.99, 2);
    // A species that needs no distribution closes whatever the rows.
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [](TForm& form) { form.Close(); });
    ui::click(*lista->B_Altera);
    EXPECT_FALSE(d->Visible());

    connection->execute("UPDATE VESKA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = 1");
    // 999.99 against 1,000.00: refused, the form stays open with the title in edit.
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [](TForm& form) { form.Close(); })
        .expect_dialog("O total do rateio custo ( 999,99 ) não confere com o \r\nvalor do título ( 1.000,00 ) !",
                       mtError, mrOk)
        .expect_modal("F_Titulo_Pagar_Detalhe", [this](TForm& form) {
            EXPECT_EQ(t->State(), dsEdit);
            connection->execute("UPDATE VESKA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 400 WHERE CODIGO_EMPENHO = 2");
            form.Close();
        });
    ui::click(*lista->B_Altera);
}

TEST_F(TituloPagarCusto, AnInvoiceTitleTakesTheInvoicesDistributionForItsValue) {
    connection->execute("INSERT INTO VESKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL) VALUES (70, 1000)");
    connection->execute("INSERT INTO VESKA_MAT.CUSTO_NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR) VALUES (70, 1, 333.33)");
    connection->execute("INSERT INTO VESKA_MAT.CUSTO_NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR) VALUES (70, 2, 666.67)");
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 70");
    custo(1000, 9);
    // The tab lists only rows of stored commitments.
    for (int empenho : {1, 2, 9})
        connection->execute("INSERT INTO VESKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (:1, 'E')", {Variant(empenho)});
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("K1"));
    struct Caso {
        TDateTime inicio;  // DATA_SISTEMA_CUSTO_NE (0: not set)
        std::vector<std::string> custos;
    };
    // The title was issued on 09/12/2025.
    const Caso casos[] = {{0, {"9:1000,00"}}, {46001, {"9:1000,00"}}, {46000, {"1:100,00", "2:200,00"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio);
        connection->execute("UPDATE VESKA.CONFIG_VESKA SET DATA_SISTEMA_CUSTO_NE = :1",
                            {c.inicio ? Variant::FromDate(c.inicio) : Variant::Null()});
        d->Q_Custo_Titulo_Pagar->Close();
        d->Q_Custo_Titulo_Pagar->ParamByName("sequencial")->SetValue(Variant::FromInt64(chave));
        d->Q_Custo_Titulo_Pagar->Open();
        t->Edit();
        t->FieldByName("VALOR")->SetAsFloat(300);
        d->DBEdit7Exit(d->DBEdit7);
        EXPECT_EQ(custos(), c.custos);
        if (c.inicio == 46000) {
            // The new value was saved with the rows; the title stays in edit.
            auto v = connection->query("SELECT VALOR FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                                       {Variant::FromInt64(chave)});
            EXPECT_DOUBLE_EQ(v.at(0).at(0).AsFloat(), 300);
            EXPECT_EQ(t->State(), dsEdit);
            EXPECT_EQ(d->Q_Custo_Titulo_Pagar->RecordCount(), 2);
        }
        t->Cancel();
    }
}

}  // namespace
