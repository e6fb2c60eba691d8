#pragma once
// Variant with the platform's null and empty, and its type codes.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

enum class VarType {
    Empty,
    Null,
    SmallInt,
    Integer,
    Single,
    Double,
    Currency,
    Date,
    Boolean,
    Byte,
    Int64,
    String,
};

const char* VarTypeName(VarType t);  // "Empty", "Null", "Integer", ... as the platform names them

class Variant {
public:
    Variant() = default;  // Empty
    Variant(int v) : type_(VarType::Integer), value_(int64_t{v}) {}
    Variant(long v) : type_(VarType::Int64), value_(int64_t{v}) {}
    Variant(long long v) : type_(VarType::Int64), value_(int64_t{v}) {}
    Variant(double v) : type_(VarType::Double), value_(v) {}
    Variant(Currency v) : type_(VarType::Currency), value_(v) {}
    Variant(bool v) : type_(VarType::Boolean), value_(v) {}
    Variant(std::string v) : type_(VarType::String), value_(std::move(v)) {}
    Variant(const char* v) : type_(VarType::String), value_(std::string(v)) {}

    static Variant Null() { Variant v; v.type_ = VarType::Null; return v; }
    static Variant FromDate(TDateTime d) { Variant v(d); v.type_ = VarType::Date; return v; }
    static Variant FromSmallInt(int16_t i) { Variant v(int{i}); v.type_ = VarType::SmallInt; return v; }
    static Variant FromByte(uint8_t b) { Variant v(int{b}); v.type_ = VarType::Byte; return v; }
    static Variant FromSingle(float f) { Variant v(double{f}); v.type_ = VarType::Single; return v; }
    static Variant FromInt64(int64_t i) { Variant v(static_cast<long long>(i)); return v; }

    VarType Type() const { return type_; }
    bool IsNull() const { return type_ == VarType::Null; }
    bool IsEmpty() const { return type_ == VarType::Empty; }
    bool IsNullOrEmpty() const { return IsNull() || IsEmpty(); }
    bool IsNumeric() const;  // the integer, float and currency types
    bool IsOrdinal() const;  // the integer types

    // Conversions as the platform makes them; Null/Empty to a number raise EVariantError,
    // except AsString, which gives "" (VarToStr). A text converts with the format settings.
    std::string AsString() const;
    // The text of a String value without a copy (an empty text for any other type).
    const std::string& StringRef() const {
        static const std::string none;
        const std::string* s = std::get_if<std::string>(&value_);
        return s != nullptr ? *s : none;
    }
    // Makes this a String of s, reusing the text it already holds.
    void AssignString(std::string_view s) {
        if (std::string* p = std::get_if<std::string>(&value_)) {
            p->assign(s);
        } else {
            value_ = std::string(s);
        }
        type_ = VarType::String;
    }
    int AsInteger() const;
    int64_t AsInt64() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;

    // Same type and value (Null equals Null); numbers of different types compare by value.
    bool operator==(const Variant& o) const;
    bool operator!=(const Variant& o) const { return !(*this == o); }

private:
    VarType type_ = VarType::Empty;
    std::variant<std::monostate, int64_t, double, Currency, bool, std::string> value_;
};

std::string VarToStr(const Variant& v);
inline bool VarIsNull(const Variant& v) { return v.IsNull(); }
inline bool VarIsEmpty(const Variant& v) { return v.IsEmpty(); }
