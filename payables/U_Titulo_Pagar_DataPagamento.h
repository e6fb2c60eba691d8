#pragma once
// TF_Titulo_Pagar_DataPagamento ("Informe a data"): the payment-date prompt of the payable
// titles' receipts, and the holder of the receipts' statements. The titles reach the
// statements through key list 0 (VESKA.CLAUSULA_IN), filled by the list.
#include <string>

#include "forms/C_Filter.h"
#include "platform/components/Extenso.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/StdCtrls.h"

class TF_Titulo_Pagar_DataPagamento : public TFilter {
public:
    explicit TF_Titulo_Pagar_DataPagamento(TComponent* AOwner);

    TLabel* Label1;  // "Data Pagamento"
    TDateEdit* data_pagamento;
    TExtenso* Extenso1;
    TQuery* Q_Empresa_Report;  // the receipt's company, with its formatted documents
    TQuery* Q_Firma;           // the same company, as the receipt's body names it
    TQuery* Q_Recibo;          // one row per payee, company and settled flag of the titles

    // The statements' LISTA_VALOR_LIQUIDADO: 'N' (the titles of key list 0 only).
    std::string v_lista_valor_liquidado;

    void FormCreate(TObject* Sender);
    void B_OKClick(TObject* Sender) override;
    void B_CancelaClick(TObject* Sender) override;
    void Q_ReciboBeforeOpen(TDataSet* DataSet);
};
