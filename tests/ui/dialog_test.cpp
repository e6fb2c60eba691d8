/*
 * Checks that dialogs opened by program code can be answered without a window, either by a script
 * or by a text terminal. In the scripted tests the expected steps are queued first, then the
 * dialog calls take them in order, and `verify()` at the end reports failures that the calling
 * code may have hidden. The terminal tests feed answers from a string stream and look at the
 * printed text; for a modal form, an interaction scope makes the terminal take the questions.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/TerminalInteraction.h"
#include "ui_fixture.h"

using Dialogs = UiTest;

TEST_F(Dialogs, MessageDlgAnswersThroughTheScript) {
    // Kind and answer are optional in a step: the second leaves the kind open and meets a warning,
    // and the third names no answer, since ShowMessage returns nothing.
    script_.expect_dialog(ui::Exactly("Deseja excluir registro?"), mtConfirmation, mrNo)
        .expect_dialog(ui::Containing("cancelado"), mrYes)
        .expect_dialog("Arquivo gerado !");  // a plain text matches exactly
    EXPECT_EQ(MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}, 0), mrNo);
    EXPECT_EQ(MessageDlg("Envio do arquivo cancelado !", mtWarning, {mbYes, mbNo, mbCancel}), mrYes);
    ShowMessage("Arquivo gerado !");
    script_.verify();
    ASSERT_EQ(script_.dialogs().size(), 3u);
    // MessageDlg is given no caption, so the title comes from the kind: mtConfirmation gives
    // Confirmação.
    EXPECT_EQ(script_.dialogs()[0].caption, "Confirmação");
    EXPECT_EQ(script_.dialogs()[0].buttons, (TMsgDlgButtons{mbYes, mbNo}));
}

TEST_F(Dialogs, ScriptRefusesWhatItDidNotExpect) {
    // No step at all.
    EXPECT_THROW(MessageDlg("Registro gravado.", mtInformation, {mbOK}), ui::ScriptFailure);
    // Other text, other kind, an answer no button gives, a dialog where a form was expected.
    script_.expect_dialog(ui::Exactly("Registro gravado"), mrOk);
    // The expected text lacks the final period, and an exact match refuses even that difference.
    EXPECT_THROW(MessageDlg("Registro gravado.", mtInformation, {mbOK}), ui::ScriptFailure);
    script_.expect_dialog(ui::Containing("gravado"), mtWarning, mrOk);
    EXPECT_THROW(MessageDlg("Registro gravado.", mtInformation, {mbOK}), ui::ScriptFailure);
    script_.expect_dialog(ui::Containing("gravado"), mrYes);
    // The text matches, but a dialog with just an OK button cannot return mrYes, so the script
    // refuses to give that answer.
    EXPECT_THROW(MessageDlg("Registro gravado.", mtInformation, {mbOK}), ui::ScriptFailure);
    script_.expect_modal("F_Erro", [](TForm& f) { f.Close(); });
    EXPECT_THROW(MessageDlg("Registro gravado.", mtInformation, {mbOK}), ui::ScriptFailure);
}

TEST_F(Dialogs, SwallowedFailureStillFailsVerify) {
    // The call throws and the catch swallows it. The script remembers the failure, so `verify()`
    // throws again and the test cannot pass by accident.
    try {
        MessageDlg("Unexpected", mtError, {mbOK});
    } catch (...) {
        // code that ignores every error, as a logo loader does
    }
    EXPECT_THROW(script_.verify(), ui::ScriptFailure);
}

TEST_F(Dialogs, MessageBoxFlagsGiveKindAndButtons) {
    // One row gives the flags passed in and the kind, buttons and result they must lead to. The
    // answer is used twice: scripted as the dialog's result and expected back from MessageBox.
    // Without an icon flag the kind is mtCustom, and MB_DEFBUTTON2 changes neither kind nor
    // buttons.
    struct Case {
        int flags;
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        int answer;
    };
    const Case cases[] = {
        {MB_OK, mtCustom, {mbOK}, IDOK},
        {MB_OK | MB_ICONWARNING, mtWarning, {mbOK}, IDOK},
        {MB_YESNO | MB_ICONQUESTION, mtConfirmation, {mbYes, mbNo}, IDNO},
        {MB_YESNOCANCEL | MB_ICONINFORMATION, mtInformation, {mbYes, mbNo, mbCancel}, IDCANCEL},
        {MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON2, mtError, {mbOK, mbCancel}, IDOK},
        {MB_RETRYCANCEL, mtCustom, {mbRetry, mbCancel}, IDRETRY},
    };
    for (const Case& c : cases) {
        script_.expect_dialog(ui::Exactly("Fornecedor bloqueado"), c.type, c.answer);
        EXPECT_EQ(Application()->MessageBox("Fornecedor bloqueado", "Atenção", c.flags), c.answer);
        EXPECT_EQ(script_.dialogs().back().buttons, c.buttons) << c.flags;
        // Unlike MessageDlg, MessageBox takes its caption from the caller, so the kind does not
        // decide it.
        EXPECT_EQ(script_.dialogs().back().caption, "Atenção");
    }
    script_.verify();
}

TEST_F(Dialogs, InputAndFileDialogsTakeTheScriptsAnswer) {
    // An empty optional plays a person who cancels. The callback of the first file step checks
    // that the dialog passed its InitialDir on in the request.
    script_.expect_input(ui::Exactly("Valor:"), std::string("12,5"))
        .expect_input(ui::Exactly("Valor:"), std::nullopt)
        .expect_file_dialog(std::string("/tmp/remessa01.rem"),
                            [](const ui::FileDialogRequest& r) { EXPECT_EQ(r.initial_dir, "/tmp"); })
        .expect_file_dialog(std::nullopt);
    EXPECT_EQ(InputBox("Filtro", "Valor:", ""), "12,5");
    EXPECT_EQ(InputBox("Filtro", "Valor:", "0"), "0");  // cancelled: the default
    TSaveDialog dialog(nullptr);
    dialog.InitialDir = "/tmp";
    dialog.FileName = "remessa00.rem";
    EXPECT_TRUE(dialog.Execute());
    // The chosen path replaces the proposed remessa00.rem, and the cancelled second run leaves
    // that choice untouched.
    EXPECT_EQ(dialog.FileName, "/tmp/remessa01.rem");
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "/tmp/remessa01.rem");
    script_.verify();
}

TEST(TerminalInteraction, AsksAndReadsTheAnswer) {
    // The first word names no button, so the question is asked again and n gives No. One call thus
    // uses both lines, and the next one meets the end of the input.
    std::istringstream in("talvez\nn\n");
    std::ostringstream out;
    ui::TerminalInteraction terminal(in, out);
    ui::DialogRequest question{"Deseja gravar?", "", mtConfirmation, {mbYes, mbNo, mbCancel}};
    EXPECT_EQ(terminal.message_dialog(question), mrNo);
    EXPECT_NE(out.str().find("[Confirmação] Deseja gravar?"), std::string::npos);
    EXPECT_NE(out.str().find("Sim / Não / Cancelar?"), std::string::npos);
    // The end of the input cancels; answering yes to everything needs no input.
    EXPECT_EQ(terminal.message_dialog(question), mrCancel);
    terminal.set_yes_to_all(true);
    EXPECT_EQ(terminal.message_dialog(question), mrYes);
    // This question has no Yes button, so answering yes to everything falls back to OK.
    ui::DialogRequest ok_cancel{"Continuar?", "", mtWarning, {mbOK, mbCancel}};
    EXPECT_EQ(terminal.message_dialog(ok_cancel), mrOk);
}

TEST_F(Dialogs, TerminalDrivesAModalFormByItsButtons) {
    // The form offers one button, so 9 is not a valid choice and the terminal reads on; 1 then
    // presses OK, whose ModalResult ends ShowModal.
    std::istringstream in("9\n1\n");
    std::ostringstream out;
    ui::TerminalInteraction terminal(in, out);
    // Puts the terminal in the place of the fixture's script for the rest of the test, so
    // ShowModal asks there.
    ui::InteractionScope scope(terminal);
    auto* form = ui::create<TForm>(app_);
    form->Caption = "Mensagem";
    auto* memo = new TMemo(form);
    memo->SetParent(form);
    memo->Lines.Add("Erro ao gravar");
    auto* ok = new TButton(form);
    ok->SetParent(form);
    // The ampersand marks the shortcut key and is left out of the printed list, which shows 1) OK.
    ok->Caption = "&OK";
    ok->ModalResult = mrOk;

    EXPECT_EQ(form->ShowModal(), mrOk);
    for (const char* shown : {"== Mensagem ==", "  Erro ao gravar", "1) OK", "(responda com um número)"})
        EXPECT_NE(out.str().find(shown), std::string::npos) << shown;

    // Unattended: the default button, else the form is closed.
    terminal.set_yes_to_all(true);
    EXPECT_EQ(form->ShowModal(), mrCancel);
    // Both input lines are used up by now, so the mrOk below can come from the default button
    // alone.
    ok->Default = true;
    EXPECT_EQ(form->ShowModal(), mrOk);
}
