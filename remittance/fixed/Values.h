#pragma once
// The values a generator gives for one record, by field name.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

namespace remittance::fixed {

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
        for (const auto& [name, value] : items_)
            if (name == field) return &value;
        return nullptr;
    }
    const std::vector<std::pair<std::string, Value>>& items() const { return items_; }

private:
    Values& put(std::string_view field, Value v) {
        for (auto& [name, value] : items_)
            if (name == field) { value = std::move(v); return *this; }
        items_.emplace_back(std::string(field), std::move(v));
        return *this;
    }
    std::vector<std::pair<std::string, Value>> items_;
};

}  // namespace remittance::fixed
