// The compile-time checks of record tables: each broken table below must be caught with the
// fault it has. The sound CNAB 240 tables are asserted where they are declared.
#include <string_view>

#include "bankfile/check.h"
#include "bankfile/layouts/cnab240_base.h"

namespace {

using namespace bankfile;

consteval std::string_view fault_of(const RecordDef& rec) {
    const char* f = table_fault(rec);
    return f ? std::string_view(f) : std::string_view("sound");
}

constexpr Field kSound[] = {num("A", 1, 3), alpha("B", 4, 97)};
constexpr Field kGap[] = {num("A", 1, 3), alpha("B", 5, 96)};
constexpr Field kOverlap[] = {num("A", 1, 3), alpha("B", 3, 98)};
constexpr Field kShort[] = {num("A", 1, 3), alpha("B", 4, 96)};
constexpr Field kTwice[] = {num("A", 1, 3), alpha("A", 4, 97)};
constexpr Field kConstTooShort[] = {constant("A", 1, 3, "00"), alpha("B", 4, 97)};
constexpr Field kDefaultTooLong[] = {num("A", 1, 3).or_default("1234"), alpha("B", 4, 97)};
constexpr Field kDefaultNotDigits[] = {num("A", 1, 3).or_default("1X"), alpha("B", 4, 97)};
constexpr Field kDateWidth[] = {date("A", 1, 6, DateFmt::DDMMYYYY), alpha("B", 7, 94)};
constexpr Field kTotalOfText[] = {alpha("A", 1, 3).total(Src::BatchTotal, 1), alpha("B", 4, 97)};
constexpr Field kTallyOfText[] = {alpha("A", 1, 3).sums_into(1), alpha("B", 4, 97)};
constexpr Field kCountLonger[] = {counter("A", 1, 3, Src::FileRecords).longer(), alpha("B", 4, 97)};
constexpr Field kRecipeOnCount[] = {counter("A", 1, 3, Src::BatchSeq).steps(Digits), alpha("B", 4, 97)};

static_assert(fault_of({"ok", 100, Role::Detail, kSound}) == "sound");
static_assert(fault_of({"x", 100, Role::Detail, kGap}) == "gap between fields");
static_assert(fault_of({"x", 100, Role::Detail, kOverlap}) == "fields overlap");
static_assert(fault_of({"x", 100, Role::Detail, kShort}) == "fields do not end at the record's length");
static_assert(fault_of({"x", 101, Role::Detail, kSound}) == "record length of no known layout");
static_assert(fault_of({"x", 100, Role::Detail, kTwice}) == "field name used twice");
static_assert(fault_of({"x", 100, Role::Detail, kConstTooShort}) ==
              "constant that does not fill its field exactly");
static_assert(fault_of({"x", 100, Role::Detail, kDefaultTooLong}) == "default longer than its field");
static_assert(fault_of({"x", 100, Role::Detail, kDefaultNotDigits}) == "numeric default with a non-digit");
static_assert(fault_of({"x", 100, Role::Detail, kDateWidth}) == "date format of another width");
static_assert(fault_of({"x", 100, Role::Detail, kTotalOfText}) ==
              "total that names no running total or is no amount");
static_assert(fault_of({"x", 100, Role::Detail, kTallyOfText}) ==
              "running total fed by a field that is no amount");
static_assert(fault_of({"x", 100, Role::Detail, kCountLonger}) == "count that may be written longer");
static_assert(fault_of({"x", 100, Role::Detail, kRecipeOnCount}) ==
              "recipe on a field that takes no value");

// Every CNAB 240 record is 240 long and sound (also asserted beside the tables).
consteval bool all_sound() {
    for (const RecordDef* rec : bankfile::cnab240::kRecords)
        if (rec->length != 240 || table_fault(*rec) != nullptr) return false;
    return true;
}
static_assert(all_sound());

}  // namespace
