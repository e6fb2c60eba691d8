/*
 * Provides the common frame of report screens: a toolbar to preview, print and leave, with a guard
 * around the first two. Derived screens bind their own handlers during construction; FormCreate
 * then saves these and puts wrappers in their place. A click thus runs through Executa, which
 * commits the pending edit, refuses a second run and calls the saved handler. Binding OnClick
 * after FormCreate would bypass this.
 */
#include "forms/C_Print_Form.h"

#include "platform/core/Exceptions.h"
#include "routines/U_VESKA.h"

TF_Print_Form::TF_Print_Form(TComponent* AOwner) : TForm(AOwner) {
    Name = "F_Print_Form";
    Caption = "Relatorio";
    BorderStyle = bsSingle;
    Position = poScreenCenter;
    KeyPreview = true;
    forms::build_toolbar_area_into(*this);

    B_Visualiza = forms::toolbar_button(*this, *ToolBar1, "B_Visualiza", "&Visualiza", "Exibe o relatório no vídeo",
                                        [this](TObject* Sender) { B_VisualizaClick(Sender); });
    B_Imprime = forms::toolbar_button(*this, *ToolBar1, "B_Imprime", "&Imprime", "Imprime o relatório",
                                      [this](TObject* Sender) { B_ImprimeClick(Sender); });
    Divisor = forms::toolbar_separator(*this, *ToolBar1, "Divisor");
    B_Sair = forms::toolbar_button(*this, *ToolBar1, "B_Sair", "&Sair", "Fecha a tela",
                                   [this](TObject* Sender) { B_SairClick(Sender); });

    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->Name = "PrintDialog1";
    PrintDialog1->AllowPages = true;

    // The menu items carry their shortcuts only: derived screens bind them.
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->Name = "PopupMenu1";
    auto item = [this](const char* name, const char* caption, TShortCut shortcut) {
        auto* m = new TMenuItem(this);
        m->Name = name;
        m->Caption = caption;
        m->ShortCut = shortcut;
        PopupMenu1->Items().Add(m);
        return m;
    };
    Visualiza1 = item("Visualiza1", "&Visualiza", ShortCut('L', ssCtrl));
    Imprime1 = item("Imprime1", "&Imprime", ShortCut('P', ssCtrl));
    Sair1 = item("Sair1", "&Sair", ShortCut(VK_ESCAPE, ssNone));
    PopupMenu = PopupMenu1;

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnKeyPress = [this](TObject* Sender, char& Key) { FormKeyPress(Sender, Key); };
}

// Runs once construction is complete, so the derived screen's handlers are bound by now.
void TF_Print_Form::FormCreate(TObject*) {
    // The handlers must be saved before the buttons are rebound; the other way round, each wrapper
    // would save and call itself without end.
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick = [this](TObject* Sender) { ExecutaVisualiza(Sender); };
    B_Imprime->OnClick = [this](TObject* Sender) { ExecutaImprime(Sender); };
    BotaoClicado = false;
}

void TF_Print_Form::FormShow(TObject*) {
    // The permission is looked up under the form's current Name, so a derived screen that sets its
    // own Name is checked under that one.
    bool allowed = TemPermissao("print", Name);
    B_Imprime->SetEnabled(allowed);
    B_Visualiza->SetEnabled(allowed);
}

void TF_Print_Form::FormKeyPress(TObject*, char& Key) {
    forms::enter_to_next_control(*this, Key, {.memo_keeps_enter = false, .grid_view_keeps_enter = false});
}

void TF_Print_Form::B_VisualizaClick(TObject*) {}

void TF_Print_Form::B_ImprimeClick(TObject*) {}

void TF_Print_Form::B_ConfiguraClick(TObject*) { PrintDialog1->Execute(); }

void TF_Print_Form::B_SairClick(TObject*) { Close(); }

void TF_Print_Form::ExecutaVisualiza(TObject* Sender) { Executa(EventoVisualizaFilho, Sender); }

void TF_Print_Form::ExecutaImprime(TObject* Sender) { Executa(EventoImprimeFilho, Sender); }

void TF_Print_Form::Executa(const TNotifyEvent& handler, TObject* Sender) {
    // An edit being typed in hands its text to its field (and runs its exit) first.
    SetActiveControl(nullptr);
    // A handler that processes messages can let another click in while it runs. Abort raises a
    // silent exception that ends the second call. It comes before the clear object exists, so the
    // flag of the running call stays set.
    if (BotaoClicado) Abort();
    BotaoClicado = true;
    // The destructor resets the flag even when the handler throws; otherwise both buttons would
    // stay blocked after one failed report.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{BotaoClicado};
    if (handler) handler(Sender);
}
