#pragma once
// TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada: every attachment of one incoming invoice and of
// the payable titles that belong to it, read-only; a click on a file's name opens it.
#include "forms/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/cxGrid.h"

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form {
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(TComponent* AOwner);

    TcxGrid* cxGridAnexos;
    TcxGridDBTableView* cxGridAnexosDBTV;
    TQuery* Q_NotaEntradaAnexos;  // :SEQUENCIAL_NOTA_ENTRADA, the invoice
    TDataSource* DS_NotaEntradaAnexos;

    // Opens the current row's file: an invoice's ("N") or a title's, by TIPO.
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(TObject* Sender);
};

extern TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada* F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada;
