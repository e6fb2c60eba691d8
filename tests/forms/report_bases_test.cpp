// The report frames and the listings built from grids: the text of each page, the columns
// taken and their alignments, the turn to landscape, and the logo loaded once per report.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/U_Listagem.h"
#include "forms/U_Listagem5.h"
#include "forms/U_Relatorio_Default.h"
#include "forms/U_Relatorio_Default5.h"
#include "forms_fixture.h"
#include "frame/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/core/Clock.h"
#include "platform/report/PrintSink.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemTable.h"
#include "platform/report/TextRender.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/cxGrid.h"
#include "tests/report/report_fixture.h"

using report_test::line;

namespace {

// Adds a company row, an empty in-memory table and a grid bound to it. Each test adds its own rows
// and columns, hands the grid to a report with CriaRelatorio, which lays out the columns, and then
// calls Prepare, which renders the pages that lines reads back.
class ReportBasesTest : public ScreenTest {
protected:
    ReportBasesTest() {
        // The row is keyed by the packages' current company, and set_logo later stores the logo in
        // it. The mixed-case name matters to the accounting report, which prints it as BREVANT.
        connection->execute("INSERT INTO VESKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:1, 'Brevant')",
                            {Variant(static_cast<long long>(packages->current_company()))});
        // One field of each kind the listings treat differently: numbers, text, boolean, memo and
        // date. add_rows fills only the first three, the others stay null.
        table = new TMemTable(app_);
        table->AddFieldDef("CODIGO", ftInteger);
        table->AddFieldDef("NOME", ftString, 40);
        table->AddFieldDef("SALDO", ftFloat);
        table->AddFieldDef("ATIVO", ftBoolean);
        table->AddFieldDef("OBS", ftMemo);
        table->AddFieldDef("DATA", ftDateTime);
        table->Open();
        source = new TDataSource(app_);
        source->SetDataSet(table);
        grid = new TDBGrid(app_);
        grid->DataSource = source;
    }

    void add_rows(int rows) {
        for (int i = 1; i <= rows; ++i) {
            table->Append();
            table->FieldByName("CODIGO")->SetAsInteger(i);
            table->FieldByName("NOME")->SetAsString("Banco " + std::to_string(i));
            // The half is exact in binary, so row 7 holds 70.5 and prints as "70,5" with no
            // rounding to allow for.
            table->FieldByName("SALDO")->SetAsFloat(i * 10 + 0.5);
            table->Post();
        }
    }

    TColumn* add_column(const std::string& field, const std::string& caption, int width,
                        bool visible = true) {
        TColumn* c = grid->Columns.Add();
        c->FieldName = field;
        c->Title.Caption = caption;
        c->Width = width;
        c->Visible = visible;
        return c;
    }

    void set_logo(int width) {
        // There is no WHERE, so every company row gets the bitmap. Its width serves as a mark: a
        // test tells which stored logo a report holds by reading the width back.
        connection->execute("UPDATE VESKA_FIS.EMPRESA SET LOGOTIPO = :1",
                            {Variant(report_test::bitmap24(width, 2, 0x112233, 0x445566))});
    }

    static std::vector<std::string> captions(const TQRBand* band) {
        std::vector<std::string> out;
        // The cast is unchecked, so the band may hold only labels, as the column heading bands
        // here do.
        for (const TQRPrintable* p : band->Printables()) out.push_back(static_cast<const TQRLabel*>(p)->Caption);
        return out;
    }

    static std::vector<std::string> lines(const TQuickRep& rep, int page) {
        // Pages count from 1, both here and in the callers.
        return report::page_lines(rep.Pages().page(page));
    }

    // Fixes the issue time the footers print, 05/01/2024 14:30:00; without it the expected footer
    // lines would change with each run.
    report_test::FixedClock clock;
    TMemTable* table;
    TDataSource* source;
    TDBGrid* grid;
};

// Cells of the text page (2 mm each; the band starts at cell 5 and ends at cell 100).
std::string row(int n) {
    // The balance is right-aligned, so its start depends on its length. The columns end at 60 +
    // 200 + 80 = 340 units; the 718-unit band covers 95 cells, which makes that 45 cells, or cell
    // 50 after the margin of 5. "10,5" therefore starts at 46 and "100,5" at 45.
    const std::string saldo = std::to_string(n * 10) + ",5";
    return line({{5, std::to_string(n)}, {13, "Banco " + std::to_string(n)}, {50 - static_cast<int>(saldo.size()), saldo}});
}
std::string footer(int page) {
    // The page number is right-aligned against the band's end at cell 100: one digit starts at 99,
    // two would start at 98.
    return line({{5, "VESKA - Sistemas Corporativos"}, {55, "Emissão: 05/01/2024 14:30:00"}, {86, "Página:"},
                 {100 - static_cast<int>(std::to_string(page).size()), std::to_string(page)}});
}

TEST_F(ReportBasesTest, ListingPrintsTheGridsVisibleColumnsPageByPage) {
    add_rows(70);  // 67 rows fit on a portrait page
    add_column("CODIGO", "Código", 60);
    add_column("NOME", "Nome", 200);
    add_column("OBS", "Obs", 100, false);
    TColumn* saldo = add_column("SALDO", "Saldo", 80);
    saldo->Alignment = taRightJustify;
    saldo->Title.Alignment = taRightJustify;

    auto rep = std::make_unique<TF_Listagem>(app_);
    rep->CriaRelatorio(grid);
    rep->QRLabel1->Caption = "Listagem de Bancos";
    rep->Prepare();
    ASSERT_EQ(rep->PageCount(), 2);

    // The title is right-aligned too: its 18 characters start at 82 and end at cell 100.
    const std::string title = line({{82, "Listagem de Bancos"}});
    const std::string heading = line({{5, "Código"}, {13, "Nome"}, {45, "Saldo"}});
    std::vector<std::string> first{title, heading};
    for (int n = 1; n <= 67; ++n) first.push_back(row(n));
    first.push_back(footer(1));
    EXPECT_EQ(lines(*rep, 1), first);
    // Title and heading repeat on the second page, which takes the 70 - 67 = 3 rows left over.
    const std::vector<std::string> second{title, heading, row(68), row(69), row(70), footer(2)};
    EXPECT_EQ(lines(*rep, 2), second);

    // The hidden column is not taken; cells sit under their headings.
    EXPECT_EQ(captions(rep->ColumnHeaderBand1), (std::vector<std::string>{"Código", "Nome", "Saldo"}));
    const auto& headings = rep->ColumnHeaderBand1->Printables();
    const auto& cells = rep->DetailBand1->Printables();
    ASSERT_EQ(cells.size(), 3u);
    // Headings and cells are matched by index, so both bands must hold the columns in the same
    // order.
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->Left, headings[i]->Left);
        EXPECT_EQ(cells[i]->Width, headings[i]->Width);
        EXPECT_TRUE(headings[i]->Font.Style & fsBold);
    }
    EXPECT_EQ(static_cast<TQRDBText*>(cells[2])->DataField, "SALDO");
}

TEST_F(ReportBasesTest, WideColumnsTurnThePageAndTheWidestAreLeftOut) {
    add_rows(1);
    add_column("CODIGO", "A", 300);
    add_column("NOME", "B", 300);
    add_column("SALDO", "C", 300);  // ends at 900: past the portrait band (718)
    add_column("DATA", "D", 200);   // would end at 1100: past the landscape band (1046)
    add_column("ATIVO", "E", 100);  // ends at 1000: still fits
    auto rep = std::make_unique<TF_Listagem>(app_);
    // CriaRelatorio moves these footer items when it turns the page, so their portrait positions
    // are kept beforehand.
    const int emissao = rep->QRLabel5->Left, data = rep->QRSysData1->Left, pagina = rep->QRLabel6->Left,
              numero = rep->QRSysData2->Left;
    rep->CriaRelatorio(grid);

    EXPECT_EQ(rep->Page.Orientation, poLandscape);
    EXPECT_EQ(captions(rep->ColumnHeaderBand1), (std::vector<std::string>{"A", "B", "C", "E"}));
    EXPECT_EQ(rep->DetailBand1->Printables().size(), 4u);
    // E starts at 900, where C ends: the column left out takes up no room, and the columns after
    // it are still tried.
    EXPECT_EQ(rep->ColumnHeaderBand1->Printables()[3]->Left, 900);
    // Moved once, by the difference between the landscape and the portrait band.
    EXPECT_EQ(rep->QRLabel5->Left, emissao + 328);
    EXPECT_EQ(rep->QRSysData1->Left, data + 328);
    EXPECT_EQ(rep->QRLabel6->Left, pagina + 328);
    EXPECT_EQ(rep->QRSysData2->Left, numero + 328);
    // After the move the page number still ends flush with the footer band, now 1046 units wide
    // instead of 718.
    EXPECT_EQ(rep->QRSysData2->Left + rep->QRSysData2->Width, rep->QRBand4->Width());

    rep->Prepare();
    const std::vector<std::string> page = lines(*rep, 1);
    ASSERT_FALSE(page.empty());
    // The shift of 328 units is about 43.4 cells, so after rounding the items move by 43 or 44: 55
    // becomes 99, 86 becomes 129 and the page number goes from 99 to 142.
    EXPECT_EQ(page.back(), line({{5, "VESKA - Sistemas Corporativos"}, {99, "Emissão: 05/01/2024 14:30:00"},
                                 {129, "Página:"}, {142, "1"}}));
}

// The expected outcome for one kind of grid. The two lists run in parallel, one entry per column
// taken, and the name also selects which CriaRelatorio call the test makes.
struct ColumnCase {
    const char* grid;
    std::vector<std::string> captions;
    std::vector<TAlignment> alignments;
};

TEST_F(ReportBasesTest, Listing5TakesColumnsAndAlignsByTheKindOfGrid) {
    // Code (integer), name (text), a hidden balance (float), active (boolean), date-time.
    add_column("CODIGO", "Código", 60);
    add_column("NOME", "Nome", 100);
    add_column("SALDO", "Saldo", 80, false);
    add_column("ATIVO", "Ativo", 40);
    add_column("DATA", "Data", 80);

    auto* view = new TcxGridDBTableView(app_);
    view->DataController.DataSource = source;
    auto* banded = new TcxGridDBBandedTableView(app_);
    banded->DataController.DataSource = source;
    // Both views get copies of the classic grid's columns, hidden balance included, so a different
    // result can only come from the kind of grid.
    for (TcxGridDBTableView* v : {view, static_cast<TcxGridDBTableView*>(banded)}) {
        for (int i = 0; i < grid->Columns.Count(); ++i) {
            TcxGridDBColumn* c = v->CreateColumn();
            c->DataBinding.FieldName = grid->Columns[i]->FieldName;
            c->Caption = grid->Columns[i]->Title.Caption;
            c->Width = grid->Columns[i]->Width;
            c->Visible = grid->Columns[i]->Visible;
        }
    }

    const TAlignment L = taLeftJustify, R = taRightJustify;
    // The classic grid right-aligns only the numbers, while both views right-align everything but
    // the boolean. The hidden balance is left out by the banded view alone; the other two take it.
    const std::vector<ColumnCase> cases = {
        {"classic grid", {"Código", "Nome", "Saldo", "Ativo", "Data"}, {R, L, R, L, L}},
        {"table view", {"Código", "Nome", "Saldo", "Ativo", "Data"}, {R, R, R, L, R}},
        {"banded view", {"Código", "Nome", "Ativo", "Data"}, {R, R, L, R}},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.grid);
        auto rep = std::make_unique<TF_Listagem5>(app_);
        // Held as a string so that == compares the text and not the addresses of the literals.
        const std::string kind = c.grid;
        if (kind == "classic grid")
            rep->CriaRelatorio(grid);
        else if (kind == "table view")
            rep->CriaRelatorio(view);
        else
            rep->CriaRelatorio(banded);
        EXPECT_EQ(rep->DataSet, table);
        EXPECT_EQ(captions(rep->ColumnHeaderBand1), c.captions);
        const auto& headings = rep->ColumnHeaderBand1->Printables();
        const auto& cells = rep->DetailBand1->Printables();
        // Must stop the test on a mismatch, since the loop indexes the expected alignments by
        // cell.
        ASSERT_EQ(cells.size(), c.alignments.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(headings[i]->Alignment, c.alignments[i]) << i;
            EXPECT_EQ(cells[i]->Alignment, c.alignments[i]) << i;
        }
    }
}

TEST_F(ReportBasesTest, GridWithoutDatasetGivesAnEmptyListing) {
    add_column("CODIGO", "Código", 60);
    // The column stays in the grid, so the empty bands below come from the missing dataset and not
    // from a lack of columns.
    grid->DataSource = nullptr;
    auto rep = std::make_unique<TF_Listagem>(app_);
    rep->CriaRelatorio(grid);
    auto rep5 = std::make_unique<TF_Listagem5>(app_);
    rep5->CriaRelatorio(grid);
    EXPECT_TRUE(rep->ColumnHeaderBand1->Printables().empty());
    EXPECT_TRUE(rep5->DetailBand1->Printables().empty());
    EXPECT_EQ(rep->DataSet, nullptr);
}

TEST_F(ReportBasesTest, EmptyDatasetPrintsOnlyOnTheFiveFrame) {
    add_column("CODIGO", "Código", 60);
    auto rep = std::make_unique<TF_Listagem>(app_);
    rep->CriaRelatorio(grid);
    // The table is open but has no rows: this frame then yields no page at all, while the other
    // still prints its title, heading and footer.
    rep->Prepare();
    EXPECT_EQ(rep->PageCount(), 0);

    auto rep5 = std::make_unique<TF_Listagem5>(app_);
    rep5->CriaRelatorio(grid);
    rep5->QRLabel1->Caption = "Bancos";
    rep5->Prepare();
    ASSERT_EQ(rep5->PageCount(), 1);
    const std::vector<std::string> page = lines(*rep5, 1);
    ASSERT_EQ(page.size(), 3u);  // title, column heading, footer
    // The 60 units are about 8 cells, so the column ends at cell 13 and the six letters of the
    // heading start at 7.
    EXPECT_EQ(page[1], line({{7, "Código"}}));  // a number column: right-aligned in its 60 units
    EXPECT_EQ(page[2], line({{5, " VESKA - Sistemas Corporativos"}, {55, "Emissão: 05/01/2024 14:30:00"},
                             {86, "Página:"}, {99, "1"}}));
    // The document's title is separate from the heading label, which was set to "Bancos".
    EXPECT_EQ(rep5->Pages().title, "Visualização");
}

// Counts the traced statements that begin with the logo query; rfind from position 0 matches only
// at the start. The trace keeps growing until clear_trace, so callers clear it before the step
// they measure.
int logo_reads(db::Connection& connection) {
    int n = 0;
    for (const std::string& sql : connection.trace()) n += sql.rfind("SELECT LOGOTIPO", 0) == 0;
    return n;
}

TEST_F(ReportBasesTest, LogoIsLoadedOncePerReport) {
    // At 67 rows a page, 140 rows fill two pages and leave 6 for a third.
    add_rows(140);  // three pages: the "5" frame's header band asks on each of them
    add_column("CODIGO", "Código", 60);
    set_logo(4);

    auto rep = std::make_unique<TF_Listagem>(app_);
    rep->CriaRelatorio(grid);
    auto rep5 = std::make_unique<TF_Listagem5>(app_);
    rep5->CriaRelatorio(grid);
    // The casts give both reports their common base type, which the list needs. That base has no
    // QRImage1, so the image is picked by comparing pointers.
    for (TQuickRep* r : {static_cast<TQuickRep*>(rep.get()), static_cast<TQuickRep*>(rep5.get())}) {
        SCOPED_TRACE(r->Name);
        TQRImage* image = r == rep.get() ? rep->QRImage1 : rep5->QRImage1;
        // Tag is 0 until the report has tried to load its logo and 1 afterwards. Building the
        // columns doesn't load it; Prepare does.
        EXPECT_EQ(image->Tag, 0);
        connection->clear_trace();
        r->Prepare();
        ASSERT_GE(r->PageCount(), 3);
        EXPECT_EQ(logo_reads(*connection), 1);
        EXPECT_EQ(image->Tag, 1);
        ASSERT_NE(image->Picture.bitmap(), nullptr);
        EXPECT_EQ(image->Picture.bitmap()->Width(), 4);

        // A second printing of the same report keeps the logo it has.
        set_logo(6);
        // The stored logo is now 6 wide, but the report keeps its 4-wide one. The trace was not
        // cleared in between, so a count still at 1 means this second run read nothing.
        r->Prepare();
        EXPECT_EQ(logo_reads(*connection), 1);
        EXPECT_EQ(image->Picture.bitmap()->Width(), 4);
        // Puts the 4-wide logo back for the next report in the loop, which expects that width.
        set_logo(4);
    }
    // A new report reads the logo again.
    auto again = std::make_unique<TF_Relatorio_Default>(app_);
    again->Prepare();  // no dataset: the frame prints once
    EXPECT_EQ(again->QRImage1->Tag, 1);
    EXPECT_FALSE(again->QRImage1->Picture.Empty());
}

TEST_F(ReportBasesTest, MissingOrBrokenLogoPrintsWithoutImageOrMessage) {
    add_rows(1);
    add_column("CODIGO", "Código", 60);
    for (const char* logo : {"", "not a picture"}) {
        SCOPED_TRACE(logo);
        connection->execute("UPDATE VESKA_FIS.EMPRESA SET LOGOTIPO = :1", {Variant(std::string(logo))});
        // A new report for each value, because one that has already tried would not read the logo
        // again.
        auto rep = std::make_unique<TF_Listagem>(app_);
        rep->CriaRelatorio(grid);
        rep->Prepare();
        EXPECT_EQ(rep->PageCount(), 1);
        EXPECT_EQ(rep->QRImage1->Tag, 1);  // tried, and not again for this report
        EXPECT_TRUE(rep->QRImage1->Picture.Empty());
        // Nothing reached the application's exception handler, so a logo that can't be used stays
        // silent.
        EXPECT_TRUE(errors.empty());
    }
}

// A disabled logo is never read.
TEST_F(ReportBasesTest, DisabledLogoIsNotRead) {
    set_logo(4);
    auto rep = std::make_unique<TF_Relatorio_Default5>(app_);
    // Has to come before Prepare, which is when the logo is read. A logo is stored, so the zero
    // reads below are due to this setting alone.
    rep->QRImage1->Enabled = false;
    connection->clear_trace();
    rep->Prepare();
    EXPECT_EQ(logo_reads(*connection), 0);
    EXPECT_EQ(rep->QRImage1->Tag, 0);
}

// The accounting-inconsistency window prints its rows straight to the printer, the header
// naming the company and the period of the server's date, each description whole.
TEST_F(ReportBasesTest, AccountingInconsistenciesPrintWithCompanyAndPeriod) {
    // Sets the server's date, which gives the period in the header. It is separate from the
    // fixture's clock, so the same page shows March 2026 as its period and 05/01/2024 as its issue
    // date.
    core::clock::fix_server(EncodeDate(2026, 3, 14) + EncodeTime(9, 0, 0, 0));
    // The unbroken run of 260 letters makes the text longer than the grid's 250 characters and
    // forces the report to split inside a word.
    const std::string longa = "Conta contábil " + std::string(260, 'x') + " fim";
    connection->execute("INSERT INTO VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, "
                        "DOCUMENTO, DESCRICAO_ERRO) VALUES (1, TO_DATE('02/03/2026', 'DD/MM/YYYY'), 'CH1', 'NFE', "
                        "'DOC1', :1)", {Variant(longa)});
    // Stored second but dated a day earlier, so date order and insertion order differ. Both rows
    // lie before the period in the header and still print.
    connection->execute("INSERT INTO VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, "
                        "DOCUMENTO, DESCRICAO_ERRO) VALUES (1, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'CH2', 'CTE', "
                        "'DOC2', 'Centro de custo')");
    report::RecordingSink sink;
    report::PrintSinkScope sink_scope(sink);
    app_->CreateForm(F_ProcessarContabilizacaoInconsistencia);
    F_ProcessarContabilizacaoInconsistencia->Show();
    ui::click(*F_ProcessarContabilizacaoInconsistencia->B_Imprime);
    // The window is destroyed before the checks, which need only the pages held by the sink.
    FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
    core::clock::reset();

    ASSERT_EQ(sink.printed.size(), 1u);
    ASSERT_EQ(sink.printed[0].page_count(), 1);
    const std::vector<std::string> page = report::page_lines(sink.printed[0].page(1));
    const auto detail = [](const char* data, const char* chave, const char* especie, const char* doc,
                           const std::string& descricao) {
        // Company and the other short columns appear only on a row's first line; the continuation
        // lines of a long description carry text at cell 68 alone.
        return line({{5, "1"}, {15, data}, {28, chave}, {43, especie}, {55, doc}, {68, descricao}});
    };
    std::vector<std::string> expected{
        line({{5, "Relação Inconsistências Contabilização"}}),
        line({{5, "Empresa:"}, {15, "BREVANT"}, {55, "Período:"}, {65, "14/03/2026 a 14/03/2026"}}),
        line({{5, "Empresa"}, {15, "Data"}, {28, "Chave"}, {43, "Espécie"}, {55, "Documento"}, {68, "Descrição"}}),
        detail("01/03/2026", "CH2", "CTE", "DOC2", "Centro de custo"),  // in date order
        detail("02/03/2026", "CH1", "NFE", "DOC1", "Conta contábil"),
    };
    // The run doesn't fit after "Conta contábil", so it starts on a new line and breaks every 36
    // letters: 7 x 36 = 252, which leaves 8 for the last line together with " fim".
    for (int i = 0; i < 7; ++i) expected.push_back(line({{68, std::string(36, 'x')}}));
    expected.push_back(line({{68, std::string(8, 'x') + " fim"}}));  // past the grid's 250 characters
    expected.push_back(line({{5, "Veska - Sistemas Corporativos - RB"}, {55, "Emissão: 05/01/2024"}, {85, "Pag.: 1"}}));
    EXPECT_EQ(page, expected);
}

}  // namespace
