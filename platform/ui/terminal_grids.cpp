/*
 * Shows grids as text and applies row choices typed as text, for both TDBGrid and TcxGrid. Each
 * kind is first read into a GridText, which the printing code lays out without knowing the kind.
 * Cell texts come from painting the rows, so what drawing handlers write is shown too. In the
 * other direction, read_rows turns typed text into row numbers, and choose_grid_rows or
 * tick_grid_rows applies them once the grid has the focus. Rows are 1-based here and are converted
 * where a TcxGrid view counts from 0.
 */
#include "platform/ui/terminal_grids.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <set>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxGrid.h"

namespace ui {

namespace {

// What the terminal shows of a grid: its titles, its rows' cell texts and which rows are the
// current and the chosen ones.
struct GridText {
    // `titles`, `right` and the cells of each row share one index, which counts visible columns
    // only.
    std::vector<std::string> titles;
    std::vector<bool> right;  // numbers stand right-aligned, as the grid draws them
    std::vector<std::vector<std::string>> rows;
    int current = 0;  // 1-based, 0 for none
    std::set<int> chosen;
};

bool numeric(const TField* field) { return dynamic_cast<const TNumericField*>(field) != nullptr; }

// The last text drawn in a cell: what a drawing handler wrote over the default text shows.
std::string drawn_text(const TCanvas& canvas, size_t first_cell) {
    std::string text;
    // `first_cell` is where the cell's own drawing starts. With "1000" drawn by default and
    // "1.000" written over it, the later text wins. It has to be read during the paint callback,
    // before the next cell adds its drawing.
    for (size_t n = first_cell; n < canvas.cells().size(); ++n)
        if (!canvas.cells()[n].Text.empty()) text = canvas.cells()[n].Text;
    return text;
}

// The grid's titles alone, or its rows too.
GridText db_grid_text(TDBGrid& grid, bool with_rows) {
    GridText out;
    // May own columns that `columns` points to, so it has to live as long as they are used.
    std::vector<std::unique_ptr<TColumn>> implied;
    const std::vector<TColumn*> columns = grid.ShownColumns(implied);
    std::vector<int> shown;  // the visible columns' indexes
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i]->Visible) continue;
        // With the second of three columns hidden this holds 0 and 2, and a cell painted for
        // column 2 lands at position 1.
        shown.push_back(static_cast<int>(i));
        out.titles.push_back(columns[i]->Title.Caption.empty() ? columns[i]->FieldName : columns[i]->Title.Caption);
        out.right.push_back(columns[i]->Alignment == taRightJustify || numeric(columns[i]->Field()));
    }
    TDataSet* ds = grid.DataSet();
    // A closed dataset gives titles without rows, and `current` stays 0.
    if (!with_rows || !ds || !ds->Active()) return out;
    TCanvas& canvas = *grid.Canvas();
    for (int recno = 1; recno <= grid.RowCount(); ++recno) {
        std::vector<std::string> cells(shown.size());
        // Emptied for each row, so the drawing of a long list does not pile up.
        canvas.Clear();
        // Caught per row: one failing handler costs that row its drawn texts, and the next row is
        // painted again as usual.
        try {
            grid.PaintRows(recno, recno, [&](const TDBGrid::PaintedCell& painted) {
                const auto at = std::find(shown.begin(), shown.end(), painted.Column);
                if (at != shown.end()) cells[static_cast<size_t>(at - shown.begin())] = drawn_text(canvas, painted.FirstCell);
            });
        } catch (const std::exception&) {
            // A drawing handler that fails: the fields' own texts.
            ds->ReadRow(recno, [&] {
                for (size_t i = 0; i < shown.size(); ++i)
                    if (TField* f = columns[static_cast<size_t>(shown[i])]->Field()) cells[i] = f->AsString();
            });
        }
        out.rows.push_back(std::move(cells));
        if (grid.MultiSelect && grid.RowSelected(recno)) out.chosen.insert(recno);
    }
    canvas.Clear();
    // An empty dataset has no current row, except while its first record is being inserted.
    out.current = ds->IsEmpty() && ds->State() != dsInsert ? 0 : ds->RecNo();
    return out;
}

GridText cx_grid_text(TcxGrid& grid, bool with_rows) {
    GridText out;
    TcxGridDBTableView* view = grid.ActiveView;
    // Without an active view the result has neither titles nor rows.
    if (!view) return out;
    std::vector<int> shown;
    TDataSet* ds = view->DataSet();
    for (int i = 0; i < view->ColumnCount(); ++i) {
        const TcxGridDBColumn& c = *view->Columns(i);
        if (!c.Visible) continue;
        shown.push_back(i);
        out.titles.push_back(c.Caption.empty() ? c.DataBinding.FieldName : c.Caption);
        out.right.push_back(ds && numeric(ds->FindField(c.DataBinding.FieldName)));
    }
    if (!with_rows) return out;
    const int count = view->RowCount();
    // Sized beforehand because the callback stores by record and column index; a cell that is not
    // painted stays empty.
    out.rows.assign(static_cast<size_t>(count), std::vector<std::string>(shown.size()));
    TCanvas& canvas = *view->Canvas();
    canvas.Clear();
    // With no rows the last index would be -1.
    if (count > 0)
        view->PaintRows(0, count - 1, [&](const TcxGridDBTableView::PaintedCell& painted) {
            const TcxGridTableDataCellViewInfo& info = painted.ViewInfo;
            const auto at = std::find(shown.begin(), shown.end(), info.Item->Index());
            if (at == shown.end()) return;
            std::string text = info.Text;
            // A check box has a state rather than a text, so its mark takes precedence over
            // anything drawn. For other kinds the drawn text replaces the view's own when there is
            // one.
            if (info.Item->Properties.Kind == ckCheckBox) text = info.Checked ? "[x]" : "[ ]";
            else if (!drawn_text(canvas, painted.FirstCell).empty()) text = drawn_text(canvas, painted.FirstCell);
            out.rows[static_cast<size_t>(info.RecordIndex)][static_cast<size_t>(at - shown.begin())] = text;
        });
    canvas.Clear();
    // The view counts from 0; an index of -1 becomes 0, no current row.
    out.current = view->FocusedRowIndex() + 1;
    if (view->OptionsSelection.MultiSelect)
        for (int i = 0; i < view->SelectedRowCount(); ++i) out.chosen.insert(view->SelectedRows(i) + 1);
    return out;
}

GridText grid_text(TWinControl& grid, bool with_rows = true) {
    if (auto* db = dynamic_cast<TDBGrid*>(&grid)) return db_grid_text(*db, with_rows);
    // The reference cast throws std::bad_cast for any other control, so callers pass only the two
    // grid kinds, as grids_of collects them.
    return cx_grid_text(dynamic_cast<TcxGrid&>(grid), with_rows);
}

// The check-box column of a grid suite's view that a person can tick, or none.
TcxGridDBColumn* tick_column(TWinControl& grid) {
    // A TDBGrid leaves `cx` null and so has no column to tick.
    auto* cx = dynamic_cast<TcxGrid*>(&grid);
    TcxGridDBTableView* view = cx ? cx->ActiveView : nullptr;
    if (!view || !view->OptionsData.Editing) return nullptr;
    for (int i = 0; i < view->ColumnCount(); ++i) {
        TcxGridDBColumn* c = view->Columns(i);
        // The first column in view order that meets all four conditions is the one ticked.
        if (c->Visible && c->Properties.Kind == ckCheckBox && c->Options.Editing && !c->Properties.ReadOnly) return c;
    }
    return nullptr;
}

bool keeps_several(TWinControl& grid) {
    if (auto* db = dynamic_cast<TDBGrid*>(&grid)) return db->MultiSelect;
    TcxGridDBTableView* view = dynamic_cast<TcxGrid&>(grid).ActiveView;
    return view && view->OptionsSelection.MultiSelect;
}

std::string padded(const std::string& text, int width, bool right) {
    // The floor of 0 matters: a negative count cast to size_t would ask for an enormous string.
    const std::string fill(static_cast<size_t>(std::max(0, width - Length(text))), ' ');
    return right ? fill + text : text + fill;
}

}  // namespace

int grid_row_count(TWinControl& grid) {
    if (auto* db = dynamic_cast<TDBGrid*>(&grid)) {
        TDataSet* ds = db->DataSet();
        // Agrees with db_grid_text, which reads no rows from a closed dataset.
        return ds && ds->Active() ? db->RowCount() : 0;
    }
    TcxGridDBTableView* view = dynamic_cast<TcxGrid&>(grid).ActiveView;
    return view ? view->RowCount() : 0;
}

std::vector<TWinControl*> grids_of(TForm& form) {
    std::vector<TWinControl*> out;
    // Follows ownership, not the parent controls, so it also enters components that are not
    // controls. Reachability is tested on each grid itself; an unreachable owner does not stop the
    // walk.
    std::function<void(TComponent&)> walk = [&](TComponent& c) {
        for (TComponent* child : c.components()) {
            auto* control = dynamic_cast<TWinControl*>(child);
            if (control && (dynamic_cast<TDBGrid*>(control) || dynamic_cast<TcxGrid*>(control)) && control->Reachable())
                out.push_back(control);
            walk(*child);
        }
    };
    walk(form);
    return out;
}

std::string tied_label_caption(TForm& form, const TControl& control) {
    std::string name;
    std::function<void(TComponent&)> walk = [&](TComponent& c) {
        for (TComponent* child : c.components()) {
            // The first caption that is not empty is kept; the walk goes on but changes nothing
            // more.
            if (auto* label = dynamic_cast<TLabel*>(child); label && label->FocusControl == &control && name.empty())
                name = StringReplace(label->Caption, "&", "");
            walk(*child);
        }
    };
    walk(form);
    return name;
}

std::string grid_summary(TForm& form, TWinControl& grid) {
    std::string name = tied_label_caption(form, grid);
    if (name.empty()) name = grid.Hint;
    std::string titles;
    // Only titles are asked for, which spares painting the rows just to describe the grid.
    for (const std::string& t : grid_text(grid, false).titles) titles += (titles.empty() ? "" : " | ") + t;
    const int count = grid_row_count(grid);
    // A label "&Itens" over columns Nome and Valor with one row gives "Itens: Nome | Valor (1
    // linha)".
    return (name.empty() ? "" : name + ": ") + titles + " (" + IntToStr(count) + (count == 1 ? " linha)" : " linhas)");
}

void print_grid(TWinControl& grid, std::ostream& out) {
    const GridText text = grid_text(grid);
    if (text.rows.empty()) {
        out << "  (a lista não tem linhas)\n";
        return;
    }
    std::vector<int> widths;
    for (size_t i = 0; i < text.titles.size(); ++i) {
        int width = Length(text.titles[i]);
        // Indexing by title is valid because both readers give every row one cell per visible
        // column.
        for (const auto& row : text.rows) width = std::max(width, Length(row[i]));
        widths.push_back(width);
    }
    const int number_width = Length(IntToStr(static_cast<int64_t>(text.rows.size())));
    // A line ends where its last text does.
    auto line = [&](std::string start, const std::vector<std::string>& cells, bool title) {
        // Titles stay left-aligned even above right-aligned numbers.
        for (size_t i = 0; i < cells.size(); ++i) start += " | " + padded(cells[i], widths[i], !title && text.right[i]);
        out << TrimRight(start) << "\n";
    };
    // The four blanks match the two blanks and two mark characters that start each row, so "#"
    // stands over the row numbers.
    line("    " + padded("#", number_width, true), text.titles, true);
    for (size_t r = 0; r < text.rows.size(); ++r) {
        const int recno = static_cast<int>(r) + 1;
        line(std::string("  ") + (recno == text.current ? '>' : ' ') + (text.chosen.count(recno) ? '*' : ' ') +
                 padded(IntToStr(recno), number_width, true),
             text.rows[r], false);
    }
    out << "  (> a linha atual" << (keeps_several(grid) ? ", * as linhas escolhidas" : "") << ")\n";
}

// "2, 5-7, 6" with 10 rows gives 2, 5, 6, 7: the order named is kept and repeats are dropped. On
// false, `rows` may already hold the parts read before the bad one, so the caller must not use it.
bool read_rows(const std::string& text, int count, std::vector<int>& rows, std::string& why) {
    rows.clear();
    std::set<int> seen;
    const std::string plural = count == 1 ? " linha" : " linhas";
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        // An empty text or a trailing comma yields an empty part, which is no number and is
        // refused below.
        const std::string part = Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        int first = 0, last = 0;
        const size_t dash = part.find('-');
        // The comma expression copies `first` into `last` only after a successful conversion, so a
        // single row is handled below as a range of one.
        const bool one = dash == std::string::npos && TryStrToInt(part, first) && (last = first, true);
        // Split at the first dash: "-3" has nothing before it and is refused, not read as a
        // negative row.
        const bool range = dash != std::string::npos && TryStrToInt(Trim(part.substr(0, dash)), first) &&
                           TryStrToInt(Trim(part.substr(dash + 1)), last);
        if (!one && !range) {
            why = "\"" + part + "\" não é uma linha nem um intervalo de linhas (como 3-4)";
            return false;
        }
        if (first > last) {
            why = "o intervalo " + part + " termina antes de começar";
            return false;
        }
        // The range is known to ascend by now, so checking its two ends covers all rows between
        // them.
        if (first < 1 || last > count) {
            why = (one ? "a linha " : "o intervalo ") + part + " não está na lista, que tem " + IntToStr(count) + plural;
            return false;
        }
        for (int r = first; r <= last; ++r)
            if (seen.insert(r).second) rows.push_back(r);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

namespace {

// Runs `act` on the grid once it has the focus, as the person's click gives it; false, with why,
// when it cannot take it or the control left refused its exit.
template <class Act>
bool on_focused_grid(TForm& form, TWinControl& grid, std::string& why, Act act) {
    if (!grid.CanFocus()) {
        why = "a lista não pode ser usada agora";
        return false;
    }
    // Tells whether the grid got the focus, not how `act` fared; it is set before `act` runs.
    bool focused = false;
    // Focus and action share one dispatch, so an error in either is handled as that of a single
    // event.
    dispatch(&form, [&] {
        grid.SetFocus();
        focused = form.ActiveControl() == &grid;
        if (focused) act();
    });
    if (!focused) why = "o campo anterior não aceitou a saída";
    return focused;
}

}  // namespace

bool choose_grid_rows(TForm& form, TWinControl& grid, const std::vector<int>& rows, std::string& why) {
    // No rows named is a success that leaves the focus and the present choice alone.
    if (rows.empty()) return true;
    // Refused before the focus moves, so the form stays as it was.
    if (rows.size() > 1 && !keeps_several(grid)) {
        why = "esta lista escolhe uma linha de cada vez";
        return false;
    }
    return on_focused_grid(form, grid, why, [&] {
        if (auto* db = dynamic_cast<TDBGrid*>(&grid)) {
            // A click on the first row (the choice starts anew), Ctrl+Space on each row named.
            db->ClearSelection();
            for (int r : rows) {
                // Moves the cursor only when it is elsewhere, sparing a needless record change. In
                // a grid without MultiSelect this move is the whole choice.
                if (db->DataSet()->RecNo() != r) db->DataSet()->SetRecNo(r);
                if (db->MultiSelect) press_key(form, VK_SPACE, ssCtrl);
            }
            return;
        }
        // The second argument is false for the first row and true for those after it.
        if (TcxGridDBTableView* view = dynamic_cast<TcxGrid&>(grid).ActiveView)
            for (size_t i = 0; i < rows.size(); ++i) view->SelectRow(rows[i] - 1, i > 0);
    });
}

bool grid_has_ticks(TWinControl& grid) { return tick_column(grid) != nullptr; }

bool tick_grid_rows(TForm& form, TWinControl& grid, const std::vector<int>& rows, std::string& why) {
    TcxGridDBColumn* column = tick_column(grid);
    if (!column) {
        why = "esta lista não tem caixas de seleção";
        return false;
    }
    return on_focused_grid(form, grid, why, [&] {
        // tick_column found a column, which it does only for a TcxGrid with an active view; hence
        // no null test.
        TcxGridDBTableView& view = *dynamic_cast<TcxGrid&>(grid).ActiveView;
        // Each call toggles, so a row given twice would be flipped twice; read_rows leaves out
        // repeats.
        for (int r : rows) view.ToggleCheck(r - 1, *column);
    });
}

}  // namespace ui
