/*
 * Paints a grid over a small in-memory dataset and reads back from its canvas the cells and
 * pictures that were recorded, with their text, font and brush. For each cell the grid calls
 * OnDrawColumnCell while the dataset shows the values of the row being drawn, so a handler picks
 * colours and pictures from the fields. The tests also check that painting leaves the cursor where
 * it was and fires no scroll event. Selection is covered too, both the single selected cell and
 * the rows chosen in a multi-select grid.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/MemTable.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "ui_fixture.h"

namespace {

// Three titles, one settled: the grid draws the open ones red and a mark picture in its last
// column for the settled one.
class TF_Lista : public TForm {
public:
    explicit TF_Lista(TComponent* owner) : TForm(owner) {
        Name = "F_Lista";
        Q_Titulo = new TMemTable(this);
        Q_Titulo->AddFieldDef("NUMERO", ftString, 20);
        Q_Titulo->AddFieldDef("BAIXA", ftString, 1);
        Q_Titulo->Open();
        for (auto [numero, baixa] : {std::pair{"T1", "N"}, std::pair{"T2", "S"}, std::pair{"T3", "N"}}) {
            Q_Titulo->Append();
            Q_Titulo->FieldByName("NUMERO")->SetAsString(numero);
            Q_Titulo->FieldByName("BAIXA")->SetAsString(baixa);
            Q_Titulo->Post();
        }
        DS_Titulo = new TDataSource(this);
        DS_Titulo->SetDataSet(Q_Titulo);
        Grid = new TDBGrid(this);
        Grid->SetParent(this);
        Grid->DataSource = DS_Titulo;
        Marca = new TImage(this);
        Marca->Name = "Marca";
        Vazia = new TImage(this);
        Vazia->Name = "Vazia";
    }
    // The font colour has to be set before DefaultDrawColumnCell, which writes the text with the
    // canvas font as it stands. The fields read here are those of the row being drawn, not of the
    // row the user is on. A settled title that is not focused keeps the colour the grid prepared.
    void Draw(TObject*, const TRect& rect, int col, TColumn* column, TGridDrawState state) {
        if (state & gdFocused) {
            Grid->Canvas()->Font.Color = clWhite;
        } else if (Q_Titulo->FieldByName("BAIXA")->AsString() == "N") {
            Grid->Canvas()->Font.Color = clRed;
        }
        Grid->DefaultDrawColumnCell(rect, col, column, state);
        // With no columns defined the grid has one per field, so column 1 is BAIXA. The offsets 14
        // and 2 are repeated in the test that looks the picture up, and the two must change
        // together.
        if (col == 1) Grid->Canvas()->Draw(rect.Left + 14, rect.Top + 2, Q_Titulo->FieldByName("BAIXA")->AsString() == "S" ? Marca : Vazia);
    }
    TMemTable* Q_Titulo;
    TDataSource* DS_Titulo;
    TDBGrid* Grid;
    TImage *Marca, *Vazia;
};

class GridDrawingTest : public UiTest {};

// Finds a drawn cell by a point one pixel inside its top left corner. Row 0 is the title row and
// records count from 1. The result is null when no text was drawn there, so check it before use
// where that can happen.
const TCanvas::Cell* cell(TDBGrid& grid, int column, int recno) {
    const TRect r = grid.CellRect(column, recno);
    return grid.Canvas()->CellAt({r.Left + 1, r.Top + 1});
}

TEST_F(GridDrawingTest, EachRowIsDrawnWithTheColoursItsHandlerChose) {
    TF_Lista form(nullptr);
    int scrolls = 0;
    form.Q_Titulo->AfterScroll = [&](TDataSet*) { ++scrolls; };
    form.Q_Titulo->SetRecNo(2);
    // SetRecNo itself may fire AfterScroll; the count is cleared so that it covers the painting
    // alone.
    scrolls = 0;
    form.Grid->OnDrawColumnCell = [&](TObject* s, const TRect& r, int c, TColumn* col, TGridDrawState st) {
        form.Draw(s, r, c, col, st);
    };
    form.Grid->Paint();

    struct Case {
        int column, recno;
        std::string text;
        TColor font;
    };
    // Row 2 comes after a red row and must still have clWindowText: the grid sets the font afresh,
    // and a handler's colour does not run on into later cells.
    for (const Case& k : {Case{0, 1, "T1", clRed}, Case{1, 1, "N", clRed}, Case{0, 2, "T2", clWindowText},
                          Case{0, 3, "T3", clRed}}) {
        const TCanvas::Cell* drawn = cell(*form.Grid, k.column, k.recno);
        ASSERT_NE(drawn, nullptr) << k.text;
        EXPECT_EQ(drawn->Text, k.text);
        EXPECT_EQ(drawn->Font.Color, k.font) << k.text;
        EXPECT_EQ(drawn->Brush, clWindow) << k.text;
    }
    // The pictures of the last column, one a row, at the point the handler chose.
    for (int recno = 1; recno <= 3; ++recno) {
        const TRect r = form.Grid->CellRect(1, recno);
        const TCanvas::Picture* p = form.Grid->Canvas()->PictureAt({r.Left + 14, r.Top + 2});
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Image, recno == 2 ? form.Marca : form.Vazia) << recno;
    }
    // One picture for each of the three rows, so none was drawn from column 0.
    EXPECT_EQ(form.Grid->Canvas()->pictures().size(), 3u);
    // Drawing reads every row without moving the cursor.
    EXPECT_EQ(form.Q_Titulo->RecNo(), 2);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(form.Q_Titulo->FieldByName("NUMERO")->AsString(), "T2");
}

TEST_F(GridDrawingTest, TheSelectedCellOfTheFocusedGridIsHighlighted) {
    TF_Lista form(nullptr);
    form.Show();
    form.Grid->SetFocus();
    form.Q_Titulo->SetRecNo(3);
    form.Grid->SetSelectedIndex(1);
    TGridDrawState seen = 0;
    form.Grid->OnDrawColumnCell = [&](TObject*, const TRect&, int c, TColumn*, TGridDrawState st) {
        // The handler runs for all the cells, so the state is kept for just one: column 1 of T3,
        // the current row and selected column.
        if (c == 1 && form.Q_Titulo->FieldByName("NUMERO")->AsString() == "T3") seen = st;
    };
    form.Grid->Paint();
    EXPECT_EQ(seen, gdSelected | gdFocused);
    const TCanvas::Cell* selected = cell(*form.Grid, 1, 3);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->Brush, clHighlight);
    EXPECT_EQ(selected->Font.Color, clHighlightText);
    // Only the selected cell is highlighted, not its whole row.
    EXPECT_EQ(cell(*form.Grid, 0, 3)->Brush, clWindow);

    // The handler's own colours win over the highlight; without the default drawing only the
    // handler draws.
    form.Grid->DefaultDrawing = false;
    form.Grid->OnDrawColumnCell = [&](TObject* s, const TRect& r, int c, TColumn* col, TGridDrawState st) {
        // Column 1 is skipped on purpose. With DefaultDrawing off nothing else writes it, so its
        // lookup below gives null, while column 0 is drawn by the handler's own call.
        if (c == 0) form.Draw(s, r, c, col, st);
    };
    form.Grid->Paint();
    EXPECT_EQ(cell(*form.Grid, 1, 3), nullptr);
    EXPECT_EQ(cell(*form.Grid, 0, 1)->Font.Color, clRed);
}

TEST_F(GridDrawingTest, DefinedColumnsAreDrawnAlignedAndHiddenOnesNot) {
    TF_Lista form(nullptr);
    // Once columns are added they replace the automatic ones, in the order of Add: BAIXA is column
    // 0 here though it is the second field.
    TColumn* baixa = form.Grid->Columns.Add();
    baixa->FieldName = "BAIXA";
    baixa->Width = 40;
    baixa->Alignment = taCenter;
    baixa->Title.Caption = "Baixa";
    TColumn* numero = form.Grid->Columns.Add();
    numero->FieldName = "NUMERO";
    numero->Visible = false;
    std::string fields;
    form.Grid->OnDrawColumnCell = [&](TObject*, const TRect&, int, TColumn* col, TGridDrawState) {
        fields += col->Field()->FieldName + ";";
    };
    form.Grid->Paint();
    // One call for each of the three rows; the hidden NUMERO column gets none, and neither does
    // the title row.
    EXPECT_EQ(fields, "BAIXA;BAIXA;BAIXA;");
    EXPECT_EQ(cell(*form.Grid, 0, 0)->Text, "Baixa");
    EXPECT_EQ(form.Grid->CellRect(0, 1).Width(), 40);
    EXPECT_EQ(cell(*form.Grid, 0, 2)->Text, "S");
    // A closed dataset draws nothing.
    form.Q_Titulo->Close();
    form.Grid->Paint();
    EXPECT_TRUE(form.Grid->Canvas()->cells().empty());
}

}  // namespace

TEST_F(GridDrawingTest, APageOfRowsIsDrawnAsPaintDrawsItAndEachCellIsReported) {
    TF_Lista form(nullptr);
    int scrolls = 0;
    form.Q_Titulo->AfterScroll = [&](TDataSet*) { ++scrolls; };
    form.Q_Titulo->SetRecNo(1);
    scrolls = 0;
    form.Grid->OnDrawColumnCell = [&](TObject* s, const TRect& r, int c, TColumn* col, TGridDrawState st) {
        form.Draw(s, r, c, col, st);
    };
    std::vector<std::string> seen;
    // The range is cut to the rows that exist: 2 to 9 gives rows 2 and 3. The callback runs after
    // each cell is drawn. FirstCell and FirstPicture are where that cell's records begin in the
    // canvas lists, so the size less FirstPicture counts its own pictures: 0 in column 0, 1 in
    // column 1.
    form.Grid->PaintRows(2, 9, [&](const TDBGrid::PaintedCell& painted) {
        // The cell's own records: the default text, then the handler's picture in column 1.
        const auto& cells = form.Grid->Canvas()->cells();
        // In a lambda this assertion leaves only the callback, which still prevents the index
        // below from running past the end.
        ASSERT_LT(painted.FirstCell, cells.size());
        seen.push_back(std::to_string(painted.RecNo) + ":" + std::to_string(painted.Column) + "=" +
                       cells[painted.FirstCell].Text + "/" +
                       std::to_string(form.Grid->Canvas()->pictures().size() - painted.FirstPicture));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"2:0=T2/0", "2:1=S/1", "3:0=T3/0", "3:1=N/1"}));
    EXPECT_EQ(form.Q_Titulo->RecNo(), 1);
    EXPECT_EQ(scrolls, 0);
}

TEST_F(GridDrawingTest, CtrlSpaceChoosesSeveralRowsOnlyInAMultiSelectGrid) {
    TF_Lista form(nullptr);
    form.Show();
    form.Grid->SetFocus();
    auto escolhe = [&](int recno) {
        form.Q_Titulo->SetRecNo(recno);
        ui::press_key(form, VK_SPACE, ssCtrl);
    };
    escolhe(1);
    EXPECT_EQ(form.Grid->SelectedCount(), 0);  // a grid of one row's choice
    // Without MultiSelect, SelectAll is ignored like the key.
    form.Grid->SelectAll();
    EXPECT_EQ(form.Grid->SelectedCount(), 0);

    form.Grid->MultiSelect = true;
    // The choice grows from 1 to 1 and 3, then to all three rows, and the second press on row 2
    // leaves 1 and 3. Moving the cursor between presses does not clear it.
    escolhe(1);
    escolhe(3);
    escolhe(2);
    escolhe(2);  // a second press takes the row out again
    ui::press_key(form, VK_SPACE);  // Space alone chooses nothing
    for (auto [recno, escolhida] : {std::pair{1, true}, std::pair{2, false}, std::pair{3, true}})
        EXPECT_EQ(form.Grid->RowSelected(recno), escolhida) << recno;
    // The cursor is still on row 2, which was taken out; being the current row does not make a row
    // chosen.
    EXPECT_FALSE(form.Grid->CurrentRowSelected());
    form.Q_Titulo->SetRecNo(1);
    EXPECT_TRUE(form.Grid->CurrentRowSelected());

    // The chosen rows are drawn highlighted, the others not.
    form.Q_Titulo->SetRecNo(2);
    // The selected cell is moved to column 1, so what column 0 shows in the checks below comes
    // from the chosen rows and not from the cursor.
    form.Grid->SetSelectedIndex(1);
    form.Grid->Paint();
    EXPECT_EQ(cell(*form.Grid, 0, 1)->Brush, clHighlight);
    EXPECT_EQ(cell(*form.Grid, 0, 3)->Brush, clHighlight);
    EXPECT_EQ(cell(*form.Grid, 0, 2)->Brush, clWindow);

    form.Grid->SelectAll();
    EXPECT_EQ(form.Grid->SelectedCount(), 3);
    form.Grid->ClearSelection();
    EXPECT_FALSE(form.Grid->RowSelected(1));
}
