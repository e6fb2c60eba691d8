#pragma once
// The values a generator gives for one record, by field name.
//
// A record takes some twenty or thirty values, set one after the other. The names are kept
// side by side in one buffer of the object (a name given is always copied, so it may come from
// anywhere), and the values in one list in the order they were first set: filling a record
// allocates twice, not once per value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

namespace bankfile {

// An amount already in cents (money fields take it as it is).
struct Cents {
    int64_t value = 0;
};

// A date or a time of day for a date field (kept apart from plain numbers).
struct DateValue {
    TDateTime value = 0;
};

using Value = std::variant<std::string, int64_t, Currency, Cents, DateValue>;

class Values {
public:
    // A field name and its value, as items() hands them out; both refer into the Values and
    // stay valid until it is changed or destroyed.
    using Item = std::pair<std::string_view, const Value&>;

    // The values in the order they were first set.
    class Items {
    public:
        class iterator {
        public:
            iterator(const Values* v, size_t i) : v_(v), i_(i) {}
            Item operator*() const { return {v_->name(i_), v_->value(i_)}; }
            iterator& operator++() { ++i_; return *this; }
            bool operator==(const iterator& o) const { return i_ == o.i_; }
        private:
            const Values* v_;
            size_t i_;
        };
        explicit Items(const Values& v) : v_(&v) {}
        iterator begin() const { return {v_, 0}; }
        iterator end() const { return {v_, v_->size()}; }
        size_t size() const { return v_->size(); }
        bool empty() const { return v_->size() == 0; }
    private:
        const Values* v_;
    };

    Values& set(std::string_view field, std::string text) {
        return put(field, Value(std::move(text)));
    }
    Values& set(std::string_view field, const char* text) { return set(field, std::string(text)); }
    Values& set(std::string_view field, int64_t number) { return put(field, Value(number)); }
    Values& set(std::string_view field, int number) { return put(field, Value(int64_t{number})); }
    Values& set(std::string_view field, Currency amount) { return put(field, Value(amount)); }
    Values& set(std::string_view field, Cents amount) { return put(field, Value(amount)); }
    Values& set_date(std::string_view field, TDateTime day) {
        return put(field, Value(DateValue{day}));
    }

    // nullptr when the field was given no value.
    const Value* find(std::string_view field) const {
        const size_t i = index_of(field);
        return i == npos ? nullptr : &entries_[i].value;
    }
    // False when the field surely was given no value (a quick look, before a search).
    bool may_have(std::string_view field) const { return (seen_ & mark(field)) != 0; }
    Items items() const { return Items(*this); }

    // The i-th value set (0-based, i < size()) and its field name.
    size_t size() const { return entries_.size(); }
    std::string_view name(size_t i) const {
        return {names_.data() + entries_[i].at, entries_[i].length};
    }
    const Value& value(size_t i) const { return entries_[i].value; }

private:
    struct Entry {
        uint32_t at;      // where the name starts in names_
        uint32_t length;  // bytes of the name
        Value value;
    };
    // Room for a record's values and names, taken once, on the first value.
    static constexpr size_t kTypicalValues = 32;
    static constexpr size_t kTypicalNameBytes = 768;

    static constexpr size_t npos = static_cast<size_t>(-1);

    // One of 64 bits, from the name's length and its last character: names of one record
    // mostly differ in these, so most searches for a name not given end here.
    static uint64_t mark(std::string_view field) {
        const unsigned last = field.empty() ? 0u : static_cast<unsigned char>(field.back());
        return uint64_t{1} << ((field.size() * 7 + last) & 63);
    }
    size_t index_of(std::string_view field) const {
        if (!may_have(field)) return npos;
        for (size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            if (e.length == field.size() && name(i) == field) return i;
        }
        return npos;
    }

    Values& put(std::string_view field, Value v) {
        if (const size_t i = index_of(field); i != npos) {
            entries_[i].value = std::move(v);
            return *this;
        }
        if (entries_.capacity() == 0) {
            entries_.reserve(kTypicalValues);
            names_.reserve(kTypicalNameBytes);
        }
        const auto at = static_cast<uint32_t>(names_.size());
        names_.append(field);  // may be a name of this object: append copes with that
        entries_.push_back({at, static_cast<uint32_t>(field.size()), std::move(v)});
        seen_ |= mark(field);
        return *this;
    }
    std::string names_;            // every name, one after the other
    std::vector<Entry> entries_;   // in the order first set
    uint64_t seen_ = 0;            // the marks of the names given
};

}  // namespace bankfile
