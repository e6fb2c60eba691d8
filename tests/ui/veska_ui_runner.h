#pragma once
// `veska ui` run as a person runs it, in a process of its own: its address read from its first
// line, stopped with Ctrl+C.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

inline std::string binary_dir() {
    const char* dir = std::getenv("BREVANT_BINARY_DIR");
    return dir ? dir : ".";
}

class VeskaUi {
public:
    // `folder`: where it runs (its open dialogs may choose there), "" for the test's own;
    // `more`: arguments after --db; `path_first`: a folder searched for programs before PATH.
    VeskaUi(const std::string& veska, const std::string& database, const std::string& folder = "",
            const std::vector<std::string>& more = {}, const std::string& path_first = "") {
        std::vector<std::string> args = {veska, "ui", "--db", database};
        args.insert(args.end(), more.begin(), more.end());
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (path_first.empty() || std::string(*e).rfind("PATH=", 0) != 0) env.push_back(*e);
        if (!path_first.empty()) {
            const char* path = std::getenv("PATH");
            env.push_back("PATH=" + path_first + (path ? ":" + std::string(path) : ""));
        }
        // Made before the fork: the child only calls what is safe there.
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("no pipe for veska ui");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out[1]);
        std::string line;
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        output_ = out[0];
        const auto at = line.find("http://127.0.0.1:");
        if (at == std::string::npos) throw std::runtime_error("veska ui printed no address: \"" + line + "\"");
        url_ = line.substr(at);
    }
    ~VeskaUi() {
        if (pid_ > 0 && exited_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(output_);
    }
    VeskaUi(const VeskaUi&) = delete;
    VeskaUi& operator=(const VeskaUi&) = delete;

    const std::string& url() const { return url_; }
    // Its exit code once it ends by itself within `seconds`; -1 while it still runs.
    int exit_within(int seconds) {
        for (int i = 0; i < seconds * 20 && exited_ < 0; ++i) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
                break;
            }
            ::usleep(50000);
        }
        return exited_;
    }
    // Ctrl+C, then its exit code.
    int interrupt() {
        ::kill(pid_, SIGINT);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        return exited_;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    int exited_ = -1;
    std::string url_;
};
