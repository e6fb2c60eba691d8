// veska ui [--db FILE] [--port N] [--empresa N] [--open]: the platform's display in a web browser
// on this machine, working as the company chosen (the menu offers the others). It serves the display on 127.0.0.1 (a free port unless --port gives one), prints
// the address with the token of this start, opens the page with the desktop's opener when
// --open says so (with a one-time code instead of the token), and shows the host's menu there until the person leaves it (Sair) or the command
// is interrupted (Ctrl+C), which closes what is open as closed windows would be.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ostream>
#include <thread>

#include "host/Cli.h"
#include "host/CommandLine.h"
#include "host/DatabaseFile.h"
#include "host/DesktopOpener.h"
#include "host/SchemaInstaller.h"
#include "host/SessionCompany.h"
#include "host/StoredPackages.h"
#include "host/UiMenu.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/display/display.h"
#include "platform/ui/display/display_server.h"
#include "platform/ui/display/web_interaction.h"

namespace host {

namespace {

// Ctrl+C and a termination stop the display; the signals are taken by a thread of their own,
// blocked everywhere else (the server's threads are started after this).
class StopOnSignals {
public:
    explicit StopOnSignals(ui::display::DisplayServer& server) {
        sigemptyset(&signals_);
        sigaddset(&signals_, SIGINT);
        sigaddset(&signals_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
        thread_ = std::thread([this, &server] {
            timespec tick{0, 200'000'000};
            while (!done_) {
                if (sigtimedwait(&signals_, nullptr, &tick) > 0) server.stop();
            }
        });
    }
    ~StopOnSignals() {
        done_ = true;
        thread_.join();
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }

private:
    sigset_t signals_;
    sigset_t previous_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// Blocks the signals for the threads started in its scope (they inherit the mask).
class BlockSignals {
public:
    BlockSignals() {
        sigset_t s;
        sigemptyset(&s);
        sigaddset(&s, SIGINT);
        sigaddset(&s, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &s, &previous_);
    }
    ~BlockSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_;
};

// Where the page's open and save dialogs may choose a file: the folder veska ui runs in and
// the user's home folder, never the whole disk.
std::vector<ui::display::AllowedFolder> allowed_folders() {
    std::vector<ui::display::AllowedFolder> folders;
    if (char* here = ::getcwd(nullptr, 0)) {
        folders.push_back({"Pasta atual", here});
        std::free(here);
    }
    if (const char* home = std::getenv("HOME"); home && *home && (folders.empty() || folders[0].path != home))
        folders.push_back({"Pasta pessoal", home});
    return folders;
}

}  // namespace

int command_ui(const CommandArgs& args, std::ostream& out) {
    const UiOptions options = ui_options(args);
    const int port = options.port;
    const bool open = options.open;
    std::shared_ptr<db::Connection> connection = open_existing_database(options.database);
    install_schema(*connection);
    StoredPackages packages(*connection);
    choose_company(*connection, packages, options.empresa);

    core::Context context;
    context.name = "host";
    core::ContextScope scope(context);
    TApplication application(context);
    application.Title = "Veska";
    // An error that leaves a screen reaches the person as the commands print it: the database's
    // message without the engine's code in front.
    application.OnException = [&application](TObject*, const Exception& e) {
        application.ShowException(Exception(user_message(e.Message)));
    };

    BlockSignals blocked;
    ui::display::Display display;
    ui::display::DisplayServer server(display, port);
    StopOnSignals stop(server);
    ui::display::WebInteraction web(display, server, allowed_folders());
    ui::InteractionScope interaction(web);

    out << "veska ui: " << server.url() << "\n";
    out.flush();
    if (open) {
        std::string error;
        // The opener's address carries a one-time code, not the token: it may be kept in the
        // desktop's history or seen in the process list.
        if (!open_with_desktop(server.open_url(), error)) out << "veska ui: " << error << "; abra o endereço acima\n";
    }
    display.watch(application);
    auto* menu = new TF_Veska_Menu(&application, *connection, packages);
    // Closing the menu ends `veska ui`: the person is asked first, as the host's main window
    // asks. Once the display has stopped (Ctrl+C) nobody is there to answer.
    menu->OnCloseQuery = [&server](TObject*, bool& can_close) {
        if (server.stopped()) return;
        can_close = MessageDlg("Deseja sair do Veska?", mtConfirmation, {mbYes, mbNo}) == mrYes;
    };
    menu->AfterConstruction();
    menu->ShowModal();
    display.unwatch(application);
    out << "veska ui: encerrado\n";
    return kExitDone;
}

}  // namespace host
