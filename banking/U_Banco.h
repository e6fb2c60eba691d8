#pragma once
// TF_Banco: the bank list of the bank registry ("Banco"), one row of VESKA_FIN.BANCO per bank
// with the name and number of the bank's account. Banks are added, changed and removed in the
// detail F_Banco_Detalhe, which edits the list's current row through DS_Banco. The payment-
// modality editor opens it modally as the global F_Banco.
#include "forms/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrids.h"

class TF_Banco : public TF_EntryGrid2 {
public:
    explicit TF_Banco(TComponent* AOwner);

    TQuery* Q_Banco;
    TUpdateSQL* UpdateSQL1;
    TDataSource* DS_Banco;
    TDBGrid* DBGrid1;

    void FormCreate(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void B_NovoClick(TObject* Sender);
    void B_AlteraClick(TObject* Sender) override;
    void B_ExcluiClick(TObject* Sender) override;
    void B_PrintClick(TObject* Sender) override;
    void DBGrid1DblClick(TObject* Sender);
    void DBGrid1TitleClick(TColumn* Column);
    void Q_BancoAfterInsert(TDataSet* DataSet);
    void Q_BancoBeforePost(TDataSet* DataSet);
};

extern TF_Banco* F_Banco;
