// Numbers in a filter expression: a whole number past int64 is compared as a double, and a
// number that cannot be read is the filter's database error, never another exception.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/db/DataSetFilter.h"

namespace {

TEST(FilterNumbers, LargeWholeNumbersAndUnreadableOnes) {
    const db::FieldLookup row = [](const std::string&) { return Variant(7); };
    EXPECT_FALSE(db::evaluate_filter(*db::parse_filter("N > 99999999999999999999"), row));
    EXPECT_TRUE(db::evaluate_filter(*db::parse_filter("N < 99999999999999999999.5"), row));
    EXPECT_TRUE(db::evaluate_filter(*db::parse_filter("N = 7.0"), row));
    for (const char* bad : {"N = 1.2.3", "N = 1" "0000000000000000000000000000000000000000000000000000000000000000000000"
                                         "0000000000000000000000000000000000000000000000000000000000000000000000"
                                         "0000000000000000000000000000000000000000000000000000000000000000000000"
                                         "0000000000000000000000000000000000000000000000000000000000000000000000"
                                         "0000000000000000000000000000000000000000000000000000000000000000000000."}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(db::parse_filter(bad), EDatabaseError);
    }
}

}  // namespace
