#pragma once
// A plug-in's setting with a pseudo-terminal pair standing in for a serial device: the port
// opens the terminal's device, the test writes to (and hangs up) the other end.
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedInteraction.h"

class SerialTest : public ::testing::Test {
protected:
    SerialTest() : context_(make_context()), scope_(context_), app_(new TApplication(context_)),
                   interaction_scope_(script) {
        app_->OnException = [this](TObject*, const Exception& e) { errors.push_back(e.Message); };
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) ADD_FAILURE() << "no pseudo-terminal";
        device = ptsname(master);
    }
    ~SerialTest() override {
        delete app_;
        hang_up();
        EXPECT_NO_THROW(script.verify());
    }

    static core::Context make_context() {
        core::Context c;
        c.name = "plugin";
        return c;
    }

    // What the device sends.
    void send(const std::string& bytes) {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void hang_up() {
        if (master >= 0) ::close(master);
        master = -1;
    }

    // Waits until the port's thread has posted something (generous bound: never a timing).
    bool posted() { return app_->posted_messages().wait(std::chrono::seconds(20)); }

    // Runs the message loop until `done` holds; false when it does not within the bound.
    bool run_until(const std::function<bool()>& done) {
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            app_->ProcessMessages();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > bound) return false;
            app_->posted_messages().wait(std::chrono::milliseconds(50));
        }
    }

    // The device's settings as the kernel holds them.
    termios settings() const {
        termios t{};
        const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(tcgetattr(fd, &t), 0);
        ::close(fd);
        return t;
    }

    core::Context context_;
    core::ContextScope scope_;
    TApplication* app_;
    ui::ScriptedInteraction script;
    ui::InteractionScope interaction_scope_;
    std::vector<std::string> errors;  // what reached the error window
    int master = -1;
    std::string device;
};
