// Values between the platform's Variant and SQLite: dates are REAL day counts (a date made by a
// function carries the date subtype); an empty text is NULL, as in Oracle.
#include <cctype>
#include <cstring>

#include "platform/db/ConnectionImpl.h"
#include "platform/db/oracle/Names.h"

namespace db {

// Index counts from 1, as SQLite's parameters do. A bound Date goes in as a plain REAL without the
// date subtype, so the statement sees a number that compares directly with the stored dates.
void bind_variant(sqlite3_stmt* stmt, int index, const Variant& v) {
    switch (v.Type()) {
        case VarType::Empty:
        case VarType::Null:
            sqlite3_bind_null(stmt, index);
            return;
        case VarType::SmallInt:
        case VarType::Integer:
        case VarType::Byte:
        case VarType::Int64:
            sqlite3_bind_int64(stmt, index, v.AsInt64());
            return;
        case VarType::Boolean:
            sqlite3_bind_int64(stmt, index, v.AsBoolean() ? 1 : 0);
            return;
        case VarType::Currency: {
            const Currency c = v.AsCurrency();
            // raw() counts ten-thousandths: a raw value of 50000 binds the integer 5, one of 12500
            // the REAL 1.25. Whole amounts thus stay exact integers.
            if (c.raw() % 10000 == 0) {
                sqlite3_bind_int64(stmt, index, c.raw() / 10000);
            } else {
                sqlite3_bind_double(stmt, index, c.ToDouble());
            }
            return;
        }
        case VarType::Single:
        case VarType::Double:
        case VarType::Date:
            sqlite3_bind_double(stmt, index, v.AsFloat());
            return;
        case VarType::String: {
            const std::string s = v.AsString();
            if (s.empty()) {
                sqlite3_bind_null(stmt, index);
            } else {
                // SQLITE_TRANSIENT makes SQLite take its own copy before the call returns; s is
                // gone by the time the statement runs. The length is passed, so a NUL inside the
                // text does not end it.
                sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
            return;
        }
    }
}

Variant read_value(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return Variant::FromInt64(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            // SQLite does not store subtypes in tables, so a date read straight from a column
            // arrives here as a Double; the caller must know from elsewhere that it is a date.
            if (sqlite3_value_subtype(v) == oracle::kDateSubtype) return Variant::FromDate(sqlite3_value_double(v));
            return Variant(sqlite3_value_double(v));
        case SQLITE_TEXT: {
            // Read as bytes: asking for text would make SQLite copy each value to end it in NUL.
            const void* data = sqlite3_value_blob(v);
            // The size is asked after the pointer, the order SQLite documents for these calls.
            const int n = sqlite3_value_bytes(v);
            return Variant(data ? std::string(static_cast<const char*>(data), static_cast<size_t>(n)) : std::string());
        }
        case SQLITE_BLOB: {
            // SQLite gives a null pointer for a blob of length zero; the result is then an empty
            // string Variant, not a Null one.
            const void* data = sqlite3_value_blob(v);
            const int n = sqlite3_value_bytes(v);
            return Variant(data ? std::string(static_cast<const char*>(data), static_cast<size_t>(n)) : std::string());
        }
        default:
            return Variant::Null();
    }
}

// Gives a SQL function's result by the same rules as bind_variant, so that a computed value and a
// bound one compare alike. Only a Date differs, as a result can carry a subtype.
void result_variant(sqlite3_context* ctx, const Variant& v) {
    switch (v.Type()) {
        case VarType::Empty:
        case VarType::Null:
            sqlite3_result_null(ctx);
            return;
        case VarType::SmallInt:
        case VarType::Integer:
        case VarType::Byte:
        case VarType::Int64:
        case VarType::Boolean:
            sqlite3_result_int64(ctx, v.Type() == VarType::Boolean ? (v.AsBoolean() ? 1 : 0) : v.AsInt64());
            return;
        case VarType::Currency: {
            const Currency c = v.AsCurrency();
            if (c.raw() % 10000 == 0) {
                sqlite3_result_int64(ctx, c.raw() / 10000);
            } else {
                sqlite3_result_double(ctx, c.ToDouble());
            }
            return;
        }
        case VarType::Single:
        case VarType::Double:
            sqlite3_result_double(ctx, v.AsFloat());
            return;
        case VarType::Date:
            sqlite3_result_double(ctx, v.AsFloat());
            // The mark is put on the value just set. With it, a function that takes this result as
            // its argument gets a Date from read_value instead of a bare number.
            sqlite3_result_subtype(ctx, oracle::kDateSubtype);
            return;
        case VarType::String: {
            const std::string s = v.AsString();
            if (s.empty()) {
                sqlite3_result_null(ctx);
            } else {
                sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
            return;
        }
    }
}

std::string mask_secrets(const std::string& sql) {
    // Folding goes byte by byte, so an offset found in upper is the same offset in sql: the search
    // ignores case while the output keeps the statement's own spelling.
    std::string upper = sql;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string out;
    size_t from = 0;
    for (;;) {
        const size_t at = upper.find("IDENTIFIED", from);
        if (at == std::string::npos) break;
        size_t j = at + std::strlen("IDENTIFIED");
        while (j < upper.size() && std::isspace(static_cast<unsigned char>(upper[j]))) ++j;
        // Without BY the word is copied as it stands, and from moves past it so that the search
        // goes on.
        if (upper.compare(j, 2, "BY") != 0) {
            out.append(sql, from, j - from);
            from = j;
            continue;
        }
        j += 2;
        while (j < upper.size() && std::isspace(static_cast<unsigned char>(upper[j]))) ++j;
        // The secret: a quoted one up to its closing quote (a doubled quote stays inside),
        // whatever it holds; an unquoted one up to the end of the statement or of the line.
        size_t end = j;
        if (j < sql.size() && (sql[j] == '"' || sql[j] == '\'')) {
            const char quote = sql[j];
            end = j + 1;
            for (;;) {
                const size_t close = sql.find(quote, end);
                // With no closing quote, the whole rest of the text counts as the secret.
                if (close == std::string::npos) {
                    end = sql.size();
                    break;
                }
                end = close + 1;
                if (end < sql.size() && sql[end] == quote) {
                    ++end;
                    continue;
                }
                break;
            }
        } else {
            while (end < sql.size() && sql[end] != ';' && sql[end] != '\r' && sql[end] != '\n') ++end;
        }
        // Copies up to and including the blanks after BY: "identified by abc; x" becomes
        // "identified by ********; x". The mask's fixed length does not tell the secret's, and
        // nothing is added when nothing follows BY.
        out.append(sql, from, j - from);
        if (end > j) out += "********";
        from = end;
    }
    out.append(sql, from, std::string::npos);
    return out;
}

// Leading line breaks and blanks are skipped first, so a statement that starts on its second line
// still shows its text; a blank one gives an empty string.
std::string first_line(const std::string& sql) {
    size_t start = 0;
    while (start < sql.size() && (sql[start] == '\r' || sql[start] == '\n' || sql[start] == ' ')) ++start;
    const size_t end = sql.find_first_of("\r\n", start);
    return sql.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace db
