#pragma once
// What the code entry handlers of the editor's pages share: none of it knows a page.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBCtrls.h"

class TDataSet;
class TField;

namespace modality {

// An exit handler run by hand (not by the focus leaving) while its control has the focus, and
// moving the focus elsewhere, makes that control exit once more; that second run is skipped.
// When the focus leaving runs the exit, the form itself does not run it again.
TNotifyEvent exit_once(std::function<void()> handler);

// The row's columns (those read from the database) as they were at one moment: a refused entry
// sets back those that changed since (what a map cut or a data-aware edit wrote), so that the row
// is as it was before the entry.
class RowSnapshot {
public:
    explicit RowSnapshot(TDataSet& row);
    void restore() const;

private:
    TDataSet* row_;
    std::vector<std::pair<TField*, Variant>> values_;
};

// A data-aware code edit whose column is narrower than what a person pastes (a printed line
// with its separators): its exit reads the text as it was typed, not as the column cut it, and
// a refusal can put the row back as it was when the person came to leave.
class CodeEntryEdit : public TDBEdit {
public:
    using TDBEdit::TDBEdit;
    // The text as typed while its exit runs; otherwise what the edit shows.
    std::string EntryText() const { return leaving_ ? leaving_->typed : Text(); }
    // Sets the row back to what it was before the exit handed the text to the column; the text
    // typed stays in the edit, to be corrected. Outside an exit: nothing.
    void Refused();
    void DoExit() override;

private:
    struct Leaving {
        std::string typed;
        RowSnapshot before;
    };
    std::optional<Leaving> leaving_;
};

// Focuses a control that can take the focus; any other is left alone.
void focus(TWinControl* control);

}  // namespace modality
