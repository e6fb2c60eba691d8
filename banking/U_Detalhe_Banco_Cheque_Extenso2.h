#pragma once
// TF_Detalhe_Banco_Cheque_Extenso2: the cheque layout's second line of the amount in words (line and column).
#include "banking/cheque_field_dialog.h"

class TF_Detalhe_Banco_Cheque_Extenso2 : public banking::ChequeFieldDialog {
public:
    explicit TF_Detalhe_Banco_Cheque_Extenso2(TComponent* AOwner)
        : ChequeFieldDialog(AOwner, "F_Detalhe_Banco_Cheque_Extenso2", "Detalhes do Extenso 2...", "LINHA_EXTENSO2", "COLUNA_EXTENSO2") {}
};
