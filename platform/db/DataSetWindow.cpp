// A grid's page far into a query's rows, read alone: the rows between those read and the page
// are not read, so a jump to the last page of a list of 100,000 titles reads its page and a
// count. The dataset's own rows, its current row and its record numbers stay as they were;
// the cursor reads the rows before the page only when it moves there.
#include <algorithm>

#include "platform/db/DataSet.h"

void TDataSet::DropWindow() {
    window_.clear();
    window_from_ = 0;
    window_end_ = false;
}

TDataSet::Row* TDataSet::WindowRow(size_t shown) const {
    if (window_.empty() || filtered_ || shown < visible_.size()) return nullptr;
    const size_t at = taken_ + (shown - visible_.size());
    if (at < window_from_ || at - window_from_ >= window_.size()) return nullptr;
    return window_[at - window_from_].get();
}

int TDataSet::RowsFrom(int first, int count) {
    if (!Active() || count <= 0) return RowsUpTo(first);
    first = std::max(first, 0);
    const size_t held = visible_.size();
    const auto from_shown = static_cast<size_t>(first);
    const auto want = static_cast<size_t>(count);
    // Up to a page past the rows read, or where every row is asked (a filter), the rows are
    // read in order as before.
    if (!more_ || filtered_ || fetching_ || from_shown <= held + want) return RowsUpTo(first + count);
    // The shown rows past those read are the cursor's next ones, in order.
    const size_t from = taken_ + (from_shown - held);
    const size_t window_to = window_from_ + window_.size();
    const bool covered = !window_.empty() && from >= window_from_ && (from + want <= window_to || window_end_);
    if (!covered) {
        // A row being read (a drawing handler asking for rows) keeps the window it is in.
        if (override_row_ != nullptr) return RowsUpTo(first + count);
        std::vector<db::PackedRow> data;
        if (!CursorRowsFrom(from, want, data)) return RowsUpTo(first + count);
        size_t start = from;
        bool end = data.size() < want;
        if (data.empty()) {
            // Past the last row (fewer rows than the page asked for): the last rows are shown.
            size_t total = 0;
            if (!CountCursorRows(total) || total <= taken_) return RowsUpTo(first + count);
            start = std::max(taken_, total - std::min(total, want));
            if (!CursorRowsFrom(start, total - start, data)) return RowsUpTo(first + count);
            end = true;
        }
        DropWindow();
        for (db::PackedRow& packed : data) {
            auto row = std::make_unique<Row>();
            row->packed = std::move(packed);
            row->id = ++last_row_id_;
            CalcFields(*row);
            window_.push_back(std::move(row));
        }
        window_from_ = start;
        window_end_ = end;
    }
    // Shown rows up to the window's end: those read, then the cursor's rows up to it.
    const size_t known = held + (window_from_ + window_.size() - taken_);
    return static_cast<int>(std::min(known, from_shown + want));
}

int TDataSet::CountRows() {
    if (!Active()) return 0;
    size_t total = 0;
    if (more_ && !filtered_ && !fetching_ && CountCursorRows(total) && total >= taken_) {
        int n = static_cast<int>(visible_.size() + (total - taken_));
        if (state_ == dsInsert && inserting_) --n;  // as RecordCount counts
        return n;
    }
    return RecordCount();
}
