// The parsed-fields grid of every slip page: five panels, each a right-aligned label with a
// row's description and an edit with its value. The panel of the grid's current row holds the
// page's data-aware description and value edit; the other panels show their rows as read, and
// a click on one of them makes its row the current one (the grid's scroll events write both
// rows back into the modality row).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/control_builder.h"
#include "modality/editor/parts.h"
#include "modality/editor/slip_pages.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"

namespace modality {

namespace {

constexpr int kPanels = 5;

struct PanelView {
    TPanel* panel;
    TLabel* description;
    TEdit* value;
};

struct GridView {
    TWinControl* value;  // the page's data-aware controls of the current row
    TControl* description_text;
    PanelView panels[kPanels];
    int top = 1;  // the grid row shown in the first panel
};

// Shows the rows around the current one: the current row's panel takes the data-aware
// controls, the others show their rows' texts, panels past the last row are hidden.
void show(TQuery& rows, GridView& v) {
    const bool open = rows.Active() && !rows.IsEmpty();
    const int count = open ? rows.RecordCount() : 0;
    const int current = open ? rows.RecNo() : 0;
    if (current > 0 && current < v.top) v.top = current;
    if (current >= v.top + kPanels) v.top = current - kPanels + 1;
    v.top = std::max(1, std::min(v.top, std::max(1, count - kPanels + 1)));
    for (int k = 0; k < kPanels; ++k) {
        PanelView& p = v.panels[k];
        const int recno = v.top + k;
        p.panel->SetVisible(recno <= count);
        const bool here = recno == current;
        p.description->SetVisible(!here);
        p.value->SetVisible(!here);
        if (here) {
            v.description_text->SetParent(p.panel);
            v.value->SetParent(p.panel);
        } else if (recno <= count) {
            rows.ReadRow(recno, [&] {
                p.description->Caption = rows.FieldByName("DESCRICAO_CAMPO")->AsString();
                p.value->SetText(rows.FieldByName("VALOR_CAMPO")->AsString());
            });
        }
    }
}

}  // namespace

void bind_bar_code_grids(TF_Titulo_Pagar_Detalhe_Modalidade& e) {
    auto views = std::make_shared<std::vector<GridView>>();
    Builder b(e);
    for (const SlipPage* p = slip_pages_begin(); p != slip_pages_end(); ++p) {
        auto* page = e.Control<TWinControl>(p->page);
        GridView v{};
        v.value = e.Control<TWinControl>(p->grid_edit);
        v.description_text = e.Control<TControl>(grid_description(*p));
        for (int k = 0; k < kPanels; ++k) {
            const std::string name = std::string(p->grid_edit) + "Painel" + std::to_string(k + 1);
            PanelView& panel = v.panels[k];
            panel.panel = b.panel(*page, name);
            panel.description = b.label(*panel.panel, name + "Descricao", "");
            panel.description->Alignment = taRightJustify;
            panel.value = b.add<TEdit>(*panel.panel, name + "Valor");
            panel.value->ReadOnly = true;
        }
        views->push_back(v);
    }
    // A click on another panel's row makes it the current one, with the focus in the value edit.
    for (size_t i = 0; i < views->size(); ++i) {
        for (int k = 0; k < kPanels; ++k) {
            auto choose = [&e, views, i, k](TObject*) {
                GridView& v = (*views)[i];
                TQuery& rows = *e.Q_Grid;
                if (!rows.Active() || v.top + k > rows.RecordCount()) return;
                rows.SetRecNo(v.top + k);
                if (v.value->CanFocus()) v.value->SetFocus();
            };
            PanelView& p = (*views)[i].panels[k];
            p.panel->OnClick = choose;
            p.description->OnClick = choose;
            p.value->OnClick = choose;
        }
    }
    TQuery& rows = *e.Q_Grid;
    auto redraw = [&e, &rows, views](TDataSet*) {
        // The panels may be gone while the editor frees the grid.
        if (e.Destroying()) return;
        for (GridView& v : *views) show(rows, v);
    };
    for (TDataSetNotifyEvent* event : {&rows.AfterOpen, &rows.AfterClose, &rows.AfterScroll, &rows.AfterPost}) {
        TDataSetNotifyEvent before = *event;
        *event = [before, redraw](TDataSet* d) {
            if (before) before(d);
            redraw(d);
        };
    }
    redraw(&rows);
}

}  // namespace modality
