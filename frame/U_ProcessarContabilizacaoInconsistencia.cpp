/*
 * Lists accounting inconsistencies in a read-only grid and prints the same rows as a report. One
 * query feeds both: the grid reads it through DS_Inconsistencia, and the report through a pipeline
 * on that same data source. The constructor builds the window and the report, FormCreate opens the
 * query and prepares the company and period texts, and RelatorioBeforePrint copies those into the
 * header. The error window's code fills the table before it creates this form and empties it
 * afterwards.
 */
#include "frame/U_ProcessarContabilizacaoInconsistencia.h"

#include <string>

#include "platform/core/DateTime.h"
#include "routines/U_VESKA.h"

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(TComponent* AOwner)
    : TF_Single_Form5(AOwner) {
    Name = "F_ProcessarContabilizacaoInconsistencia";
    Caption = "Inconsistências Contábeis";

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
    // The grid shows this shortened column and the report the full descricao_erro: of a
    // 400-character description the grid gets the first 250 and the printout all of it.
    Q_Inconsistencia->SQL.Add("       substr(i.descricao_erro, 1, 250) descricao");
    Q_Inconsistencia->SQL.Add("  from veska_fis.inconsistencia_contabilizacao i");
    // This order holds for the grid and the printout alike, since both read this query.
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
    // The grid is for viewing only; the rows are removed by the block that the error window runs
    // after this form is gone.
    cxGrid1DBTableView1->OptionsData.Editing = false;
    cxGrid1DBTableView1->OptionsData.Deleting = false;
    cxGrid1DBTableView1->OptionsData.Inserting = false;
    cxGrid1->ActiveView = cxGrid1DBTableView1;
    // The field names are in capitals because Oracle reports unquoted column names that way, also
    // for the alias descricao.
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
    // Counts rows through the first column, Empresa, so it has to come after the loop that creates
    // the columns.
    cxGrid1DBTableView1->DataController.FooterSummaryItems.push_back(
        {cxGrid1DBTableView1->Columns(0), skCount, "Total:,0"});

    // Needs DS_Inconsistencia to exist already, as the pipeline is attached to it. The print
    // button is wired afterwards, once there is a report to print.
    CriaRelatorio();
    B_Imprime->OnClick = [this](TObject* s) { B_ImprimeClick(s); };
}

namespace {

// Creates a label in the given band and returns it, so that a caller can keep the pointer when the
// caption is to change later; the fixed texts ignore the result.
TppLabel* rotulo(TppBand* band, const char* caption, double left, double top, double width) {
    auto* label = new TppLabel(band);
    label->Caption = caption;
    label->Left = left;
    label->Top = top;
    label->Width = width;
    return label;
}

}  // namespace

// A4, a header with the company and the period over the column titles, one detail per row
// with the whole error description, and a footer with the issue date and the page.
void TF_ProcessarContabilizacaoInconsistencia::CriaRelatorio() {
    Q_Relatorio = new TppDBPipeline(this);
    Q_Relatorio->Name = "Q_Relatorio";
    Q_Relatorio->UserName = "Q_Relatorio";
    Q_Relatorio->DataSource = DS_Inconsistencia;

    Relatorio = new TppReport(this);
    Relatorio->Name = "Relatorio";
    Relatorio->DataPipeline = Q_Relatorio;
    Relatorio->PrinterSetup.PaperName = "A4";
    Relatorio->PrinterSetup.DocumentName = "Inconsistencias";
    // A4 is 210 mm wide, so margins of 10 on both sides leave 190. The last column below ends
    // exactly there, at 125 + 65; widening any column means taking the space from another.
    Relatorio->PrinterSetup.MarginTop = Relatorio->PrinterSetup.MarginBottom = 10;
    Relatorio->PrinterSetup.MarginLeft = Relatorio->PrinterSetup.MarginRight = 10;
    Relatorio->BeforePrint = [this](TObject* s) { RelatorioBeforePrint(s); };

    struct Coluna {
        const char* titulo;
        const char* campo;
        double left, width;
    };
    // One table places both the titles and the detail fields, which keeps them aligned. Each
    // column starts 2 after the end of the one before: Empresa ends at 18 and Data starts at 20,
    // Data ends at 43 and Chave starts at 45.
    const Coluna colunas[] = {
        {"Empresa", "CODIGO_EMPRESA", 0, 18}, {"Data", "DATA", 20, 23},          {"Chave", "CHAVE", 45, 28},
        {"Espécie", "ESPECIE", 75, 23},       {"Documento", "DOCUMENTO", 100, 23}, {"Descrição", "DESCRICAO_ERRO", 125, 65},
    };

    TppBand* header = Relatorio->HeaderBand();
    header->Height = 24;
    rotulo(header, "Relação Inconsistências Contabilização", 0, 2, 120);
    rotulo(header, "Empresa:", 0, 10, 18);
    // Left empty here and filled by RelatorioBeforePrint, because the company and the period are
    // not known while the constructor runs.
    pplbEmpresa = rotulo(header, "", 20, 10, 78);
    pplbEmpresa->Name = "pplbEmpresa";
    rotulo(header, "Período:", 100, 10, 18);
    pplbPeriodo = rotulo(header, "", 120, 10, 70);
    pplbPeriodo->Name = "pplbPeriodo";
    for (const Coluna& c : colunas) rotulo(header, c.titulo, c.left, 18, c.width);

    TppBand* detail = Relatorio->DetailBand();
    detail->Height = 6;
    for (const Coluna& c : colunas) {
        // Wrapped in std::string because comparing two const char pointers with == would compare
        // addresses and not text.
        if (std::string(c.campo) == "DESCRICAO_ERRO") {
            auto* memo = new TppDBMemo(detail);
            memo->DataPipeline = Q_Relatorio;
            memo->DataField = c.campo;
            memo->Left = c.left;
            memo->Width = c.width;
            // Lets a long description grow downwards over several lines instead of being cut at
            // the column's width.
            memo->Stretch = true;
            continue;
        }
        auto* text = new TppDBText(detail);
        text->DataPipeline = Q_Relatorio;
        text->DataField = c.campo;
        text->Left = c.left;
        text->Width = c.width;
    }

    TppBand* footer = Relatorio->FooterBand();
    footer->Height = 12;
    rotulo(footer, "Veska - Sistemas Corporativos - RB", 0, 2, 90);
    rotulo(footer, "Emissão:", 100, 2, 18);
    auto* emissao = new TppSystemVariable(footer);
    emissao->VarType = vtPrintDateTime;
    // The variable holds date and time; this format prints the date alone.
    emissao->DisplayFormat = "dd/mm/yyyy";
    emissao->Left = 118;
    emissao->Top = 2;
    rotulo(footer, "Pag.:", 160, 2, 12);
    auto* pagina = new TppSystemVariable(footer);
    pagina->VarType = vtPageNo;
    pagina->Left = 172;
    pagina->Top = 2;
    // Ends at 172 + 18 = 190, flush with the right edge of the description column.
    pagina->Width = 18;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(TObject* /*Sender*/) {
    // Set at each click, before Print, so the output goes to the printer whatever device was
    // chosen earlier.
    Relatorio->DeviceType = "Printer";
    Relatorio->Print();
}

// Runs at the start of each printing and relies on FormCreate having filled both texts; before
// that the header would show them empty.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(TObject* /*Sender*/) {
    pplbEmpresa->Caption = sEmpresaContabil;
    pplbPeriodo->Caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    Q_Inconsistencia->Open();  // the query is open from the window's creation
    // Kept as text for the report header, so printing again needs no further call to the database
    // for them.
    sEmpresaContabil = GetNomeEmpresa(GetEmpresa());
    // Both ends of the period come from the server's clock and not from this computer's, so the
    // header covers the server's current day.
    sPeriodoContabil = DateToStr(GetDataHoraServidor()) + " a " + DateToStr(GetDataHoraServidor());
}
