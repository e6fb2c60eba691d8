#pragma once
// Renders one record from its table and the generator's values. Each value is checked against
// its field: a numeric field takes digits only, a code, key, document or count that does not
// fit is refused, a text is cut only where its recipe says so.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bankfile/field.h"
#include "bankfile/record_values.h"
#include "bankfile/values.h"

namespace bankfile {

// The run's numbers as the record being written sees them (itself counted).
struct RunView {
    int64_t batch_number = 0;
    int64_t batch_seq = 0;
    int64_t batch_records = 0;
    int64_t batch_count = 0;
    int64_t file_records = 0;
    int64_t file_details = 0;
    std::array<int64_t, kTallies> batch_totals{};  // cents
    std::array<int64_t, kTallies> file_totals{};
};

struct Rendered {
    std::string line;                         // UTF-8, without the line end
    std::array<int64_t, kTallies> tallied{};  // cents this record adds to each running total
};

// The row a record's column fields take their values from (the current row of an item query).
class ColumnSource {
public:
    virtual ~ColumnSource() = default;
    // The column's value in the form a field of that picture takes it.
    virtual Value column(std::string_view name, Pic pic) const = 0;
    // A column looked up once by name, so that each row reads it by its number (column_at);
    // kNoColumn when the source reads by name only.
    static constexpr int kNoColumn = -1;
    virtual int find_column(std::string_view /*name*/) const { return kNoColumn; }
    // The same value as column(name, pic), into `out` (a text reusing the room `out` already
    // holds), for a column that find_column numbered; a number it did not give for that name is
    // read by the name.
    virtual void column_at(int /*column*/, std::string_view name, Pic pic, Value& out) const { out = column(name, pic); }
    // The text column_at gives a text field (of picture Num, ZeroText or Alpha), into `out`
    // without a copy where the source holds it as it is (else kept in `room`); valid until the
    // row changes or `room` is reused. False when the source reads its texts only by column_at.
    virtual bool column_text_at(int /*column*/, std::string_view /*name*/, std::string& /*room*/,
                                std::string_view& /*out*/) const {
        return false;
    }
};

// How the values of a record meet its fields, worked out on a record's first write and kept
// while the generator gives the same names in the same order (as it does item after item), and
// its column fields' columns in the row source last used.
struct RenderPlan {
    std::string names;                 // the value names, one after the other
    std::vector<uint32_t> name_ends;   // where each ends in `names`
    std::vector<int32_t> value_of;     // per field: the value's index, or -1
    const ColumnSource* source = nullptr;
    std::vector<int32_t> columns;      // per field: the source's column, or kNoColumn
    std::string text;                  // room for a value's text, reused from field to field
    Value from_row;                    // room for a column's value, reused likewise
    std::string column_room;           // room for a column's text not held as it is
    // The record's runs of fields that always write the same (constants and blanks), each
    // written at once: per field, the end of the run it starts (0: none), where its text begins
    // in `fixed` and its length.
    const Field* fixed_for = nullptr;
    std::vector<uint16_t> fixed_end;
    std::vector<uint32_t> fixed_at, fixed_len;
    std::string fixed;
};

// EFieldValue when a value does not suit its field, when a field that needs a value has none,
// or when a value names no field of the record or a field the writer computes.
// A column field given no value takes it from `row` (none: it has no value).
Rendered render(const RecordDef& rec, const Values& values, const RunView& run, const ColumnSource* row = nullptr);

// The same at the end of `line` (left as it was when the record is refused) and into `tallied`, through the record's plan: a plan that
// does not fit the values given is worked out again.
void render_into(std::string& line, std::array<int64_t, kTallies>& tallied, RenderPlan& plan, const RecordDef& rec,
                 const Values& values, const RunView& run, const ColumnSource* row);

// The same from values kept by field (their record's).
void render_into(std::string& line, std::array<int64_t, kTallies>& tallied, RenderPlan& plan,
                 const RecordValues& values, const RunView& run, const ColumnSource* row);

// The text of one field after its recipe and padding, as render writes it.
std::string render_field(const RecordDef& rec, const Field& f, const Value* value,
                         const RunView& run, int64_t* tallied_cents = nullptr);

}  // namespace bankfile
