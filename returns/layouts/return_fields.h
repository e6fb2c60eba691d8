#pragma once
// Field makers of a return record. Every field is read as it stands (OnBad::Empty): which bad
// value refuses the file depends on the reader and on whether the detail answered an item (a
// detail that answers nothing is never converted), so the readers raise a field's fault
// themselves when they use its value.
#include <cstdint>
#include <string_view>

#include "bankfile/field.h"

namespace returns::fields {

using bankfile::Field;

constexpr Field r_num(std::string_view name, uint16_t start, uint16_t len) {
    return bankfile::num(name, start, len).on_bad(bankfile::OnBad::Empty);
}
constexpr Field r_alpha(std::string_view name, uint16_t start, uint16_t len) {
    return bankfile::alpha(name, start, len).on_bad(bankfile::OnBad::Empty);
}
constexpr Field r_money(std::string_view name, uint16_t start, uint16_t len) {
    return bankfile::money(name, start, len).on_bad(bankfile::OnBad::Empty);
}
constexpr Field r_date(std::string_view name, uint16_t start, bankfile::DateFmt fmt) {
    return bankfile::date(name, start, bankfile::date_width(fmt), fmt).on_bad(bankfile::OnBad::Empty);
}

}  // namespace returns::fields
