/*
 * Builds the dialog that asks for one copy number, starting at 0 and passing each keystroke
 * through the shared digit filter. The two button handlers only set the modal result; the text
 * becomes a number when Numero is called.
 */
#include "banking/U_Impressao_Cheque_Dravine_Numero.h"

#include "banking/screen_parts.h"
#include "platform/core/SysUtils.h"

TF_Impressao_Cheque_Dravine_Numero::TF_Impressao_Cheque_Dravine_Numero(TComponent* AOwner) : TFilter(AOwner) {
    Name = "F_Impressao_Cheque_Dravine_Numero";
    Caption = "Informe o número da cópia cheque...";
    AdrockSpinEdit1 = new TEdit(this);
    AdrockSpinEdit1->Name = "AdrockSpinEdit1";
    AdrockSpinEdit1->SetParent(this);
    AdrockSpinEdit1->SetText("0");
    AdrockSpinEdit1->OnKeyPress = [](TObject*, char& Key) { banking::digit_key(Key); };
    Label1 = new TLabel(this);
    Label1->Name = "Label1";
    Label1->Caption = "Cópia";
    Label1->SetParent(this);
    Label1->FocusControl = AdrockSpinEdit1;
}

void TF_Impressao_Cheque_Dravine_Numero::B_OKClick(TObject*) { SetModalResult(mrOk); }

void TF_Impressao_Cheque_Dravine_Numero::B_CancelaClick(TObject*) { SetModalResult(mrCancel); }

int TF_Impressao_Cheque_Dravine_Numero::Numero() const {
    const std::string text = Trim(AdrockSpinEdit1->Text());
    try {
        // Blank text gives 0 without a conversion; a number too large for int makes std::stoi
        // throw and also ends as 0.
        return text.empty() ? 0 : std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}
