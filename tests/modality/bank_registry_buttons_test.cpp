// The editor's "Cadastrar Bancos" buttons: the bank registry's list opened modally, freed when
// it closes (also when showing it fails), and a bank entered there found by the next lookup.
#include <gtest/gtest.h>

#include <string>

#include "banking/U_Banco.h"
#include "banking/U_Banco_Detalhe.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "tests/modality/modality_editor_fixture.h"

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

// A single row of bank 1 serves all the buttons, which are found by name and clicked whether or
// not their page is in front. The list and its detail form are reached through the globals
// `F_Banco` and `F_Banco_Detalhe`, which must be null again once a button's click returns.
class BankRegistryButtonsTest : public ModalityEditorTest {
protected:
    // A new collection row of bank 1 (its page has the registry button `cadBanco`).
    void row(std::function<void(Editor&)> person) {
        // Only bank and kind are filled, so the supplier's bank is still empty when a test starts.
        nova(
            [](TDataSet& d) {
                d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(1);
                d.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("30");
            },
            person);
    }
};

TEST_F(BankRegistryButtonsTest, EveryButtonOpensTheBankListModallyAndFreesIt) {
    struct Case {
        const char* button;
        bool application_owned;  // else no owner
    };
    const Case cases[] = {
        {"cadBanco", false},      {"SpeedButton15", false}, {"SpeedButton17", false},
        {"SpeedButton19", false}, {"SpeedButton21", false}, {"SpeedButton14", false},
        {"SpeedButton25", false}, {"SpeedButton5", true},   {"SpeedButton7", true},
        {"SpeedButton11", true},  {"SpeedButton31", true},  {"SpeedButton36", true},
        {"SpeedButton35", true},  {"btnCadastraBancoSafra", true},
    };
    row([&](Editor& e) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            auto* button = e.Control<TControl>(c.button);
            EXPECT_EQ(button->Hint, "Cadastrar Bancos");
            // The checks inside the handler would be skipped without a word if no list came up;
            // this flag shows that it did.
            bool shown = false;
            script_.expect_modal("F_Banco", [&](TForm& f) {
                shown = true;
                EXPECT_EQ(&f, F_Banco);
                // A form owned by the application would otherwise live until the application ends,
                // so both kinds of owner need the explicit freeing checked below.
                EXPECT_EQ(f.Owner(), c.application_owned ? static_cast<TComponent*>(app_) : nullptr);
                ui::click(*dynamic_cast<TF_Banco&>(f).B_Sair);
            });
            button->Click();
            EXPECT_TRUE(shown);
            // Null globals also mean that the next button starts without a list left over from
            // this one.
            EXPECT_EQ(F_Banco, nullptr);
            EXPECT_EQ(F_Banco_Detalhe, nullptr);
        }
    });
    EXPECT_TRUE(errors.empty());
}

// A list whose showing fails is freed all the same, and the failure reaches the error window.
TEST_F(BankRegistryButtonsTest, AListThatFailsToShowIsFreed) {
    row([&](Editor& e) {
        // One button of each kind is tried: `cadBanco` opens a list without an owner,
        // `SpeedButton5` one owned by the application.
        for (const char* button : {"cadBanco", "SpeedButton5"}) {
            SCOPED_TRACE(button);
            // Throwing from the modal's handler stands in for a list that fails while it is being
            // shown.
            script_.expect_modal("F_Banco", [](TForm&) { throw Exception("the list could not be drawn"); });
            e.Control<TControl>(button)->Click();
            EXPECT_EQ(F_Banco, nullptr);
            EXPECT_EQ(errors, std::vector<std::string>{"the list could not be drawn"});
            // Emptied so that the second button is again compared with exactly one message.
            errors.clear();
        }
    });
}

TEST_F(BankRegistryButtonsTest, ABankEnteredInTheListIsFoundByTheNextLookup) {
    row([&](Editor& e) {
        script_.expect_modal("F_Banco", [&](TForm& f) {
            auto& list = dynamic_cast<TF_Banco&>(f);
            // The detail form opens while the list is still modal, so its answer is registered
            // from inside the list's handler, before `B_Novo` is clicked.
            script_.expect_modal("F_Banco_Detalhe", [](TForm& form) {
                auto& d = dynamic_cast<TF_Banco_Detalhe&>(form);
                // The digits go to the control that has the focus when the form opens; the focus
                // is then moved by hand for the name.
                ui::type_text(d, "777");
                d.DBEdit_Nome->SetFocus();
                ui::type_text(d, "Banco Novo");
                ui::click(*d.B_Grava);
            });
            ui::click(*list.B_Novo);
            ui::click(*list.B_Sair);
        });
        e.Control<TControl>("cadBanco")->Click();
        auto* edit = e.Control<TWinControl>("dbtCodBancoFornBB");
        // The code is looked up in the same editor that opened the list, so the new bank must be
        // found without showing the editor again.
        e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(777);
        edit->OnExit(edit);
        EXPECT_EQ(e.Control<TLabel>("lblBancoForn")->Caption, "Banco Novo");
    });
    EXPECT_TRUE(errors.empty());
    // The label alone could come from memory; this reads the stored row.
    EXPECT_EQ(connection->query("SELECT NOME FROM VESKA_FIN.BANCO WHERE CODIGO_BANCO = 777")[0][0].AsString(),
              "Banco Novo");
}

}  // namespace
