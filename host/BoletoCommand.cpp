// veska boletos FORM KEY... [--primeiro N] [--db FILE]: the host's boleto run. It reads the
// receivable titles KEY... (in that order) into its dataset, with N (default 1) as the first
// boleto number, and calls the slip form's operation in the plug-in with the dataset and its
// text printer; the printer dialog is asked on the terminal. The pages go to the printer port
// (VESKA_PRINTER_PORT, else a new file of the print folder), whose path is printed.
#include <ostream>

#include "host/BoletoPrinting.h"
#include "host/Cli.h"
#include "host/CommandLine.h"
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
    const BoletoOptions options = boleto_options(args);
    const std::string& operation = options.operation;
    const int64_t primeiro = options.primeiro;
    const std::vector<long long>& keys = options.keys;

    std::shared_ptr<db::Connection> connection = open_existing_database(options.database);
    install_schema(*connection);
    StoredPackages packages(*connection);
    choose_company(*connection, packages, options.empresa);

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
