/*
 * Runs one plug-in screen as a command: it opens an existing database, completes its schema, sets
 * the company, and only then loads the plug-in library and calls the export that shows the screen.
 */
#include "host/ScreenCommand.h"

#include "host/CommandLine.h"
#include "host/DatabaseFile.h"
#include "host/PluginSession.h"
#include "host/SchemaInstaller.h"
#include "host/SessionCompany.h"
#include "host/StoredPackages.h"
#include "platform/db/Connection.h"

namespace host {

int open_screen(const CommandArgs& args, const char* library, const char* export_name) {
    const ScreenOptions options = screen_options(args);
    const std::string& file = options.database;
    const bool modal = options.modal;
    std::shared_ptr<db::Connection> connection = open_existing_database(file);
    install_schema(*connection);
    StoredPackages packages(*connection);
    choose_company(*connection, packages, options.empresa);
    // Declared after the connection and the packages, so that if the call throws, the session is
    // destroyed before the connection it works on.
    PluginSession session(*connection, library, {});
    session.call<void(void*, bool)>(export_name, nullptr, modal);
    session.close();
    return 0;
}

}  // namespace host
