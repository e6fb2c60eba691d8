#pragma once
// The filter expression of a dataset: comparisons of fields with numbers, 'texts' and other
// fields (=, <>, <, <=, >, >=, IS [NOT] NULL), joined by AND, OR, NOT and parentheses.
// Texts compare exactly; a number with a number by value.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Variant.h"

namespace db {

struct FilterExpr;

// EDatabaseError naming the expression when it cannot be read.
std::shared_ptr<const FilterExpr> parse_filter(const std::string& expression);

// field: the value of a field by name (EDatabaseError when there is none).
using FieldLookup = std::function<Variant(const std::string& name)>;
bool evaluate_filter(const FilterExpr& expr, const FieldLookup& field);

// Compares two values as the filter and Locate do: numbers by value, dates by day count,
// texts exactly (or without regard to case). -2 when one is null.
int compare_values(const Variant& a, const Variant& b, bool case_insensitive = false);

}  // namespace db
