#pragma once
// TDBGrid: the rows of its data source's dataset, one column per field (or per defined
// column). The grid's current row is the dataset's cursor; SelectedIndex is the column.
#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"

class TDataSource;
class TDataSet;
class TField;

class TColumnTitle {
public:
    std::string Caption;
    TAlignment Alignment = taLeftJustify;
};

class TDBGrid;

class TColumn {
public:
    explicit TColumn(TDBGrid* grid = nullptr) : grid_(grid) {}
    TDBGrid* Grid() const { return grid_; }
    // The column's field in the grid's dataset, or nullptr.
    TField* Field() const;
    std::string FieldName;
    TColumnTitle Title;
    int Width = 64;
    TAlignment Alignment = taLeftJustify;
    bool Visible = true;
    bool ReadOnly = false;

private:
    TDBGrid* grid_;
};

class TDBGridColumns {
public:
    explicit TDBGridColumns(TDBGrid* grid) : grid_(grid) {}
    TColumn* Add();
    int Count() const { return static_cast<int>(columns_.size()); }
    TColumn* Items(int index) const;  // EListError outside the columns
    TColumn* operator[](int index) const { return Items(index); }
    void Clear() { columns_.clear(); }

private:
    TDBGrid* grid_;
    std::vector<std::unique_ptr<TColumn>> columns_;
};

using TDBGridClickEvent = std::function<void(TColumn* Column)>;

enum TGridDrawStateItem { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = int;  // an or of TGridDrawStateItem
using TDrawColumnCellEvent = std::function<void(TObject* Sender, const TRect& Rect, int DataCol,
                                                TColumn* Column, TGridDrawState State)>;

class TDBGrid : public TWinControl {
public:
    explicit TDBGrid(TComponent* AOwner);

    TDataSource* DataSource = nullptr;
    TDataSet* DataSet() const;
    // Defined columns; a grid without any shows every field of the dataset.
    TDBGridColumns Columns;
    int ColumnCount() const;
    // The field of column i (defined or implied); nullptr when the dataset lacks it.
    TField* ColumnField(int index) const;

    bool ReadOnly = false;
    int SelectedIndex() const { return selected_index_; }
    // EListError outside the columns.
    void SetSelectedIndex(int index);
    TField* SelectedField() const { return ColumnField(selected_index_); }
    // The next column, the first after the last.
    void SelectNextColumn();

    TDBGridClickEvent OnTitleClick;
    TDBGridClickEvent OnCellClick;
    // A mouse button released over the grid (after a click or a column drag): OnMouseUp, through
    // the application's dispatch.
    TNotifyEvent OnMouseUp;
    void MouseUp();
    // A click on a column's title (through the application's dispatch).
    void TitleClick(int column);

    // Drawing. Paint draws the titles and every shown row's cells on the canvas: each starts with the grid's
    // font and colour (the highlight colours in the selected cell of the focused grid), is
    // drawn by DefaultDrawColumnCell when DefaultDrawing holds, then by OnDrawColumnCell.
    // The title row comes first; each row is DefaultRowHeight high, each column its width.
    TCanvas* Canvas() { return &canvas_; }
    bool DefaultDrawing = true;
    int DefaultRowHeight = 18;
    TDrawColumnCellEvent OnDrawColumnCell;
    // The rows the grid shows: the dataset's, and the row being inserted.
    int RowCount() const;
    // Its columns in order: the defined ones, else one standing for each field (kept in
    // `implied`, which must outlive the list).
    std::vector<TColumn*> ShownColumns(std::vector<std::unique_ptr<TColumn>>& implied) const;
    void Paint();
    // What drawing one cell left on the canvas: the records from FirstCell and FirstPicture on.
    struct PaintedCell {
        int RecNo;
        int Column;
        TGridDrawState State;
        size_t FirstCell;
        size_t FirstPicture;
    };
    using TCellPaintedEvent = std::function<void(const PaintedCell&)>;
    // Draws the cells of the shown rows `first` to `last` (1-based, clamped to the rows) over
    // what the canvas holds, as Paint draws them, reading each row as the grid draws it (the
    // cursor stays, no scroll event fires); `painted` is told after each cell.
    void PaintRows(int first, int last, const TCellPaintedEvent& painted = {});
    // The cell's text (its field's text, aligned as the column says) over the filled cell.
    void DefaultDrawColumnCell(const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);
    // Where the cell of column `column` in the shown row `recno` (1-based) is drawn.
    TRect CellRect(int column, int recno) const;

    // Up/Down, PageUp/PageDown and Ctrl+Home/Ctrl+End move the dataset's cursor; Left/Right,
    // Home/End the selected column.
    void DefaultKeyDown(Word& Key, TShiftState Shift) override;

    // A choice of several rows, kept by their row numbers in the dataset while MultiSelect
    // holds: Ctrl+Space puts the current row in or takes it out, and the chosen rows are drawn
    // highlighted. The dataset's rows may change under it, so whoever reopens the dataset
    // clears the choice.
    bool MultiSelect = false;
    bool RowSelected(int recno) const { return selected_rows_.count(recno) != 0; }
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool selected);
    int SelectedCount() const { return static_cast<int>(selected_rows_.size()); }
    // Every row the dataset has now.
    void SelectAll();
    void ClearSelection() { selected_rows_.clear(); }

private:
    int selected_index_ = 0;
    std::set<int> selected_rows_;
    TCanvas canvas_;
    TColumn* ColumnAt(int index) const;
    // A column standing for a field of a grid without defined columns.
    std::unique_ptr<TColumn> ImpliedColumn(int index) const;
};
