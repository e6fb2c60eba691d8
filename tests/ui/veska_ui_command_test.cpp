// `veska ui` on its command line: the port given, the desktop's opener, and what it refuses.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "http_client.h"
#include "temp_folder.h"
#include "veska_ui_runner.h"

namespace {

// A port of 127.0.0.1 that nothing listens on now.
int free_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) != 0)
        throw std::runtime_error("no free port for the test");
    ::close(fd);
    return ntohs(at.sin_port);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

class VeskaUiCommand : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(veska)) GTEST_SKIP() << "veska is not built in " << binary_dir();
        ASSERT_EQ(std::system((veska + " init --db " + database + " > /dev/null").c_str()), 0);
    }
    // The command run to its end (stopped after 20 s should it serve): its exit code and what it printed.
    int run(const std::string& args, std::string& printed) const {
        FILE* p = ::popen(("timeout 20 " + veska + " ui " + args + " 2>&1").c_str(), "r");
        if (!p) throw std::runtime_error("veska ui could not be run");
        char buffer[512];
        printed.clear();
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) printed.append(buffer, n);
        const int status = ::pclose(p);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }

    const std::string veska = binary_dir() + "/host/veska";
    TempFolder folder;
    const std::string database = folder.at("veska.db");
};

TEST_F(VeskaUiCommand, ServesOnThePortGivenAndOpensItsAddressWithTheDesktopsOpener) {
    // The desktop's opener stands in: it writes down how many arguments it got, and each.
    const std::string opened = folder.at("opened.txt");
    const std::string opener = folder.write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + opened +
                                                                ".new' && mv '" + opened + ".new' '" + opened + "'\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const int port = free_port();
    VeskaUi ui(veska, database, "", {"--port", std::to_string(port), "--open"}, folder.at("bin"));
    const std::string prefix = "http://127.0.0.1:" + std::to_string(port) + "/?token=";
    ASSERT_EQ(ui.url().rfind(prefix, 0), 0u) << ui.url();
    const std::string token = ui.url().substr(prefix.size());
    EXPECT_EQ(http_request("127.0.0.1", port, "GET", "/state", "X-Veska-Token: " + token + "\r\n").status, 200);
    for (int i = 0; i < 200 && !std::filesystem::exists(opened); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // The opener gets one argument: the address with a one-time code, never the token. The
    // first load trades the code for the display's cookie; the code is spent then.
    const std::string opened_with = read_file(opened);
    const std::string code_prefix = "1\nhttp://127.0.0.1:" + std::to_string(port) + "/?code=";
    ASSERT_EQ(opened_with.rfind(code_prefix, 0), 0u) << opened_with;
    EXPECT_EQ(opened_with.find(token), std::string::npos) << "the opener got the token";
    const std::string code_target = "/?code=" + opened_with.substr(code_prefix.size(), 32);
    const HttpReply traded = http_request("127.0.0.1", port, "GET", code_target);
    EXPECT_EQ(traded.status, 303);
    EXPECT_NE(traded.head.find("Set-Cookie: veska_" + std::to_string(port) + "=" + token + "; Path=/; HttpOnly; SameSite=Strict"),
              std::string::npos)
        << traded.head;
    EXPECT_EQ(http_request("127.0.0.1", port, "GET", code_target).status, 403) << "the code served twice";

    // What the command refuses, before it serves anything.
    struct Case {
        std::string args;
        int exit;
        std::string says;
    };
    const std::string db = "--db " + database;
    const std::vector<Case> cases = {
        {db + " --port " + std::to_string(port), 1, "A tela não pode usar a porta " + std::to_string(port) + " de 127.0.0.1"},
        {db + " --port x", 2, "--port precisa do número de uma porta (de 1 a 65535), não \"x\""},
        {db + " --port 65536", 2, "--port precisa do número de uma porta (de 1 a 65535), não \"65536\""},
        {db + " --port", 2, "--port precisa de um valor"},
        {db + " --wide", 2, "opção desconhecida \"--wide\""},
        {"--db " + folder.at("nada.db"), 1, "não existe (crie-o com veska init"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string printed;
        EXPECT_EQ(run(c.args, printed), c.exit) << printed;
        EXPECT_NE(printed.find(c.says), std::string::npos) << printed;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.at("nada.db")));
    EXPECT_EQ(ui.interrupt(), 0);
}
