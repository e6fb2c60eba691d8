#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the accounting inconsistencies that a failed
// on-line posting left, shown by the error window; created for one use and freed after it.
#include <string>
#include <vector>

#include "forms/C_Form5.h"
#include "platform/db/DBTables.h"

namespace frame {

// One column of the window's table view: its caption over a field of the dataset.
struct ColunaGrade {
    std::string Caption;
    std::string FieldName;
};

}  // namespace frame

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(TComponent* AOwner);

    TSpeedButton* B_Imprime;
    TQuery* Q_Inconsistencia;
    TDataSource* DS_Inconsistencia;
    // The table view of cxGrid1 over DS_Inconsistencia, with the row count under "Empresa".
    std::vector<frame::ColunaGrade> cxGrid1Colunas;
    std::string cxGrid1RodapeFormato = "Total:,0";

    // Header texts of the printed report.
    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

    void FormCreate(TObject* Sender) override;
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
