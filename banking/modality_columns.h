#pragma once
// Whether a name is a column of VESKA_FIN.TITULO_PAGAR_MODALIDADE, as the database's catalogue
// spells it (compared exactly, so a column's name in small letters is none). A failing lookup
// counts as no column.
#include <string>

namespace banking {

bool is_modality_column(const std::string& name);

// The catalogue's statement listing those columns ("Nome do Campo").
inline constexpr const char* kModalityColumnsSql =
    "SELECT COLUMN_NAME \"Nome do Campo\" FROM ALL_TAB_COLUMNS"
    " WHERE OWNER = 'VESKA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE' ORDER BY COLUMN_ID";

}  // namespace banking
