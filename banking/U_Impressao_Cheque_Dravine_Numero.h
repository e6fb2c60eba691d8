#pragma once
// TF_Impressao_Cheque_Dravine_Numero ("Informe o número da cópia cheque..."): the number of
// the first plain-text copy.
#include "forms/C_Filter.h"
#include "platform/ui/StdCtrls.h"

class TF_Impressao_Cheque_Dravine_Numero : public TFilter {
public:
    explicit TF_Impressao_Cheque_Dravine_Numero(TComponent* AOwner);

    TLabel* Label1;          // "Cópia"
    TEdit* AdrockSpinEdit1;

    void B_OKClick(TObject* Sender) override;
    void B_CancelaClick(TObject* Sender) override;
    // The number typed, 0 when it is not one.
    int Numero() const;
};
