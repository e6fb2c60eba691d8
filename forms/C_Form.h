#pragma once
// TF_Single_Form: a single window: sizeable, the exit button "&Sair" and Esc (the popup item
// Sair1) to close, Enter to the next control. Derived screens bind their own handlers and call
// these as inherited.
#include "forms/C_Global_Form.h"
#include "platform/ui/Menus.h"

class TF_Single_Form : public TF_Global_Form {
public:
    explicit TF_Single_Form(TComponent* AOwner);

    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu3;
    TMenuItem* Sair1;

    virtual void FormCreate(TObject* Sender);
    virtual void FormShow(TObject* Sender);
    virtual void FormDestroy(TObject* Sender);
    virtual void FormKeyPress(TObject* Sender, char& Key);
    void B_SairClick(TObject* Sender) override;
    virtual void Sair1Click(TObject* Sender);
};
