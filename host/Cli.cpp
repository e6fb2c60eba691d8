#include "host/Cli.h"

#include <exception>
#include <ostream>
#include <string_view>

#include "host/CommandLine.h"
#include "host/StoredPackages.h"
#include "platform/core/Exceptions.h"

namespace host {

namespace {

struct Command {
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
    int (*run)(const CommandArgs& args, std::ostream& out);
};

constexpr Command kCommands[] = {
    {"demo", "veska demo [--dir FOLDER]",
     "one payment batch to bank 341 and back on a fresh database in FOLDER (default ./veska-demo,\n"
     "      emptied first when an earlier demo made it): titles, batch, remittance file, the bank's\n"
     "      scheduling and payment confirmations and their result tables",
     command_demo},
    {"init", "veska init [--db FILE]",
     "creates the database FILE (default ./veska.db) from the ERP's schema, or adds what it lacks",
     command_init},
    {"remessa", "veska remessa [LAYOUT] --lote N [--db FILE] [--empresa N] [--yes]",
     "writes the remittance file of electronic payment batch N through the plug-in's generator of\n"
     "      the layout its bank's registry names (REMESSA_PAGAMENTO_ELETRONICO) and shows its messages;\n"
     "      LAYOUT, when given, must be that one or cnab240. A batch already sent is written again\n"
     "      only when the person (or --yes) says so. --empresa: the session's company (default 1).\n"
     "      LAYOUT: cnab240 (CNAB 240 for any bank), brasil (Banco do\n"
     "      Brasil), bradescocnab240 (Bradesco CNAB 240), bradesco (Bradesco Pag-For 500), citibank,\n"
     "      hsbc, itau, real, safra, santander, unibanco (Unibanco 320)",
     command_remessa},
    {"retorno", "veska retorno BANK FILE [--db FILE] [--empresa N]",
     "reads the bank's return FILE through the plug-in and prints the result table. BANK: a bank\n"
     "      code (its return routine as the bank registry names it) or cnab240 (CNAB 240 of any\n"
     "      bank), brasil, bradescocnab240, bradesco (Pag-For 500), hsbc, itau, real, safra,\n"
     "      santander, unibanco",
     command_retorno},
    {"titulo-pagar", "veska titulo-pagar [--modal] [--db FILE] [--empresa N]",
     "opens the list of payable titles on the terminal (--modal: until it is closed)",
     command_titulo_pagar},
    {"cancelamento-pagfor", "veska cancelamento-pagfor [--modal] [--db FILE] [--empresa N]",
     "opens the screen of the second plug-in that takes payable titles out of remittances already\n"
     "      generated, keeping a history of each (--modal: until it is closed)",
     command_cancelamento_pagfor},
    {"cheque", "veska cheque [--modal] [--db FILE] [--empresa N]",
     "opens the screen that prints the cheques not printed yet on the terminal (--modal: until it\n"
     "      is closed); the printer port is VESKA_PRINTER_PORT, else a new file of the print folder",
     command_cheque},
    {"ui", "veska ui [--db FILE] [--port N] [--empresa N] [--open]",
     "serves the screens to a web browser on this machine (127.0.0.1, a free port unless N) and\n"
     "      prints the address with its token; the host's menu opens there (--open: in the desktop's\n"
     "      browser) until the person leaves it or Ctrl+C",
     command_ui},
    {"boletos", "veska boletos FORM KEY... [--primeiro N] [--db FILE] [--empresa N]",
     "prints the boletos of the receivable titles KEY... on the slip form FORM (banco_do_brasil,\n"
     "      bradesco, credinosp, real, grenholt), numbered from N (default 1), to the printer port",
     command_boletos},
};

void print_usage(std::ostream& err) {
    err << "usage:\n";
    for (const Command& c : kCommands) err << "  " << c.usage << "\n      " << c.summary << "\n";
}

}  // namespace

int run_cli(const CommandArgs& argv, std::ostream& out, std::ostream& err) {
    if (argv.empty()) {
        print_usage(err);
        return kExitUsage;
    }
    for (const Command& c : kCommands) {
        if (argv[0] != c.name) continue;
        try {
            return c.run(CommandArgs(argv.begin() + 1, argv.end()), out);
        } catch (const UsageError& e) {
            err << "veska " << c.name << ": " << e.message << "\nusage: " << c.usage << "\n      " << c.summary << "\n";
            return kExitUsage;
        } catch (const EAbort&) {
            return kExitStopped;  // the operation has shown its messages
        } catch (const Exception& e) {
            // As the error window shows it: the database's code stays in the log.
            err << "veska " << c.name << ": " << terminal_text(user_message(e.Message)) << "\n";
            return kExitFailed;
        } catch (const std::exception& e) {
            err << "veska " << c.name << ": " << terminal_text(e.what()) << "\n";
            return kExitFailed;
        }
    }
    err << "veska: unknown command " << quoted_word(argv[0]) << "\n";
    print_usage(err);
    return kExitUsage;
}

}  // namespace host
