#include "platform/ui/ShellApi.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/ui/Interaction.h"

namespace ui {

namespace {

constexpr const char* kOpener = "xdg-open";

// The opener's full path on PATH, found before the fork so that the child only executes.
std::string find_opener() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        std::string candidate = end > start ? dirs.substr(start, end - start) : std::string(".");
        candidate.append("/").append(kOpener);
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

std::string failure(const std::string& path, const std::string& why) {
    std::string text = "Cannot open \"";
    text.append(path).append("\": ").append(why);
    return text;
}

}  // namespace

void ShellOpen(const std::string& path) { interaction().open_file(path); }

void desktop_open(const std::string& path) {
    const std::string opener = find_opener();
    if (opener.empty()) throw EInOutError(failure(path, "xdg-open was not found"));
    std::string program = opener, argument = path;
    char* argv[] = {program.data(), argument.data(), nullptr};
    // The opener runs as a grandchild, so that nothing is left to wait for: the child forks it
    // and leaves at once, and is reaped here.
    const pid_t child = ::fork();
    if (child < 0) throw EInOutError(failure(path, std::strerror(errno)));
    if (child == 0) {
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execv(argv[0], argv);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw EInOutError(failure(path, "xdg-open could not be started"));
}

}  // namespace ui
