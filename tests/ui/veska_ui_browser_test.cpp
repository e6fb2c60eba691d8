#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "headless_chromium.h"

namespace {

std::string binary_dir() {
    const char* dir = std::getenv("BREVANT_BINARY_DIR");
    return dir ? dir : ".";
}

// `veska ui` run as a person runs it, on a database of the demo, its address read from its
// first line; stopped with Ctrl+C.
class VeskaUi {
public:
    // `folder`: where it runs (its open dialogs may choose there); "" for the test's own.
    VeskaUi(const std::string& veska, const std::string& database, const std::string& folder = "") {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("no pipe for veska ui");
        const char* argv[] = {veska.c_str(), "ui", "--db", database.c_str(), nullptr};
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
            ::execv(argv[0], const_cast<char* const*>(argv));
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
        if (pid_ > 0 && exit_status() < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(output_);
    }
    const std::string& url() const { return url_; }
    // Ctrl+C, then its exit code.
    int interrupt() {
        ::kill(pid_, SIGINT);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        return exited_;
    }

private:
    int exit_status() const { return exited_; }
    pid_t pid_ = -1;
    int output_ = -1;
    int exited_ = -1;
    std::string url_;
};

}  // namespace

TEST(VeskaUiInTheBrowser, TheMenuOpensThePayableTitleList) {
    if (!HeadlessChromium::installed())
        GTEST_SKIP() << HeadlessChromium::kPath << " is missing: the display's browser tests need Debian's chromium";
    const std::string veska = binary_dir() + "/host/veska";
    if (!std::filesystem::exists(veska) || !std::filesystem::exists(binary_dir() + "/libbrevant.so"))
        GTEST_SKIP() << "veska and libbrevant.so are not built in " << binary_dir() << " (build every target first)";
    const std::string dir = binary_dir() + "/veska-ui-test";
    std::filesystem::remove_all(dir);
    ASSERT_EQ(std::system((veska + " demo --dir " + dir + " > /dev/null").c_str()), 0);

    VeskaUi ui(veska, dir + "/veska.db");
    {
        HeadlessChromium browser;
        browser.open(ui.url());
        ASSERT_TRUE(browser.wait_for("document.querySelector('section[data-form=\"F_Veska_Menu\"]')"));
        browser.click("section[data-form=\"F_Veska_Menu\"] [data-id=\"B_Titulo_Pagar\"]");
        const bool opened = browser.wait_for("document.querySelector('section.form.modal .grid')");
        browser.screenshot((binary_dir() + "/display-titulo-pagar.png").c_str());
        ASSERT_TRUE(opened) << "the payable-title list did not open with its grid";
        EXPECT_EQ(browser.eval("document.querySelector('section[data-form=\"F_Veska_Menu\"]').inert"), true);
    }
    EXPECT_EQ(ui.interrupt(), 0);
    std::filesystem::remove_all(dir);
}

TEST(VeskaUiInTheBrowser, AReturnFileChosenInThePageFillsTheResultGrid) {
    if (!HeadlessChromium::installed())
        GTEST_SKIP() << HeadlessChromium::kPath << " is missing: the display's browser tests need Debian's chromium";
    const std::string veska = std::filesystem::absolute(binary_dir() + "/host/veska").string();
    if (!std::filesystem::exists(veska) || !std::filesystem::exists(binary_dir() + "/libbrevant.so"))
        GTEST_SKIP() << "veska and libbrevant.so are not built in " << binary_dir() << " (build every target first)";
    const std::string dir = std::filesystem::absolute(binary_dir() + "/veska-ui-return-test").string();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(std::system((veska + " demo --dir " + dir + " > /dev/null").c_str()), 0);
    std::string answer;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().ends_with("_PAGAMENTO.RET")) answer = entry.path().filename().string();
    ASSERT_FALSE(answer.empty()) << "the demo wrote no payment confirmation in " << dir;

    VeskaUi ui(veska, dir + "/veska.db", dir);
    {
        HeadlessChromium browser;
        browser.open(ui.url());
        const std::string menu = "section[data-form=\"F_Veska_Menu\"]";
        ASSERT_TRUE(browser.wait_for("document.querySelector('" + menu + "')"));
        browser.click(menu + " [data-id=\"E_Banco\"] ");
        browser.type("341");
        browser.click(menu + " [data-id=\"B_Ler_Retorno\"]");
        const std::string file = ".dialog.file [data-file=\"" + answer + "\"]";
        ASSERT_TRUE(browser.wait_for("document.querySelector('" + file + "')")) << "the open dialog does not list " << answer;
        browser.click(file);
        browser.click(".dialog [data-button=\"ok\"]");
        const bool filled = browser.wait_for("document.querySelectorAll('section.form.modal .grid tbody tr').length > 0");
        browser.screenshot((binary_dir() + "/display-retorno.png").c_str());
        ASSERT_TRUE(filled) << "the return screen's result grid stayed empty";
        EXPECT_TRUE(browser.eval("[...document.querySelectorAll('section.form.modal input')].some(i => i.value.endsWith('" +
                                 answer + "'))"))
            << "the return screen does not name the file chosen";
    }
    EXPECT_EQ(ui.interrupt(), 0);
    std::filesystem::remove_all(dir);
}
