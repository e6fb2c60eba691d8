/*
 * Checks what the base window classes give to any window built on them: where Enter leads, how Esc
 * closes and how a print dialog guards its buttons. TF_Tela puts the same controls on each base,
 * so one check can compare them, while the two later classes record what their handlers did.
 * Scripts act while ShowModal runs, and messages of errors raised in handlers collect in errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/C_Filter.h"
#include "forms/C_Form.h"
#include "forms/C_Form5.h"
#include "forms/C_Print_Form.h"
#include "forms_fixture.h"
#include "platform/db/MemTable.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/StdCtrls.h"

namespace {

// An edit, a memo and a grid of three columns on any single window.
template <class Base>
class TF_Tela : public Base {
public:
    // The base is a template parameter, so its members are not found by their bare names; this->
    // defers the lookup until the base is known. The tab order runs from the edit to the memo, the
    // second edit and the grid, which is the path Enter is expected to follow.
    explicit TF_Tela(TComponent* owner) : Base(owner) {
        this->Name = "F_Tela";
        E_Nome = new TEdit(this);
        E_Nome->SetParent(this);
        M_Obs = new TMemo(this);
        M_Obs->SetParent(this);
        M_Obs->TabOrder = 1;
        E_Fim = new TEdit(this);
        E_Fim->SetParent(this);
        E_Fim->TabOrder = 2;
        Grid = new TDBGrid(this);
        Grid->SetParent(this);
        Grid->TabOrder = 3;
        for (const char* f : {"A", "B", "C"}) Grid->Columns.Add()->FieldName = f;
    }
    TEdit *E_Nome, *E_Fim;
    TMemo* M_Obs;
    TDBGrid* Grid;
};

using WindowBases = ScreenTest;

// Where Enter in the memo leads, and what Enter in the last grid column does.
template <class Base>
void check_enter(bool memo_keeps_enter) {
    auto* form = ui::create<TF_Tela<Base>>(Application());
    form->Show();
    form->E_Nome->SetFocus();
    ui::press_key(*form, VK_RETURN);
    EXPECT_EQ(form->ActiveControl(), form->M_Obs);
    ui::press_key(*form, VK_RETURN);
    // The two branches are pointers to unrelated control classes, so one is cast to their common
    // base to give the expression a single type.
    EXPECT_EQ(form->ActiveControl(), memo_keeps_enter ? static_cast<TWinControl*>(form->M_Obs) : form->E_Fim);
    // A memo that keeps Enter puts a line break in its text, hence one line; a memo that passes it
    // on stays empty.
    EXPECT_EQ(form->M_Obs->Lines.Count(), memo_keeps_enter ? 1 : 0);
    form->Grid->SetFocus();
    form->Grid->SetSelectedIndex(2);
    ui::press_key(*form, VK_RETURN);
    // Column 2 is the last of the three, and Enter there wraps to column 0 with the focus still in
    // the grid.
    EXPECT_EQ(form->Grid->SelectedIndex(), 0);
    EXPECT_EQ(form->ActiveControl(), form->Grid);
    form->Free();
}

}  // namespace

TEST_F(WindowBases, EnterMovesOnOrStaysInTheMemoAsEachBaseSays) {
    check_enter<TF_Single_Form>(false);
    check_enter<TF_Print_Form>(false);
    check_enter<TF_Single_Form5>(true);
    check_enter<TFilter>(true);
}

TEST_F(WindowBases, EscClosesASingleWindowThroughItsExitButton) {
    auto* single = ui::create<TF_Tela<TF_Single_Form>>(app_);
    auto* single5 = ui::create<TF_Tela<TF_Single_Form5>>(app_);
    int exits = 0;
    for (TForm* f : {static_cast<TForm*>(single), static_cast<TForm*>(single5)}) {
        // The two bases each declare their own B_Sair, so the right one must be found through the
        // actual class of the window.
        TSpeedButton* sair = dynamic_cast<TF_Single_Form*>(f) ? static_cast<TF_Single_Form*>(f)->B_Sair
                                                                 : static_cast<TF_Single_Form5*>(f)->B_Sair;
        // Copied before OnClick is replaced, and captured by value, so the counting handler can
        // still call the one that closes the window. Without that call ShowModal would not end.
        TNotifyEvent base = sair->OnClick;
        sair->OnClick = [&exits, base](TObject* s) {
            ++exits;
            base(s);
        };
        script_.expect_modal("F_Tela", [](TForm& form) { ui::press_key(form, VK_ESCAPE); });
        EXPECT_EQ(f->ShowModal(), mrCancel);
    }
    // One exit for each window shows that Esc went through the button's handler and did not close
    // the window by another way.
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(single->Sair1->Caption, "&Salir");
    EXPECT_EQ(single5->Sair1->Caption, "&Sair");
}

namespace {

// A parameter dialog that records which button closed it.
class TF_Parametros : public TFilter {
public:
    explicit TF_Parametros(TComponent* owner) : TFilter(owner) { Name = "F_Parametros"; }
    void B_OKClick(TObject* Sender) override {
        // Recorded before the base handler runs, since that one closes the dialog.
        confirmed = true;
        TFilter::B_OKClick(Sender);
    }
    bool confirmed = false;
};

}  // namespace

TEST_F(WindowBases, FilterCloseWithTheSameResultForOkAndCancel) {
    auto* dialog = ui::create<TF_Parametros>(app_);
    // The two scripts are used in turn, the first by the first ShowModal and the second by the
    // next.
    script_.expect_modal("F_Parametros", [](TForm& f) { ui::click(*static_cast<TFilter&>(f).B_OK); })
        .expect_modal("F_Parametros", [](TForm& f) { ui::click(*static_cast<TFilter&>(f).B_Cancela); });
    TModalResult ok = dialog->ShowModal();
    EXPECT_TRUE(dialog->confirmed);
    // The same dialog is shown again, so the answer of the first run must be cleared or it would
    // be read as that of the second.
    dialog->confirmed = false;
    TModalResult cancel = dialog->ShowModal();
    EXPECT_FALSE(dialog->confirmed);
    EXPECT_EQ(ok, cancel);  // only what the dialog recorded tells them apart
}

namespace {

// A print dialog whose preview is open (the person acts in it) until the preview returns.
class TF_Relatorio : public TF_Print_Form {
public:
    explicit TF_Relatorio(TComponent* owner) : TF_Print_Form(owner) {
        Name = "F_Relatorio";
        E_Data = new TEdit(this);
        E_Data->SetParent(this);
        // Logs the moment the field loses the focus. A click on the preview button must cause this
        // first, so that the field's exit handling is done before the preview starts.
        E_Data->OnExit = [this](TObject*) { log.push_back("exit"); };
        B_Visualiza->OnClick = [this](TObject* Sender) {
            TF_Print_Form::B_VisualizaClick(Sender);
            log.push_back("preview");
            ui::PreviewRequest preview;
            preview.title = "Relatorio";
            // Does not return until the preview ends, so the click handler is still running while
            // the person acts in the preview.
            ui::interaction().report_preview(preview);
        };
        B_Imprime->OnClick = [this](TObject* Sender) {
            TF_Print_Form::B_ImprimeClick(Sender);
            log.push_back("print");
        };
    }
    TEdit* E_Data;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(WindowBases, PrintDialogIgnoresASecondClickWhileItsPreviewRuns) {
    auto* dialog = ui::create<TF_Relatorio>(app_);
    script_.expect_modal("F_Relatorio", [](TForm& f) {
        auto& d = static_cast<TF_Relatorio&>(f);
        EXPECT_TRUE(d.B_Imprime->Enabled());
        d.E_Data->SetFocus();
        ui::click(*d.B_Visualiza);
        EXPECT_FALSE(d.BotaoClicado);  // cleared when the preview ended
        ui::click(*d.B_Imprime);       // now it prints
        f.Close();
    });
    // Must be set before ShowModal, because the preview opens from inside the modal script above.
    script_.expect_preview([&](const ui::PreviewRequest&) {
        EXPECT_TRUE(dialog->BotaoClicado);
        ui::click(*dialog->B_Imprime);  // ignored, without a message
    });
    dialog->ShowModal();
    // The log has a single "print": the click made during the preview added nothing, and the one
    // after it did.
    EXPECT_EQ(dialog->log, (std::vector<std::string>{"exit", "preview", "print"}));
    EXPECT_TRUE(errors.empty());

    // The guard clears its flag also when the handler raises.
    dialog->EventoImprimeFilho = [](TObject*) { throw EDatabaseError("ORA-01013"); };
    script_.expect_modal("F_Relatorio", [&](TForm& f) {
        // The raised error ends up in errors and does not leave the click, so the next line runs
        // and can look at the flag.
        ui::click(*dialog->B_Imprime);
        EXPECT_FALSE(dialog->BotaoClicado);
        f.Close();
    });
    dialog->ShowModal();
    EXPECT_EQ(errors, (std::vector<std::string>{"ORA-01013"}));
}
