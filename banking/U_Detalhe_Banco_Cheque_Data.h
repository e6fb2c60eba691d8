#pragma once
// TF_Detalhe_Banco_Cheque_Data: the cheque layout's city, day and month (line and column).
#include "banking/cheque_field_dialog.h"

class TF_Detalhe_Banco_Cheque_Data : public banking::ChequeFieldDialog {
public:
    explicit TF_Detalhe_Banco_Cheque_Data(TComponent* AOwner)
        : ChequeFieldDialog(AOwner, "F_Detalhe_Banco_Cheque_Data", "Detalhes da Cidade e Data...", "LINHA_DATA", "COLUNA_DATA") {}
};
