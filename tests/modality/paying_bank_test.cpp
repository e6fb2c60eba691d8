// The paying bank of the editor's top panel: leaving its code defaults the payee's bank, reads
// the bank's name and layout (only a bank that sends electronic payments is known) and chooses
// the bank page; F3 searches the known banks.
#include "forms/C_PesquisaGlobal.h"
#include "platform/ui/Keys.h"
#include "tests/modality/modality_editor_fixture.h"

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;
using Names = std::vector<std::string>;

namespace {

// Gives the supplier two possible sources for the payee's bank: its own CODIGO_BANCO, which the
// tests rewrite, and the accounts of its entity. The inactive account has the lower id, so a
// lookup that ignored ATIVA could pick bank 1 instead of 341.
class PayingBankTest : public ModalityEditorTest {
protected:
    PayingBankTest() {
        // Title 10 of supplier 5, whose entity has an active account at 341 and an inactive one at 1.
        connection->execute_script(R"(
            INSERT INTO VESKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO)
                 VALUES (10, 7, 5, 'T10');
            UPDATE VESKA_MAT.FORNECEDOR SET ID_ENTIDADE = 50 WHERE CODIGO_FORNECEDOR = 5;
            INSERT INTO VESKA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE,
                        ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO, ATIVA) VALUES (1, 50, 50, 1, 0);
            INSERT INTO VESKA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE,
                        ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO, ATIVA) VALUES (2, 50, 50, 341, 1);
        )");
    }

    // The person types the paying bank and leaves the code.
    static void paying_bank(Editor& e, const Variant& code) {
        // The focus has to be in DBEdit2 first, because moving it to DBEdit1 is what runs the exit
        // rules. The value goes straight into the field, so the edit's key filter plays no part.
        e.DBEdit2->SetFocus();
        e.MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->SetValue(code);
        e.DBEdit1->SetFocus();
    }
};

}  // namespace

TEST_F(PayingBankTest, ThePayeeBankComesFromTheSupplierThenItsActiveAccountAndOnAChangeFromTheStoredRow) {
    struct Case {
        const char* name;
        bool existing;
        bool supplier_has_bank;
        const char* row_bank;  // the payee bank on the row before the exit, nullptr none
        int payee_bank;
        const char* bank_name;
    };
    // Where several sources compete they hold different banks, so the result shows which one won.
    // In the last case the supplier has 237, the row on screen 104 and the stored row 356, and 356
    // is expected.
    const Case cases[] = {
        {"new row, supplier's bank first", false, true, nullptr, 237, "Bradesco"},
        {"new row, supplier without bank: its active account", false, false, nullptr, 341, "Itaú"},
        {"new row with a payee bank keeps it", false, true, "1", 1, "Banco do Brasil"},
        {"change: the stored row's bank wins", true, true, "104", 356, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same database serves all the cases, so each one sets the supplier's bank anew; NULL
        // forces the fall to the account.
        connection->execute("UPDATE VESKA_MAT.FORNECEDOR SET CODIGO_BANCO = :1 WHERE CODIGO_FORNECEDOR = 5",
                            {c.supplier_has_bank ? Variant(237) : Variant::Null()});
        auto person = [&](Editor& e) {
            TField* payee = e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
            // For an existing row this changes only the row being edited, which then differs from
            // the stored 356.
            if (c.row_bank) payee->SetAsString(c.row_bank);
            else payee->Clear();
            paying_bank(e, Variant(33));
            EXPECT_EQ(payee->AsInteger(), c.payee_bank);
            EXPECT_EQ(col(e, "BANCO_CREDITO"), c.bank_name);
            EXPECT_EQ(col(e, "BANCO_MODALIDADE"), "Santander");
            EXPECT_EQ(bank_tabs(e), Names{"TabSantander"});
        };
        if (c.existing) {
            // The last two arguments extend the insert with a column and its value, storing 356 as
            // the payee's bank.
            modalidade(100, 1, "01", ", CODIGO_BANCO_FORNECEDOR", ", 356");
            // A row set already open does not show the new row 100 until it is read again.
            if (rows_) {
                rows_->Close();
                rows_->Open();
            }
            altera(100, person);
        } else {
            // The new row starts at bank 1, so entering 33 is a real change of paying bank.
            nova([](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(1); }, person);
        }
    }
}

TEST_F(PayingBankTest, OnlyABankThatSendsElectronicPaymentsIsKnown) {
    struct Case {
        const char* name;
        Variant code;
        const char* message;  // nullptr: none
        Names tabs;
        const char* layout;
    };
    // A refused code empties the layout but leaves the tab, while no code and code 0 take the tab
    // away and the layout still reads CNAB 240.
    const Case cases[] = {
        // 104 is registered, but sends no electronic payments; the Banrisul page of the row shown
        // before keeps its tab.
        {"registered without electronic payments", Variant(104), "Banco não Localizado! Por favor, verifique!",
         Names{"tabBanrisul"}, ""},
        {"no code", Variant::Null(), nullptr, Names{}, "CNAB 240"},
        {"code 0", Variant(0), nullptr, Names{}, "CNAB 240"},
        {"Bradesco reads its own layout", Variant(237), nullptr, Names{"TabBradesco"}, "PAGFOR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nova([](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(41); },
             [&](Editor& e) {
                 e.leiaute_pagfor = "CNAB 240";
                 // Bank 41's page is brought up first, so that the next exit has a tab to keep,
                 // remove or replace.
                 paying_bank(e, Variant(41));
                 ASSERT_EQ(bank_tabs(e), Names{"tabBanrisul"});
                 // The answer is scripted before the exit because the dialog opens while the focus
                 // is moving.
                 if (c.message) script_.expect_dialog(c.message, mrOk);
                 paying_bank(e, c.code);
                 EXPECT_EQ(bank_tabs(e), c.tabs);
                 EXPECT_EQ(e.leiaute_pagfor, c.layout);
                 // A refused code keeps the focus.
                 EXPECT_EQ(e.ActiveControl(), c.message ? static_cast<TWinControl*>(e.DBEdit2) : e.DBEdit1);
             });
        // The refusal of 104 is a dialog, so nothing may reach the error window.
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(PayingBankTest, F3SearchesTheKnownBanksAndTheChosenOneIsRead) {
    app_->CreateForm(F_PesquisaGlobal);
    // Clears the global pointer on every way out of the test, a failed assertion included, so that
    // no later test finds this form through it.
    struct Reset {
        ~Reset() { F_PesquisaGlobal = nullptr; }
    } reset;
    nova([](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(1); },
         [&](Editor& e) {
             // Registered before F3 is pressed, since the search runs modally inside that key
             // press.
             script_.expect_modal("F_PesquisaGlobal", [](TForm& f) {
                 auto& search = dynamic_cast<TF_PesquisaGlobal&>(f);
                 std::vector<int> offered;
                 for (search.Query->First(); !search.Query->Eof(); search.Query->Next())
                     offered.push_back(search.Query->Fields[1]->AsInteger());
                 // Sorted because only the set of banks matters, not the order of the query. Bank
                 // 104 is registered but must be absent.
                 std::sort(offered.begin(), offered.end());
                 EXPECT_EQ(offered, (std::vector<int>{1, 33, 41, 237}));
                 // OK takes the row the query stands on, so the query is moved to 237 first.
                 ASSERT_TRUE(search.Query->Locate(search.Query->Fields[1]->FieldName, Variant(237)));
                 ui::click(*search.B_OK);
             });
             e.DBEdit2->SetFocus();
             ui::press_key(e, VK_F3);
             // The test does not leave the edit after choosing, so the choice itself has to bring
             // the name and the page.
             EXPECT_EQ(col(e, "CODIGO_BANCO_MODALIDADE"), "237");
             EXPECT_EQ(col(e, "BANCO_MODALIDADE"), "Bradesco");
             EXPECT_EQ(bank_tabs(e), Names{"TabBradesco"});
         });
}

TEST_F(PayingBankTest, ACodeWithLettersIsRefusedNamingTheFieldAndTheRowStaysAsItWas) {
    nova([](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(1); },
         [&](Editor& e) {
             e.DBEdit2->SetFocus();
             // Letters are not taken by a number's edit; a sign after the digits is, and is no number.
             ui::type_text(e, "abc");
             // The letters are dropped one by one and the 1 already there stays.
             EXPECT_EQ(e.DBEdit2->Text(), "1");
             ui::type_text(e, "-");
             e.DBEdit1->SetFocus();
             // The failed conversion arrives through the application's exception handler, not as a
             // scripted dialog, and the text is still "1-" at that point.
             EXPECT_EQ(errors, std::vector<std::string>{"O valor '1-' do campo \"Banco Pagador\" não é um número inteiro."});
             EXPECT_EQ(e.ActiveControl(), e.DBEdit2);
             EXPECT_EQ(col(e, "CODIGO_BANCO_MODALIDADE"), "1");
             EXPECT_EQ(bank_tabs(e), Names{"TabBrasil"});
             // The expected error is removed so that the list holds only unexpected ones
             // afterwards.
             errors.clear();
         });
}
