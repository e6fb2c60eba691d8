#pragma once
// A record as its differences over a base record: fields replaced, removed or added by name,
// resolved at compile time into a table of its own, which is then checked like any other.
//
//     inline constexpr Change kMinhaAChanges[] = {
//         replace(alpha("RAZAO_SOCIAL_FAVORECIDO", 44, 30).steps(First(30), Upper)),
//         omit("DIGITO_CONTA_CORRENTE_2"),
//         add(blank(43, 1)),
//         clear(203),  // the base's filler at 203 gives way to the fields added there
//     };
//     inline constexpr auto kMinhaAFields = derived<kMinhaAChanges>(kSegmentAFields);
//
// A change naming a field the base lacks (or adding one it has) does not compile; a result that
// leaves a gap or overlaps fails the table's static_assert(table_ok(...)). The fields come out in
// the order of their positions, so the dump of the resolved record reads like the manual.
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "bankfile/field.h"

namespace bankfile {

struct Change {
    enum class Kind : uint8_t { Replace, Remove, Add, Clear };
    Kind kind = Kind::Replace;
    std::string_view name;  // of the field replaced or removed; an added one's own (a filler: empty)
    Field field{};          // the new field (Replace, Add); a cleared filler's start (Clear)
};

// The base's field of that name is replaced by `f`, which keeps or changes its position.
constexpr Change replace(const Field& f) { return {Change::Kind::Replace, f.name, f}; }
// The base's field of that name is left out (another change fills its place).
constexpr Change omit(std::string_view name) { return {Change::Kind::Remove, name, {}}; }
// A field the base does not have (or a filler).
constexpr Change add(const Field& f) { return {Change::Kind::Add, f.name, f}; }
// The base's filler of blanks that starts at `start` is left out (added fields fill its place).
constexpr Change clear(uint16_t start) {
    Field f;
    f.start = start;
    return {Change::Kind::Clear, {}, f};
}

namespace detail {
// constexpr, not consteval: clang 14 takes a consteval call on derive's reference parameter for
// no constant expression (the fuzz build uses clang); only derive, which is consteval, calls them.
template <class Base>
constexpr bool has_filler(const Base& base, uint16_t start) {
    for (const Field& f : base)
        if (f.name.empty() && f.start == start) return true;
    return false;
}
template <class Base>
constexpr bool has_field(const Base& base, std::string_view name) {
    if (name.empty()) return false;
    for (const Field& f : base)
        if (f.name == name) return true;
    return false;
}
}  // namespace detail

// The number of fields the derived record has.
// The base is a table of fields (an array, or a std::array such as a joined record).
template <class Base, size_t C>
consteval size_t derived_size(const Base& base, const Change (&changes)[C]) {
    size_t n = std::size(base);
    for (const Change& c : changes) {
        if (c.kind == Change::Kind::Add) ++n;
        if (c.kind == Change::Kind::Remove || c.kind == Change::Kind::Clear) --n;
    }
    return n;
}

// nullptr when every change fits the base, else what is wrong with the first one that does not.
// A derived record whose changes have a fault does not compile (derive throws it).
template <class Base, size_t C>
constexpr const char* changes_fault(const Base& base, const Change (&changes)[C]) {
    for (const Change& c : changes) {
        if (c.kind == Change::Kind::Clear) {
            if (!detail::has_filler(base, c.field.start)) return "a cleared filler is not in the base";
            continue;
        }
        const bool present = detail::has_field(base, c.name);
        if (c.kind != Change::Kind::Add && !present) return "a change names a field the base does not have";
        if (c.kind == Change::Kind::Add && present) return "an added field has the name of one of the base";
    }
    return nullptr;
}

template <size_t N, class Base, size_t C>
consteval std::array<Field, N> derive(const Base& base, const Change (&changes)[C]) {
    if (const char* fault = changes_fault(base, changes)) throw fault;
    std::array<Field, N> out{};
    size_t n = 0;
    for (const Field& f : base) {
        // The change that names this field, by index: the sanitizers make a comparison of
        // addresses no constant expression.
        size_t which = C;
        for (size_t i = 0; i < C; ++i) {
            const Change& c = changes[i];
            if (c.kind == Change::Kind::Clear && f.name.empty() && c.field.start == f.start) which = i;
            if (c.kind != Change::Kind::Add && c.kind != Change::Kind::Clear && !f.name.empty() && c.name == f.name)
                which = i;
        }
        if (which == C) {
            out[n++] = f;
        } else if (changes[which].kind == Change::Kind::Replace) {
            out[n++] = changes[which].field;
        }
    }
    for (const Change& c : changes)
        if (c.kind == Change::Kind::Add) out[n++] = c.field;
    if (n != N) throw "the derived size does not match the changes";
    // In the order of their positions.
    for (size_t i = 1; i < N; ++i)
        for (size_t j = i; j > 0 && out[j].start < out[j - 1].start; --j) {
            const Field t = out[j];
            out[j] = out[j - 1];
            out[j - 1] = t;
        }
    return out;
}

// The same, its size worked out from the changes: `derived<kChanges>(base)`. The changes are a
// table of their own (a constexpr array), the base any table of fields, a joined one included.
template <const auto& Changes, class Base>
consteval auto derived(const Base& base) {
    constexpr size_t n = [] {
        size_t k = field_count_v<Base>;
        for (const Change& c : Changes) {
            if (c.kind == Change::Kind::Add) ++k;
            if (c.kind == Change::Kind::Remove || c.kind == Change::Kind::Clear) --k;
        }
        return k;
    }();
    return derive<n>(base, Changes);
}

}  // namespace bankfile
