/*
 * Describes a form as JSON for the page to draw. form_state writes the form's own fields, then
 * Writer walks the controls: children calls control for each child, control calls kind_state for
 * the fields of its kind, and goes back to children for what it contains. Grids write one page of
 * rows, painted on the grid's canvas so that drawing handlers have their say. The page position of
 * a grid lives in the Display, not in the Writer, and page() updates it, so writing the state also
 * changes what the next state starts from.
 */
#include "platform/ui/display/state_writer.h"

#include <algorithm>
#include <limits>
#include <cstdio>
#include <functional>
#include <unordered_map>

#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxEdits.h"
#include "platform/ui/cxGrid.h"
#include "platform/ui/display/control_path.h"
#include "platform/ui/display/display.h"
#include "platform/ui/display/page_picture_source.h"
#include "platform/ui/display/picture_png.h"

using nlohmann::json;

namespace ui::display {

// Named system colours get fixed values, since their numbers are not RGB; other values are taken
// apart byte by byte.
std::string css_color(int color) {
    switch (static_cast<TColor>(color)) {
        case clWindow: return "#ffffff";
        case clBtnFace: return "#f0f0f0";
        case clMenu: return "#f0f0f0";
        case clWindowText: return "#000000";
        case clHighlight: return "#0078d7";
        case clHighlightText: return "#ffffff";
        case clInfoBk: return "#ffffe1";
        case clBtnShadow: return "#a0a0a0";
        default: break;
    }
    // The platform's colours are 0x00BBGGRR.
    char out[8];
    // Red is the lowest byte: 0x00FF8000 has red 00, green 80 and blue FF, and gives "#0080ff".
    // Seven characters and the null fill `out` exactly.
    std::snprintf(out, sizeof out, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return out;
}

namespace {

// A lookup's list is shown whole up to this many rows.
constexpr int kLookupRows = 500;

// Made for a single form_state call. The label map holds plain pointers into the form and is not
// refreshed, so a Writer must not be kept while controls come and go.
class Writer {
public:
    Writer(Display& display, TForm& form) : display_(display), form_(form) {}

    json control(TControl& c);
    json menu_items(TMenuItem& parent);
    void children(TWinControl& w, json& node);

private:
    std::string path(const TComponent& c) const { return control_path(form_, c); }
    void kind_state(TControl& c, json& node);
    void db_grid(TDBGrid& grid, json& node);
    void cx_grid(TcxGrid& grid, json& node);
    json db_grid_rows(TDBGrid& grid, const std::vector<TColumn*>& columns, int first, int last);
    json cx_grid_rows(TcxGridDBTableView& view, int first, int last);
    // The rows [first, last) of the page of a grid whose focused row is `focused`, reading the
    // grid's rows only as far as one past the page (`rows_up_to`): `known` rows, `more` after them.
    struct Page {
        int first, last, known;
        bool more;
    };
    Page page(const std::string& key, int focused, TDataSet& ds);

    void viewer_state(const TControl& viewer, const PagePictureSource& pages, json& node);

    // The label that names a control (a visible label whose FocusControl it is).
    const TLabel* label_of(const TControl& c);

    Display& display_;
    TForm& form_;
    std::unordered_map<const TControl*, const TLabel*> labels_;
    bool labels_read_ = false;
};

// The labels are gathered on the first call by walking the owned components down from the form, so
// later lookups cost one search in the map. When several labels name the same control, emplace
// keeps the first one met and ignores the rest.
const TLabel* Writer::label_of(const TControl& c) {
    if (!labels_read_) {
        labels_read_ = true;
        std::function<void(const TComponent&)> read = [&](const TComponent& owner) {
            for (const TComponent* k : owner.components()) {
                if (auto* l = dynamic_cast<const TLabel*>(k); l && l->FocusControl && l->Visible() && !l->Caption.empty())
                    labels_.emplace(l->FocusControl, l);
                read(*k);
            }
        };
        read(form_);
    }
    auto it = labels_.find(&c);
    return it == labels_.end() ? nullptr : it->second;
}

json strings(const TStrings& items) {
    json out = json::array();
    for (int i = 0; i < items.Count(); ++i) out.push_back(items[i]);
    return out;
}

const char* alignment(TAlignment a) {
    switch (a) {
        case taRightJustify: return "right";
        case taCenter: return "center";
        case taLeftJustify: break;
    }
    return "left";
}

// Calls itself for submenus. The index is the item's position among its siblings, hidden ones
// included, so it still fits parent.Items(i): with item 1 hidden, the entries written carry 0 and
// 2.
json Writer::menu_items(TMenuItem& parent) {
    json out = json::array();
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem& item = *parent.Items(i);
        if (!item.Visible) continue;
        json node = {{"index", i}, {"caption", item.Caption}, {"enabled", item.Enabled}};
        if (item.ShortCut) node["shortcut"] = ShortCutToText(item.ShortCut);
        if (item.Checked) node["checked"] = true;
        if (item.Count() > 0) node["items"] = menu_items(item);
        out.push_back(std::move(node));
    }
    return out;
}

// Chooses the rows to show and remembers the choice. An opening of the dataset or a move of the
// focus may change the page; when neither happened, p.first is kept, so a page set elsewhere in
// the display's record stays although the focused row is not on it.
Writer::Page Writer::page(const std::string& key, int focused, TDataSet& ds) {
    const int size = display_.page_rows();
    // A reference to the display's record, keyed by form and grid path so that grids of the same
    // name on two forms keep separate pages. What is assigned to p below is what the next state
    // compares with.
    Display::GridPage& p = display_.grid_page(display_.form_id(form_) + "/" + key);
    if (ds.Opening() != p.opening) {
        // The rows were read anew (a sort, a search, a refresh): the page of the current row
        // shows, the first one after an opening, never the page the old rows were shown at.
        p.opening = ds.Opening();
        // Integer division rounds down to the start of a page: with 50 rows a page, focused row
        // 120 gives 100. No focused row (-1) counts as row 0.
        p.first = std::max(focused, 0) / size * size;
        p.focused = focused;
    } else if (focused != p.focused) {
        // The focused row moved (or the grid is new): its page shows.
        if (focused >= 0 && (focused < p.first || focused >= p.first + size)) p.first = focused / size * size;
        p.focused = focused;
    }
    // The page and one row past it, to know whether more follow; a page far into a query's
    // rows is read alone, the rows before it left unread.
    int known = ds.RowsFrom(std::max(p.first, 0), size + 1);
    // Rows all read (a table's, a small query's): their count is known.
    if (ds.AllRowsRead()) known = ds.RowsUpTo(std::numeric_limits<int>::max());
    // Keeps the page inside the rows when there are fewer than before; with no rows at all, first
    // and last are both 0. For first 100 and size 50, having 151 known rows gives last 150 and
    // more true, while 120 known rows give last 120 and more false.
    p.first = std::clamp(p.first, 0, std::max(0, known - 1));
    const int last = std::min(known, p.first + size);
    return {p.first, last, known, known > last};
}

// Writes the columns even when there is no open dataset, so the page can draw the headings; the
// row fields then get empty values and the function returns before it touches the dataset.
void Writer::db_grid(TDBGrid& grid, json& node) {
    node["readOnly"] = grid.ReadOnly;
    node["selectedColumn"] = grid.SelectedIndex();
    TDataSet* ds = grid.DataSet();
    // The plain pointers in `columns` may point to columns owned by `implied`, so it has to live
    // until the rows are written.
    std::vector<std::unique_ptr<TColumn>> implied;
    const std::vector<TColumn*> columns = grid.ShownColumns(implied);
    json cols = json::array();
    for (size_t i = 0; i < columns.size(); ++i) {
        const TColumn* c = columns[i];
        cols.push_back({{"index", i}, {"caption", c->Title.Caption}, {"field", c->FieldName}, {"width", c->Width},
                        {"align", alignment(c->Alignment)}, {"visible", c->Visible}});
    }
    node["columns"] = std::move(cols);
    json rows = json::array();
    if (!ds || !ds->Active()) {
        node["rowCount"] = 0;
        node["focusedRow"] = -1;
        node["first"] = 0;
        node["rows"] = std::move(rows);
        return;
    }
    // RecNo counts from 1 and the page's rows from 0. An empty dataset has no focused row, except
    // while a record is being inserted, when the new record is the row to show.
    const int focused = ds->IsEmpty() && ds->State() != dsInsert ? -1 : ds->RecNo() - 1;
    const Page shown = page(path(grid), focused, *ds);
    node["rowCount"] = shown.known;
    if (shown.more) node["more"] = true;
    node["focusedRow"] = focused;
    node["first"] = shown.first;
    // The rows chosen (Ctrl+Space), so the person sees which titles a receipt will take.
    json selected = json::array();
    // Goes through the known rows, not just the page shown, so choices made on other pages are
    // reported too. RowSelected counts from 1, hence r + 1.
    if (grid.MultiSelect)
        for (int r = 0; r < shown.known; ++r)
            if (grid.RowSelected(r + 1)) selected.push_back(r);
    node["selectedRows"] = std::move(selected);
    node["rows"] = db_grid_rows(grid, columns, shown.first, shown.last);
}

// The page's rows as the grid paints them, so what a drawing handler chose shows. A row whose
// drawing handler fails shows its fields' texts.
json Writer::db_grid_rows(TDBGrid& grid, const std::vector<TColumn*>& columns, int first, int last) {
    json rows = json::array();
    TCanvas& canvas = *grid.Canvas();
    const bool has_focus = grid.Focused();
    for (int r = first; r < last; ++r) {
        json cells = json::array();
        // One entry per column, shown or not, so that a cell's position equals its column's index;
        // a hidden column stays null.
        for (TColumn* column : columns) cells.push_back(column->Visible ? json::object() : json(nullptr));
        // The canvas records what is drawn and belongs to the grid. Emptying it before each row
        // keeps the record to that row's cells.
        canvas.Clear();
        try {
            // PaintRows counts from 1 and includes both ends, so this paints one row. Painting row
            // by row confines a failing drawing handler to its own row.
            grid.PaintRows(r + 1, r + 1, [&](const TDBGrid::PaintedCell& painted) {
                // A selected cell in a focused grid is painted in highlight colours; they are left
                // out, so the page does not take them for colours a handler chose.
                const bool highlighted = (painted.State & gdSelected) && has_focus;
                json& cell = cells[static_cast<size_t>(painted.Column)];
                std::string text;
                // Drawing recorded from FirstCell on belongs to this cell. A handler may draw over
                // the default drawing, so the last text that is not empty wins, and later colours
                // replace earlier ones.
                for (size_t n = painted.FirstCell; n < canvas.cells().size(); ++n) {
                    const TCanvas::Cell& drawn = canvas.cells()[n];
                    if (!drawn.Text.empty()) text = drawn.Text;
                    if (!highlighted) {
                        // Colours are sent when they differ from the grid's own, which keeps the
                        // state small.
                        if (drawn.Brush != grid.Color) cell["bg"] = css_color(drawn.Brush);
                        if (!drawn.Text.empty() && drawn.Font.Color != grid.Font.Color) cell["fg"] = css_color(drawn.Font.Color);
                    }
                    if (!drawn.Text.empty() && (drawn.Font.Style & fsBold)) cell["bold"] = true;
                }
                if (canvas.pictures().size() > painted.FirstPicture) cell["glyph"] = true;
                cell["text"] = text;
            });
        } catch (const std::exception&) {
            // The visible cells are assigned anew, which also drops colours and marks from cells
            // painted before the handler failed. A column without a field gets an empty text.
            grid.DataSet()->ReadRow(r + 1, [&] {
                for (size_t i = 0; i < columns.size(); ++i) {
                    TField* field = columns[i]->Visible ? columns[i]->Field() : nullptr;
                    if (columns[i]->Visible) cells[i] = {{"text", field ? field->AsString() : std::string()}};
                }
            });
        }
        rows.push_back({{"index", r}, {"cells", std::move(cells)}});
    }
    // Leaves nothing of the last row on the grid's canvas.
    canvas.Clear();
    return rows;
}

// The counterpart of db_grid for the other grid family, with the same row fields. Here the columns
// and options come from the active view, and a grid without a view gets empty lists and returns at
// once.
void Writer::cx_grid(TcxGrid& grid, json& node) {
    TcxGridDBTableView* view = grid.ActiveView;
    json cols = json::array();
    json rows = json::array();
    if (!view) {
        node["columns"] = std::move(cols);
        node["rows"] = std::move(rows);
        node["rowCount"] = 0;
        node["focusedRow"] = -1;
        node["first"] = 0;
        return;
    }
    auto* banded = dynamic_cast<TcxGridDBBandedTableView*>(view);
    node["view"] = banded ? "banded" : "table";
    if (banded) {
        json bands = json::array();
        for (const TcxGridBand& b : banded->Bands)
            bands.push_back({{"caption", b.Caption}, {"width", b.Width}, {"visible", b.Visible}});
        node["bands"] = std::move(bands);
    }
    node["editing"] = view->OptionsData.Editing;
    node["multiSelect"] = view->OptionsSelection.MultiSelect;
    for (int i = 0; i < view->ColumnCount(); ++i) {
        TcxGridDBColumn& c = *view->Columns(i);
        json col = {{"index", i}, {"caption", c.Caption}, {"field", c.DataBinding.FieldName}, {"width", c.Width},
                    {"visible", c.Visible}, {"band", c.Position.BandIndex}};
        if (c.Properties.Kind == ckCheckBox) {
            col["checkbox"] = true;
            // A check box can be changed when the view allows editing, the column allows it and
            // its properties are not read-only; one refusal is enough to make it fixed.
            col["editable"] = view->OptionsData.Editing && c.Options.Editing && !c.Properties.ReadOnly;
        }
        if (c.Properties.Kind == ckHyperLink) col["link"] = true;
        cols.push_back(std::move(col));
    }
    node["columns"] = std::move(cols);
    TDataSet* ds = view->DataSet();
    const int focused = view->FocusedRowIndex();
    // Without an open dataset page() is not called, so the page remembered for this grid stays as
    // it was.
    const Page shown = ds && ds->Active() ? page(path(grid), focused, *ds) : Page{0, 0, 0, false};
    const int row_count = shown.known;
    node["rowCount"] = row_count;
    if (shown.more) node["more"] = true;
    node["focusedRow"] = focused;
    node["first"] = shown.first;
    json selected = json::array();
    for (int i = 0; i < view->SelectedRowCount(); ++i) selected.push_back(view->SelectedRows(i));
    node["selectedRows"] = std::move(selected);
    // With no rows the footer is left out as well, since the return comes before it.
    if (!ds || row_count == 0) {
        node["rows"] = std::move(rows);
        return;
    }
    node["rows"] = cx_grid_rows(*view, shown.first, shown.last);
    if (view->OptionsView.Footer) {
        json footer = json::array();
        // A summary item that names no column has no place under the grid and is skipped.
        for (const TcxGridFooterSummaryItem& item : view->DataController.FooterSummaryItems)
            if (item.Column) footer.push_back({{"column", item.Column->Index()}, {"text", view->FooterText(item)}});
        node["footer"] = std::move(footer);
    }
}

// The page's rows as the view paints them: the colours a drawing handler chose show.
json Writer::cx_grid_rows(TcxGridDBTableView& view, int first, int last) {
    json rows = json::array();
    TCanvas& canvas = *view.Canvas();
    canvas.Clear();
    // A table of nulls, one row per record of the page and one entry per column, filled in as
    // cells are painted. A cell that is not painted, whatever the reason, stays null and keeps its
    // neighbours in place.
    std::vector<json> cells(static_cast<size_t>(std::max(0, last - first)),
                            json(std::vector<json>(static_cast<size_t>(view.ColumnCount()))));
    // This PaintRows counts from 0 and includes its last row, hence last - 1. The whole page is
    // painted in one call, so the canvas is emptied once and FirstCell tells the cells apart.
    view.PaintRows(first, last - 1, [&](const TcxGridDBTableView::PaintedCell& painted) {
        const TcxGridTableDataCellViewInfo& info = painted.ViewInfo;
        json cell = json::object();
        // A check box sends its state in place of a text, and the loop below leaves out a text
        // drawn in such a cell for the same reason.
        if (info.Item->Properties.Kind == ckCheckBox) {
            cell["checked"] = info.Checked;
        } else {
            cell["text"] = info.Text;
        }
        for (size_t n = painted.FirstCell; n < canvas.cells().size(); ++n) {
            const TCanvas::Cell& drawn = canvas.cells()[n];
            if (drawn.Brush != clWindow) cell["bg"] = css_color(drawn.Brush);
            if (!drawn.Text.empty() && drawn.Font.Color != clWindowText) cell["fg"] = css_color(drawn.Font.Color);
            if (!drawn.Text.empty() && (drawn.Font.Style & fsBold)) cell["bold"] = true;
            if (!drawn.Text.empty() && info.Item->Properties.Kind != ckCheckBox) cell["text"] = drawn.Text;
        }
        if (canvas.pictures().size() > painted.FirstPicture) cell["glyph"] = true;
        // Records are numbered over the whole dataset and the table starts at the page: with first
        // 50, record 51 goes to table row 1.
        cells[static_cast<size_t>(info.RecordIndex - first)][static_cast<size_t>(info.Item->Index())] = std::move(cell);
    });
    canvas.Clear();
    for (int r = first; r < last; ++r)
        rows.push_back({{"index", r}, {"cells", std::move(cells[static_cast<size_t>(r - first)])}});
    return rows;
}

// A report's page viewer: the page it shows is a picture the page fetches at the zoom's size.
void Writer::viewer_state(const TControl& viewer, const PagePictureSource& pages, json& node) {
    // Read once, so that the page number, the sizes and the picture's version come from the same
    // moment.
    const PagePictureSource::View view = pages.page_view();
    node["pages"] = view.pages;
    node["page"] = view.page;
    node["status"] = view.status;
    node["clientWidth"] = view.box_width;
    node["clientHeight"] = view.box_height;
    node["deadSpace"] = view.dead_space;
    node["color"] = css_color(viewer.Color);
    node["pageColor"] = css_color(view.page_color);
    node["scroll"] = {view.scroll_left, view.scroll_top};
    if (view.shows_page)
        node["picture"] = {{"width", view.width}, {"height", view.height}, {"version", page_picture_version(view)}};
}

// The first cast that fits decides the kind, so the order of the tests matters: a class has to be
// tested before any of its base classes that also stands in the chain. The general cases, a
// windowed control and then anything else, come last.
void Writer::kind_state(TControl& c, json& node) {
    auto set_kind = [&](const char* kind) { node["kind"] = kind; };
    if (auto* g = dynamic_cast<TDBGrid*>(&c)) {
        set_kind("grid");
        // A hidden grid gets its kind alone: control() drops the other fields, so reading and
        // painting its rows would be wasted.
        if (c.Visible()) db_grid(*g, node);
    } else if (auto* g = dynamic_cast<TcxGrid*>(&c)) {
        set_kind("cxgrid");
        if (c.Visible()) cx_grid(*g, node);
    } else if (auto* pc = dynamic_cast<TPageControl*>(&c)) {
        set_kind("pagecontrol");
        json tabs = json::array();
        // Lists the sheets that are not active too, since the page needs their captions for the
        // tabs; children() writes the contents of the active sheet.
        for (int i = 0; i < pc->PageCount(); ++i) {
            TTabSheet& page = *pc->Pages(i);
            tabs.push_back({{"index", i}, {"id", path(page)}, {"caption", page.Caption},
                            {"visible", page.TabVisible()}, {"enabled", page.Enabled()}});
        }
        node["tabs"] = std::move(tabs);
        node["activeTab"] = pc->ActivePageIndex();
    } else if (dynamic_cast<TTabSheet*>(&c)) {
        set_kind("tabsheet");
    } else if (dynamic_cast<TToolBar*>(&c)) {
        set_kind("toolbar");
    } else if (dynamic_cast<TCustomRadioGroup*>(&c)) {
        auto& g = dynamic_cast<TCustomRadioGroup&>(c);
        set_kind("radiogroup");
        node["items"] = strings(g.Items);
        node["itemIndex"] = g.ItemIndex();
        node["columns"] = g.Columns;
    } else if (dynamic_cast<TCustomGroupBox*>(&c)) {
        set_kind("groupbox");
    } else if (dynamic_cast<TPanel*>(&c)) {
        set_kind("panel");
    } else if (auto* b = dynamic_cast<TBevel*>(&c)) {
        set_kind("bevel");
        static const char* shapes[] = {"box", "frame", "topline", "bottomline", "leftline", "rightline", "spacer"};
        // The enum's value is the index into the table, so the names must stay in the order of the
        // shapes.
        node["shape"] = shapes[b->Shape];
    } else if (auto* l = dynamic_cast<TLabel*>(&c)) {
        set_kind("label");
        node["align"] = alignment(l->Alignment);
        if (l->FocusControl) {
            // Of two visible labels that name one visible control, the one label_of returns is
            // tied and the other is drawn by itself. When the control is hidden, both are tied.
            node["for"] = path(*l->FocusControl);
            // Drawn with the control it names, before or above its box.
            // (and hidden with it).
            if (!l->FocusControl->Visible() || label_of(*l->FocusControl) == l) node["tied"] = true;
        }
    } else if (auto* t = dynamic_cast<TDBText*>(&c)) {
        set_kind("label");
        // Set here so that control() finds a caption present and does not put the control's
        // Caption property over the field's text.
        node["caption"] = t->Text();
    } else if (auto* img = dynamic_cast<TImage*>(&c)) {
        set_kind("image");
        // The version is a hash over the bitmap's bytes, worked out for each state written, so
        // large pictures add to its cost.
        if (TBitmap* bmp = img->Bitmap(); bmp && !bmp->Empty()) {
            // The page fetches the picture as PNG; the version changes with its bytes.
            node["picture"] = {{"width", bmp->Width()}, {"height", bmp->Height()}, {"version", picture_version(*bmp)}};
        }
    } else if (auto* pages = dynamic_cast<PagePictureSource*>(&c)) {
        set_kind("viewer");
        viewer_state(c, *pages, node);
    } else if (auto* sb = dynamic_cast<TSpeedButton*>(&c)) {
        set_kind("speedbutton");
        if (sb->Down) node["down"] = true;
    } else if (auto* btn = dynamic_cast<TButton*>(&c)) {
        set_kind("button");
        if (btn->Default) node["default"] = true;
        if (btn->Cancel) node["cancel"] = true;
    } else if (auto* edit = dynamic_cast<TCustomEdit*>(&c)) {
        set_kind(edit->MultiLine() ? "memo" : "edit");
        node["text"] = edit->Text();
        node["readOnly"] = edit->ReadOnly;
        // Its keys are the platform's: the page sends them as typed, and shows where its caret went.
        node["keys"] = true;
        // Only the focused edit reports a caret: start and length of the selection, with length 0
        // for a plain caret.
        if (edit->Focused()) node["selection"] = {edit->SelStart(), edit->SelLength()};
        if (edit->MaxLength > 0) node["maxLength"] = edit->MaxLength;
        if (auto* mask = dynamic_cast<TCustomMaskEdit*>(edit); mask && !mask->EditMask.empty()) node["mask"] = mask->EditMask;
        if (dynamic_cast<TCustomDateEdit*>(edit)) node["editKind"] = "date";
    } else if (auto* check = dynamic_cast<TCustomCheckBox*>(&c)) {
        set_kind("checkbox");
        node["state"] = check->State() == cbChecked ? "checked" : check->State() == cbGrayed ? "grayed" : "unchecked";
        if (auto* db = dynamic_cast<TDBCheckBox*>(check)) node["readOnly"] = db->ReadOnly;
    } else if (auto* radio = dynamic_cast<TRadioButton*>(&c)) {
        set_kind("radio");
        node["checked"] = radio->Checked();
    } else if (auto* combo = dynamic_cast<TCustomComboBox*>(&c)) {
        set_kind("combobox");
        node["items"] = strings(combo->Items);
        node["itemIndex"] = combo->ItemIndex();
        node["text"] = combo->Text();
        // True when the text can only be chosen from the items, false when it may also be typed.
        node["list"] = combo->Style == csDropDownList;
        node["readOnly"] = combo->ReadOnly;
    } else if (auto* lookup = dynamic_cast<TDBLookupComboBox*>(&c)) {
        set_kind("lookup");
        node["text"] = lookup->Text();
        node["readOnly"] = lookup->ReadOnly;
        json items = json::array();
        TDataSet* list = lookup->ListSource ? lookup->ListSource->DataSet() : nullptr;
        // Null when the control is hidden, the list is missing or closed, or the field is unknown;
        // the items are then an empty list and no row is read.
        TField* shown = c.Visible() && list && list->Active() ? list->FindField(lookup->ListField) : nullptr;
        if (shown) {
            // Asks for one row beyond the limit to learn whether the list goes on: 501 rows give
            // 500 items and "more", exactly 500 give no "more".
            const int rows = list->RowsUpTo(kLookupRows + 1);
            for (int r = 1; r <= std::min(rows, kLookupRows); ++r) list->ReadRow(r, [&] { items.push_back(shown->AsString()); });
            if (rows > kLookupRows) node["more"] = true;
        }
        node["items"] = std::move(items);
    } else if (auto* lb = dynamic_cast<TCustomListBox*>(&c)) {
        set_kind("listbox");
        node["items"] = strings(lb->Items);
        node["itemIndex"] = lb->ItemIndex();
        node["multiSelect"] = lb->MultiSelect;
        json selected = json::array();
        for (int i = 0; i < lb->Items.Count(); ++i)
            if (lb->Selected(i)) selected.push_back(i);
        node["selected"] = std::move(selected);
    } else if (auto* cxr = dynamic_cast<TcxCustomRadioGroup*>(&c)) {
        set_kind("radiogroup");
        json items = json::array();
        json enabled = json::array();
        for (size_t i = 0; i < cxr->Properties.Items.size(); ++i) {
            items.push_back(cxr->Properties.Items[i].Caption);
            // Single buttons of the group can be disabled, so their states go in a second list
            // with the same indexes as the items.
            enabled.push_back(cxr->ButtonEnabled(static_cast<int>(i)));
        }
        node["items"] = std::move(items);
        node["itemEnabled"] = std::move(enabled);
        node["itemIndex"] = cxr->ItemIndex();
        node["columns"] = cxr->Properties.Columns;
        node["readOnly"] = cxr->Properties.ReadOnly;
    } else if (auto* cxc = dynamic_cast<TcxCustomCheckBox*>(&c)) {
        set_kind("checkbox");
        node["state"] = cxc->Checked() ? "checked" : "unchecked";
        node["readOnly"] = cxc->Properties.ReadOnly;
    } else if (auto* cxe = dynamic_cast<TcxCustomEdit*>(&c)) {
        set_kind(cxe->MultiLine() ? "memo" : "edit");
        node["text"] = cxe->Text();
        node["readOnly"] = cxe->Properties.ReadOnly;
        if (dynamic_cast<TcxCustomDateEdit*>(cxe)) node["editKind"] = "date";
        if (dynamic_cast<TcxCustomCalcEdit*>(cxe) || dynamic_cast<TcxCustomSpinEdit*>(cxe)) node["editKind"] = "number";
    } else if (c.Windowed()) {
        // Controls of no kind known above: one with a window may hold others and becomes a
        // container, the rest are drawn as graphics.
        set_kind("container");
    } else {
        set_kind("graphic");
    }
}

void Writer::children(TWinControl& w, json& node) {
    // A copy, so sorting it leaves the parent's own order untouched.
    std::vector<TControl*> kids = w.controls();
    // Controls with a place on the form keep it, top to bottom and left to right; the others
    // keep the order they were put on their parent in.
    std::stable_sort(kids.begin(), kids.end(), [](TControl* a, TControl* b) {
        // Top decides first: a control at top 10, left 80 comes before one at top 20, left 5. Two
        // at the same spot, such as controls never placed, compare equal, and the stable sort
        // keeps their order.
        return a->Top != b->Top ? a->Top < b->Top : a->Left < b->Left;
    });
    json out = json::array();
    auto* pc = dynamic_cast<TPageControl*>(&w);
    for (TControl* k : kids) {
        // Of a page control only the active page shows.
        if (pc && dynamic_cast<TTabSheet*>(k) && k != pc->ActivePage()) continue;
        // Goes back through control(), which is how the tree is written to its full depth.
        out.push_back(control(*k));
    }
    node["children"] = std::move(out);
}

json Writer::control(TControl& c) {
    json node = {{"id", path(c)}, {"class", c.ClassName()}};
    if (!c.Name.empty()) node["name"] = c.Name;
    node["visible"] = c.Visible();
    // Runs before the check for visibility because a hidden control is still written with its
    // kind.
    kind_state(c, node);
    if (!c.Visible()) {
        // A hidden control is named, nothing of it is drawn.
        json hidden = {{"id", node["id"]}, {"class", node["class"]}, {"kind", node["kind"]}, {"visible", false}};
        if (node.contains("name")) hidden["name"] = node["name"];
        return hidden;
    }
    node["enabled"] = c.Enabled();
    // A caption that kind_state wrote takes precedence; an empty one is left out.
    if (!node.contains("caption") && !c.Caption.empty()) node["caption"] = c.Caption;
    // A button's hint says what it does, also where the form shows no hints (a search button
    // carries no caption).
    const bool button = dynamic_cast<TButton*>(&c) || dynamic_cast<TSpeedButton*>(&c);
    if (!c.Hint.empty() && (c.ShowHint || button)) node["hint"] = c.Hint;
    if (const TLabel* label = label_of(c)) node["label"] = label->Caption;
    // The two usual background colours are not sent, so a control without "color" has one of them.
    if (c.Color != clBtnFace && c.Color != clWindow) node["color"] = css_color(c.Color);
    if (c.Font.Style & fsBold) node["bold"] = true;
    if (c.PopupMenu) node["popup"] = menu_items(c.PopupMenu->Items());
    if (auto* w = dynamic_cast<TWinControl*>(&c)) {
        if (w->Focused()) node["focused"] = true;
        // A control without children gets no "children" field at all, rather than an empty list.
        if (!node.contains("children") && w->ControlCount() > 0) children(*w, node);
    }
    return node;
}

}  // namespace

// The form does not go through control(): its fields are written here and its id is the display's
// form id, while the ids of its controls are paths within it. One Writer serves menus and
// controls, so the labels are gathered at most once per state.
json form_state(Display& display, TForm& form) {
    Writer writer(display, form);
    json node = {{"id", display.form_id(form)}, {"kind", "form"}, {"class", form.ClassName()},
                 {"name", form.Name}, {"caption", form.Caption}, {"modal", form.Modal()},
                 {"accepts", display.accepts_actions(form)}};
    // The path is built as the controls' ids are, so the page can match it with an entry of the
    // tree.
    if (TWinControl* active = form.ActiveControl()) node["focus"] = control_path(form, *active);
    if (form.Menu) node["menu"] = writer.menu_items(form.Menu->Items());
    if (form.PopupMenu) node["popup"] = writer.menu_items(form.PopupMenu->Items());
    writer.children(form, node);
    return node;
}

}  // namespace ui::display
