/*
 * Turns a settings text into named parameters, stores them as rows of VESKA.VESKA_SESSION and
 * renders them for display. Parsing keeps the order of the lines and writing numbers the rows in
 * the order given, so the order of the text can carry through to N_VALUE.
 */
#include "host/SessionParameters.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "platform/core/SysUtils.h"

namespace host {

namespace {

std::string upper(std::string_view s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // accented letters can have in a plain char.
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::vector<SessionParameter> parse_session_settings(std::string_view text) {
    std::vector<SessionParameter> out;
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line = Trim(std::string(text.substr(start, end - start)));
        // Counted before blank and '#' lines are skipped, so the number in a message is the line's
        // place in the whole text.
        ++number;
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        // Only the first '=' splits: "A=b=c" gives the name A and the value b=c, and "A=" gives an
        // empty value.
        size_t eq = line.find('=');
        if (eq == std::string::npos)
            throw Exception("parâmetros da sessão, linha " + std::to_string(number) +
                            ": esperado NOME=VALOR");
        std::string name = Trim(line.substr(0, eq));
        if (name.empty())
            throw Exception("parâmetros da sessão, linha " + std::to_string(number) +
                            ": o nome antes do '=' está vazio");
        out.push_back({name, Trim(line.substr(eq + 1))});
    }
    return out;
}

void write_session_parameters(db::Connection& c, const std::vector<SessionParameter>& parameters) {
    // A transaction that was already open stays the caller's to commit or roll back, also when an
    // insert fails.
    bool own = !c.in_transaction();
    if (own) c.start_transaction();
    try {
        c.execute("DELETE FROM VESKA.VESKA_SESSION WHERE NAME LIKE '*BDE*%'");
        int order = 0;
        for (const SessionParameter& p : parameters) {
            c.execute("INSERT INTO VESKA.VESKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:1, :2, :3)",
                      {Variant("*BDE*" + p.name), Variant(p.value), Variant(++order)});
        }
        if (own) c.commit();
    } catch (...) {
        if (own && c.in_transaction()) c.rollback();
        throw;
    }
}

bool is_secret_parameter(std::string_view name) {
    std::string n = upper(name);
    return n.find("PASSWORD") != std::string::npos || n.find("SENHA") != std::string::npos;
}

std::string describe(const SessionParameter& p) {
    return p.name + "=" + (is_secret_parameter(p.name) ? std::string("********") : p.value);
}

}  // namespace host
