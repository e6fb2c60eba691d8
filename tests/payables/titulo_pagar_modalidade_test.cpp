/*
 * Drives the modality tab of a payable title's detail form and checks which values a payment row
 * shows, which defaults it gets, which posts are refused or rewritten, and what reaches the
 * database. Tests seed tables through the connection or the fixtures, and most then call na_aba,
 * which opens title M1 from the list, switches to the tab and runs a lambda on the form and its
 * row dataset while the form is modal. Dialogs and modal forms must be queued on script_ before
 * the action that raises them. Since na_aba cancels pending edits before closing, a value queried
 * afterwards was stored while the form was open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/field_maps.h"
#include "payables_fixture.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"

namespace {

// A title of 1000,00 not yet due, so its updated and net values are 1000,00.
class TituloPagarModalidade : public PayablesTest {
protected:
    // No amount is given here, so the 1000,00 that the expected values below build on comes from
    // the fixture's default. The returned key is kept because the SQL checks and the modality and
    // payment fixtures address the title by it, not by its number.
    TituloPagarModalidade() {
        chave = titulo({.numero_titulo = "M1", .data_vencimento = kHoje + 20});
    }
    // Opens the title through "Altera" and plays the person on its modality tab.
    void na_aba(std::function<void(TF_Titulo_Pagar_Detalhe&, TQuery&)> pessoa) {
        // The list is opened again on each call, so a test can change rows by SQL between two
        // calls and see the new state. A failed ASSERT in this helper returns from the helper
        // only; the calling test goes on.
        abre_lista();
        ASSERT_TRUE(localiza("M1"));
        TF_Titulo_Pagar_Detalhe* d = lista->Detalhe;
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [d, pessoa](TForm& form) {
            // Choosing the page from code stands in for the person's click, so the change handler
            // is then called by hand, as a click would run it.
            d->PageControl1->SetActivePage(d->TabSheet4);
            if (d->PageControl1->OnChange) d->PageControl1->OnChange(d->PageControl1);
            pessoa(*d, *d->Q_Titulo_Modalidade);
            // A refused post leaves the row in dsInsert, and an opened title may still be in edit.
            // Both datasets are cancelled, the row before its title, so that no half-made change
            // is pending when the form closes.
            if (d->Q_Titulo_Modalidade->State() != dsBrowse) d->Q_Titulo_Modalidade->Cancel();
            if (d->MainTable->State() != dsBrowse) d->MainTable->Cancel();
            form.SetModalResult(mrCancel);
        });
        ui::click(*lista->B_Altera);
    }
    void modalidade(fixtures::PayableModality m) { fixtures::add_payable_modality(*connection, chave, m); }
    // Reads the column by query and not from the form's dataset, so it shows what was stored and
    // not what is merely pending in the form.
    Variant guardado(const char* coluna) { return fixtures::stored_title_column(*connection, chave, coluna); }
    int64_t chave = 0;

    // Posts one row of each case on the tab's dataset: refused with its message, or passed
    // and then checked; `titulo` first changes the title row.
    struct Postagem {
        const char* nome;
        // The columns are set in the order listed, after VALOR has been set to 10, so a case can
        // replace that amount. A nullptr clears the field, which matters for columns that a new
        // row fills with a default.
        std::vector<std::pair<const char*, const char*>> colunas;  // nullptr value: cleared
        const char* mensagem;                                      // nullptr: passes
        std::vector<std::pair<const char*, const char*>> depois;   // after the post ("" cleared)
    };
    // Each case runs in its own na_aba call with its own appended row. The optional callback runs
    // before Append, so the new row and its checks meet the title values it sets. Inside this
    // method its name hides the titulo that adds titles.
    void posta(const std::vector<Postagem>& casos, std::function<void(TF_Titulo_Pagar_Detalhe&)> titulo = {}) {
        for (const Postagem& c : casos) {
            SCOPED_TRACE(c.nome);
            na_aba([&](TF_Titulo_Pagar_Detalhe& d, TQuery& q) {
                if (titulo) titulo(d);
                q.Append();
                // A small amount keeps the limit of the title's net value, 1000,00, from being the
                // rule that refuses a case, so the message seen belongs to the columns under test.
                q.FieldByName("VALOR")->SetAsFloat(10);
                for (auto [coluna, valor] : c.colunas) {
                    if (valor) q.FieldByName(coluna)->SetAsString(valor);
                    else q.FieldByName(coluna)->Clear();
                }
                if (c.mensagem) {
                    // The dialog has to be queued before Post, which shows it and then throws
                    // EAbort. The row must still be in insert afterwards, so that a person could
                    // correct it. The return leaves only the lambda; na_aba then cancels the row.
                    script_.expect_dialog(c.mensagem, mrOk);
                    EXPECT_THROW(q.Post(), EAbort);
                    EXPECT_EQ(q.State(), dsInsert);
                    return;
                }
                ASSERT_NO_THROW(q.Post());
                for (auto [coluna, valor] : c.depois) EXPECT_EQ(q.FieldByName(coluna)->AsString(), valor) << coluna;
            });
        }
    }
};

// The wallet is the open amount that no modality covers: with nothing settled it is 1000, with 300
// settled 1000 - 300 = 700, and with 1500 settled the difference of -500 is stored as 0. Payments
// and wallet are reset before each case, so the value read at the end was written by that opening.
// With no modality row on the title, the payee edit and its button stay enabled.
TEST_F(TituloPagarModalidade, OpeningTheTabOfAnOpenTitleWithoutModalityCommitsItsWalletNeverBelowZero) {
    struct Caso {
        double baixado_sem_modalidade;
        double carteira;
    };
    for (const Caso c : {Caso{0, 1000}, Caso{300, 700}, Caso{1500, 0}}) {
        SCOPED_TRACE(c.baixado_sem_modalidade);
        connection->execute("DELETE FROM VESKA_FIN.PAGAMENTO_TITULO");
        connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET VALOR_CARTEIRA = NULL");
        // The zero case adds no payment at all, which covers a title without any settlement and
        // not one with a payment of zero.
        if (c.baixado_sem_modalidade > 0)
            fixtures::add_title_payment(*connection, chave, c.baixado_sem_modalidade, kHoje - 1);
        na_aba([](TF_Titulo_Pagar_Detalhe& d, TQuery&) {
            EXPECT_TRUE(d.edtFavorecido->Enabled());
            EXPECT_TRUE(d.btnFavorecido->Enabled());
        });
        EXPECT_DOUBLE_EQ(guardado("VALOR_CARTEIRA").AsFloat(), c.carteira);
    }
}

// The tab's rows read the payee's bank data from the row, else from the supplier, else from
// the supplier's active account (an inactive one is never read); the typeable line comes in
// its four blocks and the value shows as money.
TEST_F(TituloPagarModalidade, TheTabsRowsReadThePayeeFromTheRowThenTheSupplierThenItsActiveAccount) {
    connection->execute("INSERT INTO VESKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (500, 1)");
    connection->execute("UPDATE VESKA_MAT.FORNECEDOR SET ID_ENTIDADE = 500");
    // The values are id, bank, branch, branch digit, account, account digit and active flag. The
    // first account is inactive and carries bank 999, so reading it by mistake would show at once
    // in the payee string.
    for (const char* conta : {"1, 999, '9999', '9', '9999', '9', 0", "2, 341, '0555', '1', '7788', '2', 1"})
        connection->execute(std::string("INSERT INTO VESKA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE,"
                                        " CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, ATIVA,"
                                        " ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO) VALUES (") +
                            conta + ", 500, 500)");
    modalidade({.id = 1, .valor = 1234.5});
    modalidade({.id = 2, .valor = 10});
    // Row 2 gets a bank, branch and account of its own but no check digits, which shows that the
    // fallback works field by field: its digits 1 and 2 come from the active account, giving
    // 237/1111/1/2222/2/. The line has 48 digits, twelve for each block.
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_FORNECEDOR = 237,"
                        " CODIGO_AGENCIA_FORNECEDOR = '1111', CONTA_CORRENTE_FORNECEDOR = '2222',"
                        " LINHA_DIGITAVEL_BOLETO = '111111111111222222222222333333333333444444444444'"
                        " WHERE ID_TITULO_PAGAR_MODALIDADE = 2");
    // Moves the dataset to the row before joining its five payee columns, so the field checks that
    // follow a call read the row located last.
    const auto payee = [](TQuery& q, int id) {
        EXPECT_TRUE(q.Locate("ID_TITULO_PAGAR_MODALIDADE", Variant(id)));
        std::string out;
        for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                              "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            out += q.FieldByName(c)->AsString() + "/";
        return out;
    };
    na_aba([&](TF_Titulo_Pagar_Detalhe&, TQuery& q) {
        EXPECT_EQ(payee(q, 1), "341/0555/1/7788/2/");
        EXPECT_EQ(q.FieldByName("VALOR")->AsString(), "1.234,50");
        EXPECT_EQ(payee(q, 2), "237/1111/1/2222/2/");
        EXPECT_EQ(q.FieldByName("LINHA_DIGITAVEL_BLOCO1")->AsString(), "111111111111");
        EXPECT_EQ(q.FieldByName("LINHA_DIGITAVEL_BLOCO4")->AsString(), "444444444444");
        // The total covers both rows, 1234,50 + 10,00, although it is read while the dataset
        // stands on row 2.
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TOTAL_LANCADO")->AsFloat(), 1244.5);
    });
    // With its own bank data the supplier now comes before the active account. Row 1, which has
    // none, takes everything from the supplier; row 2 keeps its bank, branch and account, and only
    // its missing digits change, from 1 and 2 to 5 and 0.
    connection->execute("UPDATE VESKA_MAT.FORNECEDOR SET CODIGO_BANCO = 1, CODIGO_AGENCIA = '1234', DIGITO_AGENCIA = '5',"
                        " CONTA_CORRENTE_FORNECEDOR = '98765', DIGITO_CONTA_CORRENTE = '0'");
    na_aba([&](TF_Titulo_Pagar_Detalhe&, TQuery& q) {
        EXPECT_EQ(payee(q, 1), "1/1234/5/98765/0/");
        EXPECT_EQ(payee(q, 2), "237/1111/5/2222/0/");
    });
}

// The button is locked when the live rows reach the updated value of 1000: one row of 1000, or 600
// + 400. A row returned with "R" does not count, so 600 remains and the button is enabled; 999,99
// is a cent short and leaves it enabled too. The payee edit and button depend on something else:
// they are disabled in the four cases, whether the rows cover the title or not.
TEST_F(TituloPagarModalidade, TheAddButtonIsLockedWhileLiveModalitiesCoverTheUpdatedValue) {
    struct Caso {
        std::vector<fixtures::PayableModality> linhas;
        bool habilitado;
    };
    const std::vector<Caso> casos = {
        {{{.id = 1, .valor = 1000}}, false},
        {{{.id = 1, .valor = 600}, {.id = 2, .valor = 400}}, false},
        {{{.id = 1, .valor = 600}, {.id = 2, .valor = 400, .retorno = "R"}}, true},
        {{{.id = 1, .valor = 999.99}}, true},
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(i);
        // Both tables are emptied first, so that a case counts just its own rows; the ids 1 and 2
        // are also used again from case to case.
        connection->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");
        connection->execute("DELETE FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE");
        for (const auto& m : casos[i].linhas) modalidade(m);
        na_aba([&](TF_Titulo_Pagar_Detalhe& d, TQuery&) {
            EXPECT_EQ(d.SpeedButton1->Enabled(), casos[i].habilitado);
            EXPECT_FALSE(d.edtFavorecido->Enabled());
            EXPECT_FALSE(d.btnFavorecido->Enabled());
        });
    }
}

// The button must be enabled again as soon as the row is deleted, without reopening the form. The
// query at the end runs after na_aba has cancelled and closed the form, so the deletion is stored
// by itself and does not wait for the title to be saved.
TEST_F(TituloPagarModalidade, DeletingTheCoveringRowUnlocksTheAddButton) {
    modalidade({.id = 1, .valor = 1000});
    na_aba([this](TF_Titulo_Pagar_Detalhe& d, TQuery&) {
        EXPECT_FALSE(d.SpeedButton1->Enabled());
        script_.expect_dialog("Deseja excluir registro?", mrYes);
        ui::click(*d.SpeedButton3);
        EXPECT_TRUE(d.SpeedButton1->Enabled());
        EXPECT_TRUE(d.Q_Titulo_Modalidade->IsEmpty());
    });
    EXPECT_TRUE(connection->query("SELECT 1 FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE").empty());
}

// The proposed value is 1000 - 100 settled - 300 live = 600. Counting the returned row 2 would
// give 400, and counting the settled row 3 a second time would give 500. The account type is
// copied from the supplier, and the row already has its id after Append, before any post.
TEST_F(TituloPagarModalidade, ANewRowGetsItsDefaultsAndTheValueLeftByTheLiveRows) {
    modalidade({.id = 1, .valor = 300});
    modalidade({.id = 2, .valor = 200, .retorno = "R"});
    modalidade({.id = 3, .valor = 100, .baixada = true});
    connection->execute("UPDATE VESKA_MAT.FORNECEDOR SET TIPO_CONTA = '2'");
    na_aba([](TF_Titulo_Pagar_Detalhe&, TQuery& q) {
        q.Append();
        // The settlement through row 3 leaves 900,00 updated; of the rows only row 1 is live.
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR")->AsFloat(), 600);
        EXPECT_EQ(q.FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "01");
        EXPECT_EQ(q.FieldByName("DESCRICAO_MODALIDADE")->AsString(), "Crédito Conta Corrente");
        EXPECT_EQ(q.FieldByName("TIPO_CONTA")->AsString(), "2");
        EXPECT_EQ(q.FieldByName("CODIGO_INDICE")->AsInteger(), 1);
        EXPECT_GT(q.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsInteger(), 0);
    });
}

// Row 1 takes 400 of the 1000, so 600 is the limit: 600,01 is refused and 600,00 passes on the
// same insert, without a new Append. Posting row 1 again then checks that its own stored 400 is
// not added to itself: 600 + 400 equals the title, while counting it twice would give 1400 and a
// refusal.
TEST_F(TituloPagarModalidade, APostAboveTheNetValueByACentIsRefusedAndEqualPasses) {
    modalidade({.id = 1, .valor = 400});
    na_aba([this](TF_Titulo_Pagar_Detalhe&, TQuery& q) {
        q.Append();
        // The bank is filled in because a row without one is refused with a message of its own,
        // which would hide the limit tested here.
        q.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(104);
        q.FieldByName("VALOR")->SetAsFloat(600.01);
        script_.expect_dialog("O valor a pagar não pode ser maior que o valor do título!", mrOk);
        EXPECT_THROW(q.Post(), EAbort);
        EXPECT_EQ(q.State(), dsInsert);
        q.FieldByName("VALOR")->SetAsFloat(600.00);
        EXPECT_NO_THROW(q.Post());
        // The stored row of a now fully covered title can be saved again unchanged.
        ASSERT_TRUE(q.Locate("ID_TITULO_PAGAR_MODALIDADE", Variant(1)));
        q.Edit();
        EXPECT_NO_THROW(q.Post());
    });
}

// Cases start from a row at bank 237 with a value of 10; the case's function then replaces or
// clears what it needs. The configuration flag is set before the form is opened, for the case of
// the invalid CNPJ. The title's values are all 1000 here, so a slip of 1000 matches and one of 999
// matches nothing.
TEST_F(TituloPagarModalidade, PostingRulesOfTheBankAndTheSlip) {
    connection->execute("UPDATE VESKA.CONFIG_VESKA SET VALIDAR_CNPJ_CPF = 1");
    struct Caso {
        const char* nome;
        std::function<void(TQuery&)> preenche;
        const char* mensagem;  // nullptr: passes
    };
    auto set = [](TQuery& q, const char* c, const char* v) { q.FieldByName(c)->SetAsString(v); };
    const std::vector<Caso> casos = {
        {"237 payee CNPJ invalid",
         [&](TQuery& q) {
             set(q, "RAZAO_SOCIAL_FAVORECIDO", "Fulano");
             set(q, "TIPO_PESSOA_FAVORECIDO", "J");
             set(q, "CNPJ_CPF_FAVORECIDO", "11.111.111/0001-11");
         },
         "CNPJ do Favorecido inválido !"},
        {"bank 1 kind 11 not checked",
         [&](TQuery& q) {
             set(q, "CODIGO_BANCO_MODALIDADE", "1");
             set(q, "MODALIDADE_PAGAMENTO", "11");
             set(q, "RAZAO_SOCIAL_FAVORECIDO", "Fulano");
             set(q, "TIPO_PESSOA_FAVORECIDO", "J");
             set(q, "CNPJ_CPF_FAVORECIDO", "11.111.111/0001-11");
         },
         nullptr},
        {"slip equal to the updated value", [&](TQuery& q) { q.FieldByName("VALOR_DOCUMENTO")->SetAsFloat(1000); },
         nullptr},
        {"slip matching nothing", [&](TQuery& q) { q.FieldByName("VALOR_DOCUMENTO")->SetAsFloat(999); },
         "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!"},
        {"slip at payee bank 33 never checked",
         [&](TQuery& q) {
             set(q, "CODIGO_BANCO_FORNECEDOR", "33");
             // The same 999 that the case above refuses: only the payee's bank differs, so this
             // isolates the exemption of bank 33.
             q.FieldByName("VALOR_DOCUMENTO")->SetAsFloat(999);
         },
         nullptr},
        {"237 kind 45 without account type",
         [&](TQuery& q) {
             set(q, "MODALIDADE_PAGAMENTO", "45");
             set(q, "TIPO_CHAVE", "04");
             set(q, "CHAVE_PIX", "abc");
             set(q, "FINALIDADE_DOC", "01");
             // Cleared explicitly, because a new row takes its account type from the supplier and
             // might otherwise arrive filled.
             q.FieldByName("TIPO_CONTA")->Clear();
         },
         "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade "
         "45.\r\nFavor Verificar!"},
        {"no bank", [&](TQuery& q) { q.FieldByName("CODIGO_BANCO_MODALIDADE")->Clear(); },
         "É necessário informar o Banco! "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        na_aba([&](TF_Titulo_Pagar_Detalhe&, TQuery& q) {
            q.Append();
            set(q, "CODIGO_BANCO_MODALIDADE", "237");
            q.FieldByName("VALOR")->SetAsFloat(10);
            // Runs last, so that a case can override the bank and the amount set just above, as
            // the case without a bank does.
            c.preenche(q);
            if (c.mensagem) {
                script_.expect_dialog(c.mensagem, mrOk);
                EXPECT_THROW(q.Post(), EAbort);
            } else {
                EXPECT_NO_THROW(q.Post());
            }
        });
    }
}

// The type is entered as "1" and must read "01" on the row after the post. The key type, key and
// service type are given as well, because bank 237 refuses kind 45 when one of them is missing.
TEST_F(TituloPagarModalidade, Bank237Kind45StoresAccountTypeWithTwoDigits) {
    na_aba([](TF_Titulo_Pagar_Detalhe&, TQuery& q) {
        q.Append();
        q.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(237);
        q.FieldByName("VALOR")->SetAsFloat(10);
        for (auto [c, v] : {std::pair{"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", "04"}, {"CHAVE_PIX", "k"},
                            {"FINALIDADE_DOC", "01"}, {"TIPO_CONTA", "1"}})
            q.FieldByName(c)->SetAsString(v);
        q.Post();
        EXPECT_EQ(q.FieldByName("TIPO_CONTA")->AsString(), "01");
    });
}

// The configuration describes one slip field, NOSSO_NUMERO, for bar-code type 5 of bank 341. The
// editor is created but not shown, and works on the tab's own dataset. A value corrected in its
// grid must land, when the payment row is posted, in the column that the grid row names.
TEST_F(TituloPagarModalidade, APostTakesTheValuesCorrectedInTheEditorsBarCodeGrid) {
    fixtures::registered_bank(*connection, 341);
    connection->execute("INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO) VALUES (5, 341)");
    connection->execute("INSERT INTO VESKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO,"
                        " TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO)"
                        " VALUES (1, 5, 341, 0, 1, 'NOSSO_NUMERO', 'Nosso número', 20, 8)");
    na_aba([](TF_Titulo_Pagar_Detalhe& d, TQuery& q) {
        // The editor as the tab's buttons create it.
        F_Titulo_Pagar_Detalhe_Modalidade = ui::create<TF_Titulo_Pagar_Detalhe_Modalidade>(&d);
        TF_Titulo_Pagar_Detalhe_Modalidade* editor = F_Titulo_Pagar_Detalhe_Modalidade;
        editor->MainTable = &q;
        q.Append();
        q.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(341);
        q.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("30");
        q.FieldByName("VALOR")->SetAsFloat(10);
        // The bar-code type must be on the row before the grid is built, since it selects the
        // configured fields; without them there would be no grid row to correct.
        q.FieldByName("ID_TIPO_CODBAR")->SetAsInteger(5);
        MontaGridCamposBoleto(*editor);
        ASSERT_TRUE(editor->Q_Grid->Active());
        editor->Q_Grid->Edit();
        editor->Q_Grid->FieldByName("VALOR_CAMPO")->SetAsString("12345678");
        // The grid row is posted before the payment row, so the correction is no longer a pending
        // edit when the payment row's post collects the grid's values.
        editor->Q_Grid->Post();
        q.Post();
        EXPECT_EQ(q.FieldByName("NOSSO_NUMERO")->AsString(), "12345678");
    });
}

// Three ways lead to the editor besides the button: the menu item, a double click and Enter on the
// grid. With the button disabled they must open nothing, and an editor opened anyway would be a
// modal form the script does not expect. With it enabled, the menu and Enter open one editor each.
TEST_F(TituloPagarModalidade, TheMenuAndEnterChangeARowOnlyWhileTheChangeButtonIsEnabled) {
    modalidade({.id = 1, .valor = 100});
    na_aba([this](TF_Titulo_Pagar_Detalhe& d, TQuery&) {
        d.SpeedButton2->SetEnabled(false);
        TMenuItem* modifica = d.PopupMenu3->Items().FindShortCut(ShortCut(VK_RETURN, 0));
        ASSERT_NE(modifica, nullptr);
        EXPECT_EQ(modifica->Caption, "&Modifica");
        modifica->Click();  // no editor opens: the script expects none
        d.DBGrid3DblClick(d.DBGrid3);
        d.DBGrid3->SetFocus();
        ui::press_key(d, VK_RETURN);  // the grid's menu takes Enter
        d.SpeedButton2->SetEnabled(true);
        int aberto = 0;
        // One expectation serves one opening, so this is called before each of the two actions.
        // The editor's table is cancelled before the form closes, leaving row 1 as it was.
        const auto abre = [&] {
            script_.expect_modal("F_Titulo_Pagar_Detalhe_Modalidade", [&](TForm& f) {
                ++aberto;
                auto& e = static_cast<TF_DetailGrid2&>(f);
                if (e.MainTable->State() != dsBrowse) e.MainTable->Cancel();
                f.SetModalResult(mrCancel);
            });
        };
        abre();
        modifica->Click();
        abre();
        d.DBGrid3->SetFocus();
        ui::press_key(d, VK_RETURN);
        EXPECT_EQ(aberto, 2);
    });
}

// A title opened only to be looked at (it is approved) is never written: its add button opens
// no editor and leaves the title as it was.
TEST_F(TituloPagarModalidade, TheAddButtonOfATitleOpenedOnlyToBeLookedAtWritesNothing) {
    // Its own title is needed, because M1 opens for change. The wallet must be NULL beforehand:
    // opening a changeable title stores a wallet value, so finding NULL again afterwards shows
    // that this opening wrote nothing.
    const int64_t k = titulo({.numero_titulo = "V1", .data_vencimento = kHoje + 20, .situacao_aprovacao = "A"});
    fixtures::add_approval(*connection, k, "A");
    const auto carteira = [&] {
        return connection
            ->query("SELECT VALOR_CARTEIRA FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                    {Variant::FromInt64(k)})
            .at(0)
            .at(0);
    };
    ASSERT_TRUE(carteira().IsNull());
    abre_lista();
    ASSERT_TRUE(localiza("V1"));
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [](TForm& form) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        ASSERT_FALSE(d.AtivaOuDesativa);
        d.PageControl1->SetActivePage(d.TabSheet4);
        if (d.PageControl1->OnChange) d.PageControl1->OnChange(d.PageControl1);
        // A button that cannot act is disabled; its handler, reached anyway, opens no editor.
        EXPECT_FALSE(d.SpeedButton1->Enabled());
        d.SpeedButton1Click(d.SpeedButton1);
        EXPECT_EQ(d.MainTable->State(), dsBrowse);
        form.SetModalResult(mrCancel);
    });
    ui::click(*lista->B_Altera);
    EXPECT_TRUE(carteira().IsNull());
    // Besides the stored column, neither a cached update on the list nor an open transaction may
    // remain, since either could still carry a change to the title later.
    EXPECT_FALSE(lista->Q_TituloPagar->UpdatesPending());
    EXPECT_FALSE(connection->in_transaction());
    EXPECT_TRUE(errors.empty());
}

// The title's three values are made to differ, 1000 original, 900 open and 950 updated, so each
// accepted slip can match only one of them. 899,99 is a cent below the nearest and is refused. 800
// matches none either, but passes because the payee's bank is 33.
TEST_F(TituloPagarModalidade, TheSlipValueMatchesTheTitlesValueItsOpenValueOrItsUpdatedValue) {
    const auto slip = [](const char* valor, const char* banco_fornecedor) {
        return std::vector<std::pair<const char*, const char*>>{{"CODIGO_BANCO_MODALIDADE", "104"},
                                                                {"CODIGO_BANCO_FORNECEDOR", banco_fornecedor},
                                                                {"VALOR_DOCUMENTO", valor}};
    };
    const char* diferente =
        "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!";
    posta(          {{"the title's value", slip("1000", "341"), nullptr, {}},
           {"its open value", slip("900,00", "341"), nullptr, {}},
           {"its updated value", slip("950", "341"), nullptr, {}},
           {"a cent off every value", slip("899,99", "341"), diferente, {}},
           {"none, at payee bank 33", slip("800", "33"), nullptr, {}}},
          [](TF_Titulo_Pagar_Detalhe& d) {
              // The values are set on the open title's dataset and are not posted; na_aba cancels
              // them, and posta sets them again for the next case.
              TDataSet& t = *d.MainTable;
              t.FieldByName("VALOR_ABERTO")->SetAsFloat(900);
              t.FieldByName("VALOR_ATUALIZADO")->SetAsFloat(950);
          });
}

TEST_F(TituloPagarModalidade, BankRulesOfPixKeysAccountsAndPayeeBanks) {
    // Builds a kind 45 row that is complete apart from the key, so that the key type and the key
    // alone decide the outcome. A nullptr key clears the column.
    const auto pix = [](const char* tipo, const char* chave) {
        return std::vector<std::pair<const char*, const char*>>{
            {"CODIGO_BANCO_MODALIDADE", "237"}, {"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", tipo},
            {"CHAVE_PIX", chave}, {"FINALIDADE_DOC", "01"}, {"TIPO_CONTA", "1"}};
    };
    const auto banco = [](const char* banco, const char* tipo, const char* fornecedor) {
        return std::vector<std::pair<const char*, const char*>>{
            {"CODIGO_BANCO_MODALIDADE", banco}, {"MODALIDADE_PAGAMENTO", tipo}, {"CODIGO_BANCO_FORNECEDOR", fornecedor}};
    };
    const char* cpf = "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.";
    const char* mesmo = "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco";
    const char* diferentes = "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes";
    const char* unibanco = "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.";
    // The CPF key of 12 digits has a blank on each side: untrimmed it would be 14 characters long
    // and pass as a CNPJ, so its refusal shows that blanks are not counted. For the computed
    // digits, branch 1234 is padded to 0001234: 5 + 8 + 9 + 8 = 30, remainder 8 by 11, and 11 - 8
    // = 3. Account 0000005 gives 5 x 2 = 10, and 11 - 10 = 1. The typed digits 9 are replaced by
    // these.
    posta(          {{"237 CPF key of 12", pix("03", " 123456789012 "), cpf, {}},
           {"237 CPF key of 11", pix("03", "12345678901"), nullptr, {{"TIPO_CONTA", "01"}}},
           {"237 CNPJ key of 14", pix("03", "12345678000190"), nullptr, {}},
           {"237 e-mail key without at sign", pix("02", "fornecedor.com.br"),
            "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.", {}},
           {"237 key type without key", pix("04", nullptr),
            "O tipo de chave está marcado, necessário informar a chave pix.", {}},
           // Bank 341 does not ask for the account type; it writes it with two digits when given.
           {"341 kind 45 without account type",
            {{"CODIGO_BANCO_MODALIDADE", "341"}, {"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", "04"},
             {"CHAVE_PIX", "k"}, {"FINALIDADE_DOC", "20"}, {"TIPO_CONTA", nullptr}},
            nullptr, {{"TIPO_CONTA", ""}}},
           {"341 kind 45 with account type 2",
            {{"CODIGO_BANCO_MODALIDADE", "341"}, {"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", "04"},
             {"CHAVE_PIX", "k"}, {"FINALIDADE_DOC", "20"}, {"TIPO_CONTA", "2"}},
            nullptr, {{"TIPO_CONTA", "02"}}},
           {"237 kind 31, account with a hyphen",
            {{"CODIGO_BANCO_MODALIDADE", "237"}, {"MODALIDADE_PAGAMENTO", "31"}, {"CODIGO_BANCO_FORNECEDOR", "237"},
             {"CONTA_CORRENTE_FORNECEDOR", "1234-5"}},
            "Atenção! A Conta Corrente informada(1234-5) possui caracteres especiais. Verifique o cadastro de Entidades!",
            {}},
           {"237 kind 31, account with a dot",
            {{"CODIGO_BANCO_MODALIDADE", "237"}, {"MODALIDADE_PAGAMENTO", "31"}, {"CODIGO_BANCO_FORNECEDOR", "237"},
             {"CONTA_CORRENTE_FORNECEDOR", "12.345"}},
            "Atenção! A Conta Corrente informada(12.345) possui caracteres especiais. Verifique o cadastro de Entidades!",
            {}},
           // Check digits modulo 11, weights 2, 7, 6, 5, 4, 3, 2: 3 for branch 1234, 1 for account 0000005.
           {"237 kind 31, digits computed",
            {{"CODIGO_BANCO_MODALIDADE", "237"}, {"MODALIDADE_PAGAMENTO", "31"}, {"CODIGO_BANCO_FORNECEDOR", "237"},
             {"CODIGO_AGENCIA_FORNECEDOR", "1234"}, {"DIGITO_AGENCIA_FORNECEDOR", "9"},
             {"CONTA_CORRENTE_FORNECEDOR", "0000005"}, {"DIGITO_CONTA_FORNECEDOR", "9"}},
            nullptr,
            {{"DIGITO_AGENCIA_FORNECEDOR", "3"}, {"DIGITO_CONTA_FORNECEDOR", "1"}}},
           {"399 kind 03 at the same bank", banco("399", "03", "399"), diferentes, {}},
           {"399 kind 01 at another bank", banco("399", "01", "341"), mesmo, {}},
           {"399 kind 01 at the same bank", banco("399", "01", "399"), nullptr, {}},
           {"409 kind 02 at 237", banco("409", "02", "237"), unibanco, {}},
           {"409 kind 02 at 409", banco("409", "02", "409"), nullptr, {}}});
}

// The same full set of columns is posted for each bank and kind, so a column found empty
// afterwards was cleared by the post. Each bank has a pair of kinds, one that loses the data and
// one that keeps it. The case of bank 756 with kind 17 also expects CODIGO_BANCO, which is not
// among the columns set: the post fills it.
TEST_F(TituloPagarModalidade, ThePostClearsWhatTheBankDoesNotSend) {
    const auto linha = [](const char* banco, const char* tipo) {
        return std::vector<std::pair<const char*, const char*>>{
            {"CODIGO_BANCO_MODALIDADE", banco},          {"MODALIDADE_PAGAMENTO", tipo},
            {"CODIGO_BARRA_BOLETO", "23791000000000"},   {"DATA_VENCIMENTO_BOLETO", "20/12/2025"},
            {"DATA_PAGAMENTO_BOLETO", "20/12/2025"},     {"NUMERO_REFERENCIA_TRIBUTO", "REF7"},
            {"ID_PARAMETRO_PAGAMENTO_INSS", "3"},        {"CODIGO_PARAMETRO_PAG_INSS", "2100"},
            {"DESCRICAO_PARAMETRO_PAG_INSS", "Empresas"}};
    };
    posta(          {{"33 kind 01 loses its bar code", linha("33", "01"), nullptr, {{"CODIGO_BARRA_BOLETO", ""}}},
           {"33 kind 11 keeps it", linha("33", "11"), nullptr, {{"CODIGO_BARRA_BOLETO", "23791000000000"}}},
           {"756 kind 17 loses the INSS data", linha("756", "17"), nullptr,
            {{"NUMERO_REFERENCIA_TRIBUTO", ""},
             {"ID_PARAMETRO_PAGAMENTO_INSS", ""},
             {"CODIGO_PARAMETRO_PAG_INSS", ""},
             {"DESCRICAO_PARAMETRO_PAG_INSS", ""},
             {"CODIGO_BANCO", "756"}}},
           {"756 kind 16 keeps them", linha("756", "16"), nullptr,
            {{"NUMERO_REFERENCIA_TRIBUTO", "REF7"}, {"ID_PARAMETRO_PAGAMENTO_INSS", "3"},
             {"CODIGO_PARAMETRO_PAG_INSS", "2100"}}}});
}

TEST_F(TituloPagarModalidade, ARowAddedThroughTheEditorIsStoredAndCoversTheTitle) {
    connection->execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
                        " VALUES (1, 'Banco do Brasil', 'BB', 'CNAB 240')");
    // The editor is given no payee data by hand; the bank, branch and account expected in the
    // stored row come from this supplier record.
    connection->execute("UPDATE VESKA_MAT.FORNECEDOR SET CODIGO_BANCO = 1, CODIGO_AGENCIA = '1234',"
                        " CONTA_CORRENTE_FORNECEDOR = '98765'");
    na_aba([this](TF_Titulo_Pagar_Detalhe& d, TQuery&) {
        ASSERT_TRUE(d.SpeedButton1->Enabled());
        script_.expect_modal("F_Titulo_Pagar_Detalhe_Modalidade", [](TForm& f) {
            auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
            EXPECT_EQ(e.MainTable->State(), dsInsert);
            EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("VALOR")->AsFloat(), 1000);
            // The focus enters DBEdit2 before the bank is set and leaves it afterwards, because
            // leaving the edit is what makes the editor react to the bank and show the page of
            // Banco do Brasil.
            e.DBEdit2->SetFocus();
            e.MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(1);
            e.DBEdit1->SetFocus();
            EXPECT_TRUE(e.TabBrasil->TabVisible());
            // The fields parsed from a slip, as the editor's grid holds them, reach the row on
            // save, also those of the grid rows not visited.
            e.Q_Grid->SQL.SetText("SELECT 'Nosso número' AS DESCRICAO_CAMPO, '000123' AS VALOR_CAMPO,"
                                  " 'NOSSO_NUMERO' AS NOME_CAMPO FROM DUAL UNION ALL"
                                  " SELECT 'Carteira', '09', 'CARTEIRA' FROM DUAL");
            e.Q_Grid->Open();
            ui::click(*e.B_Grava);
        });
        ui::click(*d.SpeedButton1);
        // Checked while the title's form is still open: the new row of 1000 covers the title, so
        // the button locks as soon as the editor returns.
        EXPECT_FALSE(d.SpeedButton1->Enabled());
        EXPECT_EQ(d.Q_Titulo_Modalidade->RecordCount(), 1);
    });
    // Queried after the title's form was cancelled and closed, so the row owes its storage to the
    // editor's save and not to a save of the title.
    const auto stored = connection->query(
        "SELECT CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, VALOR, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR,"
        " CONTA_CORRENTE_FORNECEDOR, NOSSO_NUMERO, CARTEIRA FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE"
        " WHERE SEQUENCIAL_TITULO_PAGAR = :1",
        {Variant::FromInt64(chave)});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][0].AsInteger(), 1);
    EXPECT_EQ(stored[0][1].AsString(), "01");
    EXPECT_DOUBLE_EQ(stored[0][2].AsFloat(), 1000);
    EXPECT_EQ(stored[0][3].AsInteger(), 1);
    EXPECT_EQ(stored[0][4].AsString(), "1234");
    EXPECT_EQ(stored[0][5].AsString(), "98765");
    EXPECT_EQ(stored[0][6].AsString(), "000123");
    EXPECT_EQ(stored[0][7].AsString(), "09");
    // The wallet left once the row covers the title.
    EXPECT_DOUBLE_EQ(guardado("VALOR_CARTEIRA").AsFloat(), 0);
    EXPECT_TRUE(errors.empty());
}

// Does not use na_aba, because that would switch to the tab. Opening alone must load the modality
// rows and store the wallet, 1000 - 250 = 750. The title is cancelled before closing, and the
// stored 750 shows that the wallet was committed before that.
TEST_F(TituloPagarModalidade, OpeningATitleForChangeCommitsItsWalletWithoutVisitingTheTab) {
    modalidade({.id = 1, .valor = 250});
    abre_lista();
    ASSERT_TRUE(localiza("M1"));
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [](TForm& form) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        EXPECT_TRUE(d.Q_Titulo_Modalidade->Active());
        EXPECT_EQ(d.Q_Titulo_Modalidade->RecordCount(), 1);
        EXPECT_TRUE(d.SpeedButton1->Enabled());
        d.MainTable->Cancel();
        form.SetModalResult(mrCancel);
    });
    ui::click(*lista->B_Altera);
    EXPECT_DOUBLE_EQ(guardado("VALOR_CARTEIRA").AsFloat(), 750);
    EXPECT_TRUE(errors.empty());
}

// A title the posting rules refuse as it stands (a contract title without its contract) still
// opens with its locks; the wallet value is not written until the title is saved.
TEST_F(TituloPagarModalidade, ATitleThatCannotBeSavedAsItStandsStillOpensWithItsLocks) {
    titulo({.numero_titulo = "C1", .data_vencimento = kHoje + 20, .origem = "T"});
    abre_lista();
    ASSERT_TRUE(localiza("C1"));
    // Opening tries to store the wallet, and the missing contract refuses that post. The message
    // therefore comes before the form and is queued first.
    script_.expect_dialog("É necessário informar o contrato !", mrOk);
    bool aberto = false;
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& form) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        aberto = true;
        EXPECT_FALSE(d.B_Novo->Visible());
        // The title stays in edit with the computed wallet of 1000 pending on the dataset. The
        // query after the cancel must find NULL, and the refused post must not leave a transaction
        // open.
        EXPECT_EQ(d.MainTable->State(), dsEdit);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_CARTEIRA")->AsFloat(), 1000);
        d.MainTable->Cancel();
        form.SetModalResult(mrCancel);
    });
    ui::click(*lista->B_Altera);
    // The checks on the form sit in a callback, so this flag makes the test fail if the refusal
    // kept the form from opening.
    EXPECT_TRUE(aberto);
    const auto carteira = connection->query(
        "SELECT VALOR_CARTEIRA FROM VESKA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'C1'");
    EXPECT_TRUE(carteira.at(0).at(0).IsNull());
    EXPECT_FALSE(connection->in_transaction());
}

}  // namespace
