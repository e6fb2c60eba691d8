/*
 * Settles which company a host session runs as and makes it current there. choose_company either
 * has use_company look the requested company up in VESKA_FIS.EMPRESA or takes the fallback of
 * session_company, and both paths end in set_current_company. The remaining functions turn company
 * rows into captions for menus and messages, with check_session_company using them to explain a
 * mismatch. Nothing is kept between calls, so names are read from the database when they are
 * needed.
 */
#include "host/SessionCompany.h"

#include "host/StoredPackages.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

namespace host {

int64_t session_company(const std::optional<int64_t>& chosen, const std::vector<SessionParameter>& parameters) {
    if (chosen) return *chosen;
    for (const SessionParameter& p : parameters) {
        int64_t code = 0;
        // An entry that is not a number or is not above zero is passed over and the search goes
        // on, so a later valid DEFAULT COMPANY still counts.
        if (p.name == "DEFAULT COMPANY" && TryStrToInt64(Trim(p.value), code) && code > 0) return code;
    }
    return 1;
}

std::vector<Company> companies(db::Connection& connection) {
    std::vector<Company> out;
    for (const auto& row : connection.query(
             "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM VESKA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"))
        out.push_back({row.at(0).AsInt64(), row.at(1).AsString()});
    return out;
}

std::string company_caption(const Company& company) {
    return "(" + IntToStr(company.codigo) + ") " + company.razao_social;
}

std::string company_named(db::Connection& connection, int64_t company) {
    const auto rows = connection.query("SELECT RAZAO_SOCIAL FROM VESKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1",
                                       {Variant::FromInt64(company)});
    return rows.empty() ? "(" + IntToStr(company) + ")" : company_caption({company, rows[0][0].AsString()});
}

void check_session_company(db::Connection& connection, const std::string& what, int64_t owner, int64_t session) {
    // Names are looked up only for the message, so a matching company costs no query.
    if (owner == session) return;
    throw Exception(what + " é da empresa " + company_named(connection, owner) + ", não da empresa da sessão, " +
                    company_named(connection, session));
}

void use_company(db::Connection& connection, StoredPackages& packages, int64_t company) {
    const auto rows = connection.query("SELECT COUNT(*) FROM VESKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1",
                                       {Variant::FromInt64(company)});
    // COUNT(*) gives a row even when nothing matches, so it is the zero that marks an unknown
    // company.
    if (rows.empty() || rows[0][0].AsInt64() == 0)
        throw Exception("Empresa " + IntToStr(company) + " não cadastrada");
    packages.set_current_company(company);
}

void choose_company(db::Connection& connection, StoredPackages& packages, const std::optional<int64_t>& chosen) {
    if (chosen) {
        use_company(connection, packages, *chosen);
        return;
    }
    packages.set_current_company(session_company(chosen));
}

}  // namespace host
