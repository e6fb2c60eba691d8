/*
 * Shows the rows of a dataset as a grid, with focus, selection, check boxes, links, footers and
 * painting. The view keeps no copy of the data: each read goes to the dataset behind
 * DataController. Rows are numbered from 0 here and from 1 in the dataset's RecNo, so each
 * crossing adds or takes away 1. Focusing a row moves the dataset's cursor for good, while reading
 * a cell's value or text brings the cursor back. Selected rows are kept in the view as row
 * numbers, and the grid control turns keys into focus moves on its active view.
 */
#include "platform/ui/cxGrid.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/ui/Application.h"

namespace {

[[noreturn]] void out_of_bounds(int index) {
    throw EListError("List index out of bounds (" + IntToStr(index) + ")");
}

// Visits a row and comes back to the row the cursor was on.
class RowVisit {
public:
    RowVisit(TDataSet& ds, int row) : ds_(ds), saved_(ds.RecNo()) {
        // Row 4 is RecNo 5; when the cursor is already there it is not moved at all.
        if (saved_ != row + 1) ds_.SetRecNo(row + 1);
    }
    ~RowVisit() {
        if (saved_ > 0 && ds_.RecNo() != saved_) {
            // A destructor must not let an exception out, least of all while another one is
            // unwinding, so a failed return leaves the cursor where it is.
            try {
                ds_.SetRecNo(saved_);
            } catch (...) {
            }
        }
    }
    // A copy would move the cursor back a second time.
    RowVisit(const RowVisit&) = delete;
    RowVisit& operator=(const RowVisit&) = delete;

private:
    TDataSet& ds_;
    int saved_;
};

}  // namespace

TcxGridDBColumn::~TcxGridDBColumn() {
    // A column deleted on its own leaves its view's list, so the view does not delete it again.
    if (view_) std::erase(view_->columns_, this);
}

int TcxGridDBColumn::Index() const {
    if (!view_) return -1;
    auto& cols = view_->columns_;
    return static_cast<int>(std::find(cols.begin(), cols.end(), this) - cols.begin());
}

TcxGridDBTableView::~TcxGridDBTableView() {
    // Works on a copy and clears each view_ first, so that the column's destructor does not erase
    // from the list of a view that is being destroyed.
    std::vector<TcxGridDBColumn*> columns = columns_;
    for (TcxGridDBColumn* c : columns) {
        c->view_ = nullptr;
        delete c;
    }
}

TcxGridDBColumn* TcxGridDBTableView::CreateColumn() {
    // The view owns its columns and frees them with itself.
    auto* column = new TcxGridDBColumn(nullptr, *this);
    columns_.push_back(column);
    return column;
}

TcxGridDBColumn* TcxGridDBTableView::Columns(int index) const {
    if (index < 0 || index >= ColumnCount()) out_of_bounds(index);
    return columns_[static_cast<size_t>(index)];
}

TcxGridDBColumn* TcxGridDBTableView::GetColumnByFieldName(const std::string& name) const {
    // The first column bound to the field wins; the caller gets null when there is none.
    for (TcxGridDBColumn* c : columns_)
        if (SameText(c->DataBinding.FieldName, name)) return c;
    return nullptr;
}

TDataSet* TcxGridDBTableView::DataSet() const {
    return DataController.DataSource ? DataController.DataSource->DataSet() : nullptr;
}

int TcxGridDBTableView::RowCount() const {
    TDataSet* ds = DataSet();
    // Needs the dataset's full record count; code that only asks whether a row exists uses
    // RowsUpTo instead.
    return ds && ds->Active() ? ds->RecordCount() : 0;
}

int TcxGridDBTableView::FocusedRowIndex() const {
    TDataSet* ds = DataSet();
    // -1 stands for no focused row: no dataset, a closed one or an empty one.
    if (!ds || !ds->Active() || ds->IsEmpty()) return -1;
    return ds->RecNo() - 1;
}

int TcxGridDBTableView::RowsUpTo(int count) const {
    TDataSet* ds = DataSet();
    return ds && ds->Active() ? ds->RowsUpTo(count) : 0;
}

void TcxGridDBTableView::CheckRow(int row) const {
    // Asks only for as many rows as the check needs: row 9 asks for 10, and if 7 come back, 9 >= 7
    // fails. Without an open dataset the answer is 0 and every row fails, so callers may
    // dereference DataSet() after this check.
    if (row < 0 || row >= RowsUpTo(row + 1)) out_of_bounds(row);
}

void TcxGridDBTableView::SetFocusedRowIndex(int row) {
    CheckRow(row);
    // Focusing the row already focused fires no event; otherwise the handler runs after the cursor
    // has moved and sees the new row.
    if (row == FocusedRowIndex()) return;
    DataSet()->SetRecNo(row + 1);
    if (OnFocusedRecordChanged) OnFocusedRecordChanged(this);
}

Variant TcxGridDBTableView::Value(int row, const TcxGridDBColumn& column) const {
    CheckRow(row);
    TDataSet& ds = *DataSet();
    RowVisit visit(ds, row);
    // The result is built before the visit ends, so it is read on the asked row and not on the one
    // the cursor returns to.
    return ds.FieldByName(column.DataBinding.FieldName)->Value();
}

bool TcxGridDBTableView::Checked(int row, const TcxGridDBColumn& column) const {
    return Value(row, column).AsString() == column.Properties.ValueChecked;
}

std::string TcxGridDBTableView::DisplayText(int row, const TcxGridDBColumn& column) const {
    // A check box shows its state, not the stored text; Checked does its own row check.
    if (column.Properties.Kind == ckCheckBox) return Checked(row, column) ? "[x]" : "[ ]";
    CheckRow(row);
    TDataSet& ds = *DataSet();
    RowVisit visit(ds, row);
    return ds.FieldByName(column.DataBinding.FieldName)->AsString();
}

void TcxGridDBTableView::ToggleCheck(int row, TcxGridDBColumn& column) {
    if (column.Properties.Kind != ckCheckBox)
        throw EInvalidOperation("Column '" + column.Caption + "' is not a check box");
    // The view, the column and its properties must all allow editing. These checks come before the
    // focus moves, so a refused toggle leaves the cursor alone.
    if (!OptionsData.Editing || !column.Options.Editing || column.Properties.ReadOnly)
        throw EInvalidOperation("Column '" + column.Caption + "' cannot be edited");
    // The edit applies to the dataset's current record, so the row has to be focused before the
    // field is read or written.
    SetFocusedRowIndex(row);
    TDataSet& ds = *DataSet();
    TField* field = ds.FieldByName(column.DataBinding.FieldName);
    bool checked = field->AsString() == column.Properties.ValueChecked;
    // A dataset already in another state, such as an edit begun earlier, is not put into edit
    // again.
    if (ds.State() == dsBrowse) ds.Edit();
    field->SetAsString(checked ? column.Properties.ValueUnchecked : column.Properties.ValueChecked);
    // Without ImmediatePost the change stays pending in the dataset until something else posts it.
    if (column.Properties.ImmediatePost) ds.Post();
}

void TcxGridDBTableView::StartClick(int row, TcxGridDBColumn& column) {
    if (column.Properties.Kind != ckHyperLink)
        throw EInvalidOperation("Column '" + column.Caption + "' is not a hyperlink");
    SetFocusedRowIndex(row);
    // The row is focused even when its cell is empty or has no handler; only the link's own event
    // is held back.
    if (DisplayText(row, column).empty() || !column.Properties.OnStartClick) return;
    column.Properties.OnStartClick(&column);
}

std::string TcxGridDBTableView::FooterText(const TcxGridFooterSummaryItem& item) const {
    if (item.Kind == skNone || !item.Column) return "";
    TDataSet* ds = DataSet();
    // The field is null only without an open dataset; RowCount is then 0 as well, so the loop
    // below never uses it.
    TField* field = ds && ds->Active() ? ds->FieldByName(item.Column->DataBinding.FieldName) : nullptr;
    const int rows = RowCount();
    double sum = 0, min = 0, max = 0;
    int count = 0;
    for (int r = 0; r < rows; ++r) {
        ds->ReadRow(r + 1, [&] {
            const Variant v = field->Value();
            // Empty values are left out of every kind of summary: 10, empty and 30 give a sum of
            // 40, a count of 2 and an average of 20.
            if (v.IsNullOrEmpty()) return;
            // Counting skips the conversion to a number, so a column of text can be counted too.
            double x = item.Kind == skCount ? 0 : v.AsFloat();
            sum += x;
            // The first value seeds the minimum and maximum; starting from 0 would give a minimum
            // of 0 for 10 and 30.
            min = count == 0 ? x : std::min(min, x);
            max = count == 0 ? x : std::max(max, x);
            ++count;
        });
    }
    double value = 0;
    switch (item.Kind) {
        case skSum: value = sum; break;
        case skCount: value = count; break;
        case skMin: value = min; break;
        case skMax: value = max; break;
        // With no values the average is 0, which avoids dividing by zero.
        case skAverage: value = count ? sum / count : 0; break;
        case skNone: break;
    }
    return item.Format.empty() ? FloatToStr(value) : FormatFloat(item.Format, value);
}

void TcxGridDBTableView::PaintRows(int first, int last, const TCellPaintedEvent& painted) {
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return;
    // The range is cut to the rows that exist, and RowsFrom is asked only about the range wanted,
    // not about the whole dataset.
    first = std::max(first, 0);
    last = std::min(last, ds->RowsFrom(first, last - first + 1) - 1);
    constexpr int kRowHeight = 18;
    // Fields are looked up once, in column order, so fields[i] belongs to columns_[i] for each row
    // painted.
    std::vector<TField*> fields;
    // A column bound to no field of the dataset shows nothing.
    for (TcxGridDBColumn* c : columns_) fields.push_back(ds->FindField(c->DataBinding.FieldName));
    for (int r = first; r <= last; ++r) {
        ds->ReadRow(r + 1, [&] {
            int left = 0;
            for (size_t i = 0; i < columns_.size(); ++i) {
                TcxGridDBColumn& column = *columns_[i];
                // A hidden column takes no width, so the next visible one moves into its place.
                if (!column.Visible) continue;
                TcxGridTableDataCellViewInfo info;
                info.RecordIndex = r;
                info.Item = &column;
                const std::string value = fields[i] ? fields[i]->AsString() : std::string();
                info.Checked = column.Properties.Kind == ckCheckBox && value == column.Properties.ValueChecked;
                info.Text = column.Properties.Kind == ckCheckBox ? (info.Checked ? "[x]" : "[ ]") : value;
                // Row 0 spans 18 to 36, which leaves one row's height free above it. The position
                // follows the row's own number and not its place in the painted range.
                info.Bounds = {left, (r + 1) * kRowHeight, left + column.Width, (r + 2) * kRowHeight};
                left += column.Width;
                // The canvas sizes are noted before the cell is drawn, so the callback can tell
                // which cells and pictures this one added.
                const PaintedCell cell{info, canvas_.cells().size(), canvas_.pictures().size()};
                // Font and brush are reset for each cell, so what a drawing handler sets for one
                // does not carry over to the next.
                canvas_.Font = TFont();
                canvas_.Brush.Color = clWindow;
                bool done = false;
                if (OnCustomDrawCell) OnCustomDrawCell(this, &canvas_, info, done);
                // The default text is drawn only when the handler has not set done.
                if (!done) canvas_.TextRect(info.Bounds, info.Bounds.Left + 2, info.Bounds.Top + 2, info.Text);
                if (painted) painted(cell);
            }
        });
    }
}

void TcxGridDBTableView::SelectRow(int row, bool add_to_selection) {
    // Checked first, so a bad row number leaves the selection as it was.
    CheckRow(row);
    // Without MultiSelect, add_to_selection has no effect and the new row replaces the old one.
    if (!OptionsSelection.MultiSelect || !add_to_selection) selected_.clear();
    // A row is kept once, and the list follows the order of choosing: row 2 and then row 0 gives
    // 2, 0.
    if (std::find(selected_.begin(), selected_.end(), row) == selected_.end()) selected_.push_back(row);
    SetFocusedRowIndex(row);
}

// The focused row stays where it is.
void TcxGridDBTableView::ClearSelection() { selected_.clear(); }

int TcxGridDBTableView::SelectedRows(int index) const {
    if (index < 0 || index >= SelectedRowCount()) out_of_bounds(index);
    return selected_[static_cast<size_t>(index)];
}

void TcxGridDBTableView::ApplyBestFit() {
    for (TcxGridDBColumn* c : columns_) {
        if (!c->Visible) continue;
        size_t longest = c->Caption.size();
        for (int r = 0; r < RowCount(); ++r) longest = std::max(longest, DisplayText(r, *c).size());
        // Seven units a character and 8 to spare: a longest text of 10 characters gives a width of
        // 78. The caption counts as well, so a column without rows still fits its heading.
        c->Width = static_cast<int>(longest) * 7 + 8;
    }
}

std::vector<TcxGridDBColumn*> TcxGridDBBandedTableView::BandColumns(int band) const {
    std::vector<TcxGridDBColumn*> out;
    // The columns of a band keep their order in the view.
    for (int i = 0; i < ColumnCount(); ++i)
        if (Columns(i)->Position.BandIndex == band) out.push_back(Columns(i));
    return out;
}

void TcxGrid::DefaultKeyDown(Word& Key, TShiftState Shift) {
    TcxGridDBTableView* view = ActiveView;
    // Asking for one row is enough to rule out a missing, closed or empty dataset without counting
    // the rest.
    if (!view || view->RowsUpTo(1) == 0) return;
    int row = std::max(0, view->FocusedRowIndex());
    // The rows are read only as far as the move goes; Ctrl+End reads them all.
    const auto down = [&](int by) { return std::min(view->RowsUpTo(row + by + 1) - 1, row + by); };
    switch (Key) {
        case VK_UP: row = std::max(0, row - 1); break;
        case VK_DOWN: row = down(1); break;
        case VK_PRIOR: row = std::max(0, row - 10); break;
        // Stops at the last row: from row 5 with 12 rows, RowsUpTo(16) gives 12, and the smaller
        // of 11 and 15 is 11.
        case VK_NEXT: row = down(10); break;
        // Home and End without Ctrl return with Key untouched, so they stay free for other
        // handling.
        case VK_HOME: if (!(Shift & ssCtrl)) return; row = 0; break;
        case VK_END: if (!(Shift & ssCtrl)) return; row = view->RowCount() - 1; break;
        default: return;
    }
    view->SetFocusedRowIndex(row);
    // Zero marks the key as used, even when the focus was already at the edge and did not move.
    Key = 0;
}

void TcxGrid::DblClick() {
    // Both handlers run inside one dispatch, the view's before the grid's.
    ui::dispatch(this, [this] {
        if (ActiveView && ActiveView->OnDblClick) ActiveView->OnDblClick(ActiveView);
        if (OnDblClick) OnDblClick(this);
    });
}
