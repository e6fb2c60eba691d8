/*
 * Shows a dataset as a grid drawn on a canvas, and turns keys into cursor moves, column moves and
 * row choices. Columns are either defined or, when none are, built on demand from the dataset's
 * fields, so code that needs a column asks ColumnAt first and falls back to ImpliedColumn. Paint
 * draws the titles and leaves the cells to PaintRows, which reads each row and places it with
 * CellRect. The current row lives in the dataset, while the selected column and the set of chosen
 * row numbers live in the grid.
 */
#include "platform/ui/DBGrids.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/ui/Application.h"

namespace {

[[noreturn]] void column_out_of_bounds(int index) {
    throw EListError("List index out of bounds (" + IntToStr(index) + ")");
}

}  // namespace

TField* TColumn::Field() const {
    TDataSet* ds = grid_ ? grid_->DataSet() : nullptr;
    return ds && ds->Active() ? ds->FindField(FieldName) : nullptr;
}

TColumn* TDBGridColumns::Add() {
    // Each column is allocated separately, so the returned pointer survives later additions and
    // ends with Clear or the grid.
    columns_.push_back(std::make_unique<TColumn>(grid_));
    return columns_.back().get();
}

TColumn* TDBGridColumns::Items(int index) const {
    if (index < 0 || index >= Count()) column_out_of_bounds(index);
    return columns_[static_cast<size_t>(index)].get();
}

TDBGrid::TDBGrid(TComponent* AOwner) : TWinControl(AOwner), Columns(this) { Color = clWindow; }

TDataSet* TDBGrid::DataSet() const { return DataSource ? DataSource->DataSet() : nullptr; }

int TDBGrid::ColumnCount() const {
    // Defined columns count even without an open dataset; implied ones exist only while it is
    // active.
    if (Columns.Count() > 0) return Columns.Count();
    TDataSet* ds = DataSet();
    return ds && ds->Active() ? ds->FieldCount() : 0;
}

TColumn* TDBGrid::ColumnAt(int index) const {
    if (Columns.Count() > 0) return Columns.Items(index);
    return nullptr;
}

TField* TDBGrid::ColumnField(int index) const {
    TDataSet* ds = DataSet();
    // The range is tested here because ColumnAt would throw for a bad index on defined columns,
    // while this method answers nullptr.
    if (!ds || !ds->Active() || index < 0 || index >= ColumnCount()) return nullptr;
    if (TColumn* column = ColumnAt(index)) return ds->FindField(column->FieldName);
    return ds->Fields[index];
}

void TDBGrid::SetSelectedIndex(int index) {
    if (index < 0 || index >= ColumnCount()) column_out_of_bounds(index);
    selected_index_ = index;
}

void TDBGrid::SelectNextColumn() {
    int count = ColumnCount();
    if (count == 0) return;
    // With 3 columns, 1 goes to 2 and 2 goes to 0. An index left beyond a reduced column count
    // also returns to 0.
    selected_index_ = selected_index_ + 1 < count ? selected_index_ + 1 : 0;
}

std::unique_ptr<TColumn> TDBGrid::ImpliedColumn(int index) const {
    // The cast is needed because a column keeps a non-const grid pointer, through which its Field
    // finds the dataset.
    auto implied = std::make_unique<TColumn>(const_cast<TDBGrid*>(this));
    if (TField* field = ColumnField(index)) {
        implied->FieldName = field->FieldName;
        implied->Title.Caption = field->DisplayLabel;
        implied->Visible = field->Visible;
    }
    return implied;
}

void TDBGrid::MouseUp() {
    ui::dispatch(this, [&] {
        if (OnMouseUp) OnMouseUp(this);
    });
}

void TDBGrid::TitleClick(int column) {
    if (column < 0 || column >= ColumnCount()) column_out_of_bounds(column);
    TColumn* defined = ColumnAt(column);
    std::unique_ptr<TColumn> implied;
    if (!defined) implied = ImpliedColumn(column);
    TColumn* target = defined ? defined : implied.get();
    ui::dispatch(this, [&] {
        if (OnTitleClick) OnTitleClick(target);
    });
}

void TDBGrid::DefaultKeyDown(Word& Key, TShiftState Shift) {
    TDataSet* ds = DataSet();
    bool ctrl = (Shift & ssCtrl) != 0;
    int count = ColumnCount();
    switch (Key) {
        case VK_UP: if (ds && ds->Active()) ds->Prior(); break;
        case VK_DOWN: if (ds && ds->Active()) ds->Next(); break;
        case VK_PRIOR: if (ds && ds->Active()) ds->MoveBy(-10); break;
        case VK_NEXT: if (ds && ds->Active()) ds->MoveBy(10); break;
        case VK_HOME:
            if (ctrl) {
                if (ds && ds->Active()) ds->First();
            } else if (count > 0) {
                selected_index_ = 0;
            }
            break;
        case VK_END:
            if (ctrl) {
                if (ds && ds->Active()) ds->Last();
            } else if (count > 0) {
                selected_index_ = count - 1;
            }
            break;
        case VK_LEFT: if (selected_index_ > 0) --selected_index_; break;
        case VK_RIGHT: if (selected_index_ + 1 < count) ++selected_index_; break;
        case VK_SPACE:
            // Returning here leaves Key as it was, so a plain space is not marked as used.
            if (!ctrl || !MultiSelect) return;
            SetCurrentRowSelected(!CurrentRowSelected());
            break;
        default: return;
    }
    // Zero marks the key as used. Navigation keys end here even when nothing could move, such as
    // Up on a closed dataset.
    Key = 0;
}

bool TDBGrid::CurrentRowSelected() const {
    TDataSet* ds = DataSet();
    return ds && ds->Active() && RowSelected(ds->RecNo());
}

void TDBGrid::SetCurrentRowSelected(bool selected) {
    TDataSet* ds = DataSet();
    // A row number below 1 means there is no current row to choose.
    if (!MultiSelect || !ds || !ds->Active() || ds->RecNo() < 1) return;
    if (selected)
        selected_rows_.insert(ds->RecNo());
    else
        selected_rows_.erase(ds->RecNo());
}

void TDBGrid::SelectAll() {
    TDataSet* ds = DataSet();
    if (!MultiSelect || !ds || !ds->Active()) return;
    // Adds to the rows already chosen. A row still being inserted lies beyond RecordCount and is
    // left out.
    for (int recno = 1; recno <= ds->RecordCount(); ++recno) selected_rows_.insert(recno);
}

TRect TDBGrid::CellRect(int column, int recno) const {
    TRect r;
    for (int i = 0; i < column && i < ColumnCount(); ++i) {
        TColumn* c = ColumnAt(i);
        // Hidden columns take no width but still count in the index, so callers pass positions
        // among all columns.
        if (c && !c->Visible) continue;
        // Column 1 after a 64 wide column starts at 65 and, if also 64 wide, ends at 129.
        r.Left += (c ? c->Width : 64) + 1;  // a grid line between columns
    }
    TColumn* own = column >= 0 && column < ColumnCount() ? ColumnAt(column) : nullptr;
    r.Right = r.Left + (own ? own->Width : 64);
    // With a row height of 18, row 2 runs from 38 to 56, as each row above takes 19 with its line.
    r.Top = recno * (DefaultRowHeight + 1);  // row 0 is the title row
    r.Bottom = r.Top + DefaultRowHeight;
    return r;
}

void TDBGrid::DefaultDrawColumnCell(const TRect& Rect, int /*DataCol*/, TColumn* Column, TGridDrawState /*State*/) {
    TField* field = Column ? Column->Field() : nullptr;
    const std::string text = field ? field->AsString() : std::string();
    const TAlignment alignment = Column ? Column->Alignment : taLeftJustify;
    // In a cell from 65 to 129, "abc" counts as 18 wide: right-aligned it starts at 109, centred
    // at 88. The length is in bytes, so the width is an estimate.
    const int text_width = static_cast<int>(text.size()) * 6;  // an average character
    int x = Rect.Left + 2;
    if (alignment == taRightJustify) x = Rect.Right - 2 - text_width;
    if (alignment == taCenter) x = Rect.Left + (Rect.Width() - text_width) / 2;
    canvas_.TextRect(Rect, x, Rect.Top + 2, text);
}

int TDBGrid::RowCount() const {
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return 0;
    // With 5 records and an insert under way the grid shows 6 rows.
    return ds->RecordCount() + (ds->State() == dsInsert ? 1 : 0);
}

std::vector<TColumn*> TDBGrid::ShownColumns(std::vector<std::unique_ptr<TColumn>>& implied) const {
    std::vector<TColumn*> columns;
    for (int i = 0; i < ColumnCount(); ++i) {
        TColumn* c = ColumnAt(i);
        if (!c) {
            // The list holds bare pointers into `implied`. Growing that vector moves the owners,
            // not the columns, so earlier pointers stay valid.
            implied.push_back(ImpliedColumn(i));
            c = implied.back().get();
        }
        columns.push_back(c);
    }
    return columns;
}

void TDBGrid::Paint() {
    // Clearing comes before the dataset test, so a closed dataset leaves an empty canvas.
    canvas_.Clear();
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return;
    std::vector<std::unique_ptr<TColumn>> implied;
    const std::vector<TColumn*> columns = ShownColumns(implied);
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i]->Visible) continue;
        const TRect title = CellRect(static_cast<int>(i), 0);
        canvas_.Font = Font;
        canvas_.Brush.Color = clBtnFace;
        canvas_.TextRect(title, title.Left + 2, 2, columns[i]->Title.Caption);
    }
    PaintRows(1, RowCount());
}

void TDBGrid::PaintRows(int first, int last, const TCellPaintedEvent& painted) {
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return;
    first = std::max(first, 1);
    // For rows 3 to 5 this asks for 3 rows after the first 2, and the result becomes the last row
    // to draw.
    last = ds->RowsFrom(first - 1, last - first + 1);  // only the rows drawn are read
    std::vector<std::unique_ptr<TColumn>> implied;
    const std::vector<TColumn*> columns = ShownColumns(implied);
    const int count = static_cast<int>(columns.size());
    // Taken before the loop, so the current row is compared with the same number throughout.
    const int current = ds->RecNo();
    const bool focused = Focused();
    for (int recno = first; recno <= last; ++recno) {
        ds->ReadRow(recno, [&] {
            for (int i = 0; i < count; ++i) {
                TColumn* column = columns[static_cast<size_t>(i)];
                if (!column->Visible) continue;
                TGridDrawState state = 0;
                // The current cell gets 1 without the focus and 3 with it. A chosen row sets
                // gdSelected in each of its visible cells.
                if (recno == current && i == selected_index_) state |= gdSelected | (focused ? gdFocused : 0);
                if (MultiSelect && RowSelected(recno)) state |= gdSelected;
                // Built before drawing, so the two sizes are the positions of the first records
                // this cell will add.
                const PaintedCell cell{recno, i, state, canvas_.cells().size(), canvas_.pictures().size()};
                // Font and brush are set again for each cell, so a colour changed by a draw
                // handler does not carry into the next one.
                canvas_.Font = Font;
                canvas_.Brush.Color = Color;
                if ((state & gdSelected) && focused) {
                    canvas_.Brush.Color = clHighlight;
                    canvas_.Font.Color = clHighlightText;
                }
                const TRect rect = CellRect(i, recno);
                // The handler runs second, so it draws over the default text; with DefaultDrawing
                // off it has the cell to itself.
                if (DefaultDrawing) DefaultDrawColumnCell(rect, i, column, state);
                if (OnDrawColumnCell) OnDrawColumnCell(this, rect, i, column, state);
                if (painted) painted(cell);
            }
        });
    }
}
