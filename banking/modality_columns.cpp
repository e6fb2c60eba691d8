/*
 * Counts the catalogue's rows for the name, which goes in as a parameter and not as part of the
 * SQL text.
 */
#include "banking/modality_columns.h"

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"

namespace banking {

bool is_modality_column(const std::string& name) {
    try {
        auto query = std::make_unique<TQuery>(nullptr);
        query->DatabaseName = "Data_Base";
        query->SQL.SetText(
            "SELECT COUNT(*) QTDE FROM ALL_TAB_COLUMNS"
            " WHERE OWNER = 'VESKA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE' AND COLUMN_NAME = :NOME_CAMPO");
        query->ParamByName("NOME_CAMPO")->SetAsString(name);
        query->Open();
        return query->FieldByName("QTDE")->AsInteger() > 0;
    } catch (const EAbort&) {
        // Has to stand before the Exception handler, which would otherwise take an abort for a
        // missing column and answer false.
        throw;
    } catch (const Exception&) {
        return false;
    }
}

}  // namespace banking
