#include "forms/C_Form5.h"

#include "platform/ui/Application.h"
#include "platform/ui/Keys.h"

TF_Single_Form5::TF_Single_Form5(TComponent* AOwner) : TF_Global_Form5(AOwner) {
    Name = "F_Single_Form5";
    BorderStyle = bsSizeable;
    KeyPreview = true;

    B_Sair = forms::toolbar_button(*this, *ToolBar1, "B_Sair", "&Sair", "Fechar a tela");
    B_Sair->OnClick = [this](TObject* Sender) { B_SairClick(Sender); };

    PopupMenu3 = new TPopupMenu(this);
    PopupMenu3->Name = "PopupMenu3";
    Sair1 = new TMenuItem(this);
    Sair1->Name = "Sair1";
    Sair1->Caption = "&Sair";
    Sair1->ShortCut = ShortCut(VK_ESCAPE, ssNone);
    Sair1->OnClick = [this](TObject* Sender) { Sair1Click(Sender); };
    PopupMenu3->Items().Add(Sair1);
    PopupMenu = PopupMenu3;

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
    OnKeyPress = [this](TObject* Sender, char& Key) { FormKeyPress(Sender, Key); };
}

void TF_Single_Form5::FormCreate(TObject*) {
    if (TApplication* app = Application()) app->ProcessMessages();
}

void TF_Single_Form5::FormShow(TObject*) {}

void TF_Single_Form5::FormDestroy(TObject*) {}

void TF_Single_Form5::FormKeyPress(TObject*, char& Key) {
    forms::enter_to_next_control(*this, Key, {.memo_keeps_enter = true, .grid_view_keeps_enter = true});
}

void TF_Single_Form5::B_SairClick(TObject*) { Close(); }

void TF_Single_Form5::Sair1Click(TObject*) { B_Sair->Click(); }
