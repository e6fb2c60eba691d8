/*
 * Drives a banded grid view over a small in-memory dataset and checks that the two stay in step.
 * The form wires dataset, data source, view and columns in that order, since each takes a pointer
 * to the one before it. The tests then act on one side and read the other: focusing a row moves
 * the dataset's cursor, and toggling a check box edits the record. Painting and footer sums must
 * instead leave the cursor alone. View rows count from 0, while RecNo counts from 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemTable.h"
#include "platform/ui/Forms.h"
#include "platform/ui/cxGrid.h"
#include "ui_fixture.h"

namespace {

// Three payments with a selection flag, shown in a banded view.
class TF_Pagamentos : public TForm {
public:
    explicit TF_Pagamentos(TComponent* owner) : TForm(owner) {
        Name = "F_Pagamentos";
        Q_Pagamento = new TMemTable(this);
        Q_Pagamento->AddFieldDef("SEL", ftString, 1);
        Q_Pagamento->AddFieldDef("FORNECEDOR", ftString, 40);
        Q_Pagamento->AddFieldDef("VALOR", ftFloat);
        Q_Pagamento->Open();
        // The tests depend on this order and these values: view rows 0, 1 and 2 are Acme, Beta and
        // Gama, Beta alone starts checked, and the amounts add up to 3510.75.
        for (auto [sel, who, value] : {std::tuple{"0", "Acme", 1500.0}, std::tuple{"1", "Beta", 2000.5},
                                       std::tuple{"0", "Gama", 10.25}}) {
            Q_Pagamento->Append();
            Q_Pagamento->FieldByName("SEL")->SetAsString(sel);
            Q_Pagamento->FieldByName("FORNECEDOR")->SetAsString(who);
            Q_Pagamento->FieldByName("VALOR")->SetAsFloat(value);
            Q_Pagamento->Post();
        }
        DS_Pagamento = new TDataSource(this);
        DS_Pagamento->SetDataSet(Q_Pagamento);

        View = new TcxGridDBBandedTableView(this);
        View->DataController.DataSource = DS_Pagamento;
        View->Bands = {{"Seleção"}, {"Pagamento"}};
        Sel = column("SEL", "", 0);
        Sel->Properties.Kind = ckCheckBox;
        Fornecedor = column("FORNECEDOR", "Fornecedor", 1);
        Valor = column("VALOR", "Valor", 1);
        // The summary item holds the column's pointer, so Valor has to be created first.
        View->DataController.FooterSummaryItems.push_back({Valor, skSum, "Total:,0"});
        Grid = new TcxGrid(this);
        Grid->SetParent(this);
        Grid->ActiveView = View;
    }
    TcxGridDBColumn* column(const char* field, const char* caption, int band) {
        TcxGridDBColumn* c = View->CreateColumn();
        c->DataBinding.FieldName = field;
        c->Caption = caption;
        c->Position.BandIndex = band;
        return c;
    }
    TMemTable* Q_Pagamento;
    TDataSource* DS_Pagamento;
    TcxGridDBBandedTableView* View;
    TcxGridDBColumn *Sel, *Fornecedor, *Valor;
    TcxGrid* Grid;
};

using GridViews = UiTest;

}  // namespace

TEST_F(GridViews, FocusedRowIsTheDatasetsCursor) {
    auto* form = ui::create<TF_Pagamentos>(app_);
    form->Show();
    TcxGridDBTableView& view = *form->View;
    form->Q_Pagamento->First();
    EXPECT_EQ(view.FocusedRowIndex(), 0);
    // Row 2 is the third record, so the field read next comes from Gama without any dataset call
    // in between.
    view.SetFocusedRowIndex(2);
    EXPECT_EQ(form->Q_Pagamento->FieldByName("FORNECEDOR")->AsString(), "Gama");

    form->Grid->SetFocus();
    // Ctrl+Home goes to row 0 whatever was focused before, so the single Down ends on row 1.
    ui::press_key(*form, VK_HOME, ssCtrl);
    ui::press_key(*form, VK_DOWN);
    EXPECT_EQ(view.FocusedRowIndex(), 1);
    // Reading a cell of another row leaves the cursor where it was.
    EXPECT_EQ(view.DisplayText(2, *form->Fornecedor), "Gama");
    EXPECT_EQ(form->Q_Pagamento->RecNo(), 2);
    // With three rows the last valid index is 2.
    EXPECT_THROW(view.SetFocusedRowIndex(3), EListError);
}

TEST_F(GridViews, CheckBoxColumnFooterSelectionAndBands) {
    auto* form = ui::create<TF_Pagamentos>(app_);
    TcxGridDBBandedTableView& view = *form->View;
    EXPECT_EQ(view.DisplayText(1, *form->Sel), "[x]");
    // The toggle makes row 0 the current record and turns its "0" into "1", which is why the field
    // can be read straight from the dataset afterwards.
    view.ToggleCheck(0, *form->Sel);
    EXPECT_EQ(form->Q_Pagamento->FieldByName("SEL")->AsString(), "1");
    EXPECT_TRUE(view.Checked(0, *form->Sel));
    EXPECT_THROW(view.ToggleCheck(0, *form->Valor), EInvalidOperation);
    // Without ImmediatePost the toggle leaves the edit open, so it is posted by hand here. With
    // the flag set, the next toggle posts itself and the dataset is back in dsBrowse.
    form->Q_Pagamento->Post();
    form->Sel->Properties.ImmediatePost = true;
    view.ToggleCheck(1, *form->Sel);
    EXPECT_EQ(form->Q_Pagamento->State(), dsBrowse);
    EXPECT_FALSE(view.Checked(1, *form->Sel));
    form->Sel->Properties.ImmediatePost = false;

    // 1500 + 2000.5 + 10.25 = 3510.75, shown without decimals and with a dot between thousands.
    EXPECT_EQ(view.FooterText(view.DataController.FooterSummaryItems[0]), "Total:3.511");

    view.SelectRow(0);
    view.SelectRow(2, true);  // without multi-select the new row replaces the old
    EXPECT_EQ(view.SelectedRowCount(), 1);
    view.OptionsSelection.MultiSelect = true;
    view.SelectRow(0, true);
    EXPECT_EQ(view.SelectedRowCount(), 2);
    // Selected rows keep the order in which they were chosen, not the order of the grid: row 2
    // came first, so row 0 is at position 1. The focus follows the last one selected.
    EXPECT_EQ(view.SelectedRows(1), 0);
    EXPECT_EQ(view.FocusedRowIndex(), 0);

    EXPECT_EQ(view.BandColumns(1), (std::vector<TcxGridDBColumn*>{form->Fornecedor, form->Valor}));
    // Hidden before the fit, so that the fit has to pass it over.
    form->Fornecedor->Visible = false;
    view.ApplyBestFit();
    EXPECT_EQ(form->Valor->Width, 6 * 7 + 8);  // "2000,5" is its longest text
    EXPECT_EQ(form->Fornecedor->Width, 64);    // hidden columns keep their width
}

TEST_F(GridViews, RowsArePaintedWithTheCustomDrawingsColoursAndFootersReadNoCursor) {
    auto* form = ui::create<TF_Pagamentos>(app_);
    TcxGridDBTableView& view = *form->View;
    int scrolls = 0;
    form->Q_Pagamento->AfterScroll = [&](TDataSet*) { ++scrolls; };
    form->Q_Pagamento->First();
    // First() may itself count as a scroll, so the counter starts again here and the final check
    // covers painting and the footer alone.
    scrolls = 0;
    // Payments over 1,000 drawn red on silver; the drawing handler draws Gama's name itself.
    view.OnCustomDrawCell = [&](TcxGridDBTableView*, TCanvas* canvas, const TcxGridTableDataCellViewInfo& info, bool& done) {
        // The handler reads the amount through the dataset, not through the cell's info. The
        // dataset's fields must therefore answer for the row being painted, although the cursor
        // stays on the first record.
        if (form->Q_Pagamento->FieldByName("VALOR")->AsFloat() > 1000) {
            canvas->Brush.Color = clSilver;
            canvas->Font.Color = clRed;
        }
        if (info.Item == form->Fornecedor && info.Text == "Gama") {
            canvas->TextRect(info.Bounds, info.Bounds.Left, info.Bounds.Top, "GAMA");
            // Tells the view that the cell is already drawn, so "Gama" is not painted as well.
            done = true;
        }
    };
    struct Drawn {
        int row, column;
        std::string text;
        TColor brush, font;
        bool checked;
    };
    std::vector<Drawn> seen;
    // Painting starts at row 1 and the 7 reaches past the data, so two rows of three cells arrive,
    // six in all.
    view.PaintRows(1, 7, [&](const TcxGridDBTableView::PaintedCell& painted) {
        const TCanvas::Cell& c = view.Canvas()->cells().at(painted.FirstCell);
        seen.push_back({painted.ViewInfo.RecordIndex, painted.ViewInfo.Item->Index(), c.Text, c.Brush, c.Font.Color,
                        painted.ViewInfo.Checked});
    });
    // Beta's 2000.5 is over the limit and Gama's 10.25 is not, so Gama's window colours also show
    // that the red and silver do not carry over to the next row.
    const std::vector<Drawn> expected = {
        {1, 0, "[x]", clSilver, clRed, true},   {1, 1, "Beta", clSilver, clRed, false},
        {1, 2, "2000,5", clSilver, clRed, false}, {2, 0, "[ ]", clWindow, clWindowText, false},
        {2, 1, "GAMA", clWindow, clWindowText, false}, {2, 2, "10,25", clWindow, clWindowText, false}};
    // An assertion that stops the test, because the loop indexes both lists by the same position.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].text, expected[i].text) << i;
        EXPECT_EQ(seen[i].brush, expected[i].brush) << i;
        EXPECT_EQ(seen[i].font, expected[i].font) << i;
        EXPECT_EQ(seen[i].checked, expected[i].checked) << i;
    }
    EXPECT_EQ(view.FooterText(view.DataController.FooterSummaryItems[0]), "Total:3.511");
    EXPECT_EQ(form->Q_Pagamento->RecNo(), 1);
    EXPECT_EQ(scrolls, 0);
}
