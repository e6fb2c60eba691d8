/*
 * Starts xdg-open as a process of its own and leaves a detached thread to wait for its end, so the
 * caller learns only whether the process could be started.
 */
#include "host/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace host {

bool open_with_desktop(const std::string& target, std::string& error) {
    char opener[] = "xdg-open";
    std::string argument = target;
    char* argv[] = {opener, argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, so strerror is given the
    // result.
    const int failed = ::posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ);
    if (failed != 0) {
        error = std::string("não foi possível executar xdg-open: ") + std::strerror(failed);
        return false;
    }
    // Reaped when it ends, so that it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace host
