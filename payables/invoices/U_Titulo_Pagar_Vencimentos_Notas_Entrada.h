#pragma once
// TF_Titulo_Pagar_Vencimentos_Notas_Entrada: every payable title of one incoming invoice, with
// its due date and its open and settled amounts, read-only.
#include "forms/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrids.h"

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(TComponent* AOwner);

    int pb_Sequencial_Nota_Entrada = 0;  // the invoice, set before the window shows
    TQuery* Q_VencimentosNotaEntrada;
    TDataSource* DS_VencimentosNotaEntrada;
    TDBGrid* DBGrid1;

    void FormShow(TObject* Sender) override;
    void Q_VencimentosNotaEntradaBeforeOpen(TDataSet* DataSet);
    void Q_VencimentosNotaEntradaAfterOpen(TDataSet* DataSet);
};

extern TF_Titulo_Pagar_Vencimentos_Notas_Entrada* F_Titulo_Pagar_Vencimentos_Notas_Entrada;
