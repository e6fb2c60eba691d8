#pragma once
// TDataSet: rows held in memory with a cursor, the states Browse / Edit / Insert and their
// events, cached updates, a filter and Locate. TQuery fills it from a statement; TMemTable
// from its declared fields.
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Variant.h"
#include "platform/db/Fields.h"
#include "platform/db/PackedRow.h"

class TDataSource;
class TUpdateSQL;
namespace db {
struct FilterExpr;
}

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };
enum TUpdateKind { ukModify, ukInsert, ukDelete };
enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;  // an or of TLocateOption

using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;
using TFilterRecordEvent = std::function<void(TDataSet* DataSet, bool& Accept)>;

class TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent* AOwner);
    ~TDataSet() override;

    // --- Opening ---------------------------------------------------------------------------
    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return state_; }
    // Reads the rows again, staying on the same row number where it can.
    void Refresh();
    // This opening of the dataset (an Open or a Refresh): a number no other opening of any
    // dataset had, so that a grid knows its rows were read anew.
    uint64_t Opening() const { return opening_; }

    // --- Fields ----------------------------------------------------------------------------
    int FieldCount() const { return Fields.Count(); }
    TField* FieldByName(std::string_view name) const;  // EDatabaseError when missing
    TField* FindField(std::string_view name) const { return Fields.FindField(name); }
    // A calculated field, filled by OnCalcFields on every row; declare before Open.
    void AddCalcField(const std::string& name, TFieldType type, int size = 0);
    TFields Fields;

    // --- Navigation ------------------------------------------------------------------------
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    // Every row: a query's rows not read yet are read first.
    int RecordCount() const;
    // The shown rows up to `count`, reading a query's further rows only as far as that: how many
    // there are up to it. A grid asks for the rows it shows.
    int RowsUpTo(int count);
    // The same count up to `first` + `count`, for a grid's page of `count` rows from `first`
    // (0-based): a page far past the rows read is read alone, as a window that ReadRow reads,
    // and the rows before it are neither read nor held (a query reads them when the cursor
    // moves there, as before).
    int RowsFrom(int first, int count);
    // The shown rows' count as RecordCount gives it; a query counts the rows it has not read
    // yet without reading them.
    int CountRows();
    // Every row of the query has been read (a table's always have).
    bool AllRowsRead() const { return !more_; }
    int RecNo() const;  // 1-based; 0 without a current row
    void SetRecNo(int recno);
    bool IsEmpty() const;
    // Fields read the shown row `recno` (1-based) while `read` runs, as a grid draws its rows:
    // the cursor stays, no scroll event fires. Outside the rows shown, `read` does not run.
    void ReadRow(int recno, const std::function<void()>& read);
    bool Locate(const std::string& key_fields, const Variant& key_value, TLocateOptions options = 0);
    bool Locate(const std::string& key_fields, const std::vector<Variant>& key_values, TLocateOptions options = 0);

    // Filter: an expression over the fields ("(IMPRIME = 1) and (CONTA = 7)"; =, <>, <, <=,
    // >, >=, IS [NOT] NULL, and, or, not, numbers and 'texts') and/or OnFilterRecord.
    std::string Filter;
    void SetFilter(const std::string& expression);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool filtered);
    TFilterRecordEvent OnFilterRecord;

    // --- Editing ---------------------------------------------------------------------------
    void Edit();
    void Insert();
    void Append();
    // A whole row appended with its values in the fields' order, as Append, a value for each
    // field and Post would add it, with their events: each value converted as its field takes it,
    // a value for a read-only field refused, the controls told once. A null value (or a missing
    // one at the end) sets nothing: the field keeps what OnNewRecord gave it, or null.
    void AppendRecord(std::vector<Variant>& values);
    void Post();
    void Cancel();
    void Delete();
    // Posts a pending row that holds changes, cancels one that holds none.
    void CheckBrowseMode();
    bool Modified() const { return modified_; }
    bool CanModify() const;

    // --- Cached updates --------------------------------------------------------------------
    bool CachedUpdates = false;
    TUpdateSQL* UpdateObject = nullptr;
    // Runs the pending changes through the update object, in the order they were made. A
    // failure raises and keeps every change in the cache.
    void ApplyUpdates();
    void CommitUpdates();  // the cache forgets the applied changes
    void CancelUpdates();  // every pending change undone
    bool UpdatesPending() const;

    // --- Events ----------------------------------------------------------------------------
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent OnNewRecord, OnCalcFields;

    // --- For fields, data sources and update objects ----------------------------------------
    Variant field_value(int index) const;
    // The same without a copy: valid until the row changes or the cursor moves. Inline: a value
    // read again on the same row is returned at once.
    const Variant& field_ref(int index) const {
        const Row* r = Current();
        if (r != nullptr && index >= 0 && !r->packed.empty() && decoded_row_ == r->id) {
            const auto i = static_cast<size_t>(index);
            if (i < decoded_stamp_.size() && decoded_stamp_[i] == decoded_generation_) return decoded_[i];
        }
        return decode_field(index);
    }
    // The current row's value as field_ref gives it, read where the row as read holds it,
    // without a Variant. Absent when it is not there as such (a row being edited, a value its
    // field's type converts by its text...): read it through field_ref then. Inline: every
    // field read of a wide row asks one of these.
    enum class InPlace : unsigned char { Absent, Null, Value };
    // A text column's text (valid until the row changes or the cursor moves); an empty text
    // comes as a Value (field_ref reads it as null).
    InPlace stored_text(int index, std::string_view& out) const {
        db::PackedRow::Cell c;
        if (!cell_at(index, c)) return InPlace::Absent;
        const auto i = static_cast<size_t>(index);
        const VarType t = c.type();
        if (t == VarType::String && column_kinds_[i] == kTextColumn) {
            out = c.text();
            return InPlace::Value;
        }
        return t == VarType::Null || t == VarType::Empty ? InPlace::Null : InPlace::Absent;
    }
    // The number AsFloat (and AsDateTime) gives of a numeric or date column's value.
    InPlace stored_number(int index, double& out) const {
        db::PackedRow::Cell c;
        if (!cell_at(index, c)) return InPlace::Absent;
        const auto i = static_cast<size_t>(index);
        const unsigned char kind = column_kinds_[i];
        switch (c.type()) {
            case VarType::Empty:
            case VarType::Null: out = 0; return InPlace::Null;
            case VarType::Int64:
                if (kind == kTextColumn || kind == kOtherColumn) return InPlace::Absent;
                out = static_cast<double>(c.integer());
                return InPlace::Value;
            case VarType::Double:
            case VarType::Date:
                if (kind != kRealColumn && kind != kDateColumn) return InPlace::Absent;
                out = c.real();
                return InPlace::Value;
            default: return InPlace::Absent;  // the narrower whole numbers of a row packed again
        }
    }
    // The value itself: its type as field_ref gives it (Null, Int64 for any whole number,
    // Double, Date or String) and its number or text.
    struct StoredValue {
        VarType type = VarType::Null;
        int64_t integer = 0;
        double real = 0;
        std::string_view text;
    };
    bool stored_value(int index, StoredValue& out) const;
    Variant field_old_value(int index) const;
    void set_field_value(int index, const Variant& v);
    bool field_modified(int index) const;
    void attach_source(TDataSource* source);
    void detach_source(TDataSource* source);
    // What the rows came from (TQuery: its database's connection), for the update object.
    virtual class TDatabase* database_for_updates() const { return nullptr; }
    // The row of these keys (field name, value) as it is stored now, into `row` in field order
    // (a field the statement does not give keeps what `row` held): false when the dataset cannot
    // read it again or no row has them.
    virtual bool ReadStoredRow(const std::vector<std::pair<std::string, Variant>>& /*keys*/,
                               std::vector<Variant>& /*row*/) {
        return false;
    }

protected:
    struct Row {
        // A row as read stays packed until something writes to it (see Unpacked); its values
        // are then those of `values`, and `packed` is empty.
        db::PackedRow packed;
        std::vector<Variant> values;
        uint64_t id = 0;  // which row the dataset's decoded values belong to
        // The values as read or last written through: kept apart only once a stored field
        // changes, so a large result that is only read is held once.
        // A row inserted and not yet written through has no original values (an empty list).
        const std::vector<Variant>& original() const {
            static const std::vector<Variant> none;
            return saved_ ? *saved_ : status == Inserted ? none : values;
        }
        void keep_original() {
            if (!saved_) saved_ = values;
        }
        void restore_original() {
            if (saved_) values = *saved_;
        }
        void settle() { saved_.reset(); }
        bool keeps_original() const { return saved_.has_value(); }
        std::vector<bool> touched;  // written since read, posted or cancelled (blob Modified); empty: none
        enum Status { Unmodified, Modified, Inserted, Deleted } status = Unmodified;
        long sequence = 0;  // order of the last change, for ApplyUpdates

    private:
        std::optional<std::vector<Variant>> saved_;
    };

    // Subclasses define the fields (in Fields) and deliver the rows in field order.
    virtual void OpenCursor(std::vector<db::PackedRow>& rows) = 0;
    virtual void CloseCursor() {}
    // Rows delivered on demand after OpenCursor's first ones: whether any are left, and up to
    // `count` more of them appended to `rows`.
    virtual bool CursorHasMore() const { return false; }
    virtual void FetchCursor(size_t /*count*/, std::vector<db::PackedRow>& /*rows*/) {}
    // Up to `count` of the cursor's rows from its row `skip` on (0-based, the rows fetched
    // counted), read without those before them; false when the subclass cannot (they are then
    // read in order).
    virtual bool CursorRowsFrom(size_t /*skip*/, size_t /*count*/, std::vector<db::PackedRow>& /*rows*/) { return false; }
    // How many rows the cursor gives in all, those fetched counted, without reading them;
    // false when the subclass cannot.
    virtual bool CountCursorRows(size_t& /*count*/) { return false; }
    // A posted or deleted row when updates are not cached: the subclass writes it through.
    virtual void WriteThrough(TUpdateKind kind, int field_count, std::vector<Variant>& values,
                              const std::vector<Variant>& original);
    virtual bool Editable() const = 0;
    void DatabaseError(const std::string& message) const;  // EDatabaseError naming the dataset
    void RebuildFields(std::vector<std::unique_ptr<TField>> fields);  // keeps equal fields alive
    struct FieldSpec {
        std::string name;
        TFieldType type;
        int size;
        bool column = false;  // read from a table's column, whose width the field keeps
        std::string origin;   // that column ("BANCO.NOME") when the engine tells it
    };
    // The same from descriptions: nothing is made when the fields are already these, as when a
    // query is opened again and again.
    void SetFields(const std::vector<FieldSpec>& specs);
    void ApplyRow(TUpdateKind kind, Row& row);
    // A row that another user changed meanwhile takes the values stored now: what this one
    // changed is dropped, so nothing of it can be written over the other's.
    void TakeStoredRow(Row& row, const std::vector<Variant>& stored);
    // The row's values as a list that can be written, unpacking a packed row for good.
    std::vector<Variant>& Unpacked(Row& row) const;
    // One value of any row, packed or not, with its field's type.
    Variant ValueOf(const Row& row, int index) const;

private:
    // The data sources, walked over a copy (kept on the stack for the usual few): a control told
    // of a change may detach itself.
    template <class F>
    void EachSource(F&& f) {
        TDataSource* few[8];
        std::vector<TDataSource*> many;
        TDataSource** list = few;
        const size_t n = sources_.size();
        if (n > std::size(few)) {
            many = sources_;
            list = many.data();
        } else {
            std::copy(sources_.begin(), sources_.end(), few);
        }
        for (size_t i = 0; i < n; ++i) f(list[i]);
    }
    void SetState(TDataSetState s);
    void RequireActive() const;
    void RequireBrowse(const char* operation);
    void RebuildVisible(const Row* keep);
    bool Accepts(const Row& row);
    // Inline: every field read asks it.
    Row* Current() const {
        if (override_row_ != nullptr) return override_row_;
        if (cursor_ < 0 || cursor_ >= static_cast<int>(visible_.size())) return nullptr;
        return visible_[static_cast<size_t>(cursor_)];
    }
    void Scrolled();
    void CalcFields(Row& row);
    void Notify(bool data_changed);
    // bare: the new row holds no values until a field is set.
    void StartInsert(bool append, bool bare = false);
    // Empties the rows for an opening; the fields' types are taken for the rows to come.
    void ResetRows();
    // Rows read from the cursor join the dataset: calculated, and shown when the filter takes them.
    void TakeRows(std::vector<db::PackedRow>& data);
    // Reads the cursor's rows until `shown` rows are shown or none are left.
    void FetchUpTo(size_t shown);
    void FetchAll();
    // The row of the window (RowsFrom) shown at `shown` (0-based), or null.
    Row* WindowRow(size_t shown) const;
    void DropWindow();
    void Repack(Row& row);
    void Typed(int index, Variant& v) const;
    // field_ref past its fast path: the value decoded into decoded_ once per row.
    const Variant& decode_field(int index) const;
    // The current row's packed form when it holds column `index` (a row as read, not being
    // edited), else null.
    const db::PackedRow* packed_at(int index) const {
        const Row* r = Current();
        if (r == nullptr || index < 0 || r->packed.empty()) return nullptr;
        const auto i = static_cast<size_t>(index);
        return i < r->packed.size() && i < column_kinds_.size() ? &r->packed : nullptr;
    }
    // The cell of column `index` in the current row as packed_at finds it; false where packed_at
    // gives null.
    bool cell_at(int index, db::PackedRow::Cell& c) const {
        const Row* r = Current();
        if (r == nullptr || index < 0) return false;
        const auto i = static_cast<size_t>(index);
        return i < column_kinds_.size() && r->packed.cell_at(i, c);
    }
    // What a column's field holds, for reading its values in place: a text; a whole number (an
    // integer field); a real (a float field); a date; or something read through a Variant.
    static constexpr unsigned char kTextColumn = 0, kWholeColumn = 1, kRealColumn = 2, kDateColumn = 3,
                                   kOtherColumn = 4;
    static unsigned char column_kind(TFieldType type);

    TDataSetState state_ = dsInactive;
    std::vector<std::shared_ptr<Row>> rows_;  // every row, deleted ones of the cache included
    std::vector<Row*> visible_;               // rows shown: not deleted, accepted by the filter
    int cursor_ = -1;                         // index into visible_
    bool bof_ = true, eof_ = true;
    bool filtered_ = false;
    bool more_ = false;      // the cursor has rows not read yet
    size_t taken_ = 0;       // the cursor's rows read into rows_
    // A page of the cursor's rows past those read, read alone for a grid (RowsFrom): window_[0]
    // is the cursor's row window_from_; window_end_: the cursor has no rows past the window.
    std::vector<std::unique_ptr<Row>> window_;
    size_t window_from_ = 0;
    bool window_end_ = false;
    bool fetching_ = false;  // rows are being taken (a handler that asks for more waits for them)
    bool modified_ = false;
    std::vector<Variant> edit_backup_;
    std::shared_ptr<Row> inserting_;
    long sequence_ = 0;
    std::vector<TDataSource*> sources_;
    Row* override_row_ = nullptr;  // the row that fields read while filtering or calculating
    std::shared_ptr<const db::FilterExpr> filter_expr_;
    std::string parsed_filter_;
    struct CalcDef {
        std::string name;
        TFieldType type;
        int size;
    };
    std::vector<CalcDef> calc_defs_;
    // The values of the current packed row that fields have read, decoded once per row: a wide
    // result walked row by row decodes only the columns that are read, into the same Variants.
    mutable std::vector<Variant> decoded_;
    // Which of decoded_ hold the current row's values: those stamped with the generation taken
    // when the row became the one decoded (a new row takes a new generation, not a pass over
    // every column).
    mutable std::vector<uint64_t> decoded_stamp_;
    mutable uint64_t decoded_generation_ = 0;
    // The fields' types by column, taken with the rows: the fields stay the same while the rows do.
    std::vector<TFieldType> decoded_types_;
    std::vector<unsigned char> column_kinds_;  // column_kind of each of decoded_types_
    mutable uint64_t decoded_row_ = 0;
    uint64_t last_row_id_ = 0;
    uint64_t opening_ = 0;
    // The lists of the last row packed again, kept for the next row inserted: a table filled
    // row by row then allocates only each row's packed block.
    std::vector<Variant> spare_values_;
    std::vector<bool> spare_touched_;
    // Packs the rows appended whole, its buffers kept from one row to the next.
    db::PackedRowBuilder row_packer_;
    // The list the opening's first rows came in, kept for the next opening.
    std::vector<db::PackedRow> spare_rows_;
};
