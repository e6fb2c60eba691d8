// veska boletos FORM KEY... [--primeiro N] [--db FILE]: the host's boleto run. It reads the
// receivable titles KEY... (in that order) into its dataset, with N (default 1) as the first
// boleto number, and calls the slip form's operation in the plug-in with the dataset and its
// text printer; the printer dialog is asked on the terminal. The pages go to the printer port
// (VESKA_PRINTER_PORT, else a new file of the print folder), whose path is printed.
#include <ostream>

#include "host/BoletoPrinting.h"
#include "host/Cli.h"
#include "host/DatabaseFile.h"
#include "host/PluginSession.h"
#include "host/SchemaInstaller.h"
#include "host/SessionCompany.h"
#include "host/StoredPackages.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/textprint/RDprint.h"

namespace host {

namespace {

// The device port, telling the person where each print went.
class ReportingPort : public textprint::PortSink {
public:
    explicit ReportingPort(std::ostream& out) : out_(out) {}
    std::string send(const textprint::PortOutput& output) override {
        const std::string where = device_.send(output);
        out_ << output.pages.size() << " página(s) enviada(s) para " << where << "\n";
        return where;
    }

private:
    textprint::DevicePortSink device_;
    std::ostream& out_;
};

}  // namespace

int command_boletos(const CommandArgs& args, std::ostream& out) {
    std::string database = "veska.db";
    std::string first = "1";
    std::vector<std::string> positional;
    std::optional<int64_t> empresa;
    for (size_t i = 0; i < args.size(); ++i) {
        if (take_company_option(args, i, empresa)) continue;
        if (args[i] == "--db" || args[i] == "--primeiro") {
            if (i + 1 == args.size()) throw UsageError{args[i] + " needs a value"};
            (args[i] == "--db" ? database : first) = args[i + 1];
            ++i;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() < 2) throw UsageError{"expected the slip form and at least one title"};
    const std::string operation = boleto_operation(positional[0]);
    int64_t primeiro = 0;
    if (!TryStrToInt64(first, primeiro) || primeiro < 0)
        throw UsageError{"--primeiro needs a boleto number, not \"" + first + "\""};
    std::vector<long long> keys;
    for (size_t i = 1; i < positional.size(); ++i) {
        int64_t key = 0;
        if (!TryStrToInt64(positional[i], key)) throw UsageError{"a title is its key, not \"" + positional[i] + "\""};
        keys.push_back(key);
    }

    std::shared_ptr<db::Connection> connection = open_existing_database(database);
    install_schema(*connection);
    StoredPackages packages(*connection);
    choose_company(*connection, packages, empresa);

    ReceivableTitles titles(nullptr);
    load_receivable_titles(*connection, keys, primeiro, titles);
    TRDprint printer(nullptr);
    TDataSet* dataset_ref = &titles;
    TRDprint* printer_ref = &printer;
    ReportingPort port(out);
    textprint::PortSinkScope port_scope(port);
    PluginSession session(*connection, "brevant", {});
    session.call<void(TDataSet**, TRDprint**)>(operation, &dataset_ref, &printer_ref);
    session.close();
    out << keys.size() << " boleto(s) numerado(s) a partir de " << primeiro << "\n";
    return kExitDone;
}

}  // namespace host
