/*
 * Checks how the payable title's detail form arranges its panels, tabs, labels and summary rows
 * for a title's currency, origin, approvals and payments and for the configuration tables. The
 * tests write rows through the fixture's connection, open the form from the title list and assert
 * on its controls inside a scripted modal callback. Most go through altera, which searches again,
 * selects the title, runs the callback and closes the form. The list and its detail form can be
 * kept between openings, so several tests reopen with different settings to prove that nothing
 * stays behind from the opening before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "payables_fixture.h"
#include "platform/ui/Dialogs.h"

namespace {

// What the detail's show arranges besides the header's locks, seen through "Altera".
class TituloPagarMostra : public PayablesTest {
protected:
    TituloPagarMostra() {
        fixtures::add_currency(*connection, {.codigo_indice = 2, .descricao = "Dolar", .cifra = "US$"});
        // The only quotation given to the Euro is two days older than kHoje, so a test that
        // expects a rate for today must be served by the latest earlier one.
        fixtures::add_currency(*connection, {.codigo_indice = 3, .descricao = "Euro", .cifra = "EUR",
                                             .cotacoes = {{kHoje - 2, 6.125}}});
        // Currency 1 is the national one and 2 the configured foreign one. Currency 3 is
        // deliberately left out of both settings, which makes it the third currency that the day's
        // quotation depends on.
        connection->execute("UPDATE VESKA.CONFIG_VESKA SET MOEDA_NACIONAL = 1, MOEDA_ESTRANGEIRA1 = 2");
    }
    // Lists the titles again and opens the one numbered `numero` through "Altera".
    void altera(const std::string& numero, std::function<void(TF_Titulo_Pagar_Detalhe&)> pessoa) {
        // A list that is already open is reused. A test that wants a fresh one sets lista to null
        // first.
        if (!lista) abre_lista();
        ui::click(*lista->B_Pesquisa);
        // A failed ASSERT leaves only this helper, not the calling test. It also returns before
        // the modal is scripted, so no expectation is left waiting for a form that never opens.
        ASSERT_TRUE(localiza(numero)) << numero;
        // The script has to be registered before the click that opens the form. An ASSERT failing
        // inside pessoa returns from pessoa alone, so Close still runs and the modal ends.
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [pessoa](TForm& form) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
            pessoa(d);
            d.Close();
        });
        ui::click(*lista->B_Altera);
    }
};

TEST_F(TituloPagarMostra, TheDaysQuotationAndTheForeignPanelsFollowTheCurrency) {
    struct Caso {
        int indice;
        bool cotacao_dia;  // "Cotação Dia" shown
        bool estrangeira;  // quotation and foreign panels shown
        const char* cifra;
    };
    // One case for each role a currency can have: national shows neither part, the configured
    // foreign one shows the panels without the day's quotation, and any other shows both.
    for (const Caso& c : {Caso{1, false, false, ""}, Caso{2, false, true, "US$"}, Caso{3, true, true, "EUR"}}) {
        SCOPED_TRACE(c.indice);
        const std::string numero = "M" + std::to_string(c.indice);
        titulo({.numero_titulo = numero, .data_vencimento = kHoje + 20, .codigo_indice = c.indice});
        // Dropping the list makes altera open a new one for the title just added, so no currency
        // is checked on a form arranged for the previous one.
        lista = nullptr;
        altera(numero, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(d.Label45->Visible(), c.cotacao_dia);
            EXPECT_EQ(d.DBText28->Visible(), c.cotacao_dia);
            // The currency's exit: the day's quotation of a third currency, and the panels.
            d.DBEdit4Exit(d.DBEdit4);
            EXPECT_EQ(d.pCotacao->Visible(), c.estrangeira);
            EXPECT_EQ(d.pMoedaEstrangeira->Visible(), c.estrangeira);
            EXPECT_TRUE(d.pMoedaNacional->Visible());
            EXPECT_TRUE(d.pLegenda->Visible());
            // The national panel gives up width when the foreign ones appear: from Left 185 with
            // width 409 it ends at 594, eight short of pCotacao at 602. Alone it takes 608.
            EXPECT_EQ(d.pMoedaNacional->Width, c.estrangeira ? 409 : 608);
            if (c.estrangeira) {
                EXPECT_EQ(d.lbMoedaEstrangeira->Caption, c.cifra);
                EXPECT_EQ(d.pCotacao->Left, 602);
                EXPECT_EQ(d.pMoedaEstrangeira->Left, 680);
                EXPECT_EQ(d.pMoedaNacional->Left, 185);
            }
            if (c.cotacao_dia) {
                // The text pairs today's date with the rate in force: kHoje is 19/12/2025, while
                // 6,125 was entered for kHoje - 2. The decimal comma comes from the display
                // format.
                EXPECT_EQ(d.DBText28->Text(), "19/12/2025 - 6,125");
            }
        });
    }
}

// Opens the form directly instead of through "Altera" and fires the same currency exit. The Euro
// is used because it is the currency for which the day's quotation applies, so there is a value
// that could be written.
TEST_F(TituloPagarMostra, ATitleOpenedToBeLookedAtDoesNotTakeTheDaysQuotation) {
    titulo({.numero_titulo = "E3", .data_vencimento = kHoje + 20, .codigo_indice = 3});
    abre_lista();
    ASSERT_TRUE(localiza("E3"));
    // Made writable so that the field's own lock cannot be what keeps the old value. An unchanged
    // COTACAO_DIA then shows that the exit handler itself refrained from writing.
    lista->Q_TituloPagar->FieldByName("COTACAO_DIA")->ReadOnly = false;
    const std::string antes = lista->Q_TituloPagar->FieldByName("COTACAO_DIA")->AsString();
    // Must be set before ShowModal, since it selects the look-only opening that this test is
    // about.
    lista->Detalhe->AtivaOuDesativa = false;
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [](TForm& form) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        d.DBEdit4Exit(d.DBEdit4);
        EXPECT_TRUE(d.Label45->Visible());
        d.Close();
    });
    lista->Detalhe->ShowModal();
    // Three separate traces of a write are ruled out: a dataset left in edit mode, a changed value
    // and an update still waiting to be applied.
    EXPECT_EQ(lista->Q_TituloPagar->State(), dsBrowse);
    EXPECT_EQ(lista->Q_TituloPagar->FieldByName("COTACAO_DIA")->AsString(), antes);
    EXPECT_FALSE(lista->Q_TituloPagar->UpdatesPending());
}

// Varies the required number of approvals for two companies while the title and its approvals stay
// the same, so the tab's visibility can only come from the setting.
TEST_F(TituloPagarMostra, TheApprovalHistoryTabNeedsMoreThanOneApproval) {
    const int64_t k = titulo({.numero_titulo = "A1", .data_vencimento = kHoje + 20});
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_CRIACAO = :1", {Variant::FromDate(kHoje - 9)});
    fixtures::add_approval(*connection, k, "V", "FISCAL");
    fixtures::add_approval(*connection, k, "A", "CHEFE");
    // The approvals exist, so the title opens to be looked at; the history shows anyway.
    connection->execute("UPDATE VESKA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 1");
    struct Caso {
        const char* qtde_1;  // QTDE_APROVACAO_FINANCEIRA of company 1
        // Company 3 carries the opposite value to show whose setting counts: 1/2 keeps the tab
        // hidden and 2/1 shows it, so company 1 decides.
        const char* qtde_3;
        bool visivel;
    };
    for (const Caso& c : {Caso{"NULL", "NULL", false}, Caso{"1", "2", false}, Caso{"2", "1", true}}) {
        SCOPED_TRACE(std::string(c.qtde_1) + "/" + c.qtde_3);
        // The value is joined into the statement as SQL text, so "NULL" arrives as the keyword and
        // not as a string. NULL must hide the tab just as 1 does.
        connection->execute(std::string("UPDATE VESKA_FIN.PARAMETROS SET QTDE_APROVACAO_FINANCEIRA = ") + c.qtde_1 +
                            " WHERE CODIGO_EMPRESA = 1");
        connection->execute(std::string("UPDATE VESKA_FIN.PARAMETROS SET QTDE_APROVACAO_FINANCEIRA = ") + c.qtde_3 +
                            " WHERE CODIGO_EMPRESA = 3");
        altera("A1", [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(d.tbsHistoricoAprovacao->TabVisible(), c.visivel);
            std::vector<std::string> linhas;
            TQuery* h = d.Q_HistoricoAprovacao;
            for (h->First(); !h->Eof(); h->Next())
                linhas.push_back(h->FieldByName("TIPO")->AsString() + ":" + h->FieldByName("USUARIO")->AsString());
            // Checked in the hidden cases too: the query is filled whether or not the tab shows.
            // The creation appears as a first row of its own, ahead of the two stored approvals,
            // whose codes V and A are spelled out.
            EXPECT_EQ(linhas, (std::vector<std::string>{"Criação:VESKA", "Visto:FISCAL", "Aprovação:CHEFE"}));
        });
    }
}

TEST_F(TituloPagarMostra, TheUnifiedChartOfAccountsShowsTheAccountFilter) {
    titulo({.numero_titulo = "U1", .data_vencimento = kHoje + 20});
    // The unified setting goes first, so the second opening from the same list has to hide the
    // panel and put "Empenho" back.
    for (int unificado : {1, 0}) {
        SCOPED_TRACE(unificado);
        connection->execute("UPDATE VESKA.CONFIG_VESKA SET PLANO_CONTAS_UNIFICADO = :1", {Variant(unificado)});
        altera("U1", [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(d.Panel12->Visible(), unificado == 1);
            EXPECT_EQ(d.DBGrid2->Columns[2]->Title.Caption, unificado == 1 ? "Conta Contábil" : "Empenho");
        });
    }
}

// The cases differ from R3 in one respect each: R1 in the integration, R2 in the days and R4 in
// the approval status. R3 is the only one expected closed, so every condition is seen to open the
// site by itself.
TEST_F(TituloPagarMostra, UnderMethodCTheCollectionSiteFollowsTheIntegrationAndTheTerm) {
    struct Caso {
        const char* numero;
        bool integrado;       // NUMERO_RECNO_DATAFLEX set
        int dias;             // original due date, days after today
        const char* situacao; // SITUACAO_APROVACAO
        bool local;           // collection site open
    };
    const Caso casos[] = {
        {"R1", true, 1, "V", true},    // integrated: open whatever the term
        {"R2", false, 5, "V", true},   // a term of more than a day
        {"R3", false, 1, "V", false},  // a day or less, seen
        {"R4", false, 1, "N", true},   // a day or less, pending
    };
    // The titles are created once and then opened under both methods, so a different outcome comes
    // from CALCULO_FATURAMENTO alone.
    for (const Caso& c : casos) {
        const int64_t k = titulo({.numero_titulo = c.numero, .data_vencimento = kHoje + c.dias,
                                  .situacao_aprovacao = c.situacao});
        if (c.integrado)
            connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET NUMERO_RECNO_DATAFLEX = 77 WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                                {Variant::FromInt64(k)});
    }
    for (const char* metodo : {"METODO_C", "METODO_A"}) {
        connection->execute("UPDATE VESKA.CONFIG_VESKA SET CALCULO_FATURAMENTO = :1", {Variant(metodo)});
        const bool c_ = std::string(metodo) == "METODO_C";
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(metodo) + " " + c.numero);
            altera(c.numero, [&](TF_Titulo_Pagar_Detalhe& d) {
                // Outside METODO_C the site is open for all the cases. R3, for example, is closed
                // under METODO_C and open under METODO_A.
                EXPECT_EQ(d.DBEdit13->Enabled(), !c_ || c.local);
                EXPECT_EQ(d.B_Local->Enabled(), !c_ || c.local);
                if (c_) {
                    EXPECT_EQ(d.Label6->Caption, "Movimento");
                }
            });
        }
    }
}

}  // namespace

namespace {

TEST_F(TituloPagarMostra, TheSummaryRowsFollowTheConfiguredAndThePaidCurrencies) {
    const int64_t k = titulo({.numero_titulo = "H1", .data_vencimento = kHoje + 20});
    struct Caso {
        const char* nome;
        const char* configuracao;  // CONFIG_VESKA's foreign settings
        bool pagamentos_estrangeiros;
        const char* liquidado1;  // "" hidden
        const char* liquidado2;
        // Expected Top of the total row: 68 without a foreign row, 94 with one. A second foreign
        // currency does not push it further down.
        int topo;
    };
    // The paid case must stay last, because its payments remain on the title and would bring
    // foreign rows into the cases after it.
    const Caso casos[] = {
        {"national only", "MOEDA_ESTRANGEIRA1 = NULL, CONTA_MOEDA_INTERNACIONAL = 0", false, "", "", 68},
        {"a foreign currency configured", "MOEDA_ESTRANGEIRA1 = 2, CONTA_MOEDA_INTERNACIONAL = 0", false,
         "Liquidado (US$) ", "", 94},
        {"paid in two foreign currencies", "MOEDA_ESTRANGEIRA1 = 2, CONTA_MOEDA_INTERNACIONAL = 1", true,
         "Liquidado (US$) ", "Liquidado (EUR) ", 94},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        connection->execute(std::string("UPDATE VESKA.CONFIG_VESKA SET ") + c.configuracao);
        if (c.pagamentos_estrangeiros) {
            fixtures::add_title_payment(*connection, k, 10, kHoje - 2);
            fixtures::add_title_payment(*connection, k, 20, kHoje - 1);
            fixtures::add_title_payment(*connection, k, 30, kHoje - 1);
            // The CASE counts on the three payments having keys 1, 2 and 3, which gives one
            // payment in each currency. The Euro then earns the second row through a payment
            // alone, as it is not in the configuration.
            connection->execute("UPDATE VESKA_FIN.PAGAMENTO_TITULO SET SEQUENCIAL_MOVIMENTO_BANCARIO = SEQUENCIAL_PAGAMENTO_TITULO,"
                                " MOEDA_PAGAMENTO = CASE SEQUENCIAL_PAGAMENTO_TITULO WHEN 1 THEN 1 WHEN 2 THEN 2 ELSE 3 END");
        }
        // Twice: the captions start again at every opening.
        for (int vez = 0; vez < 2; ++vez) {
            altera("H1", [&](TF_Titulo_Pagar_Detalhe& d) {
                EXPECT_EQ(d.lbMoedaNacional->Caption, "Moeda Nacional (R$) ");
                // An empty expected caption means a hidden label: the first character is then the
                // terminating zero. The caption itself is compared only when the row shows.
                EXPECT_EQ(d.LbEstrangeira1->Visible(), *c.liquidado1 != 0);
                if (*c.liquidado1) {
                    EXPECT_EQ(d.LbEstrangeira1->Caption, c.liquidado1);
                }
                EXPECT_EQ(d.LbEstrangeira2->Visible(), *c.liquidado2 != 0);
                if (*c.liquidado2) {
                    EXPECT_EQ(d.LbEstrangeira2->Caption, c.liquidado2);
                }
                EXPECT_EQ(d.Label42->Top, c.topo);
                EXPECT_EQ(d.DBText11->Top, c.topo);
                // The panel grows along with the total row: Top 68 goes with height 83, and Top 94
                // with 110.
                EXPECT_EQ(d.Panel3->Height, c.topo == 68 ? 83 : 110);
            });
        }
    }
}

}  // namespace

namespace {

TEST_F(TituloPagarMostra, TheAdvanceTitlesTabShowsTheAdvancesThatPaidTheTitle) {
    const int64_t k = titulo({.numero_titulo = "P9", .data_vencimento = kHoje + 20});
    // Opened once before any advance is linked, to show that the tab starts hidden and appears
    // only because of the rows inserted below.
    altera("P9", [](TF_Titulo_Pagar_Detalhe& d) { EXPECT_FALSE(d.tabTitulosAdiantamento->TabVisible()); });
    const int64_t a1 = titulo({.numero_titulo = "AD1", .valor = 300, .data_vencimento = kHoje + 20, .origem = "A"});
    const int64_t a2 = titulo({.numero_titulo = "AD2", .valor = 500, .data_vencimento = kHoje + 20, .origem = "A"});
    // The paid amounts differ from the advances' values of 300 and 500, so the expected total, 250
    // + 125.5 = 375.5, cannot come from adding up the values. The INSERT names no columns and
    // relies on the table's order: title, advance, amount.
    for (auto [adiantamento, pago] : {std::pair{a1, 250.0}, std::pair{a2, 125.5}})
        connection->execute("INSERT INTO VESKA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO VALUES (:1, :2, :3)",
                            {Variant::FromInt64(k), Variant::FromInt64(adiantamento), Variant(pago)});
    altera("P9", [](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.tabTitulosAdiantamento->TabVisible());
        TQuery* q = d.Q_TitulosAdiantamento;
        EXPECT_EQ(q->RecordCount(), 2);
        EXPECT_DOUBLE_EQ(q->FieldByName("TOTAL_PAGO")->AsFloat(), 375.5);
        EXPECT_EQ(q->FieldByName("TOTAL_PAGO")->AsString(), "375,50");
        // "Total Pago" stands on this tab, under the grid it sums, and not on the payment history.
        auto* total = dynamic_cast<TDBText*>(d.FindComponent("DBText_TotalPago"));
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->Parent(), d.tabTitulosAdiantamento);
        EXPECT_EQ(total->Text(), "375,50");
        auto* rotulo = dynamic_cast<TLabel*>(d.FindComponent("Label_TotalPago"));
        ASSERT_NE(rotulo, nullptr);
        EXPECT_EQ(rotulo->Parent(), d.tabTitulosAdiantamento);
    });
}

}  // namespace

namespace {

TEST_F(TituloPagarMostra, ThePagForCancellationTabShowsTheTitlesCancelledItemsNewestFirst) {
    const int64_t k = titulo({.numero_titulo = "C7", .data_vencimento = kHoje + 20});
    altera("C7", [](TF_Titulo_Pagar_Detalhe& d) { EXPECT_FALSE(d.TabSheet7->TabVisible()); });
    struct Linha {
        int id;
        const char* retorno;
        TDateTime baixa;  // 0: none
        TDateTime cancelamento;
    };
    // By cancellation date, newest first, the ids come out as 2, 3, 1, which is neither insertion
    // order nor its reverse, so only sorting by date passes. Id 1 carries day 1 as its settlement
    // date: not zero, so it is stored as a real date, yet it falls before 1900.
    for (const Linha& l : {Linha{1, "R", 1, kHoje - 5}, Linha{2, "F", kHoje - 1, kHoje - 1}, Linha{3, "E", 0, kHoje - 3}})
        connection->execute(
            "INSERT INTO VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (ID_HISTORICO_CANC_PAGFOR, SEQUENCIAL_TITULO_PAGAR,"
            " RETORNO, DATA_BAIXA, DATA_CANCELAMENTO) VALUES (:1, :2, :3, :4, :5)",
            {Variant(l.id), Variant::FromInt64(k), Variant(l.retorno), l.baixa ? Variant::FromDate(l.baixa) : Variant::Null(),
             Variant::FromDate(l.cancelamento)});
    altera("C7", [](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.TabSheet7->TabVisible());
        std::vector<std::string> linhas;
        TQuery* q = d.Q_HistoricoCancelamentoPagFor;
        for (q->First(); !q->Eof(); q->Next())
            linhas.push_back(q->FieldByName("RETORNO")->AsString() + ":" + q->FieldByName("DATA_BAIXA")->AsString());
        // A settlement date before 1900 (a stored zero date) is shown empty.
        EXPECT_EQ(linhas, (std::vector<std::string>{"Finalizado:18/12/2025", "Enviado:", "Rejeitado:"}));
    });
}

TEST_F(TituloPagarMostra, AnAdvanceShowsItsCompensationUnderItsInvoicesAndPaymentsAllowThePrint) {
    struct Caso {
        const char* origem;
        bool pago;
    };
    // The advance first: the next title must find the tab as a plain invoice tab again.
    for (const Caso& c : {Caso{"A", true}, Caso{"D", false}, Caso{"M", true}}) {
        SCOPED_TRACE(c.origem);
        const std::string numero = std::string("NA") + c.origem;
        const int64_t chave = titulo({.numero_titulo = numero, .data_vencimento = kHoje + 20, .origem = c.origem});
        if (c.pago) fixtures::add_title_payment(*connection, chave, 100, kHoje - 1);
        // The list is opened here, ahead of altera, because the tab's height has to be set on its
        // detail form before that form is shown.
        if (!lista) abre_lista();
        // A fixed height makes the split predictable: an advance gives 132 to the invoices and the
        // remaining 168 to the compensation box, which starts at 132. For other origins the
        // invoices take all 300.
        lista->Detalhe->TabSheet6->Height = 300;
        const bool adiantamento = std::string(c.origem) == "A";
        altera(numero, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(d.TabSheet6->Caption, adiantamento ? "Compensação" : "Nota Entrada");
            EXPECT_EQ(d.p_Total->Visible(), adiantamento);
            EXPECT_EQ(d.gbTipoBaixa->Visible(), adiantamento);
            EXPECT_EQ(d.gbNotaEntrada->Height, adiantamento ? 132 : 300);
            if (adiantamento) {
                EXPECT_EQ(d.gbTipoBaixa->Top, 132);
                EXPECT_EQ(d.gbTipoBaixa->Height, 168);
            }
            EXPECT_EQ(d.b_imprimir->Enabled(), c.pago);
        });
    }
}

}  // namespace
