// The bank-slip due-date factor and its restart at 1000 on 22/02/2025.
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "remittance/barcode/due_factor.h"

namespace due_factor_test {

using remittance::date_of_due_factor;
using remittance::due_date_factor;

TEST(DueFactor, CountsDaysAndRestartsAtOneThousand) {
    struct Case { int y, m, d, factor; };
    const Case cases[] = {
        {1997, 10, 7, 0},    {2000, 7, 3, 1000}, {2020, 1, 2, 8122},
        {2025, 2, 21, 9999}, {2025, 2, 22, 1000}, {2025, 2, 23, 1001},
        {2049, 10, 13, 9999}, {2049, 10, 14, 1000},  // the next restart, 9000 days on
    };
    // The added 0.75 is a time of day, 18:00, and must not move the count: only whole days since
    // 07/10/1997 matter.
    for (const Case& c : cases)
        EXPECT_EQ(due_date_factor(EncodeDate(c.y, c.m, c.d) + 0.75), c.factor)
            << c.d << "/" << c.m << "/" << c.y;
    // The day before the base date would count as -1, so it raises instead of returning a factor.
    EXPECT_THROW(due_date_factor(EncodeDate(1997, 10, 6)), EConvertError);
}

// From 1000 up, a factor recurs every 9000 days, so the reference date picks the cycle. Factor
// 1500 is 15/11/2001 or 07/07/2026; seen from 01/03/2025 the second is 493 days ahead and the
// first 8507 behind.
TEST(DueFactor, ReadsBackTheDateNearestToday) {
    struct Case { int factor; TDateTime today, expected; };
    const Case cases[] = {
        {1000, EncodeDate(2025, 3, 1), EncodeDate(2025, 2, 22)},
        {1000, EncodeDate(2001, 1, 1), EncodeDate(2000, 7, 3)},
        {9999, EncodeDate(2025, 3, 1), EncodeDate(2025, 2, 21)},   // just before the restart
        {8122, EncodeDate(2024, 6, 1), EncodeDate(2020, 1, 2)},
        {1500, EncodeDate(2025, 3, 1), EncodeDate(2026, 7, 7)},     // a slip due next year
        {999, EncodeDate(2030, 1, 1), EncodeDate(2000, 7, 2)},      // below 1000: first cycle only
    };
    for (const Case& c : cases) {
        EXPECT_EQ(date_of_due_factor(c.factor, c.today), c.expected) << c.factor;
        // Whichever cycle was picked, the date must lead back to the same factor: 03/07/2000 and
        // 22/02/2025 both give 1000.
        if (c.factor >= 1000) {
            EXPECT_EQ(due_date_factor(c.expected), c.factor);
        }
    }
    // 9999 is the last factor before the restart, so 10000 matches no date in either cycle.
    EXPECT_THROW(date_of_due_factor(10000, EncodeDate(2025, 1, 1)), EConvertError);
}

}  // namespace due_factor_test
