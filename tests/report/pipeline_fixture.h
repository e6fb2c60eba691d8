#pragma once
// A pipeline report in the shape of the accounting-inconsistency list: a header with the
// title and the company, one detail per row with a stretching description memo, and a footer
// with the print date and the page number. Margins of 10 mm, so cell 5 is the left margin.
#include <memory>
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/MemTable.h"
#include "platform/report/ppCtrls.h"
#include "platform/report/ppReport.h"

namespace report_test {

// A description that wraps to three lines in the memo's 40 mm.
inline const std::string kLongText = "Inconsistência na conta contábil 1.1.01 sem centro de custo";

class PipelineReport {
public:
    PipelineReport() {
        table.AddFieldDef("CODIGO", ftInteger);
        table.AddFieldDef("DESCRICAO", ftString, 250);
        table.Open();
        source.SetDataSet(&table);
        pipeline->DataSource = &source;
        pipeline->UserName = "Q_Relatorio";
        report->DataPipeline = pipeline.get();
        report->PrinterSetup.DocumentName = "Inconsistencias";
        report->PrinterSetup.MarginTop = report->PrinterSetup.MarginBottom = 10;
        report->PrinterSetup.MarginLeft = report->PrinterSetup.MarginRight = 10;

        TppBand* header = report->HeaderBand();
        header->Height = 20;
        label(header, "Relação Inconsistências Contabilização", 0, 2);
        label(header, "Empresa:", 0, 10);
        empresa = label(header, "", 20, 10);

        TppBand* detail = report->DetailBand();
        detail->Height = 6;
        auto* code = new TppDBText(detail);
        code->DataPipeline = pipeline.get();
        code->DataField = "CODIGO";
        code->Width = 15;
        memo = new TppDBMemo(detail);
        memo->DataPipeline = pipeline.get();
        memo->DataField = "DESCRICAO";
        memo->Left = 20;
        memo->Width = 40;
        memo->Stretch = true;

        TppBand* footer = report->FooterBand();
        footer->Height = 12;
        label(footer, "Veska - Sistemas Corporativos - RB", 0, 2);
        label(footer, "Emissão:", 100, 2);
        auto* date = new TppSystemVariable(footer);
        date->VarType = vtPrintDateTime;
        date->DisplayFormat = "dd/mm/yyyy";
        date->Left = 118;
        date->Top = 2;
        label(footer, "Pag.:", 160, 2);
        auto* page = new TppSystemVariable(footer);
        page->VarType = vtPageNo;
        page->Left = 172;
        page->Top = 2;
    }

    void add(int code, const std::string& text) {
        table.Append();
        table.FieldByName("CODIGO")->SetAsInteger(code);
        table.FieldByName("DESCRICAO")->SetAsString(text);
        table.Post();
    }

    TppLabel* label(TppBand* band, const std::string& caption, double left, double top) {
        auto* l = new TppLabel(band);
        l->Caption = caption;
        l->Left = left;
        l->Top = top;
        l->Width = 60;
        return l;
    }

    TMemTable table{nullptr};
    TDataSource source{nullptr};
    std::unique_ptr<TppDBPipeline> pipeline = std::make_unique<TppDBPipeline>(nullptr);
    std::unique_ptr<TppReport> report = std::make_unique<TppReport>(nullptr);
    TppLabel* empresa = nullptr;
    TppDBMemo* memo = nullptr;
};

}  // namespace report_test
