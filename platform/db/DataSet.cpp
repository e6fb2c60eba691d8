// Opening, fields, navigation, Locate and the filter of a dataset.
#include "platform/db/DataSet.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSetFilter.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldTypes.h"

// Keeps a result as rows that stay packed until something writes to them, and walks them through
// visible_, the list of rows the filter lets through; cursor_ is an index into that list, -1 when
// there is no row. Rows arrive in portions: opening takes the first ones, and FetchUpTo or
// FetchAll bring more when a move, a search or a count needs them. Field reads decode the current
// row on demand into a per-row cache. Callbacks that must see another row get it through
// override_row_, which is put back even when they throw. Changes of state, position and value are
// passed on to the attached data sources.
TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

TDataSet::~TDataSet() {
    EachSource([&](TDataSource* s) { s->dataset_gone(this); });
    sources_.clear();
}

// Does not return: callers such as FieldByName and set_field_value use a pointer right after their
// check on the strength of this throw.
void TDataSet::DatabaseError(const std::string& message) const {
    throw EDatabaseError(Name.empty() ? message : Name + ": " + message);
}

// Sources hear only of real changes. CalcFields assigns state_ directly instead, so its brief
// dsCalcFields state goes unannounced.
void TDataSet::SetState(TDataSetState s) {
    if (state_ == s) return;
    state_ = s;
    EachSource([&](TDataSource* src) { src->state_changed(); });
}

void TDataSet::Notify(bool) {
    // A null field means the whole record may have changed; set_field_value passes the one field
    // it wrote.
    EachSource([&](TDataSource* src) { src->data_changed(nullptr); });
}

void TDataSet::attach_source(TDataSource* source) {
    // Attaching the same source twice keeps one entry, so it gets each notification once.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void TDataSet::detach_source(TDataSource* source) { std::erase(sources_, source); }

void TDataSet::RequireActive() const {
    if (state_ == dsInactive) DatabaseError("operação impossível com a consulta fechada");
}

// --- Opening -------------------------------------------------------------------------------

void TDataSet::RebuildFields(std::vector<std::unique_ptr<TField>> fields) {
    // Calculated fields go after the data fields, so a data field's index is also its column in
    // the packed row. SetFields compares in this same order.
    for (const CalcDef& d : calc_defs_) fields.push_back(MakeField(this, d.name, d.type, d.size, fkCalculated));
    auto& items = Fields.items();
    bool same = items.size() == fields.size();
    for (size_t i = 0; same && i < items.size(); ++i) {
        same = SameText(items[i]->FieldName, fields[i]->FieldName) && items[i]->DataType() == fields[i]->DataType() &&
               items[i]->Size() == fields[i]->Size() && items[i]->FieldKind() == fields[i]->FieldKind() &&
               items[i]->over_column_ == fields[i]->over_column_ && items[i]->Origin == fields[i]->Origin;
    }
    if (same) return;  // the same columns again: the field objects stay valid
    // This destroys the previous field objects, so TField pointers obtained earlier are no longer
    // valid once the columns differ.
    items = std::move(fields);
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->dataset_ = this;
        items[i]->index_ = static_cast<int>(i);
    }
}

// Compares the wanted columns with the present fields before building anything, so opening the
// same query again creates no field objects and keeps the pointers callers hold.
void TDataSet::SetFields(const std::vector<FieldSpec>& specs) {
    const auto& items = Fields.items();
    // With 3 specs and 1 calculated definition there must be exactly 4 fields: the first 3 are
    // checked against the specs, the last against the definition.
    bool same = items.size() == specs.size() + calc_defs_.size();
    for (size_t i = 0; same && i < specs.size(); ++i) {
        const TField& f = *items[i];
        same = f.FieldKind() == fkData && f.DataType() == specs[i].type && f.Size() == specs[i].size &&
               f.over_column_ == specs[i].column && f.Origin == specs[i].origin &&
               (f.FieldName == specs[i].name || SameText(f.FieldName, specs[i].name));
    }
    if (same) {
        for (size_t i = 0; same && i < calc_defs_.size(); ++i) {
            const TField& f = *items[specs.size() + i];
            same = f.FieldKind() == fkCalculated && f.DataType() == calc_defs_[i].type &&
                   f.Size() == calc_defs_[i].size && SameText(f.FieldName, calc_defs_[i].name);
        }
    }
    if (same) return;
    std::vector<std::unique_ptr<TField>> fields;
    fields.reserve(specs.size());
    for (const FieldSpec& spec : specs) {
        fields.push_back(MakeField(this, spec.name, spec.type, spec.size));
        fields.back()->over_column_ = spec.column;
        fields.back()->Origin = spec.origin;
    }
    RebuildFields(std::move(fields));
}

// Only records the definition; the field itself appears when the field list is next built, which
// is why the dataset has to be closed.
void TDataSet::AddCalcField(const std::string& name, TFieldType type, int size) {
    if (Active()) DatabaseError("não é possível acrescentar um campo calculado a uma consulta aberta");
    calc_defs_.push_back({name, type, size});
}

void TDataSet::Open() {
    if (Active()) return;
    if (BeforeOpen) BeforeOpen(this);
    // The buffer of the previous opening is borrowed for its capacity and given back below. If the
    // opening throws, it is simply lost and the next one allocates again.
    std::vector<db::PackedRow> data = std::move(spare_rows_);
    data.clear();
    OpenCursor(data);
    modified_ = false;
    inserting_.reset();
    // Comes after OpenCursor because the caches are sized from the field list, which must already
    // be that of the new result.
    ResetRows();
    SetState(dsBrowse);
    more_ = CursorHasMore();
    TakeRows(data);
    data.clear();
    spare_rows_ = std::move(data);
    // A filter is asked of every row.
    if (filtered_) FetchAll();
    // An empty result has cursor_ at -1 with both bof_ and eof_ set; otherwise the dataset starts
    // on row 0 with only bof_ set.
    cursor_ = visible_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = visible_.empty();
    if (AfterOpen) AfterOpen(this);
    Scrolled();
}

void TDataSet::ResetRows() {
    // Shared by all datasets, so two openings do not get the same number, whichever dataset they
    // belong to.
    static uint64_t openings = 0;
    opening_ = ++openings;
    rows_.clear();
    visible_.clear();
    taken_ = 0;
    DropWindow();
    const size_t n = static_cast<size_t>(Fields.Count());
    decoded_.assign(n, Variant::Null());
    // Stamp 0 marks a value not decoded yet; decode_field raises the generation before it first
    // compares, as decoded_row_ is also set to 0, meaning no row.
    decoded_stamp_.assign(n, 0);
    decoded_types_.resize(n);
    column_kinds_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // Types and kinds are copied out of the fields so that decoding a value needs no look at
        // the field object.
        decoded_types_[i] = Fields.items()[i]->DataType();
        column_kinds_[i] = column_kind(decoded_types_[i]);
    }
    decoded_row_ = 0;
}

void TDataSet::Close() {
    if (!Active()) return;
    // The handler runs while the rows and the cursor are still there, so it can read the record.
    // AfterClose below runs with everything gone and the state already inactive.
    if (BeforeClose) BeforeClose(this);
    CloseCursor();
    more_ = false;
    rows_.clear();
    visible_.clear();
    taken_ = 0;
    DropWindow();
    cursor_ = -1;
    bof_ = eof_ = true;
    inserting_.reset();
    modified_ = false;
    SetState(dsInactive);
    if (AfterClose) AfterClose(this);
    Notify(true);
}

void TDataSet::Refresh() {
    RequireActive();
    CheckBrowseMode();
    // The place is remembered by position, not by key: if rows were added or removed before it,
    // another record becomes current.
    const int at = cursor_;
    std::vector<db::PackedRow> data;
    CloseCursor();
    more_ = false;
    OpenCursor(data);
    ResetRows();
    more_ = CursorHasMore();
    TakeRows(data);
    if (filtered_) FetchAll();
    FetchUpTo(static_cast<size_t>(std::max(at, 0)) + 1);
    // The old position is clamped to the new result: index 7 in a result that now has 5 rows
    // becomes 4, and an earlier -1 becomes 0 if there are rows now.
    cursor_ = visible_.empty() ? -1 : std::min(std::max(at, 0), static_cast<int>(visible_.size()) - 1);
    bof_ = cursor_ <= 0;
    eof_ = visible_.empty();
    Scrolled();
}

// --- Fields --------------------------------------------------------------------------------

TField* TDataSet::FieldByName(std::string_view name) const {
    TField* f = Fields.FindField(name);
    if (f == nullptr) DatabaseError("campo '" + std::string(name) + "' não encontrado");
    return f;
}

Variant TDataSet::field_value(int index) const { return field_ref(index); }

// A value as the field's type holds it; one the type cannot hold is shown as stored.
void TDataSet::Typed(int index, Variant& v) const {
    try {
        db::coerce_in_place(Fields[index]->DataType(), v);
    } catch (const Exception&) {
    }
}

// Turns a packed row into separate values that can be written, converting each to its field's
// type. An already unpacked row is only brought to the right length.
std::vector<Variant>& TDataSet::Unpacked(Row& row) const {
    if (!row.packed.empty()) {
        row.values = row.packed.unpack();
        row.packed = db::PackedRow();
        for (size_t i = 0; i < row.values.size(); ++i) Typed(static_cast<int>(i), row.values[i]);
        // The cache was filled from the packed form just dropped, so it must not answer for this
        // row any more.
        if (decoded_row_ == row.id) decoded_row_ = 0;
    }
    // Columns the packed form did not hold, such as calculated ones, start as null.
    row.values.resize(static_cast<size_t>(Fields.Count()), Variant::Null());
    return row.values;
}

// A posted row that keeps no original values goes back to the packed form: a table filled row
// by row (a return file's result) then holds each row in one block, as rows read do.
void TDataSet::Repack(Row& row) {
    if (!row.packed.empty() || row.keeps_original()) return;
    row.packed = db::PackedRow::pack(row.values);
    // The emptied vectors are kept for their capacity; set_field_value takes spare_touched_ back
    // for the next row edited.
    spare_values_ = std::move(row.values);
    spare_values_.clear();
    row.values = {};
    spare_touched_ = std::move(row.touched);
    row.touched = {};
    if (decoded_row_ == row.id) decoded_row_ = 0;
}

// Reads any row without touching the current row's cache, as the filter and Locate need while they
// run over many rows. A column the row does not have reads as null.
Variant TDataSet::ValueOf(const Row& row, int index) const {
    const auto i = static_cast<size_t>(index);
    if (row.packed.empty()) return i < row.values.size() ? row.values[i] : Variant::Null();
    if (i >= row.packed.size()) return Variant::Null();
    Variant v = row.packed.get(i);
    Typed(index, v);
    return v;
}

// Decodes a field of the current row at most once while that row stays current. The reference
// points into the row or the cache, so it holds only until the row is changed or the same field is
// decoded for another one.
const Variant& TDataSet::decode_field(int index) const {
    static const Variant null = Variant::Null();
    const Row* r = Current();
    if (r == nullptr || index < 0) return null;
    const auto i = static_cast<size_t>(index);
    if (r->packed.empty()) return i < r->values.size() ? r->values[i] : null;
    if (i >= r->packed.size() || i >= decoded_.size()) return null;
    if (decoded_row_ != r->id) {
        // Raising the generation makes all cached values stale at once without clearing them:
        // after 7 becomes 8, stamps of 7 or less no longer match.
        ++decoded_generation_;
        decoded_row_ = r->id;
    }
    if (decoded_stamp_[i] != decoded_generation_) {
        Variant& v = decoded_[i];
        r->packed.get_into(i, v);
        // The conversion is skipped when the stored value already has a form the field's type
        // holds.
        if (!db::holds_as_is(decoded_types_[i], v)) Typed(index, v);
        decoded_stamp_[i] = decoded_generation_;
    }
    return decoded_[i];
}

// Groups the field types by what stored_value may hand out without conversion. For a column of the
// other kind it answers nulls only.
unsigned char TDataSet::column_kind(TFieldType type) {
    switch (type) {
        case ftString:
        case ftMemo:
        case ftBlob: return kTextColumn;
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint: return kWholeColumn;
        case ftFloat:
        case ftBCD: return kRealColumn;
        case ftDate:
        case ftTime:
        case ftDateTime: return kDateColumn;
        default: return kOtherColumn;
    }
}

// The value as Typed would leave it, where that needs no conversion through a Variant: a null;
// a text column's text; a whole number in a whole-number column (one too wide for an integer
// field stays as read, the same number), or in a real or date column as a double; a real or a
// date in a real or date column. A whole-number column would round a real: not taken here.
bool TDataSet::stored_value(int index, StoredValue& out) const {
    // False is not an error: it tells the caller to take the ordinary way through a Variant. A row
    // already unpacked ends here too.
    const db::PackedRow* p = packed_at(index);
    if (p == nullptr) return false;
    const auto i = static_cast<size_t>(index);
    const db::PackedRow::Cell c = p->cell(i);
    const unsigned char kind = column_kinds_[i];
    const VarType stored = c.type();
    switch (stored) {
        case VarType::Empty:
        case VarType::Null: out.type = VarType::Null; return true;
        case VarType::String:
            if (kind != kTextColumn) return false;
            out.type = VarType::String;
            out.text = c.text();
            return true;
        case VarType::SmallInt:
        case VarType::Integer:
        case VarType::Byte:
        case VarType::Int64: {
            // As the row decodes it: each type keeps its own width.
            const int64_t bits = c.integer();
            // The same bits read differently by type: 65535 is -1 as a SmallInt, 255 as a Byte and
            // 65535 as an Integer.
            const int64_t v = stored == VarType::SmallInt ? int64_t{static_cast<int16_t>(bits)}
                              : stored == VarType::Byte   ? int64_t{static_cast<uint8_t>(bits)}
                              : stored == VarType::Integer ? int64_t{static_cast<int>(bits)}
                                                           : bits;
            if (kind == kWholeColumn) {
                out.type = VarType::Int64;
                out.integer = v;
                return true;
            }
            // A whole number in a text column needs formatting, so it is left to the conversion.
            if (kind != kRealColumn && kind != kDateColumn) return false;
            out.type = kind == kRealColumn ? VarType::Double : VarType::Date;
            out.real = static_cast<double>(v);
            return true;
        }
        case VarType::Double:
        case VarType::Date:
            if (kind != kRealColumn && kind != kDateColumn) return false;
            out.type = kind == kRealColumn ? VarType::Double : VarType::Date;
            out.real = c.real();
            return true;
        default: return false;
    }
}

Variant TDataSet::field_old_value(int index) const {
    const Row* r = Current();
    // A row being inserted has no earlier values, so its old value is null.
    if (r == nullptr || index < 0 || r->status == Row::Inserted) return Variant::Null();
    // Writing a field unpacks the row first, so a row still packed holds its values as read and
    // they serve as the old ones.
    if (!r->packed.empty()) return ValueOf(*r, index);
    if (static_cast<size_t>(index) >= r->original().size()) return Variant::Null();
    return r->original()[static_cast<size_t>(index)];
}

bool TDataSet::field_modified(int index) const {
    const Row* r = Current();
    // touched stays empty until the first write to a data field, so the size check also covers a
    // row not edited.
    return r != nullptr && index >= 0 && static_cast<size_t>(index) < r->touched.size() &&
           r->touched[static_cast<size_t>(index)];
}

void TDataSet::set_field_value(int index, const Variant& v) {
    TField* f = Fields[index];
    // The two kinds of field are writable in separate states: calculated ones only inside
    // OnCalcFields, data fields only in an edit or insert. A handler of OnCalcFields therefore
    // cannot change stored data.
    if (f->Calculated()) {
        if (state_ != dsCalcFields) DatabaseError("o campo '" + f->FieldName + "' é calculado: defina-o em OnCalcFields");
    } else if (state_ != dsEdit && state_ != dsInsert) {
        DatabaseError("a consulta não está em edição nem em inclusão");
    }
    if (f->ReadOnly && !f->Calculated()) DatabaseError("o campo '" + f->FieldName + "' não pode ser alterado");
    Row* r = Current();
    if (r == nullptr) DatabaseError("não há registro atual");
    const size_t i = static_cast<size_t>(index);
    Unpacked(*r);
    // Must come after unpacking and before the assignment, or the original would be missing or
    // already hold the new value.
    if (!f->Calculated() && r->status != Row::Inserted) r->keep_original();
    // If Coerce throws, the old value stays and the field is not marked as changed.
    r->values[i] = f->Coerce(v);
    // A calculated value is not an edit: it marks nothing as modified and notifies no source.
    if (f->Calculated()) return;
    if (r->touched.empty()) {
        r->touched = std::move(spare_touched_);
        spare_touched_ = {};
        r->touched.assign(static_cast<size_t>(Fields.Count()), false);
    } else if (r->touched.size() <= i) {
        r->touched.resize(static_cast<size_t>(Fields.Count()), false);
    }
    r->touched[i] = true;
    modified_ = true;
    if (sources_.empty()) return;
    // A control told of the change may detach itself: the list is copied first.
    EachSource([&](TDataSource* src) { src->data_changed(f); });
}

void TDataSet::CalcFields(Row& row) {
    // Without a handler or calculated fields the row is left packed.
    if (!OnCalcFields || calc_defs_.empty()) return;
    Unpacked(row);  // calculated values are held in the row
    // The earlier override is saved rather than assumed null, since a calculation may start while
    // another row is already being read.
    Row* saved = override_row_;
    const TDataSetState was = state_;
    override_row_ = &row;
    state_ = dsCalcFields;
    try {
        OnCalcFields(this);
    } catch (...) {
        override_row_ = saved;
        state_ = was;
        throw;
    }
    override_row_ = saved;
    state_ = was;
}

// --- Filter --------------------------------------------------------------------------------

void TDataSet::SetFilter(const std::string& expression) {
    if (!Trim(expression).empty()) {
        // Parsing comes before Filter is assigned, so an expression that fails to parse leaves the
        // previous filter in place. A blank one is not parsed, and Accepts ignores it.
        filter_expr_ = db::parse_filter(expression);  // a bad expression is refused at once
        parsed_filter_ = expression;
    }
    Filter = expression;
    if (Active() && filtered_) {
        CheckBrowseMode();
        FetchAll();
        RebuildVisible(nullptr);
        First();
    }
}

void TDataSet::SetFiltered(bool filtered) {
    if (filtered_ == filtered) return;
    filtered_ = filtered;
    if (Active()) {
        CheckBrowseMode();
        // Switching the filter on needs all rows, as any of them may be accepted; switching it off
        // only lists again those already read.
        if (filtered_) FetchAll();
        RebuildVisible(nullptr);
        First();
    }
}

bool TDataSet::Accepts(const Row& row) {
    if (!filtered_) return true;
    if (!Trim(Filter).empty()) {
        // Filter can also be assigned without SetFilter, so the parsed form is checked against the
        // text it came from and renewed when they differ.
        if (!filter_expr_ || parsed_filter_ != Filter) {
            filter_expr_ = db::parse_filter(Filter);
            parsed_filter_ = Filter;
        }
        const bool ok = db::evaluate_filter(*filter_expr_, [&](const std::string& name) {
            TField* f = Fields.FindField(name);
            if (f == nullptr) DatabaseError("campo '" + name + "' não encontrado (filtro: " + Filter + ")");
            return ValueOf(row, f->Index());
        });
        // The expression and OnFilterRecord must both accept the row; the handler is not asked
        // about one the expression refused.
        if (!ok) return false;
    }
    if (OnFilterRecord) {
        bool accept = true;
        Row* saved = override_row_;
        // The handler reads fields through the dataset, so the row under test stands in for the
        // current one during the call.
        override_row_ = const_cast<Row*>(&row);
        try {
            OnFilterRecord(this, accept);
        } catch (...) {
            override_row_ = saved;
            throw;
        }
        override_row_ = saved;
        return accept;
    }
    return true;
}

// Builds the list again from rows_. The row given as keep stays listed even if the filter refuses
// it, and the cursor follows it; a deleted row is left out even then.
void TDataSet::RebuildVisible(const Row* keep) {
    visible_.clear();
    for (auto& r : rows_) {
        if (r->status == Row::Deleted) continue;
        if (r.get() == keep || Accepts(*r)) visible_.push_back(r.get());
    }
    if (keep != nullptr) {
        auto it = std::find(visible_.begin(), visible_.end(), keep);
        if (it != visible_.end()) cursor_ = static_cast<int>(it - visible_.begin());
    }
    // With cursor_ at 5 and 3 rows left it becomes 2; with none left it becomes -1.
    if (cursor_ >= static_cast<int>(visible_.size())) cursor_ = static_cast<int>(visible_.size()) - 1;
    if (cursor_ < 0 && !visible_.empty()) cursor_ = 0;
}

// --- Navigation ----------------------------------------------------------------------------

void TDataSet::Scrolled() {
    if (AfterScroll) AfterScroll(this);
    Notify(true);
}

void TDataSet::First() {
    RequireActive();
    CheckBrowseMode();
    if (BeforeScroll) BeforeScroll(this);
    cursor_ = visible_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = visible_.empty();
    Scrolled();
}

void TDataSet::Last() {
    RequireActive();
    CheckBrowseMode();
    // The last row is known only once all rows are read, so this can be costly on a large result.
    FetchAll();
    if (BeforeScroll) BeforeScroll(this);
    cursor_ = static_cast<int>(visible_.size()) - 1;
    eof_ = true;
    bof_ = visible_.empty();
    Scrolled();
}

void TDataSet::MoveBy(int distance) {
    RequireActive();
    CheckBrowseMode();
    // The target is an index and FetchUpTo takes a count, hence the extra 1: from index 4 a move
    // of 3 needs 8 rows.
    if (distance > 0) FetchUpTo(static_cast<size_t>(std::max(cursor_, 0)) + static_cast<size_t>(distance) + 1);
    if (distance == 0 || visible_.empty()) {
        if (visible_.empty()) bof_ = eof_ = true;
        return;
    }
    if (BeforeScroll) BeforeScroll(this);
    const int last = static_cast<int>(visible_.size()) - 1;
    int target = cursor_ + distance;
    bof_ = eof_ = false;
    // Reaching the last row does not set eof_; trying to go past it does. With 10 rows, Next from
    // index 8 lands on 9 with eof_ false, and the Next after that stays on 9 and sets it.
    if (target > last) {
        target = last;
        eof_ = true;
    }
    if (target < 0) {
        target = 0;
        bof_ = true;
    }
    const bool moved = target != cursor_;
    cursor_ = target;
    // A move stopped at an end changes the flags but raises no AfterScroll, although BeforeScroll
    // has already run.
    if (moved) Scrolled();
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

int TDataSet::RecordCount() const {
    if (!Active()) return 0;
    // An exact count needs all rows read; IsEmpty is the cheaper question, as it asks for one row
    // only.
    const_cast<TDataSet*>(this)->FetchAll();
    int n = static_cast<int>(visible_.size());
    if (state_ == dsInsert && inserting_) --n;  // the row being inserted is not counted yet
    return n;
}

int TDataSet::RecNo() const { return Active() && cursor_ >= 0 ? cursor_ + 1 : 0; }

void TDataSet::SetRecNo(int recno) {
    RequireActive();
    CheckBrowseMode();
    if (recno >= 1) FetchUpTo(static_cast<size_t>(recno));
    // A number outside the result is ignored without an error, and the cursor stays where it was.
    if (recno < 1 || recno > static_cast<int>(visible_.size())) return;
    // Record numbers start at 1 and cursor_ at 0: going to record 5 from index 1 moves by 3, to
    // index 4.
    MoveBy(recno - 1 - cursor_);
}

// Runs the callback with the given record in place of the current one, without moving the cursor
// or raising scroll events. A record beyond the end means the callback is not called.
void TDataSet::ReadRow(int recno, const std::function<void()>& read) {
    if (!Active() || recno < 1) return;
    // A row of a page read alone is read there, the rows before it left unread.
    Row* row = WindowRow(static_cast<size_t>(recno - 1));
    if (row == nullptr) {
        FetchUpTo(static_cast<size_t>(recno));
        if (recno > static_cast<int>(visible_.size())) return;
        // The current record needs no override, but only if none is active; otherwise the callback
        // would read the overriding row.
        if (recno == RecNo() && override_row_ == nullptr) {
            read();
            return;
        }
        row = visible_[static_cast<size_t>(recno - 1)];
    }
    Row* saved = override_row_;
    override_row_ = row;
    try {
        read();
    } catch (...) {
        override_row_ = saved;
        throw;
    }
    override_row_ = saved;
}

bool TDataSet::IsEmpty() const {
    if (!Active()) return true;
    if (visible_.empty()) const_cast<TDataSet*>(this)->FetchUpTo(1);
    return visible_.empty();
}

bool TDataSet::Locate(const std::string& key_fields, const Variant& key_value, TLocateOptions options) {
    return Locate(key_fields, std::vector<Variant>{key_value}, options);
}

bool TDataSet::Locate(const std::string& key_fields, const std::vector<Variant>& key_values, TLocateOptions options) {
    RequireActive();
    CheckBrowseMode();
    std::vector<TField*> fields;
    size_t start = 0;
    for (;;) {
        const size_t semi = key_fields.find(';', start);
        const std::string name = Trim(key_fields.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        // Blank names between semicolons are skipped, so "A; ;B" gives two fields and needs two
        // values.
        if (!name.empty()) fields.push_back(FieldByName(name));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    if (fields.empty() || fields.size() != key_values.size())
        DatabaseError("a busca precisa de um valor para cada campo da chave (" + key_fields + ")");
    const bool nocase = (options & loCaseInsensitive) != 0;
    const bool partial = (options & loPartialKey) != 0;
    for (size_t r = 0;; ++r) {
        if (r >= visible_.size()) FetchUpTo(r + 1);  // the rows not read yet, as far as the match
        if (r >= visible_.size()) break;
        const Row& row = *visible_[r];
        bool match = true;
        for (size_t k = 0; match && k < fields.size(); ++k) {
            const Variant have = ValueOf(row, fields[k]->Index());
            const Variant& want = key_values[k];
            // Null and empty count as the same here: a blank wanted value matches only a blank
            // field, and a blank field matches nothing else, even in a partial search.
            if (want.IsNullOrEmpty() || have.IsNullOrEmpty()) {
                match = want.IsNullOrEmpty() && have.IsNullOrEmpty();
            } else if (partial && want.Type() == VarType::String) {
                std::string h = have.AsString(), w = want.AsString();
                if (nocase) {
                    h = AnsiUpperCase(h);
                    w = AnsiUpperCase(w);
                }
                // Searching backwards from position 0 can match only at the start, so this is a
                // prefix test: "MAR" finds "MARIA" but not "OMAR".
                match = h.rfind(w, 0) == 0;
            } else {
                match = db::compare_values(have, want, nocase) == 0;
            }
        }
        if (match) {
            // When the match is already the current row, no event is raised and the bof_ and eof_
            // flags stay as they were.
            if (static_cast<int>(r) != cursor_) {
                if (BeforeScroll) BeforeScroll(this);
                cursor_ = static_cast<int>(r);
                bof_ = eof_ = false;
                Scrolled();
            }
            return true;
        }
    }
    // Without a match the cursor has not moved, but all remaining rows have been read.
    return false;
}
