/*
 * Works out where the log of database errors goes and installs a sink that appends one line there
 * for each error it receives. The path is settled once, when the sink is installed, and captured
 * by it. The file is opened and closed again for every line, and an error that cannot be written
 * is dropped.
 */
#include "host/ErrorLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/DateTime.h"
#include "platform/core/SysUtils.h"
#include "platform/core/VisibleText.h"
#include "platform/db/DatabaseErrors.h"

namespace host {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

}  // namespace

std::string error_log_path() {
    if (std::string file = env("VESKA_LOG"); !file.empty()) return file;
    std::string state = env("XDG_STATE_HOME");
    if (state.empty()) {
        const std::string home = env("HOME");
        if (home.empty()) return "";
        state = home + "/.local/state";
    }
    return state + "/veska/veska.log";
}

void keep_error_log() {
    const std::string file = error_log_path();
    if (file.empty()) return;
    db::set_error_log_sink([file](const std::string& technical) {
        // The state folders are made private, as they are the user's own.
        if (env("VESKA_LOG").empty()) {
            // Starting at 1 skips the leading slash: /a/b/veska.log makes /a, then /a/b, and not
            // the file itself. mkdir merely fails on a folder that exists.
            for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1))
                ::mkdir(file.substr(0, slash).c_str(), 0700);
        }
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return;
        const std::string line = FormatDateTime("dd/mm/yyyy hh:nn:ss", Now()) + " " + core::visible_text(technical) + "\n";
        [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
        ::close(fd);
    });
}

}  // namespace host
