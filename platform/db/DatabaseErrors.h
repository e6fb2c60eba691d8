#pragma once
// Database errors as a person reads them: Portuguese, naming the table, column or row in the
// system's words, never SQLite's English text or the statement's SQL. The technical text (the
// engine's message and the statement's first line, secrets masked) goes to the error log only.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.h"

namespace db {

// The person's text of an engine error: `code` is SQLite's extended result code, `message`
// its text (or the text that a function or a trigger of the schema raised). A text that is
// already the system's own (a trigger's refusal, a stored package's message) comes back as it is.
std::string user_text(int code, const std::string& message);

// Whether a person's text tells that another user held the database's lock (the statement
// waited the busy timeout): a busy database, never a missing object.
bool reports_lock(const std::string& message);

// A stored name in the system's words: "VESKA_FIN.BANCO" is BANCO.
std::string table_in_words(const std::string& stored_name);

// Writes `technical` to the error log and gives (or raises) the EDatabaseError that the person
// reads.
EDatabaseError engine_error(int code, const std::string& message, const std::string& technical);
[[noreturn]] void raise_engine_error(int code, const std::string& message, const std::string& technical);

// An error already in the system's words: `technical` (the SQL, the engine's text) goes to the
// error log only.
EDatabaseError logged_error(std::string person, const std::string& technical);

// A statement of the system's own that the database layer cannot read, a fault of the program:
// the person reads "comando inválido para o banco de dados: `why`"; `why` and the statement
// (its secrets masked) go to the error log only.
EDatabaseError malformed_statement(const std::string& why, std::string_view sql);

// The error log: the newest kErrorLogSize technical texts are kept, and each is handed to the
// sink when one is set (veska appends them to its log file). Process-wide, set by the host.
constexpr size_t kErrorLogSize = 200;
void set_error_log_sink(std::function<void(const std::string&)> sink);
std::vector<std::string> error_log();
void clear_error_log();

}  // namespace db
