// The bank list and detail worked by a person: a new bank's defaults and what it stores, the
// identification lock of a bank with a boleto homologation, the code lookup, the operation
// names and the ISPB code, the financial products, the cheque layout, and failures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "banking/U_Detalhe_Banco_Cheque_Ano.h"
#include "banking/U_Detalhe_Banco_Cheque_Vencimento.h"
#include "banking/screen_parts.h"
#include "banking_session.h"
#include "forms/C_PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/ui/Forms.h"
#include "platform/ui/cxEdits.h"

namespace {

// Drives the bank list and its detail window by simulated typing and clicks, then compares the
// outcome with the stored rows. A test seeds rows through fixtures where it needs them, opens the
// list with with_bank_list and, in most cases, opens a detail from one of the list's buttons; the
// lambdas passed in run while that window is up. An expected question, modal window, preview or
// error window is announced before the click or focus change that raises it. Field checks look at
// the record being edited, while bank_value, count and direct queries look at the tables through
// the shared connection.
class BankRegistry : public BankingSession {
protected:
    // Goes through the detail's data source to the record being edited, so it gives values not yet
    // saved. The pointer can also be written through, as the long-name test does to bypass the
    // edit.
    static TField* field(TF_Banco_Detalhe& d, const char* name) { return d.bank_source()->DataSet()->FieldByName(name); }
    // Reads the link table itself, not the grid of the detail, so a test sees what a click has
    // already written. The rows come sorted by product id, which lets the result be compared with
    // a literal such as {1, 3}.
    std::vector<int> stored_products(int banco) {
        std::vector<int> out;
        for (const auto& row : connection->query("SELECT ID_PRODUTO_FINANCEIRO FROM VESKA_FIN.BANCO_PRODUTO_FINANCEIRO"
                                                 " WHERE CODIGO_BANCO = :1 ORDER BY 1",
                                                 {Variant(banco)}))
            out.push_back(row[0].AsInteger());
        return out;
    }
};

// One list stays open for the three new banks, so the default checks in the second and third pass
// also show that nothing typed for the previous bank is carried over.
TEST_F(BankRegistry, ANewBankShowsItsDefaultsAndStoresTheFirstRemittanceNumberAsAtLeastOne) {
    struct Case {
        int codigo;
        std::string numero_inicial;  // typed over the default 1
        int stored;
    };
    // The typed text replaces the default 1. For 901 nothing follows the backspace, so the number
    // is empty and 1 is stored; for 902 a typed 0 also becomes 1; for 903 the 7 is kept, being at
    // least 1.
    const std::vector<Case> cases = {{901, "", 1}, {902, "0", 1}, {903, "7", 7}};
    with_bank_list([&](TF_Banco& list) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.codigo);
            detail(list, *list.B_Novo, [&](TF_Banco_Detalhe& d) {
                EXPECT_EQ(d.Caption, "Detalhes do Banco");
                // The starting page is checked on the first opening alone. Each pass later moves
                // to ts_PagamentoEletronico, and nothing is asserted about the page the next
                // opening shows.
                if (c.codigo == cases[0].codigo) {
                    EXPECT_EQ(d.PageControl1->ActivePage(), d.ts_ExtratoBancario);
                }
                EXPECT_EQ(d.ActiveControl(), d.DBEdit1);
                EXPECT_EQ(field(d, "LEIAUTE_PAGFOR")->AsString(), "CNAB 240");
                EXPECT_EQ(field(d, "DESCRICAO_VENCIMENTO")->AsString(), "BOM PARA ");
                EXPECT_EQ(field(d, "ANO_QUANTIDADE_CASAS")->AsInteger(), 4);
                EXPECT_EQ(field(d, "NUMERO_INICIAL_REMESSA_PAGFOR")->AsInteger(), 1);
                EXPECT_TRUE(field(d, "LINHA_VENCIMENTO")->IsNull());
                EXPECT_FALSE(d.DBEdit1->ReadOnly);
                EXPECT_FALSE(d.DBEdit_Nome->ReadOnly);
                EXPECT_EQ(d.DBEdit_Nome->Color, clWindow);
                EXPECT_TRUE(d.DBCheckBox1->Enabled());

                // The code is typed into the form without naming an edit, so this step relies on
                // the focus being on DBEdit1, as checked above.
                ui::type_text(d, std::to_string(c.codigo));
                type_into(d, *d.DBEdit_Nome, "Banco " + std::to_string(c.codigo));
                d.PageControl1->SetActivePage(d.ts_PagamentoEletronico);
                // The backspace removes the default 1 before the new text. Without it the 7 of
                // bank 903 would be added to the 1 instead of replacing it.
                type_into(d, *d.edtNumeroInicial, std::string(1, '\b') + c.numero_inicial);
                ui::click(*d.B_Grava);
            });
            EXPECT_EQ(bank_value(c.codigo, "NUMERO_INICIAL_REMESSA_PAGFOR").AsInteger(), c.stored);
        }
    });
    // Read again once the list is closed. This loop also covers columns the person never touched,
    // so it fixes what a plain insert writes for them.
    for (const Case& c : cases) {
        EXPECT_EQ(bank_value(c.codigo, "NOME").AsString(), "Banco " + std::to_string(c.codigo));
        EXPECT_EQ(bank_value(c.codigo, "LEIAUTE_PAGFOR").AsString(), "CNAB 240");
        EXPECT_EQ(bank_value(c.codigo, "DESCRICAO_VENCIMENTO").AsString(), "BOM PARA ");
        EXPECT_EQ(bank_value(c.codigo, "ANO_QUANTIDADE_CASAS").AsInteger(), 4);
        EXPECT_EQ(bank_value(c.codigo, "BANCO_CORRESPONDENTE").AsInteger(), 0);
        EXPECT_EQ(bank_value(c.codigo, "TIPO_NUMERACAO_BOLETO").AsString(), "B");
        EXPECT_EQ(bank_value(c.codigo, "NUMERO_DOCUMENTO_BOLETO").AsString(), "T");
        // Columns left alone are not all stored alike: this one becomes 0, while COLUNA_VENCIMENTO
        // below stays empty.
        EXPECT_EQ(bank_value(c.codigo, "COLUNA_ANO_CHEQUE3").AsInteger(), 0);
        EXPECT_TRUE(bank_value(c.codigo, "COLUNA_VENCIMENTO").IsNullOrEmpty());
    }
}

// The lock shows in three ways that must agree: the code and name are read-only, both take the
// menu colour, and the check box is disabled. Bank 33 proves that having an account is not enough;
// bank 237 proves that the homologation may sit on another bank's account.
TEST_F(BankRegistry, ABankWithABoletoHomologationKeepsItsCodeNameAndCorrespondentFlag) {
    // 341: a homologated account of its own; 237: its account is the correspondent account of
    // a homologated account of bank 1; 33: accounts, none homologated.
    for (int banco : {341, 237, 1, 33}) fixtures::add_bank(*connection, {.codigo_banco = banco, .nome = "B"});
    fixtures::add_homologation(*connection, fixtures::add_account(*connection, {.codigo_banco = 341}));
    // This account has to exist before the update below, because its key is what the account of
    // bank 1 is made to point to.
    const int64_t correspondente = fixtures::add_account(*connection, {.codigo_banco = 237});
    const int64_t homologada = fixtures::add_account(*connection, {.codigo_banco = 1, .parametros = false});
    // Points the account of bank 1 at the account of bank 237. Once the former is homologated, 237
    // is locked through this link and bank 1 through its own account.
    connection->execute("UPDATE VESKA_FIN.CONTA_CORRENTE SET SEQ_CONTA_CORRESPONDENTE = :1"
                        " WHERE SEQUENCIAL_CONTA_CORRENTE = :2",
                        {Variant::FromInt64(correspondente), Variant::FromInt64(homologada)});
    fixtures::add_homologation(*connection, homologada);
    fixtures::add_account(*connection, {.codigo_banco = 33});

    const std::vector<std::pair<int, bool>> locked = {{341, true}, {237, true}, {1, true}, {33, false}};
    with_bank_list([&](TF_Banco& list) {
        for (auto [banco, lock] : locked) {
            SCOPED_TRACE(banco);
            // Locate makes the bank the current row, and B_Altera opens the current row. A failing
            // ASSERT_TRUE returns from this lambda only, so the test goes on after with_bank_list.
            ASSERT_TRUE(list.Q_Banco->Locate("CODIGO_BANCO", Variant(banco)));
            // The flag is copied with an initialised capture because, before C++20, a lambda
            // cannot capture a structured binding by its name.
            detail(list, *list.B_Altera, [lock = lock](TF_Banco_Detalhe& d) {
                EXPECT_EQ(d.DBEdit1->ReadOnly, lock);
                EXPECT_EQ(d.DBEdit_Nome->ReadOnly, lock);
                EXPECT_EQ(d.DBEdit1->Color, lock ? clMenu : clWindow);
                EXPECT_EQ(d.DBEdit_Nome->Color, lock ? clMenu : clWindow);
                EXPECT_EQ(d.DBCheckBox1->Enabled(), !lock);
                // Nothing was changed, so leaving raises no question and none is announced.
                ui::click(*d.B_Sair);
            });
        }
    });
}

// The lookup runs when the focus leaves the code edit, which is why each typed code is followed by
// a SetFocus on the name. A code with no stored bank must clear both fields, or the name of the
// bank looked up before would stay under the new code.
TEST_F(BankRegistry, TheCodeTypedFillsNameAndWebPageFromTheStoredBankOrEmptiesThem) {
    fixtures::add_bank(*connection, {.codigo_banco = 341, .nome = "Itaú"});
    connection->execute("UPDATE VESKA_FIN.BANCO SET HOME_PAGE = 'www.itau.com.br'");
    with_bank_list([&](TF_Banco& list) {
        detail(list, *list.B_Novo, [&](TF_Banco_Detalhe& d) {
            type_into(d, *d.DBEdit1, "341");
            d.DBEdit_Nome->SetFocus();
            EXPECT_EQ(field(d, "NOME")->AsString(), "Itaú");
            EXPECT_EQ(field(d, "HOME_PAGE")->AsString(), "www.itau.com.br");
            // Three backspaces take away 341 before 777 is typed. No bank 777 is stored, so the
            // values just filled in from 341 have to go.
            type_into(d, *d.DBEdit1, "\b\b\b777");
            d.DBEdit_Nome->SetFocus();
            EXPECT_TRUE(field(d, "NOME")->IsNull());
            EXPECT_TRUE(field(d, "HOME_PAGE")->IsNull());
            // The typed code makes the record a changed one, so leaving asks whether to save.
            // Answering no drops the new bank, and the count below stays at the one seeded row.
            person.expect_dialog("Dados alterados. Deseja gravar o registro?", mtConfirmation, mrNo);
            ui::click(*d.B_Sair);
        });
    });
    EXPECT_EQ(count("VESKA_FIN.BANCO"), 1);
}

// Takes bank 707 through insert, change and delete, opening the list anew for each stage so that
// the later ones start from what was stored. Between stages the row is read by SQL, apart from the
// screen's own datasets.
TEST_F(BankRegistry, ABankIsEnteredChangedAndRemovedAsTheSendAndReturnScreensReadIt) {
    with_bank_list([&](TF_Banco& list) {
        detail(list, *list.B_Novo, [&](TF_Banco_Detalhe& d) {
            type_into(d, *d.DBEdit1, "707");
            type_into(d, *d.DBEdit_Nome, "Daycoval");
            d.PageControl1->SetActivePage(d.ts_PagamentoEletronico);
            // A name that matches no export is stored all the same.
            type_into(d, *d.edtRemessa, "EX_GERA_PAGAMENTO_ELETRONICO_SAFRA");
            // Typed in mixed case to show that the operation name is stored in lower case: it
            // reads back as ex_processar_retorno_nenhum.
            type_into(d, *d.edtRetorno, "Ex_Processar_Retorno_Nenhum");
            // Four capitals go in and "abc" is stored, so the version is put in lower case and
            // loses its fourth character. The density below likewise loses its sixth character,
            // "01600X" being stored as "01600".
            type_into(d, *d.edtVersaoLeiaute, "ABCD");
            type_into(d, *d.edtDensidade, "01600X");
            // The ISPB code takes no letters and stops at 8 digits.
            type_into(d, *d.edtCodigoISPB, "58a160b78912");
            // Without the letters a and b the typed text is 5816078912; the first eight digits of
            // that are 58160789.
            EXPECT_EQ(d.edtCodigoISPB->Text(), "58160789");
            ui::click(*d.B_Grava);
        });
        // After the detail closes, the list already stands on the bank just entered, without a
        // Locate.
        EXPECT_EQ(list.Q_Banco->FieldByName("CODIGO_BANCO")->AsInteger(), 707);
    });
    // Called after the insert, the change and the delete, so the same six columns are compared
    // each time. The two operation names are trimmed, so padding in those columns would not affect
    // the comparison.
    auto read_back = [&] {
        return connection->query("SELECT TRIM(REMESSA_PAGAMENTO_ELETRONICO), TRIM(RETORNO_PAGAMENTO_ELETRONICO),"
                                 " LEIAUTE_PAGFOR, CODIGO_ISPB, VERSAO_LEIAUTE_ARQUIVO_PAGFOR, DENSIDADE_GRAVACAO_PAGFOR"
                                 " FROM VESKA_FIN.BANCO WHERE CODIGO_BANCO = 707");
    };
    auto row = read_back();
    // The checks below index row[0], so the test must stop here if the insert did not leave
    // exactly one row.
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0].AsString(), "ex_gera_pagamento_eletronico_safra");
    EXPECT_EQ(row[0][1].AsString(), "ex_processar_retorno_nenhum");
    EXPECT_EQ(row[0][2].AsString(), "CNAB 240");
    EXPECT_EQ(row[0][3].AsString(), "58160789");
    EXPECT_EQ(row[0][4].AsString(), "abc");
    EXPECT_EQ(row[0][5].AsString(), "01600");

    with_bank_list([&](TF_Banco& list) {
        ASSERT_TRUE(list.Q_Banco->Locate("CODIGO_BANCO", Variant(707)));
        detail(list, *list.B_Altera, [&](TF_Banco_Detalhe& d) {
            d.PageControl1->SetActivePage(d.ts_PagamentoEletronico);
            d.cbLeiaute->SetFocus();
            // The item is found by its text, so the test does not depend on the order of the
            // layouts in the box.
            d.cbLeiaute->SetItemIndex(d.cbLeiaute->Items.IndexOf("CNAB 500"));
            // The stored name has 34 characters; 40 backspaces are more than enough to empty the
            // edit, and the extra ones find nothing to remove.
            type_into(d, *d.edtRemessa, std::string(40, '\b') + "ex_gera_pagamento_eletronico_cnab240");
            ui::click(*d.B_Grava);
        });
    });
    row = read_back();
    EXPECT_EQ(row[0][0].AsString(), "ex_gera_pagamento_eletronico_cnab240");
    EXPECT_EQ(row[0][2].AsString(), "CNAB 500");

    with_bank_list([&](TF_Banco& list) {
        ASSERT_TRUE(list.Q_Banco->Locate("CODIGO_BANCO", Variant(707)));
        person.expect_dialog("Deseja excluir registro?", mtConfirmation, mrYes);
        ui::click(*list.B_Exclui);
        // 707 was the one bank, so the list must be empty as soon as the delete is confirmed,
        // before it is closed and opened again.
        EXPECT_TRUE(list.Q_Banco->IsEmpty());
    });
    EXPECT_TRUE(read_back().empty());
}

// Links are written when the product buttons are clicked, not when the bank is saved. The test
// therefore reads the table after each click and never presses B_Grava.
TEST_F(BankRegistry, ProductsAreAddedFromThoseNotLinkedAndRemovedAtOnce) {
    fixtures::add_bank(*connection, {.codigo_banco = 341});
    fixtures::add_bank(*connection, {.codigo_banco = 237});
    fixtures::add_product(*connection, 1, "Conta garantida");
    fixtures::add_product(*connection, 2, "Cobrança registrada");
    fixtures::add_product(*connection, 3, "Pagamento a fornecedores");
    fixtures::link_product(*connection, 341, 1);
    fixtures::link_product(*connection, 237, 2);  // another bank's link does not hide it here

    // Opens bank 341 on its products page, runs the given steps and leaves by B_Sair. Since the
    // bank itself is never saved here, a link that survives was stored by the product button.
    auto open_341 = [&](const std::function<void(TF_Banco_Detalhe&)>& actions) {
        with_bank_list([&](TF_Banco& list) {
            ASSERT_TRUE(list.Q_Banco->Locate("CODIGO_BANCO", Variant(341)));
            detail(list, *list.B_Altera, [&](TF_Banco_Detalhe& d) {
                d.PageControl1->SetActivePage(d.ts_ProdutosFinanceiros);
                actions(d);
                ui::click(*d.B_Sair);
            });
        });
    };
    open_341([&](TF_Banco_Detalhe& d) {
        // The search window must offer what bank 341 lacks: product 1 is already linked to it and
        // drops out, while 2 and 3 remain.
        person.expect_modal("F_PesquisaGlobal5", [](TForm& f) {
            auto& search = dynamic_cast<TF_PesquisaGlobal5&>(f);
            std::vector<int> offered;
            for (search.Query->First(); !search.Query->Eof(); search.Query->Next())
                offered.push_back(search.Query->Fields[0]->AsInteger());
            EXPECT_EQ(offered, (std::vector<int>{2, 3}));
            // The key column is taken by its position, the first, so the test needs no knowledge
            // of its name in the search query.
            ASSERT_TRUE(search.Query->Locate(search.Query->Fields[0]->FieldName, Variant(3)));
            ui::click(*search.B_OK);
        });
        ui::click(*d.SpeedButton2);
        EXPECT_EQ(stored_products(341), (std::vector<int>{1, 3}));
        // The detail's product query has been refreshed and stands on the product just added.
        EXPECT_EQ(d.Q_ProdutoFinanceiro->FieldByName("DESCRICAO")->AsString(), "Pagamento a fornecedores");

        // With 1 and 3 linked, product 2 is the one left to offer. Cancelling the search must add
        // nothing, as the unchanged {1, 3} below shows.
        person.expect_modal("F_PesquisaGlobal5", [](TForm& f) {
            EXPECT_EQ(dynamic_cast<TF_PesquisaGlobal5&>(f).Query->RecordCount(), 1);
            ui::click(*dynamic_cast<TF_PesquisaGlobal5&>(f).B_Cancela);
        });
        ui::click(*d.SpeedButton2);
        EXPECT_EQ(stored_products(341), (std::vector<int>{1, 3}));

        // The delete button acts on the current product, and the cursor was last seen on product
        // 3, so product 1 has to be located first.
        ASSERT_TRUE(d.Q_ProdutoFinanceiro->Locate("ID_PRODUTO_FINANCEIRO", Variant(1)));
        // Two answers are queued and used in order: the first click on SpeedButton4 meets the no
        // and changes nothing, the second meets the yes and removes the link.
        person.expect_dialog("Deseja excluir o registro ?", mtConfirmation, mrNo)
            .expect_dialog("Deseja excluir o registro ?", mtConfirmation, mrYes);
        ui::click(*d.SpeedButton4);
        EXPECT_EQ(stored_products(341), (std::vector<int>{1, 3}));
        ui::click(*d.SpeedButton4);
        EXPECT_EQ(stored_products(341), (std::vector<int>{3}));
    });
    // A second opening shows that the product list is filled from the stored links and not from
    // what the earlier window held.
    open_341([&](TF_Banco_Detalhe& d) {
        std::vector<int> shown;
        for (d.Q_ProdutoFinanceiro->First(); !d.Q_ProdutoFinanceiro->Eof(); d.Q_ProdutoFinanceiro->Next())
            shown.push_back(d.Q_ProdutoFinanceiro->FieldByName("ID_PRODUTO_FINANCEIRO")->AsInteger());
        EXPECT_EQ(shown, (std::vector<int>{3}));
    });
    // Removing and adding links for 341 must leave the link of 237 as it was seeded.
    EXPECT_EQ(stored_products(237), (std::vector<int>{2}));
}

// Fills in the seven cheque dialogs in one detail session and saves once. That one save must carry
// the values of each dialog and also the columns that no dialog here touches.
TEST_F(BankRegistry, TheChequeDialogsStoreTheLinesAndColumnsOfEachFieldAndKeepTheOtherCheques) {
    fixtures::add_bank(*connection, {.codigo_banco = 1});
    // Seeded with distinctive values that are not typed anywhere below, so a save that reset or
    // dropped these columns would show at the end.
    connection->execute("UPDATE VESKA_FIN.BANCO SET COLUNA_VALOR_CHEQUE2 = 52, COLUNA_ANO_CHEQUE3 = 73,"
                        " IMPRESSAO_OITAVOS = 1, TAXA = 2.5");
    struct Dialog {
        // A pointer to a member, so the table can be built before a detail exists;
        // d.*dialog.button later picks the button of the window that is open.
        TButton* TF_Banco_Detalhe::*button;
        const char* form;
        const char* caption;
        const char* field;  // LINHA_ and COLUNA_ of it
        int linha, coluna;
    };
    const std::vector<Dialog> dialogs = {
        {&TF_Banco_Detalhe::b_valor, "F_Detalhe_Banco_Cheque_Valores", "Detalhes do Valor...", "VALOR", 2, 60},
        {&TF_Banco_Detalhe::b_extenso1, "F_Detalhe_Banco_Cheque_Extenso", "Detalhes do Extenso 1...", "EXTENSO1", 4, 12},
        {&TF_Banco_Detalhe::b_extenso2, "F_Detalhe_Banco_Cheque_Extenso2", "Detalhes do Extenso 2...", "EXTENSO2", 5, 3},
        {&TF_Banco_Detalhe::b_nominal, "F_Detalhe_Banco_Cheque_Nominal", "Detalhes do Nominal...", "NOMINAL", 7, 8},
        {&TF_Banco_Detalhe::b_cidade, "F_Detalhe_Banco_Cheque_Data", "Detalhes da Cidade e Data...", "DATA", 9, 30},
        {&TF_Banco_Detalhe::b_ano, "F_Detalhe_Banco_Cheque_Ano", "Detalhes do Ano...", "ANO", 9, 58},
        {&TF_Banco_Detalhe::btVencimento, "F_Detalhe_Banco_Cheque_Vencimento", "Detalhes Vencimento", "VENCIMENTO", 11, 40},
    };
    with_bank_list([&](TF_Banco& list) {
        detail(list, *list.B_Altera, [&](TF_Banco_Detalhe& d) {
            d.PageControl1->SetActivePage(d.ts_Cheque);
            type_into(d, *d.edtQuantidadeCheques, "\b3");
            for (const Dialog& dialog : dialogs) {
                SCOPED_TRACE(dialog.form);
                person.expect_modal(dialog.form, [&](TForm& f) {
                    // The dialogs share this base class, so one handler serves them all. The cast
                    // is to a reference and throws std::bad_cast if a form of another kind opens.
                    auto& cheque = dynamic_cast<banking::ChequeFieldDialog&>(f);
                    EXPECT_EQ(f.Caption, dialog.caption);
                    // The due-date dialog keeps the single window's show: nothing is focused.
                    EXPECT_EQ(f.ActiveControl() == cheque.edtLinha, std::string(dialog.field) != "VENCIMENTO");
                    cheque.edtLinha->SetEditValue(Variant(dialog.linha));
                    cheque.edtColuna->SetEditValue(Variant(dialog.coluna));
                    // These casts are to pointers and give null for the other forms, so the extra
                    // input is made just in the year dialog and the due-date dialog. Choosing "2 -
                    // AA" is stored as 2 in ANO_QUANTIDADE_CASAS.
                    if (auto* ano = dynamic_cast<TF_Detalhe_Banco_Cheque_Ano*>(&f)) ano->cbQtdCaracteres->SelectText("2 - AA");
                    if (auto* venc = dynamic_cast<TF_Detalhe_Banco_Cheque_Vencimento*>(&f)) {
                        venc->edtDescricao->SetFocus();
                        // Nine backspaces match the length of "BOM PARA ", its final space
                        // included. The new text also ends in a space, and the check below
                        // requires that space to be stored.
                        ui::type_text(f, "\b\b\b\b\b\b\b\b\bPARA O DIA ");
                    }
                    // The dialogs are left by B_Sair with no save of their own, and their values
                    // must still reach the record that B_Grava writes.
                    ui::click(*cheque.B_Sair);
                });
                ui::click(*(d.*dialog.button));
            }
            ui::click(*d.B_Grava);
        });
    });
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.field);
        EXPECT_EQ(bank_value(1, std::string("LINHA_") + dialog.field).AsInteger(), dialog.linha);
        EXPECT_EQ(bank_value(1, std::string("COLUNA_") + dialog.field).AsInteger(), dialog.coluna);
    }
    EXPECT_EQ(bank_value(1, "ANO_QUANTIDADE_CASAS").AsInteger(), 2);
    EXPECT_EQ(bank_value(1, "DESCRICAO_VENCIMENTO").AsString(), "PARA O DIA ");
    EXPECT_EQ(bank_value(1, "QUANTIDADE_CHEQUES").AsInteger(), 3);
    // The second and third cheques of a sheet and the other kept columns are written back as read.
    EXPECT_EQ(bank_value(1, "COLUNA_VALOR_CHEQUE2").AsInteger(), 52);
    EXPECT_EQ(bank_value(1, "COLUNA_ANO_CHEQUE3").AsInteger(), 73);
    EXPECT_EQ(bank_value(1, "IMPRESSAO_OITAVOS").AsInteger(), 1);
    EXPECT_DOUBLE_EQ(bank_value(1, "TAXA").AsFloat(), 2.5);
}

// A failed insert must cost the person nothing: the same record, still open, is given a free code
// and saved by the next click.
TEST_F(BankRegistry, ADatabaseErrorOnSavingReachesTheErrorWindowAndKeepsTheRowInEdit) {
    fixtures::add_bank(*connection, {.codigo_banco = 341, .nome = "Itaú"});
    std::string shown;
    with_bank_list([&](TF_Banco& list) {
        detail(list, *list.B_Novo, [&](TF_Banco_Detalhe& d) {
            type_into(d, *d.DBEdit1, "341");  // the code of a stored bank: the insert fails
            expect_error_window(&shown);
            ui::click(*d.B_Grava);
            // State after the refusal: the window is open, the table is still in edit, and no
            // transaction is left pending on the shared connection. The second save depends on all
            // three.
            EXPECT_TRUE(d.Visible());
            EXPECT_TRUE(banking::editing(d.MainTable));
            EXPECT_FALSE(connection->in_transaction());
            type_into(d, *d.DBEdit1, "\b\b\b399");
            ui::click(*d.B_Grava);
        });
    });
    // In the person's words: no SQL and no engine text (those go to the error log).
    EXPECT_EQ(shown, "já existe um registro com esta chave em BANCO\r\n");
    // The technical text is looked for in the newest log entry. The exact comparison above has
    // already shown that none of it reached the window.
    ASSERT_FALSE(db::error_log().empty());
    EXPECT_NE(db::error_log().back().find("UNIQUE constraint failed: VESKA_FIN.BANCO.CODIGO_BANCO in statement: "),
              std::string::npos);
    // No name was typed, so 399 is stored with an empty one. The lookup that filled in Itaú for
    // code 341 must not leave it behind under the new code.
    EXPECT_EQ(bank_value(399, "NOME").AsString(), "");
    EXPECT_EQ(count("VESKA_FIN.BANCO"), 2);
    EXPECT_EQ(bank_value(341, "NOME").AsString(), "Itaú");
}

// The same refusal is provoked twice, first through the edit and then by setting the field in
// code, so the length rule is shown to hold at the save and not just in the edit.
TEST_F(BankRegistry, ANameLongerThanItsColumnIsRefusedNamingTheColumnAndKeptTypedNeverStoredCut) {
    fixtures::add_bank(*connection, {.codigo_banco = 341, .nome = "Itaú"});
    // 75 characters against a column limit of 60; the size is repeated in the message, which the
    // test checks at the end.
    const std::string long_name(75, 'N');
    std::string shown;
    with_bank_list([&](TF_Banco& list) {
        detail(list, *list.B_Novo, [&](TF_Banco_Detalhe& d) {
            type_into(d, *d.DBEdit1, "399");
            // Pasted: the edit keeps the whole text, and the save is refused with the column's words.
            d.DBEdit_Nome->SetFocus();
            ui::paste_text(d, long_name);
            EXPECT_EQ(d.DBEdit_Nome->Text(), long_name);
            expect_error_window(&shown);
            ui::click(*d.B_Grava);
            EXPECT_TRUE(d.Visible());
            EXPECT_TRUE(banking::editing(d.MainTable));
            // The whole text must survive the refusal, so that the person can shorten it instead
            // of typing it again.
            EXPECT_EQ(d.DBEdit_Nome->Text(), long_name);
            // Set by code, as a handler would: the save is refused alike.
            field(d, "NOME")->SetAsString(long_name + "X");
            // A separate string keeps the second message apart from the first. They differ in
            // size, 76 here because one X was added to the 75 characters.
            std::string again;
            expect_error_window(&again);
            ui::click(*d.B_Grava);
            EXPECT_TRUE(banking::editing(d.MainTable));
            EXPECT_NE(again.find("valor muito grande para a coluna BANCO.NOME (tamanho 76, máximo 60)"), std::string::npos)
                << again;
            // The edit now holds 76 characters, so 76 backspaces are needed; fewer would leave
            // part of the old name in front of HSBC.
            type_into(d, *d.DBEdit_Nome, std::string(76, '\b') + "HSBC");
            ui::click(*d.B_Grava);
        });
    });
    EXPECT_NE(shown.find("valor muito grande para a coluna BANCO.NOME (tamanho 75, máximo 60)"), std::string::npos) << shown;
    EXPECT_EQ(bank_value(399, "NOME").AsString(), "HSBC");
    EXPECT_EQ(count("VESKA_FIN.BANCO"), 2);
}

// Conversion takes place when the focus leaves the edit. The keys "\b12a-" remove the old number,
// enter 12, have the letter refused and add the sign, which leaves "12-".
TEST_F(BankRegistry, ANumberThatDoesNotConvertIsRefusedWithAMessageNamingTheField) {
    fixtures::add_bank(*connection, {.codigo_banco = 341});
    std::string shown;
    with_bank_list([&](TF_Banco& list) {
        detail(list, *list.B_Altera, [&](TF_Banco_Detalhe& d) {
            d.PageControl1->SetActivePage(d.ts_PagamentoEletronico);
            // A letter is not taken by a number's edit; a sign after the digits is, and is no number.
            type_into(d, *d.edtNumeroInicial, "\b12a-");
            expect_error_window(&shown);
            // Moving to another edit is what triggers the conversion and so the error window; the
            // focus change itself must then be undone.
            d.edtRemessa->SetFocus();
            EXPECT_EQ(d.ActiveControl(), d.edtNumeroInicial);  // the focus stays on the edit
            // Removing the sign leaves 12, which converts, so the save goes through with no second
            // message.
            type_into(d, *d.edtNumeroInicial, "\b");
            ui::click(*d.B_Grava);
        });
    });
    // Named by its label, not its column.
    EXPECT_NE(shown.find("O valor '12-' do campo \"Número Inícial Remessa\" não é um número inteiro."), std::string::npos)
        << shown;
    EXPECT_EQ(bank_value(341, "NUMERO_INICIAL_REMESSA_PAGFOR").AsInteger(), 12);
}

TEST_F(BankRegistry, TheListOrdersByAColumnTitleAndPrintsItsGrid) {
    fixtures::add_bank(*connection, {.codigo_banco = 1, .nome = "Brasil"});
    fixtures::add_bank(*connection, {.codigo_banco = 341, .nome = "Azul"});
    fixtures::add_bank(*connection, {.codigo_banco = 237, .nome = "Crédito"});
    // Walks the whole query and so leaves it at the end. The clicks on the title sort it again and
    // do not rely on its position.
    auto order = [](TF_Banco& list) {
        std::vector<int> out;
        for (list.Q_Banco->First(); !list.Q_Banco->Eof(); list.Q_Banco->Next())
            out.push_back(list.Q_Banco->FieldByName("CODIGO_BANCO")->AsInteger());
        return out;
    };
    with_bank_list([&](TF_Banco& list) {
        EXPECT_EQ(list.Caption, "Banco");
        EXPECT_EQ(order(list), (std::vector<int>{1, 237, 341}));
        // Column 1 sorts by name: Azul 341, Brasil 1, Crédito 237. The second click on the same
        // title reverses this to 237, 1, 341. The order before the first click is by code.
        list.DBGrid1->TitleClick(1);
        EXPECT_EQ(order(list), (std::vector<int>{341, 1, 237}));
        list.DBGrid1->TitleClick(1);
        EXPECT_EQ(order(list), (std::vector<int>{237, 1, 341}));
        EXPECT_TRUE(list.B_Print->Enabled());
        // The handler receives the preview when B_Print is clicked and reads the text of its first
        // page. "Crédito" also checks that an accented name comes through intact.
        person.expect_preview([](const ui::PreviewRequest& preview) {
            const std::string page = preview.page_text(1);
            EXPECT_NE(page.find("Listagem Banco"), std::string::npos) << page;
            EXPECT_NE(page.find("Crédito"), std::string::npos) << page;
        });
        ui::click(*list.B_Print);
    });
}

}  // namespace

// A bank that other rows refer to is not deleted, as the ERP's foreign keys refuse it: after the
// question the error window names what holds it, and every row stays.
TEST_F(BankRegistry, ABankThatOtherRowsReferToIsNotDeletedAndTheWindowNamesWhatHoldsIt) {
    struct Case {
        int codigo;
        // Passed as it stands to count, so it may carry a condition: case 904 counts the rows that
        // name its bank and not the whole table.
        std::string holder;  // table holding the bank
        std::function<void(int)> add;
        // Held without the line break that the error window adds; the comparison below appends it.
        std::string shown;
    };
    db::Connection& c = *connection;
    const std::vector<Case> cases = {
        {901, "VESKA_FIN.AGENCIA",
         [&c](int banco) {
             c.execute("INSERT INTO VESKA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA)"
                       " VALUES (VESKA_FIN.SQ_AGENCIA.NEXTVAL, :1, '0001')",
                       {Variant(banco)});
         },
         "o banco não pode ser excluído: há agências dele (AGENCIA)"},
        {902, "VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO",
         [&c](int banco) {
             // The parameters of an account at another bank's agency.
             fixtures::add_bank(c, {.codigo_banco = 906});
             // The account belongs to bank 906, so 902 is held by the parameter row alone. At an
             // agency of 902, the agency could be the reason for the refusal and the message would
             // be a different one.
             const int64_t conta = fixtures::add_account(c, {.codigo_banco = 906, .parametros = false});
             c.execute("INSERT INTO VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO)"
                       " VALUES (:1, :2)",
                       {Variant::FromInt64(conta), Variant(banco)});
         },
         "o banco não pode ser excluído: há parâmetros de pagamento eletrônico dele (PARAMETRO_PAGAMENTO_ELETRONICO)"},
        {903, "VESKA_FIN.TIPO_CODBAR",
         [&c](int banco) { fixtures::add_barcode_type(c, {.codigo_banco = banco}); },
         "o banco não pode ser excluído: há tipos de código de barras dele (TIPO_CODBAR)"},
        {904, "VESKA_FIN.TITULO_PAGAR_MODALIDADE WHERE CODIGO_BANCO_MODALIDADE = 904",
         [&c](int banco) {
             c.execute("INSERT INTO VESKA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
                       " SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO_MODALIDADE) VALUES (5, 55, :1)",
                       {Variant(banco)});
         },
         "o banco não pode ser excluído: há modalidades de pagamento de títulos por ele (TITULO_PAGAR_MODALIDADE)"},
    };
    for (const Case& k : cases) {
        fixtures::add_bank(c, {.codigo_banco = k.codigo, .nome = "Banco " + std::to_string(k.codigo)});
        k.add(k.codigo);
    }
    fixtures::add_bank(c, {.codigo_banco = 905});  // held by nothing: deleted
    // Counted after the holders are in place, because case 902 also brings in bank 906. The
    // refused deletes must leave this number unchanged and the delete of 905 must lower it by one.
    const long banks = count("VESKA_FIN.BANCO");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.codigo);
        // Counted for each case so that a delete which removed the referring rows along with the
        // bank, or instead of it, would be noticed.
        const long holders = count(k.holder);
        std::string shown;
        with_bank_list([&](TF_Banco& list) {
            ASSERT_TRUE(list.Q_Banco->Locate("CODIGO_BANCO", Variant(k.codigo)));
            person.expect_dialog("Deseja excluir registro?", mtConfirmation, mrYes);
            expect_error_window(&shown);
            ui::click(*list.B_Exclui);
        });
        EXPECT_EQ(shown, k.shown + "\r\n");
        EXPECT_EQ(bank_value(k.codigo, "NOME").AsString(), "Banco " + std::to_string(k.codigo));
        EXPECT_EQ(count(k.holder), holders);
        // A refused delete must end its transaction, or the next case would start inside it on the
        // same connection.
        EXPECT_FALSE(connection->in_transaction());
    }
    EXPECT_EQ(count("VESKA_FIN.BANCO"), banks);
    // Bank 905 answers the same question with yes, but no error window is announced: with nothing
    // referring to it, the delete goes through.
    with_bank_list([&](TF_Banco& list) {
        ASSERT_TRUE(list.Q_Banco->Locate("CODIGO_BANCO", Variant(905)));
        person.expect_dialog("Deseja excluir registro?", mtConfirmation, mrYes);
        ui::click(*list.B_Exclui);
    });
    EXPECT_EQ(count("VESKA_FIN.BANCO"), banks - 1);
}

// Agencies and accounts are the host's registry: any delete of one that others refer to is
// refused with the reference's text, and nothing changes.
TEST_F(BankRegistry, AnAgencyWithAccountsAndAnAccountWithBatchesMovementsOrParametersStay) {
    db::Connection& c = *connection;
    fixtures::add_bank(c, {.codigo_banco = 341});
    const int64_t conta = fixtures::add_account(c, {.codigo_banco = 341, .parametros = false});
    // A single account is stored at this point, so the first row gives the agency that was made
    // for it.
    const int64_t agencia = c.query("SELECT SEQUENCIAL_AGENCIA FROM VESKA_FIN.CONTA_CORRENTE")[0][0].AsInt64();
    // Turns both outcomes into text: the message of the database error, or "(deleted)" when the
    // statement succeeds. The two returns must have the same type for the lambda's result to be
    // deduced, hence the explicit std::string.
    const auto refused = [&](const std::string& sql, int64_t key) {
        try {
            c.execute(sql, {Variant::FromInt64(key)});
        } catch (const EDatabaseError& e) {
            return e.Message;
        }
        return std::string("(deleted)");
    };
    const std::string delete_account = "DELETE VESKA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :1";
    EXPECT_EQ(refused("DELETE VESKA_FIN.AGENCIA WHERE SEQUENCIAL_AGENCIA = :1", agencia),
              "a agência não pode ser excluída: há contas correntes dela (CONTA_CORRENTE)");

    struct Case {
        std::string insert, message, table;
    };
    const std::vector<Case> cases = {
        {"INSERT INTO VESKA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,"
         " DATA_PAGAMENTO, SITUACAO) VALUES (1, 1, :1, 46013, 'A')",
         "a conta corrente não pode ser excluída: há lotes de pagamento eletrônico dela (PAGAMENTO_ELETRONICO)",
         "VESKA_FIN.PAGAMENTO_ELETRONICO"},
        {"INSERT INTO VESKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE)"
         " VALUES (1, :1)",
         "a conta corrente não pode ser excluída: há movimentos bancários dela (MOVIMENTO_BANCARIO)",
         "VESKA_FIN.MOVIMENTO_BANCARIO"},
        {"INSERT INTO VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO)"
         " VALUES (:1, 341)",
         "a conta corrente não pode ser excluída: há parâmetros de pagamento eletrônico dela "
         "(PARAMETRO_PAGAMENTO_ELETRONICO)",
         "VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"},
    };
    // One holder is present at a time: the row is inserted, the refusal checked, and the table
    // emptied again. With two holders at once the message could name the other table.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.table);
        c.execute(k.insert, {Variant::FromInt64(conta)});
        EXPECT_EQ(refused(delete_account, conta), k.message);
        EXPECT_EQ(count("VESKA_FIN.CONTA_CORRENTE"), 1);
        c.execute("DELETE " + k.table);
    }
    // With the holders gone, the same statements succeed. The account has to go first, since it is
    // what kept the agency from being deleted at the start.
    EXPECT_EQ(refused(delete_account, conta), "(deleted)");
    EXPECT_EQ(refused("DELETE VESKA_FIN.AGENCIA WHERE SEQUENCIAL_AGENCIA = :1", agencia), "(deleted)");
}

namespace {

// Another user saves the bank's name while the detail is open: the person's own save of the
// same field is refused in Portuguese and the row read again, so that nothing is undone; typed
// again on what is stored, it is kept.
TEST_F(BankRegistry, ASaveOfAFieldAnotherUserChangedMeanwhileIsRefusedAndTheRowReadAgain) {
    fixtures::add_bank(*connection, {.codigo_banco = 341, .nome = "Itaú"});
    std::string shown;
    with_bank_list([&](TF_Banco& list) {
        ASSERT_TRUE(list.Q_Banco->Locate("CODIGO_BANCO", Variant(341)));
        detail(list, *list.B_Altera, [&](TF_Banco_Detalhe& d) {
            // Plays the other user. It must run after the detail has read the row, so that the
            // value the window started from is no longer the stored one.
            connection->execute("UPDATE VESKA_FIN.BANCO SET NOME = 'Itaú Unibanco' WHERE CODIGO_BANCO = 341");
            // Four backspaces remove "Itaú", the accented letter counting as one character, before
            // the new name is typed.
            type_into(d, *d.DBEdit_Nome, "\b\b\b\bBanco Itaú");
            expect_error_window(&shown);
            ui::click(*d.B_Grava);
            // The refused text is gone and the field shows the other user's name, so the next
            // change starts from what is really stored.
            EXPECT_EQ(field(d, "NOME")->AsString(), "Itaú Unibanco");
            // Typed without backspaces, so it is added to the name just read again and gives "Itaú
            // Unibanco S.A.". This save is accepted because the row has not changed since that
            // reading.
            type_into(d, *d.DBEdit_Nome, " S.A.");
            ui::click(*d.B_Grava);
        });
    });
    EXPECT_EQ(shown, "O registro foi alterado por outro usuário depois de lido; ele será lido de novo.\r\n");
    EXPECT_EQ(bank_value(341, "NOME").AsString(), "Itaú Unibanco S.A.");
}

}  // namespace
