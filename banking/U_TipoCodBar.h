#pragma once
// TF_TipoCodBar ("Tipo de CodBar"): one bar-code type of a bank, edited on the bank detail's
// current type row (DS_TipoCodBar), with the grid of its field map. Each field is edited in
// F_Config_Boleto and stored on its own, after the type itself was saved.
#include "forms/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/cxGrid.h"

class TF_TipoCodBar : public TF_DetailGrid2 {
public:
    explicit TF_TipoCodBar(TComponent* AOwner);

    TDBEdit* DBEdit1;           // "Código"
    TDBEdit* DBEdit2;           // "Descrição"
    TDBCheckBox* DBCheckBox1;   // "Padrão"
    TQuery* Q_Config_Boleto;
    TUpdateSQL* Upd_Config_Boleto;
    TDataSource* DS_Config_Boleto;
    TcxGrid* cxGrid1;
    TcxGridDBTableView* cxGrid1DBTableView1;
    TSpeedButton* b_Adiciona;
    TSpeedButton* b_Modifica;
    TSpeedButton* b_Exclui;

    void bind_type_source(TDataSource* source);
    TDataSource* type_source() const { return type_source_; }

    void FormCreate(TObject* Sender) override;
    virtual void FormDestroy(TObject* Sender);
    void FormShow(TObject* Sender) override;
    void ChamaCadastroConfigBoleto(TObject* Sender);
    void Q_Config_BoletoAfterInsert(TDataSet* DataSet);
    void Q_Config_BoletoBeforePost(TDataSet* DataSet);

private:
    TDataSource* type_source_ = nullptr;
};

extern TF_TipoCodBar* F_TipoCodBar;
