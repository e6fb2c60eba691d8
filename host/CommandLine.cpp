/*
 * Reads each command's words into a typed options structure, or throws UsageError before the
 * command has done anything. Every ..._options function declares its options to read_words, which
 * sorts the words into named values and positional ones; the function then applies defaults,
 * converts numbers and checks ranges. Layout and form names are resolved by the modules that own
 * them. The two text functions at the middle of this code make values fit to show in messages, and
 * the command dispatcher uses them as well.
 */
#include "host/CommandLine.h"

#include <map>
#include <string_view>

#include "host/BoletoPrinting.h"
#include "host/RemittanceSending.h"
#include "platform/core/SysUtils.h"
#include "platform/core/VisibleText.h"

namespace host {

namespace {

struct Option {
    std::string_view name;
    bool takes_value;
};

struct Words {
    std::map<std::string, std::string> given;  // option -> its value ("" for a flag)
    std::vector<std::string> positional;
    bool has(const std::string& name) const { return given.count(name) > 0; }
    // The fallback is for an absent option only: one given with an empty value returns that empty
    // value.
    std::string value(const std::string& name, const std::string& otherwise) const {
        const auto found = given.find(name);
        return found == given.end() ? otherwise : found->second;
    }
};

// Every word that begins with "--" must be one of the command's options, each given once.
Words read_words(const CommandArgs& args, std::initializer_list<Option> options, bool positional_allowed) {
    Words words;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const Option* option = nullptr;
        for (const Option& o : options)
            if (word == o.name) option = &o;
        if (option == nullptr) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. A word with a single dash, such as -5, is not an option and counts as
            // positional.
            if (word.rfind("--", 0) == 0) throw UsageError{"opção desconhecida " + quoted_word(word)};
            if (!positional_allowed) throw UsageError{"argumento inesperado " + quoted_word(word)};
            words.positional.push_back(word);
            continue;
        }
        if (words.has(word)) throw UsageError{word + " foi informada mais de uma vez"};
        std::string value;
        if (option->takes_value) {
            if (i + 1 == args.size()) throw UsageError{word + " precisa de um valor"};
            // The next word is the value whatever it looks like, and ++i steps over it so that it
            // is not read again. In {"--lote", "7", "itau"} the option gets "7" and itau is
            // positional.
            value = args[++i];
        }
        words.given.emplace(word, std::move(value));
    }
    return words;
}

const std::string kDefaultDatabase = "veska.db";

// The session's company a command works as (--empresa N); none given: the session's default.
std::optional<int64_t> company_of(const Words& w) {
    // An absent option stays distinct from a bad one: it gives no company, while zero, a negative
    // number or text is refused below.
    if (!w.has("--empresa")) return std::nullopt;
    const std::string value = w.value("--empresa", "");
    int64_t code = 0;
    if (!TryStrToInt64(Trim(value), code) || code <= 0)
        throw UsageError{"--empresa precisa do código de uma empresa, não " + quoted_word(value)};
    return code;
}

}  // namespace

std::string quoted_word(const std::string& value) { return "\"" + core::visible_text(value) + "\""; }

std::string terminal_text(const std::string& message) {
    std::string out;
    size_t start = 0;
    // i runs one past the last byte so that the text after the final break is written too. For
    // "a\nb", i = 1 writes "a" and the break, and i = 3 writes "b". Line feeds, carriage returns
    // and tabs are copied as they are; the pieces between them go through visible_text.
    for (size_t i = 0; i <= message.size(); ++i) {
        if (i < message.size() && message[i] != '\n' && message[i] != '\r' && message[i] != '\t') continue;
        out += core::visible_text(std::string_view(message).substr(start, i - start));
        if (i < message.size()) out += message[i];
        start = i + 1;
    }
    return out;
}

DemoOptions demo_options(const CommandArgs& args) {
    const Words w = read_words(args, {{"--dir", true}}, false);
    DemoOptions o;
    // The fallback is the member's own initial value, so the default folder is written only in
    // DemoOptions.
    o.dir = w.value("--dir", o.dir);
    return o;
}

InitOptions init_options(const CommandArgs& args) {
    const Words w = read_words(args, {{"--db", true}}, false);
    return {w.value("--db", kDefaultDatabase)};
}

RemessaOptions remessa_options(const CommandArgs& args) {
    const Words w = read_words(args, {{"--db", true}, {"--lote", true}, {"--yes", false}, {"--empresa", true}}, true);
    if (w.positional.size() > 1) throw UsageError{"informe no máximo um leiaute de remessa"};
    RemessaOptions o;
    o.database = w.value("--db", kDefaultDatabase);
    if (!w.positional.empty()) {
        o.layout = w.positional[0];
        // Called for its check alone: the result is dropped and layout keeps the name as typed.
        remittance_operation(o.layout);  // an unknown name is a usage error
    }
    o.yes = w.has("--yes");
    o.empresa = company_of(w);
    // Tested apart from the number, so that a forgotten option gets its own message instead of a
    // complaint about an empty value.
    if (!w.has("--lote")) throw UsageError{"--lote é obrigatório"};
    const std::string lote = w.value("--lote", "");
    if (!TryStrToInt64(lote, o.lote) || o.lote <= 0)
        throw UsageError{"--lote precisa do número de um lote, não " + quoted_word(lote)};
    return o;
}

RetornoOptions retorno_options(const CommandArgs& args) {
    const Words w = read_words(args, {{"--db", true}, {"--empresa", true}}, true);
    if (w.positional.size() != 2) throw UsageError{"informe o banco e o arquivo de retorno"};
    // Filled by position, so the order must follow the members of RetornoOptions: database, bank,
    // file, empresa. Swapping bank and file would still compile.
    return {w.value("--db", kDefaultDatabase), w.positional[0], w.positional[1], company_of(w)};
}

ScreenOptions screen_options(const CommandArgs& args) {
    const Words w = read_words(args, {{"--db", true}, {"--modal", false}, {"--empresa", true}}, false);
    return {w.value("--db", kDefaultDatabase), w.has("--modal"), company_of(w)};
}

UiOptions ui_options(const CommandArgs& args) {
    const Words w = read_words(args, {{"--db", true}, {"--port", true}, {"--open", false}, {"--empresa", true}}, false);
    UiOptions o;
    o.database = w.value("--db", kDefaultDatabase);
    o.open = w.has("--open");
    o.empresa = company_of(w);
    // Without --port the port stays 0, which the range test refuses when typed, so 0 in the result
    // means that none was given.
    if (w.has("--port")) {
        const std::string port = w.value("--port", "");
        if (!TryStrToInt(port, o.port) || o.port < 1 || o.port > 65535)
            throw UsageError{"--port precisa do número de uma porta (de 1 a 65535), não " + quoted_word(port)};
    }
    return o;
}

BoletoOptions boleto_options(const CommandArgs& args) {
    const Words w = read_words(args, {{"--db", true}, {"--primeiro", true}, {"--empresa", true}}, true);
    if (w.positional.size() < 2) throw UsageError{"informe o formulário do boleto e ao menos um título"};
    BoletoOptions o;
    o.database = w.value("--db", kDefaultDatabase);
    o.empresa = company_of(w);
    o.operation = boleto_operation(w.positional[0]);
    // Zero is accepted here, unlike a batch or company number.
    const std::string first = w.value("--primeiro", "1");
    if (!TryStrToInt64(first, o.primeiro) || o.primeiro < 0)
        throw UsageError{"--primeiro precisa do número de um boleto, não " + quoted_word(first)};
    // Word 0 is the form, so the keys start at 1. They keep the order typed, and one that is not a
    // number refuses the whole command.
    for (size_t i = 1; i < w.positional.size(); ++i) {
        int64_t key = 0;
        if (!TryStrToInt64(w.positional[i], key))
            throw UsageError{"um título é informado pela sua chave, não " + quoted_word(w.positional[i])};
        o.keys.push_back(key);
    }
    return o;
}

}  // namespace host
