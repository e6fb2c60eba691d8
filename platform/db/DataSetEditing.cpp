// Editing a dataset's rows: Edit / Insert / Append / Post / Cancel / Delete with their events,
// and the cached updates that an update object applies.
#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"

// --- Editing -------------------------------------------------------------------------------

bool TDataSet::CanModify() const { return Editable(); }

void TDataSet::RequireBrowse(const char* operation) {
    RequireActive();
    if (!Editable()) DatabaseError(std::string("não é possível alterar uma consulta somente para leitura (") + operation + ")");
}

void TDataSet::CheckBrowseMode() {
    if (state_ == dsEdit || state_ == dsInsert) {
        if (modified_) {
            Post();
        } else {
            Cancel();
        }
    }
}

void TDataSet::Edit() {
    if (state_ == dsEdit || state_ == dsInsert) return;
    RequireBrowse("Edit");
    if (visible_.empty()) {
        Insert();
        return;
    }
    if (BeforeEdit) BeforeEdit(this);
    edit_backup_ = Unpacked(*Current());
    modified_ = false;
    SetState(dsEdit);
    if (AfterEdit) AfterEdit(this);
}

void TDataSet::StartInsert(bool append, bool bare) {
    RequireBrowse(append ? "Append" : "Insert");
    CheckBrowseMode();
    // An appended row follows the last: every row is read first.
    if (append || cursor_ < 0) FetchAll();
    if (BeforeInsert) BeforeInsert(this);
    auto row = std::make_shared<Row>();
    // A bare row holds no values until one is set (every field reads null): a whole row given
    // at once is packed straight from its values.
    if (!bare) {
        row->values = std::move(spare_values_);
        spare_values_ = {};
        row->values.assign(static_cast<size_t>(Fields.Count()), Variant::Null());
    }
    row->id = ++last_row_id_;
    row->status = Row::Inserted;
    // The new row goes before the current one (Insert) or after the last (Append).
    Row* before = append || cursor_ < 0 ? nullptr : visible_[static_cast<size_t>(cursor_)];
    auto at = before == nullptr ? rows_.end()
                                : std::find_if(rows_.begin(), rows_.end(), [&](auto& r) { return r.get() == before; });
    rows_.insert(at, row);
    if (before == nullptr) {
        visible_.push_back(row.get());
        cursor_ = static_cast<int>(visible_.size()) - 1;
    } else {
        visible_.insert(visible_.begin() + cursor_, row.get());
    }
    inserting_ = row;
    bof_ = eof_ = false;
    SetState(dsInsert);
    modified_ = false;
    if (OnNewRecord) OnNewRecord(this);
    // Defaults set by OnNewRecord alone do not make the row worth posting.
    modified_ = false;
    if (AfterInsert) AfterInsert(this);
    Scrolled();
}

void TDataSet::Insert() { StartInsert(false); }
void TDataSet::Append() { StartInsert(true); }

void TDataSet::AppendRecord(std::vector<Variant>& values) {
    const auto& fields = Fields.items();
    const size_t n = std::min(values.size(), fields.size());
    for (size_t i = 0; i < n; ++i) {
        const TField* f = fields[i].get();
        if (f->ReadOnly && !f->Calculated() && !values[i].IsNullOrEmpty())
            DatabaseError("o campo '" + f->FieldName + "' não pode ser alterado");
    }
    StartInsert(true, true);
    try {
        Row* r = Current();
        if (r->values.empty() && r->packed.empty()) {
            // Still bare: no handler of the insert set a field, so the row is packed straight
            // from the values as their fields take them.
            row_packer_.start(fields.size());
            for (size_t i = 0; i < fields.size(); ++i) {
                const TField* f = fields[i].get();
                if (i >= n || f->Calculated() || values[i].IsNullOrEmpty()) {
                    row_packer_.add_null();
                    continue;
                }
                // A whole number for a field of decimals is packed as the whole number, in its
                // slot, as the rows read from the database are: the field reads it as its type.
                const VarType t = values[i].Type();
                if (!(f->DataType() == ftFloat && (t == VarType::Int64 || t == VarType::Integer)))
                    f->CoerceInPlace(values[i]);
                row_packer_.add(values[i]);
                modified_ = true;
            }
            r->packed = row_packer_.finish();
        } else {
            for (size_t i = 0; i < n; ++i) {
                const TField* f = fields[i].get();
                if (f->Calculated() || values[i].IsNullOrEmpty()) continue;
                f->CoerceInPlace(values[i]);
                r->values[i] = values[i];
                modified_ = true;
            }
        }
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

void TDataSet::Post() {
    if (state_ != dsEdit && state_ != dsInsert) {
        RequireActive();
        return;
    }
    // Controls still holding typed text hand it to their fields first.
    EachSource([&](TDataSource* src) { src->update_record(); });
    if (BeforePost) BeforePost(this);
    Row* row = Current();
    // A text longer than its table column is refused before anything is written; the row stays
    // in edit with what was given, to be corrected.
    for (const auto& f : Fields.items())
        if (f->OverColumn() && f->DataType() == ftString && f->Size() > 0) f->CheckWidth(ValueOf(*row, f->Index()));
    const bool inserting = state_ == dsInsert;
    if (!CachedUpdates) {
        Unpacked(*row);  // a row appended whole is packed already
        try {
            WriteThrough(inserting ? ukInsert : ukModify, Fields.Count(), row->values, row->original());
        } catch (const db::ERowChanged& e) {
            TakeStoredRow(*row, e.stored);
            edit_backup_ = row->values;
            throw;
        }
        row->settle();
        row->status = Row::Unmodified;
    } else if (row->status == Row::Unmodified) {
        row->status = Row::Modified;
    }
    row->sequence = ++sequence_;
    row->touched.clear();
    inserting_.reset();
    modified_ = false;
    CalcFields(*row);
    Repack(*row);
    SetState(dsBrowse);
    // Unfiltered, every row stays visible where it is; only a filter can change which are.
    if (filtered_) RebuildVisible(row);
    if (AfterPost) AfterPost(this);
    Notify(true);
}

void TDataSet::Cancel() {
    if (state_ != dsEdit && state_ != dsInsert) return;
    if (BeforeCancel) BeforeCancel(this);
    Row* row = Current();
    if (state_ == dsInsert) {
        FetchUpTo(static_cast<size_t>(cursor_) + 2);  // the row that takes its place
        std::erase(visible_, row);
        std::erase_if(rows_, [&](auto& r) { return r.get() == row; });
        inserting_.reset();
        if (cursor_ >= static_cast<int>(visible_.size())) cursor_ = static_cast<int>(visible_.size()) - 1;
        eof_ = visible_.empty();
        bof_ = cursor_ <= 0;
    } else {
        row->values = edit_backup_;
        row->touched.clear();
    }
    modified_ = false;
    SetState(dsBrowse);
    if (AfterCancel) AfterCancel(this);
    Notify(true);
}

void TDataSet::Delete() {
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    RequireBrowse("Delete");
    if (state_ == dsEdit) Cancel();
    if (visible_.empty()) DatabaseError("operação impossível com a consulta vazia");
    if (BeforeDelete) BeforeDelete(this);
    FetchUpTo(static_cast<size_t>(cursor_) + 2);  // the row that takes its place
    Row* row = Current();
    Unpacked(*row);
    if (!CachedUpdates) WriteThrough(ukDelete, Fields.Count(), row->values, row->original());
    if (CachedUpdates && row->status != Row::Inserted) {
        row->status = Row::Deleted;
        row->sequence = ++sequence_;
        row->restore_original();
    } else {
        std::erase_if(rows_, [&](auto& r) { return r.get() == row; });
    }
    std::erase(visible_, row);
    if (cursor_ >= static_cast<int>(visible_.size())) cursor_ = static_cast<int>(visible_.size()) - 1;
    bof_ = cursor_ <= 0;
    eof_ = visible_.empty();
    if (AfterDelete) AfterDelete(this);
    Scrolled();
}

void TDataSet::WriteThrough(TUpdateKind kind, int, std::vector<Variant>& values, const std::vector<Variant>& original) {
    if (UpdateObject == nullptr) DatabaseError("não é possível gravar a alteração: a consulta não tem comandos de atualização");
    UpdateObject->ApplyValues(*this, kind, values, original);
}

// --- Cached updates ------------------------------------------------------------------------

void TDataSet::ApplyRow(TUpdateKind kind, Row& row) {
    if (UpdateObject == nullptr) DatabaseError("não é possível aplicar as alterações pendentes: a consulta não tem comandos de atualização");
    try {
        // Applied, the row holds what the statement stored; after a failure of a later row the
        // cache still holds this change, as written.
        std::vector<Variant> applied = row.values;
        UpdateObject->ApplyValues(*this, kind, applied, row.original());
        for (size_t i = 0; i < applied.size() && i < row.values.size(); ++i) {
            if (applied[i].Type() == row.values[i].Type() && applied[i] == row.values[i]) continue;
            row.values[i] = applied[i];
            Typed(static_cast<int>(i), row.values[i]);
        }
    } catch (const db::ERowChanged& e) {
        TakeStoredRow(row, e.stored);
        throw;
    }
}

void TDataSet::TakeStoredRow(Row& row, const std::vector<Variant>& stored) {
    Unpacked(row);
    for (size_t i = 0; i < stored.size() && i < row.values.size(); ++i) {
        const TField* f = Fields.items()[i].get();
        if (f->Calculated()) continue;
        row.values[i] = stored[i];
        Typed(static_cast<int>(i), row.values[i]);
    }
    row.settle();
    row.status = Row::Unmodified;
    row.touched.clear();
    CalcFields(row);
    Notify(true);
}

void TDataSet::ApplyUpdates() {
    RequireActive();
    CheckBrowseMode();
    if (!CachedUpdates) DatabaseError("a consulta não guarda alterações pendentes");
    std::vector<Row*> pending;
    for (const auto& r : rows_) {
        if (r->status != Row::Unmodified) pending.push_back(r.get());
    }
    std::sort(pending.begin(), pending.end(), [](const Row* a, const Row* b) { return a->sequence < b->sequence; });
    // Nothing in the cache changes here: after a failure every change is still pending, but for
    // a row another user changed meanwhile, which is read again.
    for (Row* r : pending) {
        Unpacked(*r);
        const TUpdateKind kind = r->status == Row::Inserted ? ukInsert : r->status == Row::Deleted ? ukDelete : ukModify;
        ApplyRow(kind, *r);
    }
}

void TDataSet::CommitUpdates() {
    RequireActive();
    CheckBrowseMode();
    Row* keep = Current();
    std::erase_if(rows_, [](auto& r) { return r->status == Row::Deleted; });
    for (auto& r : rows_) {
        r->settle();
        r->status = Row::Unmodified;
    }
    RebuildVisible(keep);
}

void TDataSet::CancelUpdates() {
    if (!Active()) return;
    if (state_ == dsEdit || state_ == dsInsert) Cancel();
    std::erase_if(rows_, [](auto& r) { return r->status == Row::Inserted; });
    for (auto& r : rows_) {
        if (r->status != Row::Unmodified) r->restore_original();
        r->status = Row::Unmodified;
        CalcFields(*r);
    }
    RebuildVisible(nullptr);
    bof_ = cursor_ <= 0;
    eof_ = visible_.empty();
    Notify(true);
}

bool TDataSet::UpdatesPending() const {
    if (!Active()) return false;
    for (const auto& r : rows_) {
        if (r->status != Row::Unmodified) return true;
    }
    return false;
}
