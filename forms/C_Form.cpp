#include "forms/C_Form.h"

#include "platform/ui/Application.h"

TF_Single_Form::TF_Single_Form(TComponent* AOwner) : TF_Global_Form(AOwner) {
    Name = "F_Single_Form";
    BorderStyle = bsSizeable;
    KeyPreview = true;

    B_Sair = forms::toolbar_button(*this, *ToolBar1, "B_Sair", "&Sair", "Cerra la pantalla");
    B_Sair->OnClick = [this](TObject* Sender) { B_SairClick(Sender); };

    PopupMenu3 = new TPopupMenu(this);
    PopupMenu3->Name = "PopupMenu3";
    Sair1 = new TMenuItem(this);
    Sair1->Name = "Sair1";
    Sair1->Caption = "&Salir";
    Sair1->ShortCut = ShortCut(VK_ESCAPE, ssNone);
    Sair1->OnClick = [this](TObject* Sender) { Sair1Click(Sender); };
    PopupMenu3->Items().Add(Sair1);
    PopupMenu = PopupMenu3;

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
    OnKeyPress = [this](TObject* Sender, char& Key) { FormKeyPress(Sender, Key); };
}

void TF_Single_Form::FormCreate(TObject*) {
    if (TApplication* app = Application()) app->ProcessMessages();
}

void TF_Single_Form::FormShow(TObject*) {}

void TF_Single_Form::FormDestroy(TObject*) {}

// A memo does not keep Enter here: the screens of this family move on from it too.
void TF_Single_Form::FormKeyPress(TObject*, char& Key) {
    forms::enter_to_next_control(*this, Key, {.memo_keeps_enter = false, .grid_view_keeps_enter = false});
}

void TF_Single_Form::B_SairClick(TObject*) { Close(); }

void TF_Single_Form::Sair1Click(TObject*) { B_Sair->Click(); }
