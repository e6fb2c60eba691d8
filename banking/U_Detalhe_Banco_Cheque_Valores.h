#pragma once
// TF_Detalhe_Banco_Cheque_Valores: the cheque layout's amount in figures (line and column).
#include "banking/cheque_field_dialog.h"

class TF_Detalhe_Banco_Cheque_Valores : public banking::ChequeFieldDialog {
public:
    explicit TF_Detalhe_Banco_Cheque_Valores(TComponent* AOwner)
        : ChequeFieldDialog(AOwner, "F_Detalhe_Banco_Cheque_Valores", "Detalhes do Valor...", "LINHA_VALOR", "COLUNA_VALOR") {}
};
