// Any words as the options of each veska command, read without running the command: a parser
// may refuse them only with a UsageError; a word given twice as an option is always refused;
// the texts printed for them (the usage error, a quoted name) hold no control byte but line ends.
// Input: the first byte picks the command, the rest are words separated by NUL bytes.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "host/Cli.h"
#include "host/CommandLine.h"

namespace {

constexpr const char* kTarget = "command_line";

void parse(unsigned which, const host::CommandArgs& args) {
    switch (which % 7) {
        case 0: host::demo_options(args); break;
        case 1: host::init_options(args); break;
        case 2: host::remessa_options(args); break;
        case 3: host::retorno_options(args); break;
        case 4: host::screen_options(args); break;
        case 5: host::ui_options(args); break;
        default: host::boleto_options(args); break;
    }
}

void check_printable(const std::string& text, const char* what) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n' && c != '\r' && c != '\t') || u == 0x7F) fuzz::fault(kTarget, std::string(what) + " holds a control byte");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned which = data[0];
    host::CommandArgs args;
    std::string word;
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (size > 1) args.push_back(word);

    // Whether an option of the command's own is given twice (a value counts as no option).
    static const std::set<std::string> kOptions = {"--db", "--lote", "--yes", "--dir", "--modal", "--port", "--open", "--primeiro"};
    static const std::set<std::string> kWithValue = {"--db", "--lote", "--dir", "--port", "--primeiro"};
    std::set<std::string> seen;
    bool doubled = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (!kOptions.count(args[i])) continue;
        if (!seen.insert(args[i]).second) doubled = true;
        if (kWithValue.count(args[i])) ++i;
    }

    bool refused = false;
    try {
        parse(which, args);
    } catch (const host::UsageError& e) {
        refused = true;
        check_printable(e.message, "the usage error");
    } catch (const std::exception& e) {
        fuzz::fault(kTarget, e.what());
    } catch (...) {
        fuzz::fault(kTarget, "an exception of no known class");
    }
    // A doubled option of another command is an unknown option there: refused as well.
    if (doubled && !refused) fuzz::fault(kTarget, "a doubled option was taken");
    for (const std::string& a : args) check_printable(host::quoted_word(a), "a quoted word");
    check_printable(host::terminal_text(word), "a terminal text");
    return 0;
}
