#pragma once
// TF_Titulo_Pagar_Ocorrencia: reads an occurrence's observation in a read-only memo.
#include "forms/C_Form5.h"
#include "platform/ui/StdCtrls.h"

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5 {
public:
    explicit TF_Titulo_Pagar_Ocorrencia(TComponent* AOwner);
    TMemo* mObservacao;
    void FormCreate(TObject* Sender) override;
};
