#include "frame/U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/core/DateTime.h"
#include "routines/U_VESKA.h"

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(TComponent* AOwner)
    : TF_Single_Form5(AOwner) {
    Name = "F_ProcessarContabilizacaoInconsistencia";
    Caption = "Inconsistências Contábeis";

    // The print button's report comes with the reports of the library; until then it has no action.
    B_Imprime = new TSpeedButton(this);
    B_Imprime->Name = "B_Imprime";
    B_Imprime->Caption = "&Imprime";
    B_Imprime->Hint = "Imprimir o relatório";
    B_Imprime->ShowHint = true;
    B_Imprime->Flat = true;
    B_Imprime->SetParent(ToolBar1);

    Q_Inconsistencia = new TQuery(this);
    Q_Inconsistencia->Name = "Q_Inconsistencia";
    Q_Inconsistencia->DatabaseName = "Data_Base";
    Q_Inconsistencia->SQL.Add("select i.*,");
    Q_Inconsistencia->SQL.Add("       substr(i.descricao_erro, 1, 250) descricao");
    Q_Inconsistencia->SQL.Add("  from veska_fis.inconsistencia_contabilizacao i");
    Q_Inconsistencia->SQL.Add("order by i.data,");
    Q_Inconsistencia->SQL.Add("         i.especie");

    DS_Inconsistencia = new TDataSource(this);
    DS_Inconsistencia->Name = "DS_Inconsistencia";
    DS_Inconsistencia->SetDataSet(Q_Inconsistencia);

    cxGrid1 = new TcxGrid(this);
    cxGrid1->Name = "cxGrid1";
    cxGrid1->SetParent(this);
    cxGrid1DBTableView1 = new TcxGridDBTableView(this);
    cxGrid1DBTableView1->Name = "cxGrid1DBTableView1";
    cxGrid1DBTableView1->DataController.DataSource = DS_Inconsistencia;
    cxGrid1DBTableView1->OptionsView.Footer = true;
    cxGrid1DBTableView1->OptionsData.Editing = false;
    cxGrid1DBTableView1->OptionsData.Deleting = false;
    cxGrid1DBTableView1->OptionsData.Inserting = false;
    cxGrid1->ActiveView = cxGrid1DBTableView1;
    const struct {
        const char* caption;
        const char* field;
    } colunas[] = {
        {"Empresa", "CODIGO_EMPRESA"}, {"Data", "DATA"},           {"Chave", "CHAVE"},
        {"Espécie", "ESPECIE"},        {"Documento", "DOCUMENTO"}, {"Descrição", "DESCRICAO"},
    };
    for (const auto& c : colunas) {
        TcxGridDBColumn* column = cxGrid1DBTableView1->CreateColumn();
        column->Caption = c.caption;
        column->DataBinding.FieldName = c.field;
    }
    cxGrid1DBTableView1->DataController.FooterSummaryItems.push_back(
        {cxGrid1DBTableView1->Columns(0), skCount, "Total:,0"});
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    Q_Inconsistencia->Open();  // the query is open from the window's creation
    sEmpresaContabil = GetNomeEmpresa(GetEmpresa());
    sPeriodoContabil = DateToStr(GetDataHoraServidor()) + " a " + DateToStr(GetDataHoraServidor());
}
