/*
 * Registers a one-argument function on the connection under a stored routine's name and answers it
 * by querying that same connection.
 */
#include "host/InvoicePackages.h"

#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

namespace host {

namespace {

using Args = std::vector<Variant>;

Variant purchase_orders_of_invoice(db::Connection& c, const Args& a) {
    // A null or empty invoice gives null without running the query.
    if (a[0].IsNullOrEmpty()) return Variant::Null();
    auto rows = c.query(
        "SELECT DISTINCT ID_ORDEM_COMPRA FROM VESKA_MAT.ORDEM_COMPRA_ENTREGUE"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :1 ORDER BY ID_ORDEM_COMPRA",
        {Variant(a[0].AsFloat())});
    std::string text;
    // The separator precedes each number but the first: orders 12 and 15 give "12, 15".
    for (const auto& r : rows) text += (text.empty() ? "" : ", ") + std::to_string(r.at(0).AsInt64());
    return text.empty() ? Variant::Null() : Variant(text);
}

}  // namespace

void register_invoice_packages(db::Connection& c) {
    c.register_function("VESKA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA", 1, purchase_orders_of_invoice);
}

}  // namespace host
