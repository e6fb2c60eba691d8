#pragma once
// The session's connection parameters, which the host writes into VESKA.VESKA_SESSION before it
// hands its connection to a plug-in (DBSync reads and deletes them). They are settings of the
// deployment; a secret among them (a password) is never printed: describe() masks it.
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Connection;
}

namespace host {

struct SessionParameter {
    std::string name;   // as the plug-in reads it: "LANGUAGE", "DEFAULT COMPANY", "USER NAME"...
    std::string value;
};

// "NAME=VALUE" lines of a settings text; blank lines and lines starting with '#' are skipped,
// blanks around the name and the value are removed. Raises Exception naming the line of a
// line without '=' or with an empty name.
std::vector<SessionParameter> parse_session_settings(std::string_view text);

// Replaces the session's rows (NAME "*BDE*" + name, C_VALUE value, N_VALUE 1, 2, ... in the
// given order) by these. Runs in the caller's transaction, or in one of its own.
void write_session_parameters(db::Connection& connection,
                              const std::vector<SessionParameter>& parameters);

// Whether a parameter's value is a secret (its name holds PASSWORD or SENHA, any case).
bool is_secret_parameter(std::string_view name);

// "NAME=VALUE" for showing to a person, with a secret value masked.
std::string describe(const SessionParameter& parameter);

}  // namespace host
