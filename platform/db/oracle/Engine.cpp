/*
 * Connects C++ functions to SQLite and converts values between the two. add_function gives SQLite
 * a Registration, which dispatch gets back on each call to run the function with the shared state.
 * The functions read their arguments through text_of, number_of, datetime_of and integer_of, and
 * answer through the result functions. A date is a REAL marked with a subtype, which result_date
 * sets and is_date tests.
 */
#include "platform/db/oracle/Engine.h"

#include <cmath>
#include <new>

#include "platform/core/Exceptions.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/oracle/Names.h"
#include "platform/core/VisibleText.h"

namespace db::oracle {

namespace {

// SQLite owns this object and frees it through destroy. Its shared_ptr keeps the state alive while
// a function that uses it is registered.
struct Registration {
    std::shared_ptr<EngineState> state;
    FunctionImpl impl;
    std::string name;
};

// No exception may cross SQLite's C code, so each one becomes an SQL error. bad_alloc is caught
// first because it is also a std::exception.
void dispatch(sqlite3_context* c, int argc, sqlite3_value** argv) noexcept {
    auto* r = static_cast<Registration*>(sqlite3_user_data(c));
    try {
        r->impl(c, argc, argv, *r->state);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(c);
    } catch (const Exception& e) {
        sqlite3_result_error(c, e.Message.data(), static_cast<int>(e.Message.size()));
    } catch (const std::exception& e) {
        sqlite3_result_error(c, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(c, ("falha inesperada na função " + r->name).c_str(), -1);
    }
}

void destroy(void* p) { delete static_cast<Registration*>(p); }

}  // namespace

void add_function(sqlite3* handle, const std::shared_ptr<EngineState>& state, const char* name,
                  int argc, bool deterministic, FunctionImpl impl) {
    auto* r = new Registration{state, impl, name};
    // SQLITE_SUBTYPE lets a function read its arguments' subtype, as is_date does. A function that
    // reads the clock must not be deterministic, or SQLite may reuse an earlier result.
    const int flags = SQLITE_UTF8 | SQLITE_SUBTYPE | (deterministic ? SQLITE_DETERMINISTIC : 0);
    // On failure SQLite calls destroy itself.
    const int rc = sqlite3_create_function_v2(handle, name, argc, flags, r, dispatch, nullptr,
                                              nullptr, destroy);
    if (rc != SQLITE_OK) {
        throw logged_error(std::string("não foi possível registrar a função ") + name + " no banco de dados",
                           std::string("Cannot register the function ") + name + ": " + sqlite3_errmsg(handle));
    }
}

// A REAL without the subtype counts as a number, even if it holds a day count.
bool is_date(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_FLOAT && sqlite3_value_subtype(v) == kDateSubtype;
}

std::optional<std::string> text_of(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            if (is_date(v)) return format_date(sqlite3_value_double(v), kNlsDateFormat);
            return number_text(Decimal::from_double(sqlite3_value_double(v)));
        default: {
            // As bytes: asking for text would make SQLite copy the value to end it in NUL.
            const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
            // SQLite gives a null pointer for a zero-length value, and std::string must not be
            // built from one.
            return std::string(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v)));
        }
    }
}

// NULL raises an error, so a function that answers NULL for NULL has to test for it first.
Decimal number_of(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return Decimal::from_int(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return Decimal::from_double(sqlite3_value_double(v));
        case SQLITE_NULL:
            throw EDatabaseError("um número é esperado, não um valor vazio");
        default: {
            const std::string s = *text_of(v);
            if (auto d = parse_number(s)) return *d;
            throw EDatabaseError("ORA-01722: invalid number: " + core::quoted_value(s));
        }
    }
}

double datetime_of(sqlite3_value* v, const char* function) {
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
        // 01/01/0001 .. 31/12/9999 as day counts
        const double d = sqlite3_value_double(v);
        // Both bounds are exclusive: 2958465.75, a time on the last day, passes and 2958466 fails.
        // The negated test also refuses a NaN.
        if (!(d > -693594.0 && d < 2958466.0)) {
            throw EDatabaseError(std::string(function) + ": data fora do intervalo de 01/01/0001 a 31/12/9999");
        }
        return d;
    }
    throw EDatabaseError(std::string(function) + " espera uma data, não o texto " +
                         core::quoted_value(text_of(v).value_or("")));
}

// A fraction is cut, so 2.9 gives 2; what does not fit in 64 bits raises an error.
int64_t integer_of(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_INTEGER) return sqlite3_value_int64(v);
    const Decimal d = number_of(v).truncated(0);
    if (auto i = d.to_int64()) return *i;
    throw EDatabaseError("número fora do intervalo: " + number_text(d));
}

void result_text(sqlite3_context* c, std::string_view s) {
    if (s.empty()) {
        sqlite3_result_null(c);
    } else {
        // SQLITE_TRANSIENT makes SQLite copy the text, which may belong to a temporary of the
        // caller.
        sqlite3_result_text(c, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
}

void result_number(sqlite3_context* c, const Decimal& d) {
    // INTEGER keeps 9007199254740993 exact, where a double would round it to 9007199254740992.
    if (auto i = d.to_int64()) {
        sqlite3_result_int64(c, *i);
    } else {
        sqlite3_result_double(c, d.to_double());
    }
}

void result_date(sqlite3_context* c, double datetime) {
    sqlite3_result_double(c, datetime);
    // The subtype has to come after the value, because setting a result clears it.
    sqlite3_result_subtype(c, kDateSubtype);
}

}  // namespace db::oracle
