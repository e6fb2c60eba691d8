// A modal form worked at the terminal through its edits: each offered under its label, typed by
// its number or by name, and left as a person leaves it, so that its exit handler runs and may
// refuse what was typed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/TerminalInteraction.h"
#include "ui_fixture.h"

namespace {

using TerminalEdits = UiTest;

TEST_F(TerminalEdits, EditsAreOfferedByTheirLabelsTypedAndLeft) {
    // The person: a bank refused by its exit, the bank again, an account by name, a name that
    // no edit has, then OK.
    std::istringstream in("e1\n999\ne1\n341\nConta=12345\nAgência=1\nOK\n");
    std::ostringstream out;
    ui::TerminalInteraction terminal(in, out);
    ui::InteractionScope scope(terminal);
    auto* form = ui::create<TForm>(app_);
    form->Caption = "Conta";
    auto edit = [&](const char* label) {
        auto* l = new TLabel(form);
        l->SetParent(form);
        l->Caption = label;
        auto* e = new TEdit(form);
        e->SetParent(form);
        l->FocusControl = e;
        return e;
    };
    TEdit* banco = edit("&Banco");
    TEdit* conta = edit("Conta");
    auto* nome = new TEdit(form);  // read-only: shown, never offered
    nome->SetParent(form);
    nome->ReadOnly = true;
    auto* hinted = new TEdit(form);
    hinted->SetParent(form);
    hinted->Hint = "Observação";
    std::vector<std::string> exits;
    banco->OnExit = [&](TObject*) {
        exits.push_back("banco " + banco->Text());
        if (banco->Text() != "341") {
            MessageDlg("Banco Inexistente !", mtError, {mbOK});
            banco->SetFocus();
            Abort();
        }
        nome->SetText("Banco Teste");
    };
    conta->OnExit = [&](TObject*) { exits.push_back("conta " + conta->Text()); };
    auto* ok = new TButton(form);
    ok->SetParent(form);
    ok->Caption = "&OK";
    ok->ModalResult = mrOk;

    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(exits, (std::vector<std::string>{"banco 999", "banco 341", "conta 12345"}));
    EXPECT_EQ(banco->Text(), "341");
    EXPECT_EQ(conta->Text(), "12345");
    const std::string shown = out.str();
    for (const char* text : {"1) OK", "e1) Banco []", "e2) Conta []", "e3) Observação []", "  Banco [999]: ",
                             "[Erro] Banco Inexistente !", "  Banco Teste\n", "e1) Banco [341]",
                             "(no edit named Agência)", "e2) Conta [12345]"})
        EXPECT_NE(shown.find(text), std::string::npos) << text << " in\n" << shown;
    EXPECT_EQ(shown.find("e4)"), std::string::npos) << "the read-only edit was offered:\n" << shown;
}

}  // namespace
