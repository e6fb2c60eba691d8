#pragma once
// TF_Config_Boleto ("Detalhes Pagamento Eletrônico"): one field of a bar-code type's map, edited
// on the type editor's current field row (DS_Config_Boleto): the column of the payment modality
// that receives the slice, its caption, position, length and kind.
#include "forms/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/cxEdits.h"

class TF_Config_Boleto : public TF_DetailGrid2 {
public:
    explicit TF_Config_Boleto(TComponent* AOwner);

    TDBEdit* DBEdit1;  // "Ordem"
    TDBEdit* DBEdit2;  // "Campo"
    TSpeedButton* B_Campo;
    TDBEdit* DBEdit3;  // "Descrição"
    TDBEdit* DBEdit4;  // "Posição"
    TDBEdit* DBEdit5;  // "Tamanho"
    TcxDBRadioGroup* rgTipo;

    void bind_field_source(TDataSource* source);

    void FormShow(TObject* Sender) override;
    void DBEdit2Exit(TObject* Sender);
    void DBEdit2KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void B_CampoClick(TObject* Sender);

private:
    TDataSource* source_ = nullptr;
};

extern TF_Config_Boleto* F_Config_Boleto;
