#pragma once
// TF_Processar_Retorno: the host's screen "Processar Arquivo Retorno". The host owns it and
// hands it by reference to a bank's return operation, which reads the file named in Edit2,
// fills Q_Retorno, sets Label8's caption and TipoRetorno, and enables or disables b_processa.
// What the host then does with the rows (settling titles, releasing rejected items) is its own.
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

// The result table of a return reading. Held in memory with cached updates: rows appended by a
// reader never reach the database. Opening it yields one row of empty columns, as the host's
// query over an empty selection does; a reader deletes that row before appending its own.
class TRetornoTable : public TMemTable {
public:
    explicit TRetornoTable(TComponent* AOwner);

protected:
    void OpenCursor(std::vector<db::PackedRow>& rows) override;
};

class TF_Processar_Retorno : public TForm {
public:
    explicit TF_Processar_Retorno(TComponent* AOwner);

    TEdit* Edit2;                // full path of the return file
    TRetornoTable* Q_Retorno;    // one row per answered remittance item
    TUpdateSQL* Upd_Retorno;     // its update object: no statement, the rows stay in memory
    TDataSource* DS_Retorno;
    TDBGrid* DBGrid1;            // shows Q_Retorno
    TLabel* Label8;              // what kind of return the file is
    TButton* b_processa;         // "&Processa Retorno": processes the result table
    // The texts of the current row's codes IR1 to IR5 (the host fills it): CAMPO, CODIGO,
    // DESCRICAO.
    TMemTable* Q_Ocorrencias;
    TDataSource* DS_Ocorrencias;
    TDBGrid* DBGrid2;
    // The item of a remittance by its payable title's modality: the one waiting in a sent batch,
    // the newest first.
    TQuery* Q_LocalizaPagamento;
    // 0 payment confirmation, 1 scheduling confirmation or consistency file.
    int TipoRetorno = 0;
};
