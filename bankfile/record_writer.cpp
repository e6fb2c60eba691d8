/*
 * Writes records one after another and keeps the running counts and totals. Each write takes a
 * view of the numbers as they will stand, renders the text with it into a buffer, and passes both
 * to emit. emit puts the record out in Windows-1252 with CR LF and only then stores the view's
 * numbers as the new state. A batch trailer needs a batch header written before it.
 */
#include "bankfile/record_writer.h"

#include "platform/core/Encoding.h"
#include "platform/core/Exceptions.h"

namespace bankfile {

// Changes no member, so a refused record leaves the counts alone. After a header and two details
// in batch 2, the trailer sees batch number 2, sequence 2 and 4 batch records, itself included.
RunView RecordWriter::view_of(const RecordDef& rec) const {
    if (rec.role == Role::BatchTrailer && !batch_open_)
        throw EInvalidOperation("Registro " + std::string(rec.name) + " sem lote aberto");

    // The numbers as they stand once this record is written; kept only if it is. The running
    // totals are those before the record until its own amounts are known.
    RunView view;
    const bool header = rec.role == Role::BatchHeader;
    const bool detail = rec.role == Role::Detail;
    const int64_t batches = counts_.batches + (header ? 1 : 0);
    const bool open = batch_open_ || header;
    view.batch_number = open ? batches : 0;
    view.batch_seq = header ? 0 : batch_seq_ + (detail ? 1 : 0);
    view.batch_records = header ? 1 : batch_records_ + (rec.role == Role::Control ? 0 : 1);
    view.batch_count = batches;
    view.file_records = counts_.records + 1;
    view.file_details = counts_.details + (detail ? 1 : 0);
    if (!header) view.batch_totals = batch_totals_;  // a new batch starts from zero
    view.file_totals = counts_.totals;
    return view;
}

// With a gathering sink the record is appended behind earlier ones, which is why callers note the
// start offset; otherwise line_ is reused and start is 0.
std::string& RecordWriter::room_for_record() {
    if (std::string* gathered = sink_.gathered()) return *gathered;
    line_.clear();
    return line_;
}

void RecordWriter::write(const RecordDef& rec, const Values& values, const ColumnSource* row) {
    const RunView view = view_of(rec);
    std::array<int64_t, kTallies> tallied{};
    std::string& room = room_for_record();
    const size_t start = room.size();
    render_into(room, tallied, plan_of(rec), rec, values, view, row);
    emit(rec, view, tallied, room, start);
}

void RecordWriter::write(const RecordValues& values, const ColumnSource* row) {
    const RecordDef& rec = values.record();
    const RunView view = view_of(rec);
    std::array<int64_t, kTallies> tallied{};
    std::string& room = room_for_record();
    const size_t start = room.size();
    render_into(room, tallied, plan_of(rec), values, view, row);
    emit(rec, view, tallied, room, start);
}

void RecordWriter::emit(const RecordDef& rec, const RunView& view, const std::array<int64_t, kTallies>& tallied,
                        std::string& room, size_t start) {
    // Most records are plain ASCII, already the file's bytes.
    const std::string_view line = std::string_view(room).substr(start);
    // Compared by address: a gathered record is already in the sink's buffer and must not be
    // written again.
    const bool gathered = &room != &line_;
    if (core::is_ascii(line)) {
        // Appending may move the buffer, so the view in line is not to be used after this.
        room += "\r\n";
        if (!gathered) sink_.write(room);
    } else {
        std::string bytes;
        try {
            bytes = core::utf8_to_cp1252(line);
        } catch (...) {
            room.resize(start);  // nothing of a record that cannot be written stays
            throw;
        }
        bytes += "\r\n";
        if (gathered) room.replace(start, std::string::npos, bytes);
        else sink_.write(bytes);
    }

    const bool header = rec.role == Role::BatchHeader;
    const bool detail = rec.role == Role::Detail;
    // Reached only once the bytes are in the sink, so a failed conversion or a throwing write does
    // not advance the numbers.
    counts_.records = view.file_records;
    counts_.details = view.file_details;
    counts_.batches = view.batch_count;
    if (!detail) ++counts_.control_records;
    batch_open_ = (batch_open_ || header) && rec.role != Role::BatchTrailer;
    batch_records_ = view.batch_records;
    batch_seq_ = view.batch_seq;
    for (size_t k = 0; k < tallied.size(); ++k) {
        // Assigned from the view instead of added to, which is what resets the batch at a header:
        // after a batch total of 500 the next header starts again from zero, while the file total
        // keeps the 500.
        batch_totals_[k] = view.batch_totals[k] + tallied[k];
        counts_.totals[k] += tallied[k];
    }
}

// The match is by address and field count, not by field contents, so a table must not be altered
// in place between writes.
RenderPlan& RecordWriter::plan_of(const RecordDef& rec) {
    // The table's rows too: a record built where another one stood is another record.
    for (Planned& p : plans_)
        if (p.rec == &rec && p.fields == rec.fields.data() && p.count == rec.fields.size()) return p.plan;
    return plans_.push_back({&rec, rec.fields.data(), rec.fields.size(), {}}), plans_.back().plan;
}

// Adds an amount outside any record, with tallies numbered from 1: tally 3 goes to index 2. The
// amount shows in the views of later records, but the next batch header drops it from the batch
// total.
void RecordWriter::add_to_total(int tally, int64_t cents) {
    if (tally < 1 || tally > kTallies)
        throw EInvalidOperation("Total " + std::to_string(tally) + " inexistente");
    batch_totals_[static_cast<size_t>(tally - 1)] += cents;
    counts_.totals[static_cast<size_t>(tally - 1)] += cents;
}

}  // namespace bankfile
