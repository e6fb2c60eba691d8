/*
 * Carries out a choice in a combo or a page control as a click would, first checking that a person
 * could make it. Refusals are thrown straight to the caller, while errors from the events fired by
 * the choice go through dispatch.
 */
#include "platform/ui/person_choices.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Choices.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"

namespace ui {

namespace {

[[noreturn]] void refuse(const TControl& control, const std::string& what, const std::string& why) {
    TForm* form = control.GetParentForm();
    throw EInvalidOperation("Cannot choose " + what + " '" + control.Name + "'" +
                            (form ? " of '" + form->Name + "'" : std::string()) + ": " + why);
}

}  // namespace

bool choose(TCustomComboBox& combo, const std::string& item) {
    if (!combo.Reachable()) refuse(combo, "in", "it is disabled or hidden");
    if (combo.ReadOnly) refuse(combo, "in", "it is read-only");
    const int index = combo.Items.IndexOf(item);
    if (index < 0) refuse(combo, "in", "its list holds no \"" + item + "\"");
    if (TForm* form = combo.GetParentForm(); form && combo.CanFocus()) {
        // The exit code of the control left may keep the focus, hence the comparison afterwards. A
        // combo that cannot take focus, or has no form, is set without moving it.
        form->SetActiveControl(&combo);
        if (form->ActiveControl() != &combo) return false;
    }
    dispatch(&combo, [&] { combo.SetItemIndex(index); });
    return true;
}

void choose_tab(TTabSheet& page) {
    TPageControl* control = page.PageControl();
    // refuse() does not return, so `control` is not null below.
    if (!control || !control->Reachable() || !page.TabVisible())
        refuse(page, "the tab of", "it is hidden or its page control cannot be reached");
    dispatch(&page, [&] { control->SetActivePage(&page); });
}

}  // namespace ui
