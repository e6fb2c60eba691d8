#pragma once
// TF_Detalhe_Banco_Cheque_Extenso: the cheque layout's first line of the amount in words (line and column).
#include "banking/cheque_field_dialog.h"

class TF_Detalhe_Banco_Cheque_Extenso : public banking::ChequeFieldDialog {
public:
    explicit TF_Detalhe_Banco_Cheque_Extenso(TComponent* AOwner)
        : ChequeFieldDialog(AOwner, "F_Detalhe_Banco_Cheque_Extenso", "Detalhes do Extenso 1...", "LINHA_EXTENSO1", "COLUNA_EXTENSO1") {}
};
