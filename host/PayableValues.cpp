/*
 * Computes what was paid of a payable title, what is still open and what it costs on a given day.
 * The updated value starts from the open value, which in turn subtracts the payments converted to
 * the title's currency. Conversions go through reais, using the quotation stored with the payment
 * where it applies and the index's quotation of the payment day otherwise. Payments are summed as
 * doubles, while the title's own charges and discounts are worked out in Currency.
 */
#include "host/PayableValues.h"

#include <cmath>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/db/Connection.h"

namespace host {

namespace {

Currency money(const Variant& v) { return v.IsNullOrEmpty() ? Currency() : Currency::FromDouble(v.AsFloat()); }

// Brings the value to two decimals: 12.50 is 1250 hundredths, and times 100 that is the raw 125000
// of a type with four decimals.
Currency cents(Currency v) { return Currency::FromRaw(v.Scaled(2) * 100); }

// Drops the time of day so that dates compare and subtract as whole days. A null date becomes 0,
// which the callers test as "no date".
TDateTime day_of(const Variant& v) { return v.IsNullOrEmpty() ? 0 : std::floor(v.AsDateTime()); }

long long national_currency(db::Connection& c) {
    auto rows = c.query("SELECT MAX(MOEDA_NACIONAL) FROM VESKA.CONFIG_VESKA");
    return rows.empty() || rows[0].at(0).IsNullOrEmpty() ? 1 : rows[0][0].AsInteger();
}

long long title_currency(db::Connection& c, const Variant& key) {
    auto rows = c.query("SELECT CODIGO_INDICE FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                        {Variant(key.AsFloat())});
    return rows.empty() || rows[0].at(0).IsNullOrEmpty() ? national_currency(c) : rows[0][0].AsInteger();
}

// Reais for one unit of the currency on the day (the national currency is 1).
double reais_per_unit(db::Connection& c, long long index, long long national, TDateTime day) {
    return index == national ? 1 : quotation(c, Variant(static_cast<double>(index)), Variant::FromDate(day));
}

}  // namespace

double quotation(db::Connection& c, const Variant& index, const Variant& day) {
    if (index.IsNullOrEmpty()) return 1;
    // The bound is the start of the following day and the query uses "<", so a quotation recorded
    // at any hour of the day still counts.
    const TDateTime last = day.IsNullOrEmpty() ? 0 : std::floor(day.AsDateTime()) + 1;
    auto rows = c.query(
        "SELECT VALOR FROM VESKA_FIN.INDICE_COTACAO WHERE CODIGO_INDICE = :1 AND DATA < :2"
        " ORDER BY DATA DESC",
        {Variant(index.AsFloat()), Variant::FromDate(last)});
    return rows.empty() || rows[0].at(0).IsNullOrEmpty() ? 1 : rows[0][0].AsFloat();
}

double paid_in_currency(db::Connection& c, const Variant& key, const Variant& day, const Variant& index) {
    if (key.IsNullOrEmpty()) return 0;
    const long long national = national_currency(c);
    const long long wanted = index.IsNullOrEmpty() ? title_currency(c, key) : index.AsInteger();
    const TDateTime last = day.IsNullOrEmpty() ? 2958465 : std::floor(day.AsDateTime()) + 1;
    auto rows = c.query(
        "SELECT VALOR_BRUTO, NVL(ESTORNO, 0), MOEDA_PAGAMENTO, NVL(VALOR_COTACAO, 0), DATA_PAGAMENTO"
        " FROM VESKA_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = :1"
        " AND (DATA_PAGAMENTO IS NULL OR DATA_PAGAMENTO < :2)",
        {Variant(key.AsFloat()), Variant::FromDate(last)});
    double total = 0;
    for (const auto& r : rows) {
        double v = r.at(0).IsNullOrEmpty() ? 0 : r[0].AsFloat();
        // A reversed payment enters the sum with its sign changed, so it lowers the total paid.
        if (r.at(1).AsInteger() != 0) v = -v;
        const long long paid_in = r.at(2).IsNullOrEmpty() ? national : r[2].AsInteger();
        if (paid_in != wanted) {
            const TDateTime paid_on = day_of(r.at(4));
            // The quotation the payment was made at is the title's currency in reais.
            const double rate = r.at(3).AsFloat();
            // The stored rate serves only when one side is the national currency. 100 units paid
            // at 5.00 on a title in reais give 100 * 5 / 1 = 500; 500 reais paid at 5.00 on a
            // foreign title give 500 * 1 / 5 = 100. Between two foreign currencies both sides use
            // the payment day's quotations.
            const double from = paid_in != national && rate > 0 && wanted == national
                                    ? rate
                                    : reais_per_unit(c, paid_in, national, paid_on);
            const double to = wanted != national && rate > 0 && paid_in == national
                                  ? rate
                                  : reais_per_unit(c, wanted, national, paid_on);
            v = v * from / to;
        }
        total += v;
    }
    return total;
}

double open_in_own_currency(db::Connection& c, const Variant& key, const Variant& day) {
    if (key.IsNullOrEmpty()) return 0;
    auto rows = c.query("SELECT NVL(VALOR, 0), NVL(ABATIMENTO, 0) FROM VESKA_FIN.TITULO_PAGAR"
                        " WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                        {Variant(key.AsFloat())});
    if (rows.empty()) return 0;
    const Currency rebate = money(rows[0].at(1));
    // A negative rebate is ignored, so it cannot raise the open value. The null index makes the
    // payments come back in the title's own currency.
    const Currency open = money(rows[0].at(0)) - (rebate > Currency() ? rebate : Currency()) -
                          Currency::FromDouble(paid_in_currency(c, key, day, Variant::Null()));
    return cents(open).ToDouble();
}

double updated_in_own_currency(db::Connection& c, const Variant& key, const Variant& day) {
    if (key.IsNullOrEmpty()) return 0;
    auto rows = c.query(
        "SELECT DATA_BAIXA, NVL(VALOR, 0), NVL(ABATIMENTO, 0), NVL(MULTA, 0), NVL(MORA_DIARIA, 0),"
        " NVL(VALOR_JUROS, 0), NVL(DESCONTO, 0), TIPO_DESCONTO, DATA_DESCONTO, NVL(DESCONTO_DIARIO, 0),"
        " DATA_VENCIMENTO_ORIGINAL, NVL(TAXA_BOLETO, 0)"
        " FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1",
        {Variant(key.AsFloat())});
    if (rows.empty() || !rows[0].at(0).IsNullOrEmpty()) return 0;
    const auto& r = rows[0];
    const Currency zero;
    const TDateTime today = day_of(day);
    const Currency valor = money(r.at(1)), rebate = money(r.at(2)), fine = money(r.at(3)),
                   daily_late = money(r.at(4)), interest = money(r.at(5)), discount_value = money(r.at(6)),
                   daily_discount = money(r.at(9));
    const TDateTime original = day_of(r.at(10));
    TDateTime due = original;
    // DayOfWeek counts from Sunday as 1. On a Monday a Saturday date moves two days and a Sunday
    // date one, both landing on a Monday, so the second test does not move a Saturday date again.
    if (due != 0 && DayOfWeek(today) == 2) {  // a Monday pays what fell due on the weekend
        if (DayOfWeek(due) == 7) due += 2;
        if (DayOfWeek(due) == 1) due += 1;
    }
    const bool late = today > due;
    const Currency late_fine = late && fine > zero ? fine : zero;
    // Counts whole days from the moved due date: 2.00 a day, three days late, adds 6.00.
    const Currency late_interest =
        late && daily_late > zero ? daily_late * static_cast<int64_t>(today - due) : zero;
    Currency discount;
    const TDateTime limit = day_of(r.at(8));
    // The discount still holds on its limit day. With type "P" it is a percentage of the full
    // value, not of the open part: 2 on 1000.00 gives 20.00.
    if (limit != 0 && limit >= today && discount_value > zero)
        discount = r.at(7).AsString() == "P" ? discount_value * valor / Currency::FromInt(100) : discount_value;
    // Uses the original due date, not the moved one, and pays for each day still to go, so nothing
    // is given on the due date itself.
    const Currency daily = original != 0 && original > today && daily_discount > zero
                               ? daily_discount * static_cast<int64_t>(original - today)
                               : zero;
    const Currency gross = Currency::FromDouble(open_in_own_currency(c, key, day)) + late_fine + late_interest +
                           (interest > zero ? interest : zero);
    Currency net;
    // With gross 1000, discount 20 and daily discount 5, the net is 975 without a rebate. With a
    // rebate only one of the two applies, the dated discount first, giving 980.
    if (rebate <= zero)
        net = gross - discount - daily;
    else
        net = discount > zero ? gross - discount : gross - daily;
    return cents(net + money(r.at(11))).ToDouble();
}

}  // namespace host
