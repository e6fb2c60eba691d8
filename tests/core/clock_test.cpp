/*
 * Checks two clocks, local and server, that follow the system time until they are fixed or
 * shifted. Both keep their state for the whole process, so the fixture resets them after each
 * test. Running clocks are compared with the wall clock to within a minute, fixed ones exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"

namespace clk = core::clock;

namespace {

class Clocks : public ::testing::Test {
protected:
    void TearDown() override { clk::reset(); }
};

// The wall clock as a TDateTime, to within the seconds a test takes.
TDateTime wall_clock() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0. Its seconds can reach 60 in a leap second, so
    // they are capped at 59.
    return EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
           EncodeTime(tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59), 0);
}

// A TDateTime counts days, and a day has 1440 minutes.
constexpr double kMinute = 1.0 / 1440;

TEST_F(Clocks, RunFromTheSystemClockInLocalTime) {
    EXPECT_NEAR(clk::local_now(), wall_clock(), kMinute);
    EXPECT_NEAR(clk::server_now(), wall_clock(), kMinute);
}

TEST_F(Clocks, FixAndShiftMoveEachClockAlone) {
    const TDateTime day = EncodeDate(2025, 2, 22);
    clk::fix_local(day);
    EXPECT_EQ(clk::local_now(), day);
    EXPECT_NEAR(clk::server_now(), wall_clock(), kMinute);

    clk::shift_local(1.5);  // a fixed clock stays fixed, moved by the shift
    EXPECT_EQ(clk::local_now(), day + 1.5);

    // The server clock was not fixed, so it keeps running, three days behind.
    clk::shift_server(-3);
    EXPECT_NEAR(clk::server_now(), wall_clock() - 3, kMinute);
    clk::fix_server(day - 10);
    EXPECT_EQ(clk::server_now(), day - 10);
    EXPECT_EQ(clk::local_now(), day + 1.5);

    clk::reset();
    EXPECT_NEAR(clk::local_now(), wall_clock(), kMinute);
    EXPECT_NEAR(clk::server_now(), wall_clock(), kMinute);
}

// Four threads add 1000 days each to a start of 1000, so a single lost update would leave less
// than 5000. Whole numbers of this size add exactly in a double, which allows the exact
// comparison.
TEST_F(Clocks, ShiftsFromSeveralThreadsAreNotLost) {
    clk::fix_server(1000);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 1000; ++i) {
                clk::shift_server(1);
                (void)clk::server_now();
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(clk::server_now(), 5000);
}

}  // namespace
