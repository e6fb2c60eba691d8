/*
 * Shows one occurrence's observation in a read-only memo; FormCreate empties the memo, so the
 * caller must add the text after the form is created.
 */
#include "payables/occurrences/U_Titulo_Pagar_Ocorrencia.h"

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(TComponent* AOwner) : TF_Single_Form5(AOwner) {
    Name = "F_Titulo_Pagar_Ocorrencia";
    Caption = "Observação";
    mObservacao = new TMemo(this);
    mObservacao->Name = "mObservacao";
    mObservacao->SetParent(this);
    mObservacao->ReadOnly = true;
}

void TF_Titulo_Pagar_Ocorrencia::FormCreate(TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    mObservacao->Lines.Clear();
}
