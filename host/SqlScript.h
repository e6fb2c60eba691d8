#pragma once
// Reading the host's DDL files: a script is cut into its statements, and a CREATE statement
// tells which object it creates, so that installing a schema twice creates nothing twice.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct ScriptStatement {
    std::string sql;  // the statement without its ';' and without comments
    int line = 0;     // 1-based line of the script where the statement starts
};

// Statements end at ';' outside quotes and comments ("--" to the end of the line, "/* */").
// A text after the last ';' is a statement too. Raises Exception naming the line where a
// quoted text or a comment starts that never ends.
std::vector<ScriptStatement> split_script(std::string_view script);

struct CreatedObject {
    std::string kind;  // TABLE, VIEW, SEQUENCE, INDEX or SYNONYM
    std::string name;  // SCHEMA.OBJECT, upper case, without quotes
};

// The object a CREATE statement creates ("CREATE [OR REPLACE] [GLOBAL TEMPORARY | UNIQUE |
// BITMAP] kind SCHEMA.NAME ..."); nullopt for any other statement. Raises Exception for a
// CREATE of another kind or whose name does not name its schema.
std::optional<CreatedObject> created_object(std::string_view statement);

}  // namespace host
