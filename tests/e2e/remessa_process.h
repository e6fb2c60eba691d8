#pragma once
// A `veska remessa` in a process of its own, as a clerk's at another terminal: held at a point
// of its way (core/TestPoints.h) until released, or stopped there by a signal, its messages kept.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/Cli.h"
#include "platform/core/TestPoints.h"
#include "platform/ui/Interaction.h"

namespace e2e_test {

// The person at one send's terminal: every message is kept (one per line) and answered OK; the
// host's already-sent question, answered No, is kept too.
class Balcao : public ui::Interaction {
public:
    TModalResult message_dialog(const ui::DialogRequest& r) override {
        said += r.text + "\n";
        return r.type == mtConfirmation ? mrNo : mrOk;
    }
    void run_modal(TForm&) override { said += "(a window)\n"; }
    bool file_dialog(ui::FileDialogRequest&) override {
        said += "(a file dialog)\n";
        return false;
    }
    bool input_box(ui::InputRequest&) override { return false; }
    void report_preview(const ui::PreviewRequest&) override { said += "(the rejection report)\n"; }
    std::string said;
};

// One send in a process of its own, held at `ponto` (none: runs whole) until released.
class Envio {
public:
    // `ao_chegar`, when given, runs in the send's process once it reaches its point, before it
    // waits there.
    Envio(const std::vector<std::string>& args, const std::string& ponto, const std::filesystem::path& said,
          const std::function<void()>& ao_chegar = {}) {
        int reached[2], go[2];
        if (::pipe(reached) != 0 || ::pipe(go) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            ::close(reached[0]);
            ::close(go[1]);
            core::test_points::set_handler([&](std::string_view p) {
                if (p != ponto) return;
                if (ao_chegar) ao_chegar();
                char c = 'r';
                (void)!::write(reached[1], &c, 1);
                (void)!::read(go[0], &c, 1);
            });
            Balcao person;
            int rc = 99;
            std::ostringstream out, err;
            {
                ui::InteractionScope scope(person);
                try {
                    rc = host::run_cli(args, out, err);
                } catch (...) {
                    person.said += "(an exception)\n";
                }
            }
            std::ofstream(said, std::ios::binary) << person.said << out.str() << err.str();
            ::_exit(rc);
        }
        ::close(reached[1]);
        ::close(go[0]);
        reached_ = reached[0];
        go_ = go[1];
    }
    ~Envio() {
        release();
        wait();
    }
    // True once the send stands at its point; false when it ended first (or 60 s went by).
    bool held() {
        pollfd p{reached_, POLLIN, 0};
        char c = 0;
        return ::poll(&p, 1, 60000) == 1 && ::read(reached_, &c, 1) == 1;
    }
    void release() {
        if (go_ < 0) return;
        // A send that already ended has closed its end of the pipe.
        ::signal(SIGPIPE, SIG_IGN);
        char c = 'g';
        (void)!::write(go_, &c, 1);
        ::close(go_);
        go_ = -1;
    }
    // Stops the send with `sinal` where it stands.
    void stop(int sinal) {
        if (pid_ > 0) ::kill(pid_, sinal);
    }
    int wait() {
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            rc_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            pid_ = -1;
            ::close(reached_);
        }
        return rc_;
    }

private:
    pid_t pid_ = -1;
    int reached_ = -1, go_ = -1;
    int rc_ = -1;
};

}  // namespace e2e_test
