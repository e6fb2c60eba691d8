#pragma once
// The veska command line: one row per command in a table (Cli.cpp). Exit codes (kExit...):
// 0 done; 1 the command failed (its message on err); 2 the command line was not understood
// (usage); 3 the operation stopped after telling the person why (the plug-in refused the batch
// or the file, could not write it, or a question was declined): nothing was recorded. The
// silent abort is such a stop: its message was shown, none is added.
#include <iosfwd>
#include <string>
#include <vector>

namespace host {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitStopped = 3;

using CommandArgs = std::vector<std::string>;  // the words after the command's name

// Raised by a command whose arguments it does not understand: the command's usage is shown.
struct UsageError {
    std::string message;
};

int run_cli(const CommandArgs& argv, std::ostream& out, std::ostream& err);

// veska demo [--dir FOLDER]
int command_demo(const CommandArgs& args, std::ostream& out);

// veska init [--db FILE]
int command_init(const CommandArgs& args, std::ostream& out);

// veska retorno BANK FILE [--db FILE] [--empresa N]
int command_retorno(const CommandArgs& args, std::ostream& out);

// veska remessa [LAYOUT] --lote N [--db FILE] [--empresa N] [--yes]
int command_remessa(const CommandArgs& args, std::ostream& out);

// veska titulo-pagar [--modal] [--db FILE] [--empresa N]
int command_titulo_pagar(const CommandArgs& args, std::ostream& out);

// veska cancelamento-pagfor [--modal] [--db FILE] [--empresa N]
int command_cancelamento_pagfor(const CommandArgs& args, std::ostream& out);

// veska cheque [--modal] [--db FILE] [--empresa N]
int command_cheque(const CommandArgs& args, std::ostream& out);

// veska ui [--db FILE] [--port N] [--empresa N] [--open]
int command_ui(const CommandArgs& args, std::ostream& out);

// veska boletos FORM KEY... [--primeiro N] [--db FILE] [--empresa N]
int command_boletos(const CommandArgs& args, std::ostream& out);

}  // namespace host
