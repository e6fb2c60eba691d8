// Where prints and previews go: a private folder of the user, never a shared /tmp, each file
// under a name claimed by creating it, so two prints at once never share one file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/report/PrintSink.h"
#include "platform/report/Preview.h"
#include "platform/ui/TerminalInteraction.h"
#include "tests/report/report_fixture.h"

namespace {

// The variables that choose the folder, set for one test and put back after.
class Environment {
public:
    // Clears every listed variable, so the settings of the machine running the tests cannot choose
    // the folder.
    Environment() {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            // An unset variable is kept apart from one set to an empty string, so each is put back
            // as it was. The value is copied because later setenv calls may invalidate getenv's
            // pointer.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
        }
    }
    // Only names in kNames are restored; setting another one here would leak into later tests.
    void set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

private:
    static constexpr const char* kNames[] = {"VESKA_PRINT_DIR", "TMPDIR", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Keeps just the permission bits, without the file type. A failed stat is reported and gives 0,
// which matches no expected mode.
mode_t mode_of(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

// A document without pages is enough here, since the file's name comes from the title.
report::Document titled(const std::string& title) {
    report::Document doc;
    doc.title = title;
    return doc;
}

// The path the terminal preview names.
std::string preview_file(const report::Document& doc) {
    std::istringstream in;
    std::ostringstream out;
    ui::TerminalInteraction terminal(in, out, true);
    ui::InteractionScope scope(terminal);
    report::show_preview(doc);
    const std::string text = out.str();
    const std::string says = "Arquivo da visualização: ";
    // The path runs from the end of the label to the end of that line; without the label the
    // result is empty and the caller's comparison fails.
    const size_t at = text.find(says);
    if (at == std::string::npos) return "";
    return text.substr(at + says.size(), text.find('\n', at) - at - says.size());
}

TEST(PrintFolder, WithoutASettingAPreviewGoesToAPrivateFolderOfTheUser) {
    report_test::TempFolder scratch;
    const std::string root = scratch.path();
    struct Case {
        const char* variable;
        std::string value, folder;
    };
    const Case cases[] = {
        {"XDG_RUNTIME_DIR", root + "/run", root + "/run/veska-print"},
        {"XDG_CACHE_HOME", root + "/cache", root + "/cache/veska/print"},
        {"HOME", root + "/home", root + "/home/.cache/veska/print"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.variable);
        // Made anew for each case, so the variable of the previous case is cleared before the next
        // one is set.
        Environment env;
        env.set("TMPDIR", root + "/shared");  // never used
        // Only the variable's own folder exists beforehand; the levels below it, such as
        // .cache/veska/print under HOME, have to be created by the preview.
        std::filesystem::create_directories(k.value);
        env.set(k.variable, k.value);
        const std::string file = preview_file(titled("Rejeitados"));
        EXPECT_EQ(file, k.folder + "/Rejeitados.pdf");
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(mode_of(k.folder), 0700u);
        EXPECT_EQ(mode_of(file), 0600u);
    }
    // The test never creates this folder, so its presence would mean that something had followed
    // TMPDIR.
    EXPECT_FALSE(std::filesystem::exists(root + "/shared"));
}

TEST(PrintFolder, TheDefaultFolderIsMadePrivateAgainAndAChosenOneIsMadePrivate) {
    // Created before Environment clears TMPDIR, so the scratch folder still follows the machine's
    // own setting.
    report_test::TempFolder scratch;
    Environment env;
    env.set("XDG_RUNTIME_DIR", scratch.path());
    // The folder is opened to everyone with chmod, which ignores the umask; output_folder() must
    // then narrow an existing folder to 0700.
    std::filesystem::create_directory(scratch.path() + "/veska-print");
    ::chmod((scratch.path() + "/veska-print").c_str(), 0777);
    EXPECT_EQ(report::output_folder(), scratch.path() + "/veska-print");
    EXPECT_EQ(mode_of(scratch.path() + "/veska-print"), 0700u);

    // XDG_RUNTIME_DIR is still set, so this also shows that VESKA_PRINT_DIR wins, and that both
    // missing levels are created.
    env.set("VESKA_PRINT_DIR", scratch.path() + "/a/b");
    EXPECT_EQ(report::output_folder(), scratch.path() + "/a/b");
    EXPECT_EQ(mode_of(scratch.path() + "/a/b"), 0700u);
}

TEST(PrintFolder, AFilesNameKeepsTheTitlesLettersWithoutTheirAccents) {
    report_test::TempFolder folder;
    EXPECT_EQ(report::claim_pdf_path(folder.path(), "Histórico Pagamento"), folder.path() + "/Historico_Pagamento.pdf");
    // The slash becomes an underscore, so a title cannot point into a subfolder; the trailing
    // blank and the euro sign leave nothing behind.
    EXPECT_EQ(report::claim_pdf_path(folder.path(), "Ação/Ñ €"), folder.path() + "/Acao_N.pdf");
}

TEST(PrintFolder, TwoPrintsAtOnceGetTwoFiles) {
    report_test::TempFolder folder;
    // A name is taken the moment it is handed out, before anything is written to it.
    const std::string first = report::claim_pdf_path(folder.path(), "Listagem");
    EXPECT_EQ(first, folder.path() + "/Listagem.pdf");
    // The first path was claimed but never written to, yet the same title already gets the suffix
    // -2.
    EXPECT_EQ(report::claim_pdf_path(folder.path(), "Listagem"), folder.path() + "/Listagem-2.pdf");

    // Sized before the threads start, so each one writes its own element without a lock and
    // nothing is reallocated.
    std::vector<std::string> written(6);
    std::vector<std::thread> prints;
    for (size_t i = 0; i < written.size(); ++i)
        prints.emplace_back([&, i] { written[i] = report::write_new_pdf(titled("Bancos"), folder.path()); });
    // All threads must end before their paths are read.
    for (std::thread& t : prints) t.join();
    const std::set<std::string> distinct(written.begin(), written.end());
    // A set drops duplicates, so six distinct paths mean that no two prints shared a file.
    EXPECT_EQ(distinct.size(), written.size());
    for (const std::string& path : written) {
        std::ifstream in(path, std::ios::binary);
        // Filled with zero bytes, so a missing or short file cannot match the five-byte PDF
        // signature.
        std::string head(5, '\0');
        in.read(head.data(), 5);
        EXPECT_EQ(head, "%PDF-") << path;
    }
}

}  // namespace
