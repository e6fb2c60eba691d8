#pragma once
// The grid-suite grid: a control showing one view of a dataset. A table view has columns bound
// to fields (caption, width, visibility, a check-box kind for "1"/"0" fields), footer summaries,
// and rows that are the dataset's rows: the focused row is the dataset's cursor. A banded view
// groups its columns under bands.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/cxEdits.h"

class TDataSet;
class TDataSource;
class TField;
class TcxGridDBTableView;

enum TcxColumnKind { ckText, ckCheckBox, ckHyperLink };

// A column's editor settings: a check-box column shows Checked for ValueChecked; with
// ImmediatePost a change of its cell is posted at once. A hyperlink column shows its text as a
// link; a click on it runs OnStartClick with the link's row focused.
struct TcxGridColumnProperties {
    TcxColumnKind Kind = ckText;
    bool ReadOnly = false;
    std::string ValueChecked = "1";
    std::string ValueUnchecked = "0";
    bool ImmediatePost = false;
    TNotifyEvent OnStartClick;
};

class TcxGridDBColumn : public TComponent {
public:
    TcxGridDBColumn(TComponent* AOwner, TcxGridDBTableView& view) : TComponent(AOwner), view_(&view) {}
    ~TcxGridDBColumn() override;
    std::string Caption;
    int Width = 64;
    bool Visible = true;
    struct {
        std::string FieldName;
    } DataBinding;
    TcxGridColumnProperties Properties;
    struct {
        bool Editing = true;
        bool Focusing = true;
    } Options;
    struct {
        int BandIndex = 0;
    } Position;
    TcxGridDBTableView* GridView() const { return view_; }
    int Index() const;

private:
    friend class TcxGridDBTableView;
    TcxGridDBTableView* view_;
};

enum TcxSummaryKind { skNone, skSum, skCount, skMin, skMax, skAverage };

struct TcxGridFooterSummaryItem {
    TcxGridDBColumn* Column = nullptr;
    TcxSummaryKind Kind = skSum;
    // FormatFloat's format of the value ("Total:,0").
    std::string Format;
};

// A data cell as the view draws it: its row and column, the text it shows ("[x]"/"[ ]" in a
// check-box column), whether a check-box cell is checked, and where it is drawn.
struct TcxGridTableDataCellViewInfo {
    int RecordIndex = 0;
    TcxGridDBColumn* Item = nullptr;
    std::string Text;
    bool Checked = false;
    TRect Bounds;
};
class TcxGridDBTableView;
// Before a cell is drawn: a handler may change the canvas's brush and font, or draw the cell
// itself and set ADone.
using TcxGridTableDataCellCustomDrawEvent = std::function<void(TcxGridDBTableView* Sender, TCanvas* ACanvas,
                                                               const TcxGridTableDataCellViewInfo& AViewInfo,
                                                               bool& ADone)>;

class TcxGridDBTableView : public TComponent {
public:
    explicit TcxGridDBTableView(TComponent* AOwner) : TComponent(AOwner) {}
    ~TcxGridDBTableView() override;

    struct {
        TDataSource* DataSource = nullptr;
        std::string KeyFieldNames;
        std::vector<TcxGridFooterSummaryItem> FooterSummaryItems;
    } DataController;
    struct {
        bool ColumnAutoWidth = false;
        bool Footer = false;
        bool GroupByBox = false;
    } OptionsView;
    struct {
        bool MultiSelect = false;
    } OptionsSelection;
    struct {
        bool Editing = true;
        bool Deleting = true;
        bool Inserting = true;
    } OptionsData;

    // Columns, in order; the view frees them with itself.
    TcxGridDBColumn* CreateColumn();
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TcxGridDBColumn* Columns(int index) const;  // EListError outside the columns
    TcxGridDBColumn* GetColumnByFieldName(const std::string& name) const;

    TDataSet* DataSet() const;
    int RowCount() const;  // the dataset's rows (0 when closed): every row read
    // The rows up to `count`, read only as far as that: what a page of the grid asks for.
    int RowsUpTo(int count) const;
    int FocusedRowIndex() const;  // -1 without a row
    void SetFocusedRowIndex(int row);  // moves the dataset's cursor; EListError outside the rows
    // A cell: the column's field on that row (the cursor comes back where it was).
    Variant Value(int row, const TcxGridDBColumn& column) const;
    // What the cell shows: the field's text, or "1"/"0" read as checked for a check-box column.
    std::string DisplayText(int row, const TcxGridDBColumn& column) const;
    bool Checked(int row, const TcxGridDBColumn& column) const;
    // A click on a check-box cell: writes the other value into the focused row (and posts it
    // when the column posts at once). EInvalidOperation when the column or view does not edit.
    void ToggleCheck(int row, TcxGridDBColumn& column);
    // A click on a hyperlink cell: the row is focused, then the column's OnStartClick runs (a
    // link with no text does nothing). EInvalidOperation when the column is not a hyperlink.
    void StartClick(int row, TcxGridDBColumn& column);

    // The footer text of a summary over every row ("" for skNone); rows are read as drawn
    // rows are, so the cursor stays and no scroll event fires.
    std::string FooterText(const TcxGridFooterSummaryItem& item) const;

    // Drawing. PaintRows draws the data cells of the rows `first` to `last` (0-based, clamped
    // to the rows) on the canvas over what it holds, each row read as drawn rows are: each
    // cell starts with the window colours, OnCustomDrawCell may change them or draw the cell
    // itself, else its text is written; `painted` is told after each cell, with the canvas's
    // records from FirstCell and FirstPicture on. Each row is 18 high under the header row.
    TCanvas* Canvas() { return &canvas_; }
    TcxGridTableDataCellCustomDrawEvent OnCustomDrawCell;
    struct PaintedCell {
        const TcxGridTableDataCellViewInfo& ViewInfo;
        size_t FirstCell;
        size_t FirstPicture;
    };
    using TCellPaintedEvent = std::function<void(const PaintedCell&)>;
    void PaintRows(int first, int last, const TCellPaintedEvent& painted = {});

    // Rows chosen by the person: one (the focused row) or, with MultiSelect, several.
    void SelectRow(int row, bool add_to_selection = false);
    void ClearSelection();
    int SelectedRowCount() const { return static_cast<int>(selected_.size()); }
    int SelectedRows(int index) const;  // EListError outside the selection

    // Widths from the longest caption or text of each visible column (7 units a character).
    void ApplyBestFit();

    TNotifyEvent OnDblClick;
    TNotifyEvent OnFocusedRecordChanged;

private:
    friend class TcxGridDBColumn;
    void CheckRow(int row) const;
    std::vector<TcxGridDBColumn*> columns_;
    std::vector<int> selected_;
    TCanvas canvas_;
};

struct TcxGridBand {
    std::string Caption;
    int Width = 0;
    bool Visible = true;
};

class TcxGridDBBandedTableView : public TcxGridDBTableView {
public:
    using TcxGridDBTableView::TcxGridDBTableView;
    std::vector<TcxGridBand> Bands;
    // The columns under a band, in order.
    std::vector<TcxGridDBColumn*> BandColumns(int band) const;
};

class TcxGrid : public TWinControl {
public:
    explicit TcxGrid(TComponent* AOwner) : TWinControl(AOwner) { Color = clWindow; }
    TcxGridDBTableView* ActiveView = nullptr;
    // Up/Down, PageUp/PageDown, Ctrl+Home/Ctrl+End move the focused row of the active view.
    void DefaultKeyDown(Word& Key, TShiftState Shift) override;
    // The data area takes Enter itself.
    bool WantsReturn() const override { return true; }
    // A double click on the focused row: the view's OnDblClick, through the dispatch.
    void DblClick();
};
