#pragma once
// TF_Detalhe_Banco_Cheque_Vencimento: the due-date line of a post-dated cheque (line, column)
// and the text that leads it. It keeps the single window's show: nothing is focused for it.
#include "banking/cheque_field_dialog.h"
#include "platform/ui/DBCtrls.h"

class TF_Detalhe_Banco_Cheque_Vencimento : public banking::ChequeFieldDialog {
public:
    explicit TF_Detalhe_Banco_Cheque_Vencimento(TComponent* AOwner);

    TLabel* Label3;
    TDBEdit* edtDescricao;  // DESCRICAO_VENCIMENTO

    void bind_bank_source(TDataSource* source) override;
};
