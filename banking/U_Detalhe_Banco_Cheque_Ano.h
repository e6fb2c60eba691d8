#pragma once
// TF_Detalhe_Banco_Cheque_Ano: the cheque layout's year (line and column) and the number of
// its digits, chosen from the two-row list 4 ("4 - AAAA") and 2 ("2 - AA").
#include "banking/cheque_field_dialog.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"

class TF_Detalhe_Banco_Cheque_Ano : public banking::ChequeFieldDialog {
public:
    explicit TF_Detalhe_Banco_Cheque_Ano(TComponent* AOwner);

    TQuery* Q_QtdCaracteres;
    TDataSource* DS_QtdCaracteres;
    TLabel* Label3;
    TDBLookupComboBox* cbQtdCaracteres;  // ANO_QUANTIDADE_CASAS

    void bind_bank_source(TDataSource* source) override;
    void FormShow(TObject* Sender) override;
};
