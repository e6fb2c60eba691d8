#pragma once
// The platform's field and parameter data types, and how a column's declared type chooses one.
#include <string>

#include "platform/db/Connection.h"

enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBlob,
    ftMemo,
    ftLargeint,
};

const char* FieldTypeName(TFieldType t);  // "ftString", ...

namespace db {

struct ColumnType {
    TFieldType type = ftString;
    int size = 0;  // characters of a text column (0: no limit)
};

// DATE -> date-time; NUMBER(p,0) and INTEGER -> integer (large integer past 9 digits);
// NUMBER, NUMBER(p,s), FLOAT -> float; VARCHAR2, CHAR, CLOB -> string; BLOB -> blob. An
// expression column (no declared type) is typed by its values: a date-subtyped value makes a
// date-time field, otherwise the storage class decides (all null: string).
ColumnType column_type(const ResultColumn& column);

// A value converted to what a field of that type holds (Null stays Null; "" is Null).
Variant coerce_to(TFieldType type, const Variant& v);
// Whether a value is already what a field of that type holds (coerce_to would give it back).
// Inline: every value a wide dataset decodes is asked this.
inline bool holds_as_is(TFieldType type, const Variant& v) {
    switch (v.Type()) {
        case VarType::Null: return true;
        case VarType::String: return (type == ftString || type == ftMemo || type == ftBlob) && !v.StringRef().empty();
        case VarType::Int64: return type == ftLargeint;
        case VarType::Double: return type == ftFloat;
        case VarType::Date: return type == ftDate || type == ftTime || type == ftDateTime;
        default: return false;
    }
}
// The same as coerce_to, in place; a value already of the field's kind is left as it is (no copy).
void coerce_in_place(TFieldType type, Variant& v);

}  // namespace db
