#pragma once
// The money figures of a payable title that the stand-in's packages hand the plug-ins: what was
// paid of it in a given currency and what it costs on a day. They follow the title detail's own
// net-value rule, so the list, the history, the receipts and the wallet read one figure.
#include "platform/core/Variant.h"

namespace db {
class Connection;
}

namespace host {

// The latest quotation of the currency index on or before the day; 1 for an index without any.
double quotation(db::Connection& c, const Variant& index, const Variant& day);

// What was paid of the title up to the day (every day when the day is null), reversed payments
// subtracted, in the currency `index` (the title's own when null): a payment in another
// currency is converted by the quotation it was made at (VALOR_COTACAO, else the index's
// quotation of the payment day), never taken as so many units of the title's currency.
double paid_in_currency(db::Connection& c, const Variant& key, const Variant& day, const Variant& index);

// The title's value less its rebate and what was paid of it (in its own currency).
double open_in_own_currency(db::Connection& c, const Variant& key, const Variant& day);

// What the open title costs on the day, in its own currency: the open value with the fine and
// MORA_DIARIA for every day late (a due date on a weekend is paid without them on the
// Monday), VALOR_JUROS, less the discount valid on the day (an amount or a percentage of
// VALOR) or the daily discount for every day before the original due date, plus the slip's
// fee; with a rebate, a discount excludes the daily one. 0 for a settled title. In cents.
double updated_in_own_currency(db::Connection& c, const Variant& key, const Variant& day);

}  // namespace host
