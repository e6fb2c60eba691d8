/*
 * Switches form controls between editable and read-only, one at a time or for a whole tree of
 * them. HabilitaControles walks the tree and sets the states itself, matching a class and its
 * descendants. HabilitaEdicaoContainer walks it as well, but hands edits, date editors and combo
 * boxes to HabilitaEdicaoControle, which picks the look by exact class name and applies it through
 * one of two helpers. Nothing is remembered between calls, so earlier states are not restored.
 */
#include "routines/control_states.h"

#include <string>
#include <vector>

#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxEdits.h"
#include "platform/ui/cxGrid.h"

namespace {

// Matches a listed class or a descendant of one; a null c gives false.
template <class... Classes>
bool is_any(const TControl* c) {
    return (... || (dynamic_cast<const Classes*>(c) != nullptr));
}

// The children as they are now: a routine never changes the tree, but a handler run by an
// enabled-state change might.
std::vector<TControl*> children(TWinControl* container) {
    return container ? container->controls() : std::vector<TControl*>{};
}

// The editors whose look is their own properties and style.
template <class Editor>
void set_cx_editor(Editor& e, bool editable, bool touch_enabled_and_tab) {
    if (editable) {
        if (touch_enabled_and_tab) {
            e.SetEnabled(true);
            e.TabStop = true;
        }
        e.Properties.ReadOnly = false;
        e.Style.Color = clWhite;
    } else {
        // Enabled is not touched on the way to read-only, so a control disabled elsewhere stays
        // disabled.
        if (touch_enabled_and_tab) e.TabStop = false;
        e.Properties.ReadOnly = true;
        e.Style.Color = clMenu;
    }
}

// The controls with a ReadOnly of their own; a memo stays in the tab order when read-only.
template <class Control>
void set_read_only_look(Control& c, bool editable, bool keeps_tab_stop) {
    if (editable) {
        c.SetEnabled(true);
        c.ReadOnly = false;
        c.TabStop = true;
        c.Color = clWhite;
    } else {
        c.ReadOnly = true;
        c.TabStop = keeps_tab_stop;
        c.Color = clMenu;
    }
}

}  // namespace

void HabilitaControles(TWinControl* Container, bool Habilita) {
    for (TControl* child : children(Container)) {
        // The children come first, then the container itself is tested below, so a radio group
        // with buttons inside gets both.
        if (auto* w = dynamic_cast<TWinControl*>(child); w && w->ControlCount() > 0) HabilitaControles(w, Habilita);

        // TEdit and TDBEdit are tested ahead of their base TCustomEdit; in the other order they
        // would be disabled instead of made read-only.
        if (auto* edit = dynamic_cast<TEdit*>(child))
            edit->ReadOnly = !Habilita;
        else if (auto* db_edit = dynamic_cast<TDBEdit*>(child))
            db_edit->ReadOnly = !Habilita;
        else if (is_any<TCustomEdit>(child))
            child->SetEnabled(Habilita);
        else if (is_any<TButton, TSpeedButton, TCustomRadioGroup, TCheckBox, TDBCheckBox, TcxRadioGroup,
                        TcxDBRadioGroup, TcxDateEdit, TcxDBDateEdit, TDBLookupComboBox, TcxGrid, TcxDBCheckBox,
                        TcxDBSpinEdit>(child))
            child->SetEnabled(Habilita);
    }
}

void HabilitaEdicaoContainer(TWinControl* Container, int Modo) {
    for (TControl* child : children(Container)) {
        // A container with two or more children is only walked, not switched itself. A plain panel
        // with a single edit is neither walked nor listed below, so that edit keeps its state.
        if (auto* w = dynamic_cast<TWinControl*>(child); w && w->ControlCount() > 1) {
            HabilitaEdicaoContainer(w, Modo);
        } else if (is_any<TCustomEdit>(child)) {
            HabilitaEdicaoControle(child, Modo);
        } else if (is_any<TButton, TSpeedButton, TCustomRadioGroup, TCheckBox, TDBCheckBox, TcxRadioGroup>(child)) {
            // Only Modo = 1 enables buttons. With Modo = 2 the edits become editable, since their
            // test is Modo <> 0, while the buttons are disabled.
            child->SetEnabled(Modo == 1);
        } else if (auto* radio = dynamic_cast<TcxDBRadioGroup*>(child)) {
            radio->Properties.ReadOnly = Modo == 0;
        } else if (is_any<TcxDateEdit, TcxDBDateEdit, TDBLookupComboBox, TcxDBCalcEdit, TDBComboBox>(child)) {
            HabilitaEdicaoControle(child, Modo);
        }
    }
}

void HabilitaEdicaoControle(TControl* Controle, int Modo) {
    if (!Controle) return;
    const bool editable = Modo != 0;
    // The name settles the exact type, which the static_casts below rely on; a class added to a
    // branch must derive from the type cast to there.
    const std::string cls = Controle->ClassName();
    // Exact classes only: a screen's own edit class keeps its look.
    if (cls == "TEdit" || cls == "TDBEdit")
        set_read_only_look(static_cast<TCustomEdit&>(*Controle), editable, false);
    else if (cls == "TMemo" || cls == "TDBMemo")
        set_read_only_look(static_cast<TCustomEdit&>(*Controle), editable, true);
    else if (cls == "TcxDateEdit" || cls == "TcxDBDateEdit" || cls == "TcxDBCalcEdit")
        set_cx_editor(static_cast<TcxCustomEdit&>(*Controle), editable, true);
    else if (cls == "TDBLookupComboBox")
        set_read_only_look(static_cast<TDBLookupComboBox&>(*Controle), editable, false);
    else if (cls == "TDBDateEdit")
        set_read_only_look(static_cast<TDBDateEdit&>(*Controle), editable, false);
    else if (cls == "TDBComboBox")
        set_read_only_look(static_cast<TDBComboBox&>(*Controle), editable, false);
    else if (cls == "TcxDBMemo")
        set_cx_editor(static_cast<TcxCustomEdit&>(*Controle), editable, false);
}

// Changes this one control; its children are not visited.
void HabilitaEdicaoCampo(TWinControl* Controle, bool Editavel) { HabilitaEdicaoControle(Controle, Editavel ? 1 : 0); }
