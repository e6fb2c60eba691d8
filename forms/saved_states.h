#pragma once
// The states a read-only viewing of a record-detail screen takes aside: entry 0 keeps the
// screen's show handler, the others a button's or menu item's enabled state, or a grid's
// read-only state, until the next new record gives them back.
#include <string>
#include <vector>

#include "platform/ui/Controls.h"

struct TSavedObject {
    TComponent* SavedObject = nullptr;
    std::string SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    TNotifyEvent OnShow;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
};

// As many entries as the screen has buttons, menu items and grids: there is no fixed limit.
using TSavedObjects = std::vector<TSavedObject>;

namespace forms {

// Takes the screen's show handler aside (entry 0), then, by exact class name, disables every
// speed button but B_Sair and every menu item but Sair1 and makes every DBGrid read-only,
// recording what each was. States still saved from an earlier viewing are given back first,
// so that what is recorded is always the screen's own state.
void save_read_only_states(TForm& form, TSavedObjects& saved);

// Gives back what save_read_only_states took, and forgets it.
void restore_saved_states(TForm& form, TSavedObjects& saved);

}  // namespace forms
