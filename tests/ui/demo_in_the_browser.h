#pragma once
// What a browser test of `veska ui` over the demo's database needs before it starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "headless_chromium.h"
#include "platform/db/Connection.h"
#include "veska_ui_runner.h"

// Why such a test cannot run on this machine or in this build tree; empty when it can.
inline std::string why_no_browser_test(const std::string& veska) {
    if (!HeadlessChromium::installed())
        return std::string(HeadlessChromium::kPath) + " is missing: the display's browser tests need Debian's chromium";
    if (!std::filesystem::exists(veska) || !std::filesystem::exists(binary_dir() + "/libbrevant.so"))
        return "veska and libbrevant.so are not built in " + binary_dir() + " (build every target first)";
    return {};
}

// A fresh demo database in `dir` (whatever an earlier run left there is removed first).
inline bool fresh_demo(const std::string& veska, const std::string& dir) {
    std::filesystem::remove_all(dir);
    return std::system((veska + " demo --dir " + dir + " > /dev/null").c_str()) == 0;
}

// What a test of the host's screens in the page reads and does there: a form's and a control's
// selectors, a grid's rows, a field's value, the message dialogs, keys typed and tabs changed.
struct HostPage {
    static std::string quoted(const std::string& s) { return nlohmann::json(s).dump(); }
    static std::string form(const char* id) { return "section[data-form=\"" + std::string(id) + "\"]"; }
    static std::string control(const char* form_id, const char* id) { return form(form_id) + " [data-id=\"" + id + "\"]"; }
    static std::string menu(const char* id) { return control("F_Veska_Menu", id); }
    // Whether the form is open, and whether it is closed.
    static std::string shown(const char* form_id) { return "!!document.querySelector(" + quoted(form(form_id)) + ")"; }
    static std::string gone(const char* form_id) { return "!document.querySelector(" + quoted(form(form_id)) + ")"; }
    static std::string rows_of(const char* form_id, const char* grid) {
        return "document.querySelectorAll(" + quoted(control(form_id, grid) + " tbody tr") + ").length";
    }
    static std::string grid_texts(const std::string& grid) {
        return "[...document.querySelectorAll(" + quoted(grid + " tbody tr") + ")].map(r => r.textContent).join('|')";
    }
    static std::string text_of(HeadlessChromium& b, const std::string& js) {
        const nlohmann::json v = b.eval(js);
        return v.is_string() ? v.get<std::string>() : v.dump();
    }
    static std::string value_of(HeadlessChromium& b, const std::string& selector) {
        return text_of(b, "(e => e ? e.value : '')(document.querySelector(" + quoted(selector) + "))");
    }
    static std::string dialog_text(HeadlessChromium& b) {
        return text_of(b, "[...document.querySelectorAll('.dialog p')].map(p => p.textContent).join('|')");
    }
    // What the message dialogs and the error window say, for a failure's message.
    static std::string dialogs(HeadlessChromium& b) {
        return text_of(b, "JSON.stringify([...document.querySelectorAll('.dialog p, section[data-form=\"F_Erro\"] textarea')]"
                          ".map(p => p.textContent || p.value))");
    }
    // The message dialog that says `text`, answered with the button of that caption.
    static void answer(HeadlessChromium& b, const std::string& text, const std::string& button) {
        const std::string says = "[...document.querySelectorAll('.dialog p')].some(p => p.textContent.includes(" +
                                 quoted(text) + "))";
        ASSERT_TRUE(b.wait_for(says)) << "no dialog saying \"" << text << "\"; the page shows " << dialogs(b);
        const std::string pick = "[...document.querySelectorAll('.dialog .buttons button')].find(x => x.textContent.replace('&', '') === " +
                                 quoted(button) + ")";
        ASSERT_EQ(b.eval("!!" + pick), true) << "the dialog has no button " << button;
        b.eval(pick + ".click()");
        ASSERT_TRUE(b.wait_for("!" + says)) << "the dialog stayed after " << button;
    }
    // The field's whole text replaced by what the person types.
    static void retype(HeadlessChromium& b, const std::string& selector, const std::string& text) {
        b.click(selector);
        b.eval("document.activeElement.select()");
        b.type(text);
    }
    // Clicked into, its text chosen whole with Ctrl+A, and typed over key by key.
    static void keys_into(HeadlessChromium& b, const std::string& selector, const std::string& keys) {
        b.click(selector);
        b.chord("Ctrl+A");
        b.type_keys(keys);
    }
    // The page of `pages` whose tab reads `caption`, brought to the front.
    static void tab(HeadlessChromium& b, const char* form_id, const char* pages, const std::string& caption) {
        const std::string find = "[...document.querySelectorAll(" + quoted(control(form_id, pages) + " > .tabs button") +
                                 ")].find(t => t.textContent === " + quoted(caption) + ")";
        ASSERT_TRUE(b.wait_for(find)) << pages << " has no tab " << caption;
        b.eval("(" + find + ").click()");
        ASSERT_TRUE(b.wait_for("(" + find + ").classList.contains('active')")) << "the tab " << caption << " did not come to the front";
    }
    // The menu's "Ler retorno", the file chosen in its open dialog and confirmed.
    static void choose_return_file(HeadlessChromium& b, const std::string& file) {
        b.click(menu("B_Ler_Retorno"));
        const std::string entry = ".dialog.file [data-file=\"" + file + "\"]";
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(entry) + ")")) << "the open dialog does not list " << file;
        b.click(entry);
        b.click(".dialog [data-button=\"ok\"]");
    }
};

// A test in the page over a fresh demo database in a folder of its own (`dir`, below the build
// folder: the shards of the ui tests run at once), served by `veska`; the folder goes afterwards.
template <class Base = ::testing::Test>
class DemoInThePage : public Base, protected HostPage {
protected:
    explicit DemoInThePage(const std::string& folder) : dir(std::filesystem::absolute(binary_dir() + "/" + folder).string()) {}
    void SetUp() override {
        if (const std::string why = why_no_browser_test(veska); !why.empty()) GTEST_SKIP() << why;
        ASSERT_TRUE(fresh_demo(veska, dir));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Whether the demo's database is there for what a test's own set-up adds to it.
    static bool ready() { return !Base::IsSkipped() && !Base::HasFatalFailure(); }
    // The running test's name, without its parameter's.
    static std::string test_name() {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        return name.substr(0, name.find('/'));
    }
    std::shared_ptr<db::Connection> database() const { return db::Connection::open(dir + "/veska.db"); }

    const std::string veska = std::filesystem::absolute(binary_dir() + "/host/veska").string();
    const std::string dir;
};
