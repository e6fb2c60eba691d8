#pragma once
// Writes records to a bank file and keeps the run's numbers: records of the file and of the
// open batch, the batch number, the detail numbers and the running totals. Trailers take their
// counts and totals from these, so they always agree with what was written.
//
// Each record is rendered whole in memory, converted to Windows-1252 bytes, ended by CR LF and
// handed to the sink in one piece (the sink decides when bytes reach the disk); a record that
// cannot be rendered writes nothing and leaves the numbers as they were.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bankfile/field.h"
#include "bankfile/record_values.h"
#include "bankfile/render.h"
#include "bankfile/values.h"

namespace bankfile {

// Where the bytes go. write raises EInOutError when the bytes could not be written.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
    // A sink that gathers the whole file in memory gives its bytes: a record is rendered straight
    // at their end, not copied there from a line of its own. nullptr: records come through write.
    virtual std::string* gathered() { return nullptr; }
};

struct RunCounts {
    int64_t records = 0;          // every record written
    int64_t control_records = 0;  // headers and trailers
    int64_t details = 0;          // detail records
    int64_t batches = 0;          // batches opened
    std::array<int64_t, kTallies> totals{};  // cents, over the whole file
};

class RecordWriter {
public:
    explicit RecordWriter(ByteSink& sink) : sink_(sink) {}

    // Renders and writes one record. EFieldValue when a value does not suit the record;
    // EInvalidOperation for a batch trailer with no batch open; EInOutError from the sink.
    // A column field given no value takes it from `row`.
    void write(const RecordDef& rec, const Values& values = {}, const ColumnSource* row = nullptr);
    // The same from values kept by field (their record's).
    void write(const RecordValues& values, const ColumnSource* row = nullptr);

    // Adds an amount to a running total without writing it (a layout whose trailer totals an
    // amount other than the one its details carry).
    void add_to_total(int tally, int64_t cents);

    // A render of a file already refused for its items' other faults tells only the values too
    // long for their fields, which no check of the items names (escreve_item reads it).
    void set_only_too_long(bool only) { only_too_long_ = only; }
    bool only_too_long() const { return only_too_long_; }
    const RunCounts& counts() const { return counts_; }
    bool batch_open() const { return batch_open_; }
    int64_t batch_records() const { return batch_records_; }
    int64_t batch_total(int tally) const { return batch_totals_.at(static_cast<size_t>(tally - 1)); }

private:
    RenderPlan& plan_of(const RecordDef& rec);
    RunView view_of(const RecordDef& rec) const;
    // The room a record is rendered into (at its end) and where the record starts in it.
    std::string& room_for_record();
    void emit(const RecordDef& rec, const RunView& view, const std::array<int64_t, kTallies>& tallied,
              std::string& room, size_t start);

    bool only_too_long_ = false;
    ByteSink& sink_;
    // Each record's plan, kept for the run (a layout has a few records), and the line's room.
    struct Planned {
        const RecordDef* rec;
        const Field* fields;
        size_t count;
        RenderPlan plan;
    };
    std::vector<Planned> plans_;
    std::string line_;
    RunCounts counts_;
    bool batch_open_ = false;
    int64_t batch_records_ = 0;
    int64_t batch_seq_ = 0;
    std::array<int64_t, kTallies> batch_totals_{};
};

}  // namespace bankfile
