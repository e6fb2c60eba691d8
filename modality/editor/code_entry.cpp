// The code entry's pieces that know no page: the exit run once, the row's snapshot and the
// code edit that reads what was typed.
#include "modality/editor/code_entry.h"

#include <memory>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

namespace modality {

TNotifyEvent exit_once(std::function<void()> handler) {
    auto running = std::make_shared<bool>(false);
    return [handler = std::move(handler), running](TObject*) {
        if (*running) return;
        *running = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{*running};
        handler();
    };
}

RowSnapshot::RowSnapshot(TDataSet& row) : row_(&row) {
    for (int i = 0; i < row.FieldCount(); ++i) {
        TField* f = row.Fields[i];
        if (f->FieldKind() == fkData && !f->ReadOnly) values_.emplace_back(f, f->Value());
    }
}

void RowSnapshot::restore() const {
    for (const auto& [field, value] : values_) {
        if (field->Value() == value) continue;
        if (row_->State() != dsEdit && row_->State() != dsInsert) row_->Edit();
        field->SetValue(value);
    }
}

void CodeEntryEdit::DoExit() {
    TDataSet* row = DataSource ? DataSource->DataSet() : nullptr;
    if (!row || !row->Active()) {
        TDBEdit::DoExit();
        return;
    }
    leaving_.emplace(Leaving{Text(), RowSnapshot(*row)});
    struct Done {
        std::optional<Leaving>& leaving;
        ~Done() { leaving.reset(); }
    } done{leaving_};
    TDBEdit::DoExit();
}

void CodeEntryEdit::Refused() {
    if (!leaving_) return;
    leaving_->before.restore();
    // Typed again over the restored column: shown, not yet in the row.
    if (Focused() && Text() != leaving_->typed) SetText(leaving_->typed);
}

void focus(TWinControl* control) {
    if (control && control->CanFocus()) control->SetFocus();
}
}  // namespace modality
