#pragma once
// TF_Single_Form5: the single window of the "5" family. A white toolbar strip with the exit
// button "&Sair"; Esc (the popup item Sair1) runs the button; Enter moves to the next control
// except in a memo or a grid view's data area. Derived screens bind their own handlers and
// call these as inherited.
#include "forms/C_Global_Form5.h"
#include "platform/ui/Menus.h"

class TF_Single_Form5 : public TF_Global_Form5 {
public:
    explicit TF_Single_Form5(TComponent* AOwner);

    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu3;
    TMenuItem* Sair1;

    virtual void FormCreate(TObject* Sender);
    virtual void FormShow(TObject* Sender);
    virtual void FormDestroy(TObject* Sender);
    virtual void FormKeyPress(TObject* Sender, char& Key);
    virtual void B_SairClick(TObject* Sender);
    void Sair1Click(TObject* Sender);
};
