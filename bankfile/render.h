#pragma once
// Renders one record from its table and the generator's values. Each value is checked against
// its field: a numeric field takes digits only, a code, key, document or count that does not
// fit is refused, a text is cut only where its recipe says so.
#include <array>
#include <cstdint>
#include <string>

#include "bankfile/field.h"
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

// EFieldValue when a value does not suit its field, when a field that needs a value has none,
// or when a value names no field of the record or a field the writer computes.
Rendered render(const RecordDef& rec, const Values& values, const RunView& run);

// The text of one field after its recipe and padding, as render writes it.
std::string render_field(const RecordDef& rec, const Field& f, const Value* value,
                         const RunView& run, int64_t* tallied_cents = nullptr);

}  // namespace bankfile
