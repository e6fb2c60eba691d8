#include "platform/db/FieldTypes.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/SysUtils.h"

const char* FieldTypeName(TFieldType t) {
    static const char* const names[] = {"ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord",
                                        "ftBoolean", "ftFloat",  "ftCurrency", "ftBCD",     "ftDate",
                                        "ftTime",    "ftDateTime", "ftBlob",   "ftMemo",    "ftLargeint"};
    const int i = static_cast<int>(t);
    return i >= 0 && i <= static_cast<int>(ftLargeint) ? names[i] : "ftUnknown";
}

namespace db {

namespace {

// "(p)" or "(p,s)" after the type name; -1 when absent.
void precision_scale(const std::string& decl, int& p, int& s) {
    p = -1;
    s = -1;
    const size_t open = decl.find('(');
    if (open == std::string::npos) return;
    p = std::atoi(decl.c_str() + open + 1);
    const size_t comma = decl.find(',', open);
    s = comma == std::string::npos ? 0 : std::atoi(decl.c_str() + comma + 1);
}

bool starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

ColumnType column_type(const ResultColumn& column) {
    const std::string decl = UpperCase(Trim(column.declared_type));
    int p = -1, s = -1;
    precision_scale(decl, p, s);
    if (decl.empty()) {
        // A computed column: what its values hold. A number is a NUMBER without a scale, as the
        // engine describes one, so a float field even when every value read is whole (an amount
        // of 1000 shows in its display format; a page of whole values cannot change its kind).
        switch (column.observed) {
            case ValueKind::Date: return {ftDateTime, 0};
            case ValueKind::Real: return {ftFloat, 0};
            case ValueKind::Integer: return {ftFloat, 0};
            case ValueKind::Blob: return {ftBlob, 0};
            default: return {ftString, 0};
        }
    }
    if (starts(decl, "DATE") || starts(decl, "TIMESTAMP")) return {ftDateTime, 0};
    if (starts(decl, "BLOB") || starts(decl, "RAW") || starts(decl, "LONG RAW")) return {ftBlob, 0};
    if (starts(decl, "SMALLINT")) return {ftSmallint, 0};
    if (starts(decl, "INT") || starts(decl, "BIGINT")) return {ftInteger, 0};
    if (starts(decl, "NUMBER") || starts(decl, "NUMERIC") || starts(decl, "DECIMAL")) {
        if (p > 0 && s == 0) return {p <= 9 ? ftInteger : ftLargeint, 0};
        return {ftFloat, 0};
    }
    if (starts(decl, "FLOAT") || starts(decl, "REAL") || starts(decl, "DOUBLE")) return {ftFloat, 0};
    if (starts(decl, "CLOB") || starts(decl, "TEXT") || starts(decl, "LONG")) return {ftString, 0};
    // VARCHAR2(n), CHAR(n), NVARCHAR2(n) and anything else: text of that many characters.
    return {ftString, p > 0 ? p : 0};
}

Variant coerce_to(TFieldType type, const Variant& v) {
    if (v.IsNullOrEmpty()) return Variant::Null();
    if (v.Type() == VarType::String && v.StringRef().empty()) return Variant::Null();
    switch (type) {
        case ftString:
        case ftMemo:
        case ftBlob:
            if (v.Type() == VarType::Date) return Variant(DateTimeToStr(v.AsDateTime()));
            return Variant(v.AsString());
        case ftSmallint:
        case ftInteger:
        case ftWord:
            return Variant(v.AsInteger());
        case ftLargeint:
            return Variant::FromInt64(v.AsInt64());
        case ftBoolean:
            return Variant(v.AsBoolean());
        case ftFloat:
        case ftBCD:
            return Variant(v.AsFloat());
        case ftCurrency:
            return Variant(v.AsCurrency());
        case ftDate:
        case ftTime:
        case ftDateTime:
            return Variant::FromDate(v.AsDateTime());
        case ftUnknown:
            break;
    }
    return v;
}

void coerce_in_place(TFieldType type, Variant& v) {
    if (!holds_as_is(type, v)) v = coerce_to(type, v);
}

}  // namespace db
