/*
 * Proves at compile time that the fields of a record table cover the record from position 1 to its
 * length, and that the settings of each field agree with one another. table_fault walks the fields
 * in table order, checks the position of each before handing it to field_fault, and compares names
 * only once the whole walk has passed. table_ok and tables_ok reduce the answer to a bool for
 * static_assert.
 */
#pragma once
// Compile-time checks of a record table. Every layout header asserts, for each record:
//
//     static_assert(bankfile::table_fault(kSegmentoA) == nullptr);
//
// table_fault names the first fault found, so a test can show that each fault is caught.
#include <string_view>

#include "bankfile/field.h"

namespace bankfile {

namespace detail {

// An empty text passes, so an empty default on a numeric field is accepted.
constexpr bool is_digits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

constexpr bool known_length(uint16_t n) {
    return n == 240 || n == 500 || n == 400 || n == 320 || n == 600 || n == 100;
}

constexpr const char* field_fault(const Field& f) {
    if (f.length == 0) return "field of no width";
    bool value_source = f.src == Src::Value;
    if (f.pic == Pic::Const && (value_source || !f.has_def || f.def.size() != f.length))
        return "constant that does not fill its field exactly";
    if (f.src == Src::Default && !f.has_def) return "field with neither a value nor a default";
    // blank() sets has_def with an empty text, which is what lets fillers through here; only a
    // constant may carry characters.
    if (f.src == Src::Default && f.pic != Pic::Const && !f.def.empty())
        return "filler with a text of its own";
    // DateFmt::None has width 0 and a length of 0 was refused above, so a date field without a
    // format fails here too.
    if (f.pic == Pic::Date && date_width(f.date) != f.length) return "date format of another width";
    if (f.pic != Pic::Date && f.date != DateFmt::None) return "date format on a field that is no date";
    if (f.has_def && f.src == Src::Value) {
        if (f.def.size() > f.length) return "default longer than its field";
        if (f.pic == Pic::Num && !is_digits(f.def)) return "numeric default with a non-digit";
        if (f.pic == Pic::Money || f.pic == Pic::Date) return "default on an amount or a date";
    }
    if (f.tally > kTallies) return "running total out of range";
    // tally has two meanings: on a total it names the sum to print, on a given amount the sum to
    // add to.
    bool totals = f.src == Src::BatchTotal || f.src == Src::FileTotal;
    if (totals && (f.pic != Pic::Money || f.tally == 0))
        return "total that names no running total or is no amount";
    if (f.tally != 0 && f.pic != Pic::Money) return "running total fed by a field that is no amount";
    if (!totals && f.pic == Pic::Money && f.src != Src::Value) return "amount with a computed source";
    // What is left are the batch and record counters, which must be numeric and refuse overflow.
    bool counts = f.src != Src::Value && f.src != Src::Default && !totals;
    if (counts && f.pic != Pic::Num) return "count that is not numeric";
    if (counts && f.fit != Fit::Refuse) return "count that may be written longer";
    // Looking at the first step is enough because steps() fills the recipe from the front.
    if (f.src != Src::Value && f.recipe[0].op != Op::None) return "recipe on a field that takes no value";
    if (f.pic == Pic::Money && f.recipe[0].op != Op::None) return "recipe on an amount";
    // Unused slots hold Op::None with n 0 and pass both tests.
    for (const Step& s : f.recipe) {
        bool sized = s.op == Op::First || s.op == Op::ZerosLeft || s.op == Op::BlanksRight;
        if (sized && s.n == 0) return "step of width 0";
        if (!sized && s.n != 0) return "width on a step that takes none";
    }
    if (f.name.empty() && f.src != Src::Default) return "unnamed field that takes a value";
    if (f.from_column && f.src != Src::Value) return "column field whose value is computed";
    return nullptr;
}

}  // namespace detail

// nullptr when the table is sound, else what is wrong with it.
consteval const char* table_fault(const RecordDef& rec) {
    if (!detail::known_length(rec.length)) return "record length of no known layout";
    if (rec.fields.empty()) return "record without fields";
    // Wider than the 16-bit start and length, so their sum cannot wrap. A field at 1 of length 3
    // makes next 4.
    uint32_t next = 1;
    for (const Field& f : rec.fields) {
        if (f.start != next) return f.start < next ? "fields overlap" : "gap between fields";
        if (const char* fault = detail::field_fault(f)) return fault;
        next = static_cast<uint32_t>(f.start) + f.length;
    }
    // In a record of 240 the last field must leave next at 241.
    if (next - 1 != rec.length) return "fields do not end at the record's length";
    for (size_t i = 0; i < rec.fields.size(); ++i) {
        // Fillers all share the empty name, so they are left out of the comparison.
        if (rec.fields[i].name.empty()) continue;
        for (size_t j = i + 1; j < rec.fields.size(); ++j)
            if (rec.fields[i].name == rec.fields[j].name) return "field name used twice";
    }
    return nullptr;
}

consteval bool table_ok(const RecordDef& rec) { return table_fault(rec) == nullptr; }

// Every record of a layout's list sound: static_assert(tables_ok(kRecords)).
template <size_t N>
consteval bool tables_ok(const RecordDef* const (&records)[N]) {
    for (const RecordDef* rec : records)
        if (!table_ok(*rec)) return false;
    return true;
}

}  // namespace bankfile
