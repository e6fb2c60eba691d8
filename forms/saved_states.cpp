/*
 * Switches a form's buttons, menu items and grids to read-only viewing and back, through a list
 * the caller keeps between the two calls. Saving puts the form's entry first and the components
 * behind it; restoring writes the states back and empties the list. The entries hold plain
 * pointers, so the list must be restored while the components still exist.
 */
#include "forms/saved_states.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

namespace forms {

void restore_saved_states(TForm& form, TSavedObjects& saved) {
    for (size_t i = 0; i < saved.size(); ++i) {
        TSavedObject& entry = saved[i];
        if (i == 0) {
            form.OnShow = entry.OnShow;
            continue;
        }
        // The class name recorded at saving picks the cast, so both functions must handle the same
        // class names.
        if (entry.SavedClass == "TSpeedButton")
            static_cast<TSpeedButton*>(entry.SavedObject)->SetEnabled(entry.Enabled);
        else if (entry.SavedClass == "TMenuItem")
            static_cast<TMenuItem*>(entry.SavedObject)->Enabled = entry.Enabled;
        else if (entry.SavedClass == "TDBGrid")
            static_cast<TDBGrid*>(entry.SavedObject)->ReadOnly = entry.ReadOnly;
    }
    // An empty list means nothing is saved, so a second restore changes nothing, the show handler
    // included.
    saved.clear();
}

void save_read_only_states(TForm& form, TSavedObjects& saved) {
    if (!saved.empty()) {
        // A show handler given back by AlteraRegistro is the same one entry 0 holds.
        TNotifyEvent current_show = form.OnShow;
        restore_saved_states(form, saved);
        if (current_show) form.OnShow = current_show;
    }
    TSavedObject show;
    show.OnShow = form.OnShow;
    saved.push_back(std::move(show));
    form.OnShow = nullptr;

    for (TComponent* c : form.components()) {
        const std::string cls = c->ClassName();
        TSavedObject entry;
        entry.SavedObject = c;
        entry.SavedClass = cls;
        if (cls == "TSpeedButton" && c->Name != "B_Sair") {
            auto* button = static_cast<TSpeedButton*>(c);
            entry.Enabled = button->Enabled();
            button->SetEnabled(false);
        } else if (cls == "TMenuItem" && c->Name != "Sair1") {
            auto* item = static_cast<TMenuItem*>(c);
            entry.Enabled = item->Enabled;
            item->Enabled = false;
        } else if (cls == "TDBGrid") {
            auto* grid = static_cast<TDBGrid*>(c);
            entry.ReadOnly = grid->ReadOnly;
            grid->ReadOnly = true;
        } else {
            // B_Sair and Sair1 fail their name tests and end here too, unrecorded and unchanged.
            continue;
        }
        saved.push_back(std::move(entry));
    }
}

}  // namespace forms
