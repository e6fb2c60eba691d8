#pragma once
// The bank registry as the payment-modality editor opens it: the library loaded in-process on an
// in-memory ERP database under the host's session, the list F_Banco created by the application
// object and shown modally from an export, and a scripted person working it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "banking/U_Banco.h"
#include "banking/U_Banco_Detalhe.h"
#include "banking/U_Banco_Detalhe_Extrato_Bancario.h"
#include "banking/U_Config_Boleto.h"
#include "banking/U_TipoCodBar.h"
#include "tests/fixtures/banking.h"
#include "tests/frame/FrameSession.h"
#include "platform/ui/Application.h"

class BankingSession : public FrameSession {
protected:
    void SetUp() override {
        FrameSession::SetUp();
        attach();
    }

    // Opens the list modally, lets `actions` work it, closes it and frees it.
    void with_bank_list(const std::function<void(TF_Banco&)>& actions) {
        person.expect_modal("F_Banco", [actions](TForm& form) {
            auto& list = dynamic_cast<TF_Banco&>(form);
            actions(list);
            if (form.ModalResult() == mrNone) ui::click(*list.B_Sair);
        });
        frame::run_export([] {
            frame::application()->CreateForm(F_Banco);
            struct Release {
                ~Release() { FreeAndNil(F_Banco); }
            } release;
            F_Banco->ShowModal();
        });
        // The list's forms die with it, and their globals with them.
        EXPECT_EQ(F_Banco, nullptr);
        EXPECT_EQ(F_Banco_Detalhe, nullptr);
        EXPECT_EQ(F_TipoCodBar, nullptr);
        EXPECT_EQ(F_Config_Boleto, nullptr);
        EXPECT_EQ(F_Banco_Detalhe_Extrato_Bancario, nullptr);
    }

    // Opens the detail with a click on `button` of the list (B_Novo or B_Altera) and works it.
    void detail(TF_Banco& list, TControl& button, const std::function<void(TF_Banco_Detalhe&)>& actions) {
        person.expect_modal("F_Banco_Detalhe",
                            [actions](TForm& form) { actions(dynamic_cast<TF_Banco_Detalhe&>(form)); });
        (void)list;
        ui::click(button);
    }

    // The person types `text` into the edit after focusing it, then leaves it with Tab.
    static void type_into(TForm& form, TWinControl& edit, const std::string& text) {
        edit.SetFocus();
        ui::type_text(form, text);
    }

    // One value of the stored bank row.
    Variant bank_value(int codigo, const std::string& column) {
        auto rows = connection->query("SELECT " + column + " FROM VESKA_FIN.BANCO WHERE CODIGO_BANCO = :1",
                                      {Variant(codigo)});
        return rows.empty() ? Variant::Null() : rows[0][0];
    }
    long count(const std::string& table_and_condition) {
        return static_cast<long>(
            connection->query("SELECT COUNT(*) FROM " + table_and_condition)[0][0].AsInt64());
    }

    // The error window's text as the person reads it, closed with its button.
    void expect_error_window(std::string* shown) {
        person.expect_modal("F_Erro", [shown](TForm& form) {
            if (auto* memo = dynamic_cast<TCustomMemo*>(form.FindComponent("Memo1"))) *shown = memo->Lines.Text();
            if (auto* button = dynamic_cast<TControl*>(form.FindComponent("SpeedButton1"))) button->Click();
        });
    }
};
