#pragma once
// Names that the translation writes and install() defines: they must agree.
#include <string_view>

#include "platform/db/oracle/Dialect.h"

namespace db::oracle {

// One of the ERP's eleven schemas (upper case expected).
bool is_schema(std::string_view upper_name);

inline constexpr std::string_view kConcatFunction = "ORACLE_CONCAT";
inline constexpr std::string_view kDivideFunction = "ORACLE_DIVIDE";
// REPLACE(...REPLACE(s, 'a')..., 'z') with one-character searches: the characters removed in one pass.
inline constexpr std::string_view kRemoveCharsFunction = "ORACLE_REMOVE_CHARS";
inline constexpr std::string_view kNextvalFunction = "SEQUENCE_NEXTVAL";
inline constexpr std::string_view kCurrvalFunction = "SEQUENCE_CURRVAL";
// Whether a translated statement takes a sequence's next value (which writes the sequence table).
inline bool takes_nextval(std::string_view translated_sql) {
    return translated_sql.find(kNextvalFunction) != std::string_view::npos;
}
inline constexpr std::string_view kSequenceTable = "ORACLE_SEQUENCES";  // NAME, NEXT_VALUE, INCREMENT_BY
inline constexpr std::string_view kDualTable = "DUAL";                   // temp.DUAL(DUMMY)
// temp view: OWNER, TABLE_NAME, COLUMN_NAME, DATA_TYPE, COLUMN_ID
inline constexpr std::string_view kTabColumnsView = "ALL_TAB_COLUMNS";

// The subtype that marks a date value (a REAL day count) in SQLite.
inline constexpr unsigned kDateSubtype = date_subtype;

}  // namespace db::oracle
