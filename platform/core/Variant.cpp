// Variant conversions as the platform makes them: Null and Empty read as "" in text and
// refuse every other conversion; texts convert with the current format settings.
#include "platform/core/Variant.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"

namespace {

// Never returns, so a switch case may end in this call without a break or a return. The message
// names the source by VarTypeName and the target as the caller spells it: "Could not convert
// variant of type (Null) into type (Int64)".
[[noreturn]] void cannot_convert(VarType from, const char* to) {
    throw EVariantError(std::string("Could not convert variant of type (") + VarTypeName(from) +
                        ") into type (" + to + ")");
}

bool is_float_type(VarType t) { return t == VarType::Single || t == VarType::Double; }

}  // namespace

// The names go into error messages, and "Smallint" differs in case from its enumerator. With no
// default in the switch, the last return serves only a value outside the enum.
const char* VarTypeName(VarType t) {
    switch (t) {
        case VarType::Empty: return "Empty";
        case VarType::Null: return "Null";
        case VarType::SmallInt: return "Smallint";
        case VarType::Integer: return "Integer";
        case VarType::Single: return "Single";
        case VarType::Double: return "Double";
        case VarType::Currency: return "Currency";
        case VarType::Date: return "Date";
        case VarType::Boolean: return "Boolean";
        case VarType::Byte: return "Byte";
        case VarType::Int64: return "Int64";
        case VarType::String: return "String";
    }
    return "Unknown";
}

// Date and Boolean do not count as numeric though both convert to numbers, so operator== compares
// them only with their own type.
bool Variant::IsNumeric() const {
    return IsOrdinal() || is_float_type(type_) || type_ == VarType::Currency;
}

// These four types share the int64_t alternative of value_, so a true result means
// std::get<int64_t> cannot throw. The default cases of the conversions rest on the same rule.
bool Variant::IsOrdinal() const {
    return type_ == VarType::SmallInt || type_ == VarType::Integer || type_ == VarType::Byte ||
           type_ == VarType::Int64;
}

std::string Variant::AsString() const {
    switch (type_) {
        case VarType::Empty:
        case VarType::Null: return {};
        case VarType::String: return std::get<std::string>(value_);
        case VarType::Boolean: return std::get<bool>(value_) ? "True" : "False";
        case VarType::Currency: return CurrToStr(std::get<Currency>(value_));
        case VarType::Date: return DateTimeToStr(std::get<double>(value_));
        case VarType::Single: {
            // A single holds 7 significant digits; more would show the binary noise.
            char buf[32];
            // The single 0.1 is held as the double 0.10000000149...; seven digits give "0.1",
            // which strtod reads back as the nearest double before FloatToStr formats it. Both C
            // calls use the same locale, so the decimal point one writes is the one the other
            // reads.
            std::snprintf(buf, sizeof buf, "%.7g", std::get<double>(value_));
            return FloatToStr(std::strtod(buf, nullptr));
        }
        case VarType::Double: return FloatToStr(std::get<double>(value_));
        default: return IntToStr(std::get<int64_t>(value_));
    }
}

int64_t Variant::AsInt64() const {
    switch (type_) {
        case VarType::Boolean: return std::get<bool>(value_) ? -1 : 0;  // the platform's True
        case VarType::Currency: return std::get<Currency>(value_).Scaled(0);
        case VarType::Single:
        case VarType::Double:
        case VarType::Date: {
            const double d = std::get<double>(value_);
            // 9.2e18 lies just below 2^63 (about 9.223e18), so the rounded value fits in int64_t.
            // NaN and the infinities are refused first.
            if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) cannot_convert(type_, "Int64");
            return Round(d);
        }
        case VarType::String: {
            const std::string& s = std::get<std::string>(value_);
            int64_t i = 0;
            // Whole numbers are tried first to stay exact: 9007199254740993 read through a double
            // would come back as 9007199254740992.
            if (TryStrToInt64(s, i)) return i;
            double d = 0;
            // The same limit as for floats; a NaN fails the comparison and so is refused as well.
            if (TryStrToFloat(s, d) && std::fabs(d) < 9.2e18) return Round(d);
            cannot_convert(type_, "Int64");
        }
        case VarType::Empty:
        case VarType::Null: cannot_convert(type_, "Int64");
        default: return std::get<int64_t>(value_);
    }
}

// Goes through AsInt64 and raises its refusal again, so that the message names Integer, the type
// the caller asked for, and not Int64. A number that converts but lies outside int, such as
// 3000000000, gets the overflow message instead.
int Variant::AsInteger() const {
    int64_t v = 0;
    try {
        v = AsInt64();
    } catch (const EVariantError&) {
        cannot_convert(type_, "Integer");
    }
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw EVariantError("Overflow while converting variant of type (" + std::string(VarTypeName(type_)) +
                            ") into type (Integer)");
    return static_cast<int>(v);
}

// True is -1.0, to agree with AsInt64. A Date gives its stored number unchanged, and an Int64
// beyond 2^53 may lose its lowest digits in the double.
double Variant::AsFloat() const {
    switch (type_) {
        case VarType::Boolean: return std::get<bool>(value_) ? -1.0 : 0.0;
        case VarType::Currency: return std::get<Currency>(value_).ToDouble();
        case VarType::Single:
        case VarType::Double:
        case VarType::Date: return std::get<double>(value_);
        case VarType::String: {
            double d = 0;
            if (!TryStrToFloat(std::get<std::string>(value_), d)) cannot_convert(type_, "Double");
            return d;
        }
        case VarType::Empty:
        case VarType::Null: cannot_convert(type_, "Double");
        default: return static_cast<double>(std::get<int64_t>(value_));
    }
}

Currency Variant::AsCurrency() const {
    switch (type_) {
        case VarType::Currency: return std::get<Currency>(value_);
        case VarType::Boolean: return Currency::FromInt(std::get<bool>(value_) ? -1 : 0);
        case VarType::Single:
        case VarType::Double:
        case VarType::Date: return Currency::FromDouble(std::get<double>(value_));
        case VarType::String: {
            // Only the settings' decimal separator: with Brazil's, "1.500" is no amount.
            const std::string& s = std::get<std::string>(value_);
            // The parsed number has two uses: a failed parse refuses the text before Currency sees
            // it, and the value stands in when Currency::FromString cannot read the form.
            double check = 0;
            if (!TryStrToFloat(s, check)) cannot_convert(type_, "Currency");
            try {
                return Currency::FromString(s);  // exact for plain decimals
            } catch (const EConvertError&) {
            }
            try {
                return Currency::FromDouble(check);  // with an exponent
            } catch (const EConvertError&) {
                cannot_convert(type_, "Currency");
            }
        }
        case VarType::Empty:
        case VarType::Null: cannot_convert(type_, "Currency");
        default: {
            const int64_t i = std::get<int64_t>(value_);
            // Currency counts ten-thousandths in its raw value, so an integer must still fit after
            // multiplying by 10000. The largest accepted is 922337203685477; one more would
            // overflow.
            if (i > std::numeric_limits<int64_t>::max() / 10000 || i < std::numeric_limits<int64_t>::min() / 10000)
                cannot_convert(type_, "Currency");
            return Currency::FromInt(i);
        }
    }
}

// Only a text is parsed as a date. Other types give their AsFloat value as the date number, so the
// Double 1.5 becomes the date 1.5. Refusals are raised again to name Date as the target.
TDateTime Variant::AsDateTime() const {
    if (type_ == VarType::String) {
        TDateTime d = 0;
        if (!TryStrToDateTime(std::get<std::string>(value_), d)) cannot_convert(type_, "Date");
        return d;
    }
    if (IsNullOrEmpty()) cannot_convert(type_, "Date");
    try {
        return AsFloat();
    } catch (const EVariantError&) {
        cannot_convert(type_, "Date");
    }
}

// A text is tried as the words True and False, then as a number, where anything but zero is true:
// "2" gives true and "0" gives false. The other types, dates included, follow the same nonzero
// rule through AsFloat.
bool Variant::AsBoolean() const {
    switch (type_) {
        case VarType::Boolean: return std::get<bool>(value_);
        case VarType::String: {
            const std::string& s = std::get<std::string>(value_);
            if (SameText(s, "True")) return true;
            if (SameText(s, "False")) return false;
            double d = 0;
            if (TryStrToFloat(s, d)) return d != 0.0;
            cannot_convert(type_, "Boolean");
        }
        case VarType::Empty:
        case VarType::Null: cannot_convert(type_, "Boolean");
        default: return AsFloat() != 0.0;
    }
}

bool Variant::operator==(const Variant& o) const {
    if (IsNumeric() && o.IsNumeric()) {
        // One float operand is enough to compare both as doubles, so an Int64 beyond 2^53 can
        // equal a Double that is only its nearest neighbour.
        if (is_float_type(type_) || is_float_type(o.type_)) return AsFloat() == o.AsFloat();
        if (type_ == VarType::Currency || o.type_ == VarType::Currency) {
            if (type_ == VarType::Currency && o.type_ == VarType::Currency)
                return std::get<Currency>(value_) == std::get<Currency>(o.value_);
            const Currency c = type_ == VarType::Currency ? std::get<Currency>(value_) : std::get<Currency>(o.value_);
            const int64_t i = type_ == VarType::Currency ? std::get<int64_t>(o.value_) : std::get<int64_t>(value_);
            // Compares without scaling the integer up, which could overflow. The amount 2.5 has
            // raw value 25000, whose remainder of 5000 makes it differ from any integer; 2 has
            // 20000, which divides to exactly 2.
            return c.raw() % 10000 == 0 && c.raw() / 10000 == i;
        }
        return std::get<int64_t>(value_) == std::get<int64_t>(o.value_);
    }
    // The type must match too, since a Date and a Double hold the same alternative of value_ and
    // would otherwise compare equal.
    return type_ == o.type_ && value_ == o.value_;
}

std::string VarToStr(const Variant& v) { return v.AsString(); }
