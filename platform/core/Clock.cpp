// The local and server clocks. Each runs from the system clock (local time), optionally
// shifted by a number of days, or stands still at a fixed value; a mutex guards both.
#include "platform/core/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace core::clock {

namespace {

struct State {
    bool fixed = false;
    TDateTime value = 0;  // the fixed value, or the shift in days
};

struct Clocks {
    std::mutex mutex;
    State local;
    State server;
};

Clocks& clocks() {
    static Clocks c;
    return c;
}

TDateTime system_now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&secs, &tm);
    TDateTime date = 0;
    TryEncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, date);
    TDateTime time = 0;
    TryEncodeTime(tm.tm_hour, tm.tm_min, tm.tm_sec < 60 ? tm.tm_sec : 59, static_cast<int>(ms), time);
    return date + time;
}

TDateTime read(State Clocks::*which) {
    Clocks& c = clocks();
    std::lock_guard<std::mutex> lock(c.mutex);
    const State& s = c.*which;
    return s.fixed ? s.value : system_now() + s.value;
}

void fix(State Clocks::*which, TDateTime value) {
    Clocks& c = clocks();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.*which = State{true, value};
}

// A fixed clock moves by the shift and stays fixed; a running one runs that far ahead.
void shift(State Clocks::*which, double days) {
    Clocks& c = clocks();
    std::lock_guard<std::mutex> lock(c.mutex);
    (c.*which).value += days;
}

}  // namespace

TDateTime local_now() { return read(&Clocks::local); }
TDateTime server_now() { return read(&Clocks::server); }
void fix_local(TDateTime value) { fix(&Clocks::local, value); }
void fix_server(TDateTime value) { fix(&Clocks::server, value); }
void shift_local(double days) { shift(&Clocks::local, days); }
void shift_server(double days) { shift(&Clocks::server, days); }

void reset() {
    Clocks& c = clocks();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.local = State{};
    c.server = State{};
}

}  // namespace core::clock
