/*
 * Writes fixed-width records one at a time and keeps the running counts and totals that other
 * records print. Each write advances copies of the counters, renders the line from them, sends it
 * to the sink and only then stores the copies. A throw on the way leaves the stored numbers as
 * they were.
 */
#include "remittance/fixed/RecordWriter.h"

#include "platform/core/Encoding.h"
#include "platform/core/Exceptions.h"

namespace remittance::fixed {

void RecordWriter::write(const RecordDef& rec, const Values& values) {
    if (rec.role == Role::BatchTrailer && !batch_open_)
        throw EInvalidOperation("Registro " + std::string(rec.name) + " sem lote aberto");

    // The numbers as they stand once this record is written; kept only if it is.
    RunCounts counts = counts_;
    bool open = batch_open_;
    int64_t batch_records = batch_records_;
    int64_t batch_seq = batch_seq_;
    auto batch_totals = batch_totals_;

    // The record counts itself before it is rendered: after a header and two details, the trailer
    // shows batch_records 4 and batch_seq 2.
    ++counts.records;
    switch (rec.role) {
        case Role::BatchHeader:
            ++counts.control_records;
            ++counts.batches;
            open = true;
            batch_records = 1;
            batch_seq = 0;
            batch_totals = {};
            break;
        case Role::Detail:
            ++counts.details;
            ++batch_records;
            ++batch_seq;
            break;
        case Role::BatchTrailer:
            ++counts.control_records;
            ++batch_records;
            break;
        case Role::Control:
            ++counts.control_records;
            break;
    }

    RunView view;
    view.batch_number = open ? counts.batches : 0;
    view.batch_seq = batch_seq;
    view.batch_records = batch_records;
    view.batch_count = counts.batches;
    view.file_records = counts.records;
    view.file_details = counts.details;
    // Taken before this record's own amounts are added, so a total field sums only what came
    // earlier.
    view.batch_totals = batch_totals;
    view.file_totals = counts.totals;

    Rendered r = render(rec, values, view);
    for (size_t k = 0; k < r.tallied.size(); ++k) {
        batch_totals[k] += r.tallied[k];
        counts.totals[k] += r.tallied[k];
    }

    std::string bytes = core::utf8_to_cp1252(r.line);
    bytes += "\r\n";
    sink_.write(bytes);
    sink_.flush();

    // Closed only after rendering, so that the trailer still carries its batch's number instead of
    // 0.
    if (rec.role == Role::BatchTrailer) open = false;
    counts_ = counts;
    batch_open_ = open;
    batch_records_ = batch_records;
    batch_seq_ = batch_seq;
    batch_totals_ = batch_totals;
}

// Tallies count from 1. The amount goes straight to the stored totals, where the next write sees
// it; a batch header written next clears the batch part and keeps the file part.
void RecordWriter::add_to_total(int tally, int64_t cents) {
    if (tally < 1 || tally > kTallies)
        throw EInvalidOperation("Total " + std::to_string(tally) + " inexistente");
    batch_totals_[static_cast<size_t>(tally - 1)] += cents;
    counts_.totals[static_cast<size_t>(tally - 1)] += cents;
}

}  // namespace remittance::fixed
