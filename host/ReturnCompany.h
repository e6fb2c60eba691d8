#pragma once
// A return read by a clerk answers the payments of the clerk's company: the host refuses a result
// table with a row that answers another company's title or transfer, before it is shown or
// recorded.
#include <cstdint>

#include "host/api/F_Processar_Retorno.h"

namespace db {
class Connection;
}

namespace host {

// Exception naming the row's title (or transfer), its company and the session's `company` when a
// row of the screen's result table answers another company's payment. Rows that answer nothing of
// the database pass (processing names them).
void check_return_company(db::Connection& connection, TF_Processar_Retorno& screen, int64_t company);

}  // namespace host
