/*
 * Checks the routines that lock and unlock controls, at three scopes: one control by its class, a
 * whole screen, and the editors of a container. The controls are built in code on a bare form. The
 * first test reduces a control of any listed class to one comparable Look and sets it against a
 * table row; the other two build a small tree and check single properties. In the tree tests the
 * calls build on each other, since each starts from the state the one before left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms_fixture.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Mask.h"
#include "platform/ui/cxEdits.h"
#include "routines/control_states.h"

namespace {

// Adds nothing to TEdit, so a dynamic_cast to TEdit would accept it; its table row, where nothing
// changes, shows that the routine goes by the exact class.
class TEditProprio : public TEdit {  // a screen's own edit class
public:
    using TEdit::TEdit;
};

// What the routines change on a control, read the same way for every class.
struct Look {
    bool enabled;
    bool read_only;
    bool tab_stop;
    TColor color;
    bool operator==(const Look&) const = default;
};

// Read-only starts false and is taken from whichever cast matches, because the property is reached
// through a different class each time. The cx editors hold it in Properties and their colour in
// Style, so that colour replaces the one read from the control. A control that is no TWinControl
// counts as having no tab stop.
Look look_of(TControl& c) {
    auto* w = dynamic_cast<TWinControl*>(&c);
    Look l{c.Enabled(), false, w && w->TabStop, c.Color};
    if (auto* e = dynamic_cast<TCustomEdit*>(&c)) l.read_only = e->ReadOnly;
    if (auto* x = dynamic_cast<TDBLookupComboBox*>(&c)) l.read_only = x->ReadOnly;
    if (auto* x = dynamic_cast<TDBComboBox*>(&c)) l.read_only = x->ReadOnly;
    if (auto* x = dynamic_cast<TcxCustomEdit*>(&c)) {
        l.read_only = x->Properties.ReadOnly;
        l.color = x->Style.Color;
    }
    return l;
}

// The form owns the control and frees it, while the parent sets its place in the tree the routines
// walk; the two differ for a control inside a panel.
template <class T>
T* add(TForm& form, TWinControl& parent) {
    auto* c = new T(&form);
    c->SetParent(&parent);
    return c;
}

// Gives each class the same signature, returning the base pointer, so that a table row can hold it
// as a plain function pointer.
template <class T>
TControl* on_form(TForm& form) {
    return add<T>(form, form);
}

using ControlStates = ScreenTest;

}  // namespace

TEST_F(ControlStates, EditionOfOneControlByItsExactClass) {
    struct Case {
        TControl* (*make)(TForm&);
        int modo;
        bool start_disabled;
        Look expected;
    };
    const std::vector<Case> cases = {
        {on_form<TEdit>, 0, false, {true, true, false, clMenu}},
        {on_form<TEdit>, 1, true, {true, false, true, clWhite}},
        {on_form<TDBEdit>, 0, false, {true, true, false, clMenu}},
        {on_form<TMemo>, 0, false, {true, true, true, clMenu}},  // a memo keeps its tab stop
        {on_form<TDBMemo>, 2, true, {true, false, true, clWhite}},
        {on_form<TDBLookupComboBox>, 0, false, {true, true, false, clMenu}},
        {on_form<TDBDateEdit>, 0, false, {true, true, false, clMenu}},
        {on_form<TDBComboBox>, 0, false, {true, true, false, clMenu}},
        {on_form<TcxDBDateEdit>, 0, false, {true, true, false, clMenu}},
        {on_form<TcxDBCalcEdit>, 1, true, {true, false, true, clWhite}},
        // Enabled and the tab stop are not the memo editor's business here.
        {on_form<TcxDBMemo>, 1, true, {false, false, true, clWhite}},
        {on_form<TcxDBMemo>, 0, false, {true, true, true, clMenu}},
        // Not one of the listed classes: nothing changes.
        {on_form<TEditProprio>, 0, false, {true, false, true, clWindow}},
        {on_form<TMaskEdit>, 0, false, {true, false, true, clWindow}},
    };
    auto* form = ui::create<TForm>(app_);
    for (const Case& c : cases) {
        TControl* control = c.make(*form);
        // Rows that start disabled tell whether the routine enables the control: TEdit with Modo 1
        // goes from disabled to enabled, while TcxDBMemo with Modo 1 becomes white and editable
        // but stays disabled.
        if (c.start_disabled) control->SetEnabled(false);
        HabilitaEdicaoControle(control, c.modo);
        EXPECT_EQ(look_of(*control), c.expected) << control->ClassName() << " Modo " << c.modo;
    }
    auto* edit = add<TEdit>(*form, *form);
    HabilitaEdicaoCampo(edit, false);
    EXPECT_TRUE(edit->ReadOnly);
    HabilitaEdicaoCampo(edit, true);
    EXPECT_FALSE(edit->ReadOnly);
}

TEST_F(ControlStates, LockingAWholeScreenReadsTheTreeDepthFirst) {
    auto* form = ui::create<TForm>(app_);
    auto* panel = add<TPanel>(*form, *form);
    auto* edit = add<TEdit>(*form, *panel);
    auto* button = add<TButton>(*form, *panel);
    auto* inner = add<TPanel>(*form, *panel);
    auto* memo = add<TMemo>(*form, *inner);
    auto* db_edit = add<TDBEdit>(*form, *inner);
    auto* speed = add<TSpeedButton>(*form, *form);
    auto* calc = add<TcxDBCalcEdit>(*form, *form);  // not one of the routine's classes
    auto* date = add<TcxDBDateEdit>(*form, *form);

    // The memo and the data edit sit two panels deep, so they change only if the walk goes down
    // through both panels, which themselves stay enabled.
    HabilitaControles(form, false);
    EXPECT_TRUE(edit->ReadOnly);
    EXPECT_TRUE(edit->Enabled());  // read-only, still enabled
    EXPECT_FALSE(button->Enabled());
    EXPECT_TRUE(panel->Enabled());
    EXPECT_TRUE(inner->Enabled());
    EXPECT_FALSE(memo->Enabled());  // other edits are disabled
    EXPECT_TRUE(db_edit->ReadOnly);
    EXPECT_FALSE(speed->Enabled());
    EXPECT_TRUE(calc->Enabled());
    EXPECT_FALSE(date->Enabled());

    HabilitaControles(form, true);
    EXPECT_FALSE(edit->ReadOnly);
    EXPECT_TRUE(button->Enabled());
    EXPECT_TRUE(memo->Enabled());
    EXPECT_TRUE(date->Enabled());
}

TEST_F(ControlStates, EditionOfAContainerTreatsASingleChildContainerAsALeaf) {
    auto* form = ui::create<TForm>(app_);
    auto* alone = add<TPanel>(*form, *form);
    auto* lone_edit = add<TEdit>(*form, *alone);
    auto* pair = add<TPanel>(*form, *form);
    auto* first = add<TEdit>(*form, *pair);
    auto* second = add<TDBEdit>(*form, *pair);
    auto* button = add<TSpeedButton>(*form, *form);
    auto* radio = add<TcxDBRadioGroup>(*form, *form);
    auto* combo = add<TDBComboBox>(*form, *form);

    // The form has five direct children and the second panel two, so both are walked; the first
    // panel, with its single edit, is passed over.
    HabilitaEdicaoContainer(form, 0);
    EXPECT_FALSE(lone_edit->ReadOnly);  // its panel holds one control: both untouched
    EXPECT_TRUE(first->ReadOnly);
    EXPECT_TRUE(second->ReadOnly);
    EXPECT_FALSE(button->Enabled());
    EXPECT_TRUE(radio->Properties.ReadOnly);
    EXPECT_TRUE(combo->ReadOnly);

    HabilitaEdicaoContainer(form, 2);  // editors editable, buttons only for Modo 1
    EXPECT_FALSE(first->ReadOnly);
    EXPECT_FALSE(second->ReadOnly);
    EXPECT_FALSE(button->Enabled());
    EXPECT_FALSE(radio->Properties.ReadOnly);
    EXPECT_FALSE(combo->ReadOnly);
    // The button has been disabled since the Modo 0 call and was still so after Modo 2, so its
    // enabled state here can only come from Modo 1.
    HabilitaEdicaoContainer(form, 1);
    EXPECT_TRUE(button->Enabled());
}
