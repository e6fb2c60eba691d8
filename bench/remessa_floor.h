#pragma once
// What the remittance benches share: the person answering the run's one message, the medians, and
// the floor each export is set beside (the item query run once through the connection's own
// statement, every value fetched, and one buffered write of the file's bytes after the same
// untimed write of a file of that size). Included by one bench executable each.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/ParamScanner.h"
#include "host/SendScreenQueries.h"
#include "platform/ui/Interaction.h"

namespace {

// The person at the terminal, answering the one message of a successful run.
class Unattended : public ui::Interaction {
public:
    TModalResult message_dialog(const ui::DialogRequest&) override { return mrOk; }
    void run_modal(TForm&) override { throw Exception("no window is expected while generating"); }
    bool file_dialog(ui::FileDialogRequest&) override { return false; }
    bool input_box(ui::InputRequest&) override { return false; }
    void report_preview(const ui::PreviewRequest&) override {
        throw Exception("the batch was refused: the rejection report was shown");
    }
};

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The item query as the connection runs it, stepped to its end with every value fetched: the
// least any export pays to read its rows. Returns the bytes of text read (kept, so the fetches
// are not optimised away).
int64_t run_item_query(db::Connection& c, int64_t lote, TDateTime data_pagamento) {
    const db::ScannedSql scanned = db::scan_params(host::send_screen_sql::Q_Arquivo);
    const std::shared_ptr<db::PreparedText> prepared = c.impl().prepare(scanned.sql, "floor");
    sqlite3_stmt* stmt = prepared->statements.at(0);
    for (size_t i = 0; i < scanned.names.size(); ++i) {
        const Variant v = scanned.names[i] == "SEQUENCIAL_PAGAMENTO" ? Variant::FromInt64(lote)
                                                                    : Variant::FromDate(data_pagamento);
        db::bind_variant(stmt, static_cast<int>(i) + 1, v);
    }
    const int columns = sqlite3_column_count(stmt);
    int64_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int k = 0; k < columns; ++k) {
            sqlite3_value* v = sqlite3_column_value(stmt, k);
            switch (sqlite3_value_type(v)) {
                case SQLITE_INTEGER: bytes += sqlite3_value_int64(v) & 1; break;
                case SQLITE_FLOAT: bytes += sqlite3_value_double(v) > 0; break;
                case SQLITE_NULL: break;
                default: bytes += sqlite3_value_bytes(v) + (sqlite3_value_blob(v) != nullptr); break;
            }
        }
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return bytes;
}

// One write of the whole file, as a buffered writer ends; then the sync the export also does.
void write_file(const std::string& path, const std::string& bytes, double& write_ms, double& sync_ms) {
    const auto start = Clock::now();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw Exception("cannot create " + path);
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) throw Exception("cannot write " + path);
        done += static_cast<size_t>(n);
    }
    write_ms = ms_since(start);
    const auto synced = Clock::now();
    ::fsync(fd);
    ::close(fd);
    sync_ms = ms_since(synced);
}

// A file of the export's size written and removed, untimed: on this machine the first large
// write after a file is removed can cost ten times the next one (the freed pages come back
// slowly), so the export and the floor each write after the same step, and neither's figure
// depends on which of them came first.
void settle_page_cache(const std::string& path, const std::string& bytes) {
    if (bytes.empty()) return;
    double write_ms = 0, sync_ms = 0;
    write_file(path, bytes, write_ms, sync_ms);
    std::filesystem::remove(path);
}

std::string read_whole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace
