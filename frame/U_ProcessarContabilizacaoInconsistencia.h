#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the accounting inconsistencies that a failed
// on-line posting left, shown by the error window; created for one use and freed after it.
#include <string>

#include "forms/C_Form5.h"
#include "platform/db/DBTables.h"
#include "platform/ui/cxGrid.h"

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(TComponent* AOwner);

    TSpeedButton* B_Imprime;
    TQuery* Q_Inconsistencia;
    TDataSource* DS_Inconsistencia;
    // The grid over DS_Inconsistencia, with the row count under "Empresa".
    TcxGrid* cxGrid1;
    TcxGridDBTableView* cxGrid1DBTableView1;

    // Header texts of the printed report.
    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

    void FormCreate(TObject* Sender) override;
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
