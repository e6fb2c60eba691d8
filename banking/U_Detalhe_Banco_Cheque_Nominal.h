#pragma once
// TF_Detalhe_Banco_Cheque_Nominal: the cheque layout's payee (line and column).
#include "banking/cheque_field_dialog.h"

class TF_Detalhe_Banco_Cheque_Nominal : public banking::ChequeFieldDialog {
public:
    explicit TF_Detalhe_Banco_Cheque_Nominal(TComponent* AOwner)
        : ChequeFieldDialog(AOwner, "F_Detalhe_Banco_Cheque_Nominal", "Detalhes do Nominal...", "LINHA_NOMINAL", "COLUNA_NOMINAL") {}
};
