// A query's rows read as they are needed: the opening reads the first page, and the rows
// after it arrive as the cursor moves past them, a grid draws them, or something needs them
// all (RecordCount, Last, a filter, an appended row).
#include <algorithm>
#include <limits>

#include "platform/db/DataSet.h"

namespace {

// Rows read at a time past the first page: a walk row by row reads in pages, not per row.
constexpr size_t kFetchRows = 100;

}  // namespace

void TDataSet::TakeRows(std::vector<db::PackedRow>& data) {
    const bool was = fetching_;
    fetching_ = true;
    try {
        for (auto& packed : data) {
            auto row = std::make_shared<Row>();
            row->packed = std::move(packed);
            row->id = ++last_row_id_;
            Row* taken = row.get();
            rows_.push_back(std::move(row));
            ++taken_;
            CalcFields(*taken);
            if (Accepts(*taken)) visible_.push_back(taken);
        }
    } catch (...) {
        fetching_ = was;
        throw;
    }
    fetching_ = was;
}

void TDataSet::FetchUpTo(size_t shown) {
    // Rows being taken are the cursor's next ones: a handler that asks for more meanwhile sees
    // those already taken.
    if (fetching_) return;
    while (more_ && visible_.size() < shown) {
        std::vector<db::PackedRow> data;
        try {
            FetchCursor(std::max(shown - visible_.size(), kFetchRows), data);
        } catch (...) {
            // The rows before the one that failed are kept.
            more_ = CursorHasMore();
            TakeRows(data);
            throw;
        }
        more_ = CursorHasMore();
        TakeRows(data);
    }
    // Every row is read: a window over them has nothing left to show (kept while a row of it
    // is being read).
    if (!more_ && !window_.empty() && override_row_ == nullptr) DropWindow();
}

void TDataSet::FetchAll() { FetchUpTo(std::numeric_limits<size_t>::max()); }

int TDataSet::RowsUpTo(int count) {
    if (!Active() || count <= 0) return 0;
    FetchUpTo(static_cast<size_t>(count));
    return std::min(count, static_cast<int>(visible_.size()));
}
