#pragma once
// What a browser test of `veska ui` over the demo's database needs before it starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "headless_chromium.h"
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
// selectors, a grid's rows as text, a field's value, the message dialogs.
struct HostPage {
    static std::string quoted(const std::string& s) { return nlohmann::json(s).dump(); }
    static std::string form(const char* id) { return "section[data-form=\"" + std::string(id) + "\"]"; }
    static std::string control(const char* form_id, const char* id) { return form(form_id) + " [data-id=\"" + id + "\"]"; }
    static std::string menu(const char* id) { return control("F_Veska_Menu", id); }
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
    // The message dialog that says `text`, answered with the button of that caption.
    static void answer(HeadlessChromium& b, const std::string& text, const std::string& button) {
        const std::string says = "[...document.querySelectorAll('.dialog p')].some(p => p.textContent.includes(" +
                                 quoted(text) + "))";
        ASSERT_TRUE(b.wait_for(says)) << "no dialog saying \"" << text << "\"; the page shows "
                                      << text_of(b, "JSON.stringify([...document.querySelectorAll('.dialog, "
                                                    "section[data-form=\"F_Erro\"] textarea')].map(d => d.textContent || d.value))");
        b.eval("[...document.querySelectorAll('.dialog .buttons button')].find(x => x.textContent.replace('&', '') === " +
               quoted(button) + ").click()");
        ASSERT_TRUE(b.wait_for("!" + says)) << "the dialog stayed";
    }
};
