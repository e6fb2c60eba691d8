#pragma once
// The options of each veska command, read from its words without doing any of its work: a
// doubled option, an option without its value or an unknown one is a UsageError (the usage is
// shown), never silently the last one given. Values are quoted in messages with their control
// bytes made visible.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Cli.h"

namespace host {

struct DemoOptions {
    std::string dir = "veska-demo";
};
DemoOptions demo_options(const CommandArgs& args);

struct InitOptions {
    std::string database = "veska.db";
};
InitOptions init_options(const CommandArgs& args);

struct RemessaOptions {
    std::string database = "veska.db";
    std::string layout;  // "" for the layout the batch's bank is registered for
    int64_t lote = 0;
    bool yes = false;
    std::optional<int64_t> empresa;
};
RemessaOptions remessa_options(const CommandArgs& args);

struct RetornoOptions {
    std::string database = "veska.db";
    std::string bank, file;
    std::optional<int64_t> empresa;
};
RetornoOptions retorno_options(const CommandArgs& args);

struct ScreenOptions {
    std::string database = "veska.db";
    bool modal = false;
    std::optional<int64_t> empresa;
};
ScreenOptions screen_options(const CommandArgs& args);

struct UiOptions {
    std::string database = "veska.db";
    int port = 0;
    bool open = false;
    std::optional<int64_t> empresa;
};
UiOptions ui_options(const CommandArgs& args);

struct BoletoOptions {
    std::string database = "veska.db";
    std::string operation;
    int64_t primeiro = 1;
    std::vector<long long> keys;
    std::optional<int64_t> empresa;
};
BoletoOptions boleto_options(const CommandArgs& args);

// A value as a message quotes it: "value", its control bytes as \xNN.
std::string quoted_word(const std::string& value);
// A message for the terminal: its lines kept, every other control byte (an escape sequence's
// ESC included) as \xNN, so no value in it can drive the terminal.
std::string terminal_text(const std::string& message);

}  // namespace host
