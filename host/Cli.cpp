#include "host/Cli.h"

#include <exception>
#include <ostream>
#include <string_view>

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
    {"remessa", "veska remessa LAYOUT --lote N [--db FILE]",
     "writes the remittance file of electronic payment batch N through the plug-in's generator of\n"
     "      LAYOUT (cnab240: CNAB 240 for any bank; itau: Itau's CNAB 240) and shows its messages",
     command_remessa},
    {"retorno", "veska retorno BANK FILE [--db FILE]",
     "reads the bank's return FILE through the plug-in (BANK: a bank code or a name such as itau)\n"
     "      and prints the result table",
     command_retorno},
    {"titulo-pagar", "veska titulo-pagar [--modal] [--db FILE]",
     "opens the list of payable titles on the terminal (--modal: until it is closed)",
     command_titulo_pagar},
};

void print_usage(std::ostream& err) {
    err << "usage:\n";
    for (const Command& c : kCommands) err << "  " << c.usage << "\n      " << c.summary << "\n";
}

}  // namespace

int run_cli(const CommandArgs& argv, std::ostream& out, std::ostream& err) {
    if (argv.empty()) {
        print_usage(err);
        return 2;
    }
    for (const Command& c : kCommands) {
        if (argv[0] != c.name) continue;
        try {
            return c.run(CommandArgs(argv.begin() + 1, argv.end()), out);
        } catch (const UsageError& e) {
            err << "veska " << c.name << ": " << e.message << "\nusage: " << c.usage << "\n";
            return 2;
        } catch (const EAbort&) {
            return 0;  // the silent abort is a normal end: the operation has shown its messages
        } catch (const std::exception& e) {
            err << "veska " << c.name << ": " << e.what() << "\n";
            return 1;
        }
    }
    err << "veska: unknown command \"" << argv[0] << "\"\n";
    print_usage(err);
    return 2;
}

}  // namespace host
