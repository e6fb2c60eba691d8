// Oracle's date and number functions: SYSDATE, USER, UID, TRUNC, TO_CHAR, TO_DATE, TO_NUMBER,
// ADD_MONTHS, and the division. Dates are REAL day counts; the ones these functions make carry the date subtype.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Exceptions.h"
#include "platform/db/oracle/Engine.h"
#include "platform/db/oracle/Names.h"

namespace db::oracle {

namespace {

double whole_seconds(double datetime) { return to_datetime(civil_datetime(datetime)); }

void sysdate(sqlite3_context* c, int, sqlite3_value**, EngineState& st) {
    if (!st.hooks.server_now) throw EDatabaseError("SYSDATE: a conexão não informa a hora do servidor");
    result_date(c, whole_seconds(st.hooks.server_now()));
}

void user(sqlite3_context* c, int, sqlite3_value**, EngineState& st) {
    if (!st.hooks.user) throw EDatabaseError("USER: a conexão não informa o usuário");
    result_text(c, st.hooks.user());
}

void uid(sqlite3_context* c, int, sqlite3_value**, EngineState& st) {
    if (!st.hooks.uid) throw EDatabaseError("UID: a conexão não informa o código do usuário");
    sqlite3_result_int64(c, st.hooks.uid());
}

double trunc_date(double d, const std::string& unit) {
    CivilDateTime dt = civil_datetime(d);
    if (unit == "DD" || unit == "DDD" || unit == "J") return std::trunc(d);
    if (unit == "MM" || unit == "MON" || unit == "MONTH" || unit == "RM") {
        return to_datetime(CivilDateTime{CivilDate{dt.date.year, dt.date.month, 1}});
    }
    if (unit == "YYYY" || unit == "YEAR" || unit == "YYY" || unit == "YY" || unit == "Y" ||
        unit == "SYYYY" || unit == "SYEAR") {
        return to_datetime(CivilDateTime{CivilDate{dt.date.year, 1, 1}});
    }
    if (unit == "HH" || unit == "HH24" || unit == "HH12") {
        return to_datetime(CivilDateTime{dt.date, dt.hour});
    }
    if (unit == "MI") return to_datetime(CivilDateTime{dt.date, dt.hour, dt.minute});
    throw EDatabaseError("ORA-01899: bad precision specifier '" + unit + "'");
}

std::string upper_text(sqlite3_value* v) {
    std::string s = text_of(v).value_or("");
    for (auto& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// TRUNC(date[, unit]) is the start of its day (month, year...); TRUNC(n[, decimals]) cuts a
// number. One argument: a date when it carries the date subtype (same value either way).
void trunc(sqlite3_context* c, int argc, sqlite3_value** argv, EngineState&) {
    if (is_null(argv[0]) || (argc > 1 && is_null(argv[1]))) return sqlite3_result_null(c);
    if (argc == 1 && !is_date(argv[0])) {
        // A whole number is its own truncation: no decimal arithmetic for the common case.
        const int t = sqlite3_value_type(argv[0]);
        if (t == SQLITE_INTEGER) return sqlite3_result_int64(c, sqlite3_value_int64(argv[0]));
        const double d = sqlite3_value_double(argv[0]);
        if (t == SQLITE_FLOAT && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return sqlite3_result_int64(c, static_cast<int64_t>(d));
    }
    const bool unit_given = argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_TEXT &&
                            !parse_number(*text_of(argv[1]));
    if (is_date(argv[0]) || unit_given) {
        const double d = datetime_of(argv[0], "TRUNC");
        return result_date(c, trunc_date(d, argc > 1 ? upper_text(argv[1]) : "DD"));
    }
    const int64_t decimals = argc > 1 ? integer_of(argv[1]) : 0;
    result_number(c, number_of(argv[0]).truncated(static_cast<int>(std::clamp<int64_t>(decimals, -400, 400))));
}

void to_char(sqlite3_context* c, int argc, sqlite3_value** argv, EngineState&) {
    if (is_null(argv[0]) || (argc > 1 && is_null(argv[1]))) return sqlite3_result_null(c);
    if (argc == 1) return result_text(c, *text_of(argv[0]));  // a date as DD/MM/YYYY
    // A model stored as text is read in place (it is the same on every row).
    const std::optional<std::string_view> stored = stored_text(argv[1]);
    const std::string copy = stored ? std::string() : *text_of(argv[1]);
    const std::string_view model = stored ? *stored : std::string_view(copy);
    if (is_number_model(model)) return result_text(c, format_number(number_of(argv[0]), model));
    result_text(c, format_date(datetime_of(argv[0], "TO_CHAR"), model));
}

CivilDate today(EngineState& st) {
    if (!st.hooks.server_now) throw EDatabaseError("TO_DATE: a conexão não informa a hora do servidor");
    return civil_datetime(st.hooks.server_now()).date;
}

void to_date(sqlite3_context* c, int argc, sqlite3_value** argv, EngineState& st) {
    if (is_null(argv[0]) || (argc > 1 && is_null(argv[1]))) return sqlite3_result_null(c);
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        return result_date(c, datetime_of(argv[0], "TO_DATE"));  // already a date
    }
    const std::string model = argc > 1 ? *text_of(argv[1]) : std::string(kNlsDateFormat);
    result_date(c, parse_date(*text_of(argv[0]), model, today(st)));
}

// An integral text comes back exact (INTEGER), never through a double.
void to_number(sqlite3_context* c, int, sqlite3_value** argv, EngineState&) {
    if (is_null(argv[0])) return sqlite3_result_null(c);
    const int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_result_value(c, argv[0]);
    result_number(c, number_of(argv[0]));
}

// The last day of a month maps to the last day of the target month.
void add_months(sqlite3_context* c, int, sqlite3_value** argv, EngineState&) {
    if (is_null(argv[0]) || is_null(argv[1])) return sqlite3_result_null(c);
    CivilDateTime dt = civil_datetime(datetime_of(argv[0], "ADD_MONTHS"));
    const int64_t months = integer_of(argv[1]);
    const int64_t total = static_cast<int64_t>(dt.date.year) * 12 + (dt.date.month - 1) + months;
    const int year = static_cast<int>(total / 12), month = static_cast<int>(total % 12) + 1;
    if (year < 1 || year > 9999) throw EDatabaseError("ADD_MONTHS: data fora do intervalo de 01/01/0001 a 31/12/9999");
    const bool last_day = dt.date.day == days_in_month(dt.date.year, dt.date.month);
    const int dim = days_in_month(year, month);
    dt.date = CivilDate{year, month, last_day ? dim : std::min(dt.date.day, dim)};
    result_date(c, to_datetime(dt));
}

// a / b: exact for whole numbers that divide, a REAL otherwise; SQLite would cut 7 / 2 to 3.
void divide(sqlite3_context* c, int, sqlite3_value** argv, EngineState&) {
    if (is_null(argv[0]) || is_null(argv[1])) return sqlite3_result_null(c);
    const bool integers = sqlite3_value_type(argv[0]) == SQLITE_INTEGER &&
                          sqlite3_value_type(argv[1]) == SQLITE_INTEGER;
    if (integers) {
        const int64_t a = sqlite3_value_int64(argv[0]), b = sqlite3_value_int64(argv[1]);
        if (b == 0) throw EDatabaseError("ORA-01476: divisor is equal to zero");
        if (b != -1 && a % b == 0) return sqlite3_result_int64(c, a / b);
        if (b == -1 && a != std::numeric_limits<int64_t>::min()) return sqlite3_result_int64(c, -a);
    }
    const double b = number_of(argv[1]).to_double();
    if (b == 0) throw EDatabaseError("ORA-01476: divisor is equal to zero");
    sqlite3_result_double(c, number_of(argv[0]).to_double() / b);
}

}  // namespace

void install_date_number_functions(sqlite3* h, const std::shared_ptr<EngineState>& st) {
    add_function(h, st, "SYSDATE", 0, false, sysdate);
    add_function(h, st, "USER", 0, false, user);
    add_function(h, st, "UID", 0, false, uid);
    for (int n : {1, 2}) {
        add_function(h, st, "TRUNC", n, true, trunc);
        add_function(h, st, "TO_CHAR", n, true, to_char);
        add_function(h, st, "TO_DATE", n, false, to_date);  // a model without a year reads today's
    }
    add_function(h, st, "TO_NUMBER", 1, true, to_number);
    add_function(h, st, "ADD_MONTHS", 2, true, add_months);
    add_function(h, st, std::string(kDivideFunction).c_str(), 2, true, divide);
}

}  // namespace db::oracle
