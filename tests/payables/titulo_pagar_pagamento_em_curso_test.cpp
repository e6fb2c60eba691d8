// A payment under way on the title's screens: while an item of a modality row waits in a batch,
// was sent, scheduled or accepted, the row is neither changed nor deleted, no instalments copy
// the title's value and the title is not deleted; each refusal names the batch and, once sent,
// its file. A refusal by the bank frees the row for a change. The database itself keeps a
// modality row that an item names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payables/U_GerarParcelasContasPagar.h"
#include "payables_fixture.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"

namespace {

class PagamentoEmCurso : public PayablesTest {
protected:
    PagamentoEmCurso() {
        fixtures::add_bank(*connection, {.codigo_banco = 341});
        conta = fixtures::add_account(*connection, {});
        chave = titulo({.numero_titulo = "NF 1041", .valor = 1250, .data_vencimento = kHoje + 20});
        fixtures::add_payable_modality(*connection, chave, {.id = 7, .valor = 1250, .banco = 341});
        abre_lista();
    }

    // The row's item in a batch of that state ("E" in the file PG191201) with that answer.
    int64_t no_lote(const std::string& situacao, const std::string& retorno) {
        const int64_t lote = fixtures::add_batch(*connection, {.conta = conta, .situacao = situacao,
                                                               .nome_arquivo = situacao == "E" ? "PG191201" : ""});
        connection->execute("INSERT INTO VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO,"
                            " SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO)"
                            " VALUES (VESKA_FIN.SQ_ITEM_PAGAMENTO_ELETRONICO.NEXTVAL, :1, :2, 7, :3)",
                            {Variant::FromInt64(lote), Variant::FromInt64(chave), fixtures::text_or_null(retorno)});
        return lote;
    }

    // Opens the title through "Altera" on its modality tab and plays the person there.
    void no_detalhe(const std::function<void(TF_Titulo_Pagar_Detalhe&)>& pessoa) {
        ui::click(*lista->B_Pesquisa);
        ASSERT_TRUE(localiza("NF 1041"));
        TF_Titulo_Pagar_Detalhe* d = lista->Detalhe;
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [d, pessoa](TForm& form) {
            d->PageControl1->SetActivePage(d->TabSheet4);
            if (d->PageControl1->OnChange) d->PageControl1->OnChange(d->PageControl1);
            pessoa(*d);
            if (d->Q_Titulo_Modalidade->State() != dsBrowse) d->Q_Titulo_Modalidade->Cancel();
            if (d->MainTable->State() != dsBrowse) d->MainTable->Cancel();
            form.SetModalResult(mrCancel);
        });
        ui::click(*lista->B_Altera);
    }

    double valor_guardado() {
        return connection->query("SELECT VALOR FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 7")
            .at(0)
            .at(0)
            .AsFloat();
    }

    int64_t conta = 0, chave = 0;
};

TEST_F(PagamentoEmCurso, EachPathOfTheTitleRefusesWhileTheBankHoldsThePaymentNamingTheBatchAndItsFile) {
    struct Caso {
        const char* nome;
        const char* situacao;
        const char* retorno;
        bool livre;  // a change and the instalments are allowed
    };
    const std::vector<Caso> casos = {
        {"lote não enviado", "A", "", false},
        {"enviado, sem resposta ou agendado", "E", "", false},
        {"aceito", "E", "O", false},
        {"rejeitado", "E", "R", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        connection->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");
        const std::string lote = std::to_string(no_lote(c.situacao, c.retorno));
        const std::string onde = std::string(c.situacao) == "E"
                                     ? "Atenção! O pagamento está na remessa PG191201 (lote " + lote +
                                           "); retire-o da remessa antes de "
                                     : "Atenção! O pagamento está no lote " + lote + "; retire-o do lote antes de ";
        no_detalhe([&](TF_Titulo_Pagar_Detalhe& d) {
            // Modify: the editor opens only for a refused payment.
            if (c.livre) {
                script_.expect_modal("F_Titulo_Pagar_Detalhe_Modalidade", [](TForm& f) {
                    auto& e = static_cast<TF_DetailGrid2&>(f);
                    if (e.MainTable->State() != dsBrowse) e.MainTable->Cancel();
                    f.SetModalResult(mrCancel);
                });
            } else {
                script_.expect_dialog(onde + "alterá-lo.", mtWarning, mrOk);
            }
            ui::click(*d.SpeedButton2);
            // Delete: the item, refused or not, stays in its batch naming the row.
            d.SpeedButton3->SetEnabled(true);
            script_.expect_dialog(onde + "excluí-lo.", mtWarning, mrOk);
            ui::click(*d.SpeedButton3);
            EXPECT_FALSE(d.Q_Titulo_Modalidade->IsEmpty());
            // Instalments.
            if (c.livre) {
                script_.expect_modal("F_GerarParcelasContasPagar",
                                     [](TForm& g) { ui::click(*static_cast<TF_GerarParcelasContasPagar&>(g).B_Sair); });
            } else {
                script_.expect_dialog(onde + "gerar as parcelas.", mtWarning, mrOk);
            }
            ui::click(*d.b_parcela);
        });
        EXPECT_EQ(valor_guardado(), 1250);
        // The title's delete, from the list.
        ui::click(*lista->B_Pesquisa);
        ASSERT_TRUE(localiza("NF 1041"));
        script_.expect_dialog("Deseja excluir registro?", mrYes)
            .expect_dialog("Atenção! O título NF 1041 não pode ser excluído: está no lote de pagamento eletrônico " + lote +
                               (std::string(c.situacao) == "E" ? ", na remessa PG191201." : "."),
                           mtInformation, mrOk);
        ui::click(*lista->B_Exclui);
        EXPECT_EQ(connection->query("SELECT COUNT(*) FROM VESKA_FIN.TITULO_PAGAR").at(0).at(0).AsInteger(), 1);
    }
}

// The editor was opened before the batch took the row: its save is refused all the same.
TEST_F(PagamentoEmCurso, ASaveOfARowABatchTookWhileItsEditorWasOpenIsRefused) {
    no_detalhe([&](TF_Titulo_Pagar_Detalhe& d) {
        TQuery& q = *d.Q_Titulo_Modalidade;
        q.Edit();
        q.FieldByName("VALOR")->SetAsFloat(1000);
        const std::string lote = std::to_string(no_lote("E", ""));
        script_.expect_dialog("Atenção! O pagamento está na remessa PG191201 (lote " + lote +
                                  "); retire-o da remessa antes de alterá-lo.",
                              mtWarning, mrOk);
        EXPECT_THROW(q.Post(), EAbort);
        EXPECT_EQ(q.State(), dsEdit);
    });
    EXPECT_EQ(valor_guardado(), 1250);
}

// Also from another program on the file: the row an item names stays.
TEST_F(PagamentoEmCurso, TheDatabaseKeepsAModalityRowThatAnItemNames) {
    no_lote("E", "R");
    try {
        connection->execute("DELETE FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 7");
        ADD_FAILURE() << "deleted";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("há itens de pagamento eletrônico dela"), std::string::npos) << e.what();
    }
    connection->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");
    connection->execute("DELETE FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 7");
    EXPECT_EQ(connection->query("SELECT COUNT(*) FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE").at(0).at(0).AsInteger(), 0);
}

}  // namespace
