/*
 * Turns an engine error into the Portuguese sentence a person reads and keeps the technical text
 * apart in a bounded in-memory log. The sentence is chosen by SQLite's result code first, then by
 * the wording of its message, then by an Oracle-style code; a message that matches nothing comes
 * back unchanged. engine_error and malformed_statement both end in logged_error, which stores the
 * technical text, hands it to the sink and returns the exception for the caller to throw. The log
 * is shared by the whole process and guarded by one mutex.
 */
#include "platform/db/DatabaseErrors.h"

#include <sqlite3.h>

#include <deque>
#include <mutex>
#include <string_view>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/db/ConnectionImpl.h"

namespace db {

namespace {

// substr stops at the end of `s`, so a text shorter than the prefix simply compares unequal.
bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// "VESKA_FIN.BANCO.CODIGO_BANCO, VESKA_FIN.BANCO.NOME": the table of the first column.
std::string table_of_columns(std::string_view columns) {
    const std::string_view first = columns.substr(0, columns.find(','));
    // The last dot parts column from table: VESKA_FIN.BANCO.CODIGO_BANCO leaves VESKA_FIN.BANCO,
    // which table_in_words reduces to BANCO.
    const size_t dot = first.rfind('.');
    return table_in_words(std::string(dot == std::string_view::npos ? first : first.substr(0, dot)));
}

// "VESKA_FIN.BANCO.NOME" as "NOME de BANCO".
std::string column_in_words(std::string_view column) {
    const size_t dot = column.rfind('.');
    if (dot == std::string_view::npos) return std::string(column);
    return std::string(column.substr(dot + 1)) + " de " + table_in_words(std::string(column.substr(0, dot)));
}

// Oracle's errors that the dialect raises in Oracle's words, in the system's: the code and the
// value quoted after the text stay.
struct OracleText {
    std::string_view code, english, portuguese;
};
// oracle_in_words stops at the first entry with the message's code, so a code must appear once.
// The English text need only be the start of the message: "argument" and "sequence" are followed
// by text that varies.
constexpr OracleText kOracleTexts[] = {
    {"ORA-01722", "invalid number", "número inválido"},
    {"ORA-01476", "divisor is equal to zero", "divisão por zero"},
    {"ORA-01858", "a non-numeric character was found where a numeric was expected",
     "há uma letra onde a data espera um número"},
    {"ORA-01843", "not a valid month", "mês inválido"},
    {"ORA-01830", "date format picture ends before converting entire input string",
     "a data tem mais do que o formato pede"},
    {"ORA-01849", "hour must be between 1 and 12", "a hora deve estar entre 1 e 12"},
    {"ORA-01841", "(full) year must be between -4713 and +9999, and not be 0", "ano inválido"},
    {"ORA-01847", "day of month must be between 1 and last day of month", "dia do mês inválido"},
    {"ORA-01850", "hour must be between 0 and 23", "a hora deve estar entre 0 e 23"},
    {"ORA-01851", "minutes must be between 0 and 59", "os minutos devem estar entre 0 e 59"},
    {"ORA-01852", "seconds must be between 0 and 59", "os segundos devem estar entre 0 e 59"},
    {"ORA-01861", "literal does not match format string", "o valor não corresponde ao formato"},
    {"ORA-01428", "argument", "argumento fora do intervalo"},
    {"ORA-01424", "missing or illegal character following the escape character",
     "caractere inválido depois do caractere de escape"},
    {"ORA-01425", "escape character must be character string of length 1",
     "o caractere de escape deve ter um só caractere"},
    {"ORA-01899", "bad precision specifier", "precisão inválida"},
    {"ORA-08002", "sequence", "a sequência ainda não foi usada nesta sessão"},
};

std::string oracle_in_words(const std::string& message) {
    for (const OracleText& t : kOracleTexts) {
        // The code must be followed by ": " at once; a bare code matches no entry and the message
        // is returned whole.
        if (!starts_with(message, t.code) || message.compare(t.code.size(), 2, ": ") != 0) continue;
        const std::string_view rest = std::string_view(message).substr(t.code.size() + 2);
        // A known code with other wording is left untouched, since the Portuguese text might not
        // say the same thing.
        if (!starts_with(rest, t.english)) return message;
        std::string_view after = rest.substr(t.english.size());
        // A date read by TO_DATE: its text and its format, without the call.
        if (starts_with(after, " (TO_DATE(") && after.size() > 12 && after.substr(after.size() - 2) == "))") {
            // The opening " (TO_DATE(" takes 10 characters and the closing "))" takes 2, hence 10
            // and size - 12. From " (TO_DATE('32/01/2020', 'DD/MM/YYYY'))" the person reads
            // "'32/01/2020' (formato 'DD/MM/YYYY')": comma + 1 keeps the value's closing quote and
            // comma + 3 starts at the format's opening one.
            const std::string_view inner = after.substr(10, after.size() - 12);
            const size_t comma = inner.rfind("', '");
            if (comma != std::string_view::npos)
                return std::string(t.code) + ": " + std::string(t.portuguese) + ": " +
                       std::string(inner.substr(0, comma + 1)) + " (formato " + std::string(inner.substr(comma + 3)) + ")";
        }
        // Only a value quoted after the text is kept (TO_NUMBER's, a search's).
        const size_t quote = after.find('\'');
        // After ": '" only the colon and space are dropped; otherwise the text is kept from its
        // first quote to its end. ORA-01428 is left out of that second rule because English words
        // would follow its quoted argument.
        const std::string value = starts_with(after, ": '") ? std::string(after.substr(2))
                                  : quote != std::string_view::npos && t.code != "ORA-01428"
                                      ? std::string(after.substr(quote))
                                      : std::string();
        return std::string(t.code) + ": " + std::string(t.portuguese) + (value.empty() ? "" : ": " + value);
    }
    return message;
}

// SQLite's own texts of a statement that cannot run (a fault of the program or of the file).
std::string statement_fault(const std::string& message) {
    // The numbers passed to substr in this function are the lengths of the matched English
    // phrases, 15 for "no such table: ", so phrase and number must change together.
    if (starts_with(message, "no such table: "))
        return "a tabela " + table_in_words(message.substr(15)) + " não existe no banco de dados";
    if (starts_with(message, "no such column: ")) return "a coluna " + message.substr(16) + " não existe no banco de dados";
    if (starts_with(message, "no such function: "))
        return "a função " + message.substr(18) + " não existe no banco de dados";
    // For "table BANCO has no column named NOME", `has` is 11: the column starts at 11 + 21 = 32
    // and the table is the 5 characters from position 6.
    if (const size_t has = message.find(" has no column named "); starts_with(message, "table ") && has != std::string::npos)
        return "a coluna " + message.substr(has + 21) + " não existe em " + table_in_words(message.substr(6, has - 6));
    if (starts_with(message, "near ") || message == "incomplete input" || message.find("syntax error") != std::string::npos)
        return "comando inválido para o banco de dados";
    if (starts_with(message, "cannot start a transaction within a transaction"))
        return "já há uma transação aberta no banco de dados";
    if (starts_with(message, "cannot commit") || starts_with(message, "cannot rollback"))
        return "não há transação aberta no banco de dados";
    // Empty means that the wording was not recognised; user_text then tries the Oracle texts.
    return {};
}

// The mutex guards both the entries and the sink.
struct Log {
    std::mutex mutex;
    std::deque<std::string> entries;
    std::function<void(const std::string&)> sink;
};

Log& log() {
    static Log* const instance = new Log();  // outlives every connection, also at exit
    return *instance;
}

}  // namespace

// The quotes go before the dot is looked for, because a quoted stored name has its dot inside
// them: "VESKA_FIN.BANCO" in quotes becomes BANCO. The size test keeps a single quote character
// from counting as both ends of a pair.
std::string table_in_words(const std::string& stored_name) {
    std::string name = stored_name;
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

namespace {
// user_text writes this sentence and reports_lock searches for it, so both must use the same
// constant.
constexpr const char* kLocked = "banco de dados bloqueado por outro usuário; tente novamente em instantes";
}  // namespace

bool reports_lock(const std::string& message) { return message.find(kLocked) != std::string::npos; }

// The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067
// & 0xFF is 19, SQLITE_CONSTRAINT. The inner switch needs the full code to tell the constraints
// apart.
std::string user_text(int code, const std::string& message) {
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return kLocked;
        case SQLITE_CONSTRAINT:
            switch (code) {
                case SQLITE_CONSTRAINT_TRIGGER:
                    return message;  // the schema's own refusal, in its own words
                case SQLITE_CONSTRAINT_UNIQUE:
                case SQLITE_CONSTRAINT_PRIMARYKEY: {
                    // After the colon SQLite lists the columns, which give the table, or names an
                    // index, which does not; for an index the sentence goes without a table.
                    const size_t colon = message.find(": ");
                    if (colon == std::string::npos || message.compare(colon + 2, 6, "index ") == 0)
                        return "já existe um registro com esta chave";
                    return "já existe um registro com esta chave em " + table_of_columns(message.substr(colon + 2));
                }
                case SQLITE_CONSTRAINT_NOTNULL: {
                    const size_t colon = message.find(": ");
                    if (colon == std::string::npos) return "falta um valor obrigatório";
                    return "o campo " + column_in_words(message.substr(colon + 2)) + " é obrigatório";
                }
                case SQLITE_CONSTRAINT_FOREIGNKEY:
                    return "o registro está ligado a outros registros do banco de dados";
                default:
                    return "o valor não é permitido por uma regra do banco de dados";
            }
        case SQLITE_FULL:
            return "o disco do banco de dados está cheio";
        case SQLITE_IOERR:
            return "falha de leitura ou gravação no arquivo do banco de dados";
        case SQLITE_CANTOPEN:
            return "não foi possível abrir o arquivo do banco de dados";
        case SQLITE_NOTADB:
            return "o arquivo não é um banco de dados";
        case SQLITE_CORRUPT:
            return "o arquivo do banco de dados está danificado";
        case SQLITE_READONLY:
            return "o banco de dados está aberto somente para leitura";
        case SQLITE_NOMEM:
            return "memória insuficiente para o banco de dados";
        case SQLITE_TOOBIG:
            return "valor grande demais para o banco de dados";
        case SQLITE_MISMATCH:
            return "tipo de valor incompatível com a coluna";
        case SQLITE_INTERRUPT:
            return "a operação no banco de dados foi interrompida";
        case SQLITE_RANGE:
            return "parâmetro fora do intervalo do comando";
        default:
            break;
    }
    // Only codes without a case above get here, such as the general SQLITE_ERROR, where the
    // message alone tells what happened.
    if (std::string fault = statement_fault(message); !fault.empty()) return fault;
    // What a function of the dialect or a stored package raised is the system's own text.
    return oracle_in_words(message);
}

// Only `technical` is logged, not `code` or `message`, so the caller must put into it whatever a
// maintainer will need.
EDatabaseError engine_error(int code, const std::string& message, const std::string& technical) {
    return logged_error(user_text(code, message), technical);
}

EDatabaseError malformed_statement(const std::string& why, std::string_view sql) {
    return logged_error("comando inválido para o banco de dados: " + why,
                        why + " in statement: " + mask_secrets(std::string(sql)));
}

// Returns the exception without throwing it. The sink is copied under the lock and called after
// its release, so a sink that reads the log or logs an error itself does not deadlock on this
// mutex.
EDatabaseError logged_error(std::string person, const std::string& technical) {
    {
        Log& l = log();
        std::function<void(const std::string&)> sink;
        {
            std::lock_guard<std::mutex> lock(l.mutex);
            // The oldest entry leaves before the new one enters, so the log stays at 200 entries
            // at most.
            if (l.entries.size() >= kErrorLogSize) l.entries.pop_front();
            l.entries.push_back(technical);
            sink = l.sink;
        }
        // An empty function means no sink; calling it would throw. With the lock released, two
        // threads may be inside the sink at once.
        if (sink) {
            try {
                sink(technical);
            } catch (...) {
                // A log that cannot be written never hides the error itself.
            }
        }
    }
    return EDatabaseError(std::move(person));
}

void raise_engine_error(int code, const std::string& message, const std::string& technical) {
    throw engine_error(code, message, technical);
}

// An empty function turns the sink off. An error being logged at that moment holds its own copy
// and may still reach the former sink after this returns.
void set_error_log_sink(std::function<void(const std::string&)> sink) {
    Log& l = log();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.sink = std::move(sink);
}

// Gives a copy, oldest entry first, that later errors do not change.
std::vector<std::string> error_log() {
    Log& l = log();
    std::lock_guard<std::mutex> lock(l.mutex);
    return {l.entries.begin(), l.entries.end()};
}

void clear_error_log() {
    Log& l = log();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.entries.clear();
}

}  // namespace db
