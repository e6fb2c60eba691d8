#pragma once
// TF_Impressao_Cheque_Modifica_Dravine ("Modificar Cheque"): changes the payee of the queued
// cheque that is the current row of the screen's work table.
#include "forms/C_Detail_Grid.h"
#include "platform/ui/DBCtrls.h"

class TF_Impressao_Cheque_Modifica_Dravine : public TF_Detail_Grid {
public:
    explicit TF_Impressao_Cheque_Modifica_Dravine(TComponent* AOwner);

    TDBEdit* DBEdit1;  // "Nº", DOCUMENTO, disabled
    TDBEdit* DBEdit2;  // "Nominal", NOMINAL
    TDBEdit* DBEdit3;  // "Valor", VALOR, disabled

    // Posts the row, reads the work table again and closes.
    void B_OKClick(TObject* Sender) override;
};
