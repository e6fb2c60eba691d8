#include "platform/ui/DBGrids.h"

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

}  // namespace

TColumn* TDBGridColumns::Add() {
    columns_.push_back(std::make_unique<TColumn>(grid_));
    return columns_.back().get();
}

TColumn* TDBGridColumns::Items(int index) const {
    if (index < 0 || index >= Count()) out_of_bounds(index);
    return columns_[static_cast<size_t>(index)].get();
}

TDBGrid::TDBGrid(TComponent* AOwner) : TWinControl(AOwner), Columns(this) { Color = clWindow; }

TDataSet* TDBGrid::DataSet() const { return DataSource ? DataSource->DataSet() : nullptr; }

int TDBGrid::ColumnCount() const {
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
    if (!ds || !ds->Active() || index < 0 || index >= ColumnCount()) return nullptr;
    if (TColumn* column = ColumnAt(index)) return ds->FindField(column->FieldName);
    return ds->Fields[index];
}

void TDBGrid::SetSelectedIndex(int index) {
    if (index < 0 || index >= ColumnCount()) out_of_bounds(index);
    selected_index_ = index;
}

void TDBGrid::SelectNextColumn() {
    int count = ColumnCount();
    if (count == 0) return;
    selected_index_ = selected_index_ + 1 < count ? selected_index_ + 1 : 0;
}

void TDBGrid::TitleClick(int column) {
    if (column < 0 || column >= ColumnCount()) out_of_bounds(column);
    TColumn* defined = ColumnAt(column);
    std::unique_ptr<TColumn> implied;
    if (!defined) {
        implied = std::make_unique<TColumn>(this);
        if (TField* field = ColumnField(column)) {
            implied->FieldName = field->FieldName;
            implied->Title.Caption = field->DisplayLabel;
        }
    }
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
        default: return;
    }
    Key = 0;
}
