#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the accounting inconsistencies that a failed
// on-line posting left, shown by the error window; created for one use and freed after it.
#include <string>

#include "forms/C_Form5.h"
#include "platform/db/DBTables.h"
#include "platform/report/ppCtrls.h"
#include "platform/report/ppReport.h"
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

    // The printed list, over the same rows.
    TppDBPipeline* Q_Relatorio;
    TppReport* Relatorio;
    TppLabel* pplbEmpresa;
    TppLabel* pplbPeriodo;

    void FormCreate(TObject* Sender) override;
    // Prints the list straight to the printer, without a preview.
    void B_ImprimeClick(TObject* Sender);
    void RelatorioBeforePrint(TObject* Sender);

private:
    void CriaRelatorio();
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
