#pragma once
// The company a host session works as, as the person chooses it at the ERP's login: every
// command takes --empresa N and `veska ui` offers the database's companies on its menu. The
// host makes the choice current on its own session (VESKA.PKG_VESKA.SET_EMPRESA's state), which
// the plug-ins then read through GET_EMPRESA under DBSync.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Cli.h"
#include "host/SessionParameters.h"

namespace db {
class Connection;
}

namespace host {

class StoredPackages;

// The company chosen, else the session parameter DEFAULT COMPANY among those the host hands
// the plug-in, else 1.
int64_t session_company(const std::optional<int64_t>& chosen, const std::vector<SessionParameter>& parameters = {});

struct Company {
    int64_t codigo = 0;
    std::string razao_social;
};
// The database's companies in code order.
std::vector<Company> companies(db::Connection& connection);
// "(N) RAZAO SOCIAL", as the menu offers it.
std::string company_caption(const Company& company);

// "(N) RAZAO SOCIAL" of company N of the database ("(N)" when it has none).
std::string company_named(db::Connection& connection, int64_t company);
// Exception when `owner`, the company of what `what` names ("O lote 3"), is not the session's
// company: a clerk works on the rows of the company chosen, never on another's.
void check_session_company(db::Connection& connection, const std::string& what, int64_t owner, int64_t session);

// Makes the company current on the host's session; Exception when the database has no such
// company (nothing changes then).
void use_company(db::Connection& connection, StoredPackages& packages, int64_t company);
// A command's company: the one chosen with --empresa (which must exist), else the session's
// default (session_company).
void choose_company(db::Connection& connection, StoredPackages& packages, const std::optional<int64_t>& chosen);

}  // namespace host
