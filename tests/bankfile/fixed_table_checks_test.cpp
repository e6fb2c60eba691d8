// The compile-time checks of record tables: each broken table below must be caught with the
// fault it has. The sound CNAB 240 tables are asserted where they are declared.
#include <string_view>

#include "bankfile/check.h"
#include "bankfile/derive.h"
#include "bankfile/layouts/cnab240_base.h"

namespace {

using namespace bankfile;

// Turns table_fault's answer, a null pointer for a sound table or else a message, into text that a
// static_assert can compare by content. The small tables below feed it through a RecordDef built
// in each assert, and the change lists go first through changes_fault or derived. All of it is
// evaluated while compiling, so a check that stops finding its fault, or finds another one first,
// breaks the build and no test has to run.
consteval std::string_view fault_of(const RecordDef& rec) {
    const char* f = table_fault(rec);
    return f ? std::string_view(f) : std::string_view("sound");
}

// The pattern the broken tables vary: A covers 1 to 3 and B covers 4 to 100 (4 + 97 - 1), the
// whole record.
constexpr Field kSound[] = {num("A", 1, 3), alpha("B", 4, 97)};
// B still ends at 100 (5 + 96 - 1), so position 4 left uncovered is the one fault to find.
constexpr Field kGap[] = {num("A", 1, 3), alpha("B", 5, 96)};
constexpr Field kOverlap[] = {num("A", 1, 3), alpha("B", 3, 98)};
// B ends at 99, one short of the record, with no hole before it.
constexpr Field kShort[] = {num("A", 1, 3), alpha("B", 4, 96)};
constexpr Field kTwice[] = {num("A", 1, 3), alpha("A", 4, 97)};
constexpr Field kConstTooShort[] = {constant("A", 1, 3, "00"), alpha("B", 4, 97)};
constexpr Field kDefaultTooLong[] = {num("A", 1, 3).or_default("1234"), alpha("B", 4, 97)};
// Two characters fit the three positions, so the X is what gets refused and not the length.
constexpr Field kDefaultNotDigits[] = {num("A", 1, 3).or_default("1X"), alpha("B", 4, 97)};
// DDMMYYYY writes eight characters and A has six. B is moved to 7 so that the positions still run
// to 100.
constexpr Field kDateWidth[] = {date("A", 1, 6, DateFmt::DDMMYYYY), alpha("B", 7, 94)};
constexpr Field kTotalOfText[] = {alpha("A", 1, 3).total(Src::BatchTotal, 1), alpha("B", 4, 97)};
constexpr Field kTallyOfText[] = {alpha("A", 1, 3).sums_into(1), alpha("B", 4, 97)};
constexpr Field kCountLonger[] = {counter("A", 1, 3, Src::FileRecords).longer(), alpha("B", 4, 97)};
constexpr Field kRecipeOnCount[] = {counter("A", 1, 3, Src::BatchSeq).steps(Digits), alpha("B", 4, 97)};

static_assert(fault_of({"ok", 100, Role::Detail, kSound}) == "sound");
static_assert(fault_of({"x", 100, Role::Detail, kGap}) == "gap between fields");
static_assert(fault_of({"x", 100, Role::Detail, kOverlap}) == "fields overlap");
static_assert(fault_of({"x", 100, Role::Detail, kShort}) == "fields do not end at the record's length");
// The fields end at 100, which is wrong for 101 as well. The expected message shows that the
// length itself is judged before the end of the fields.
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

// A layout's differences over a base: a change that does not fit the base is refused (derive
// throws it, so the layout does not compile), and a result that leaves a gap or overlaps fails
// its table's check like any table.
constexpr Change kFits[] = {replace(alpha("B", 4, 97).steps(Upper)), omit("A"), add(num("C", 1, 3))};
// The first change fits and the second does not, so a check that stopped at the first would miss
// it.
constexpr Change kNamesNoField[] = {replace(alpha("B", 4, 97)), omit("X")};
constexpr Change kAddsABaseName[] = {add(num("A", 1, 3))};
// Position 4 is where B starts, and B is a named field, not a filler.
constexpr Change kClearsNoFiller[] = {clear(4)};
static_assert(changes_fault(kSound, kFits) == nullptr);
static_assert(std::string_view(changes_fault(kSound, kNamesNoField)) == "a change names a field the base does not have");
static_assert(std::string_view(changes_fault(kSound, kAddsABaseName)) == "an added field has the name of one of the base");
static_assert(std::string_view(changes_fault(kSound, kClearsNoFiller)) == "a cleared filler is not in the base");

// Both lists fit the base by name, so derived accepts them. Only the table check sees that 1 to 3
// are empty, or that A, now 1 to 4, runs into B at 4.
constexpr Change kLeavesAGap[] = {omit("A")};
constexpr Change kOverlaps[] = {replace(num("A", 1, 4))};
inline constexpr auto kFitsFields = derived<kFits>(kSound);
inline constexpr auto kGapFields = derived<kLeavesAGap>(kSound);
inline constexpr auto kOverlapFields = derived<kOverlaps>(kSound);
static_assert(fault_of({"ok", 100, Role::Detail, kFitsFields}) == "sound");
static_assert(fault_of({"x", 100, Role::Detail, kGapFields}) == "gap between fields");
static_assert(fault_of({"x", 100, Role::Detail, kOverlapFields}) == "fields overlap");

// Every CNAB 240 record is 240 long and sound (also asserted beside the tables).
consteval bool all_sound() {
    // The length is compared apart from table_fault, which also accepts records of 100, as the
    // asserts above show.
    for (const RecordDef* rec : bankfile::cnab240::kRecords)
        if (rec->length != 240 || table_fault(*rec) != nullptr) return false;
    return true;
}
static_assert(all_sound());

}  // namespace
