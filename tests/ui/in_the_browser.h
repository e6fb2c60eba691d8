#pragma once
// The display in a real headless Chromium: the person's mouse and keys on the page. One
// browser serves every test of the executable (it is slow to start); each test loads its page
// afresh. Without Debian's chromium the tests are skipped with a message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "headless_chromium.h"
#include "web_person_fixture.h"

inline HeadlessChromium& shared_browser() {
    static std::unique_ptr<HeadlessChromium> browser;
    if (!browser) browser = std::make_unique<HeadlessChromium>();
    return *browser;
}

// Screenshots go to the build folder, for a person to look at.
inline std::string screenshot(const char* name) {
    const char* dir = std::getenv("BREVANT_BINARY_DIR");
    return std::string(dir ? dir : ".") + "/display-" + name + ".png";
}

// The display in a real headless Chromium: the person's mouse and keys on the page.
class InTheBrowser : public WebPerson {
protected:
    explicit InTheBrowser(int suppliers = 5) : WebPerson(suppliers) {}
    void SetUp() override {
        if (!HeadlessChromium::installed())
            GTEST_SKIP() << HeadlessChromium::kPath << " is missing: the display's browser tests need Debian's chromium";
    }
    static std::string form_of(const char* form) { return "section[data-form=\"" + std::string(form) + "\"]"; }
    static std::string control_of(const char* form, const char* id) {
        return form_of(form) + " [data-id=\"" + id + "\"]";
    }
    void browse(const std::function<void(HeadlessChromium&)>& person) {
        run([] {}, [&] {
            try {
                HeadlessChromium& browser = shared_browser();
                browser.open(server.url());
                ASSERT_TRUE(browser.wait_for("document.querySelector('" + form_of("F_Fornecedor") + "')"));
                person(browser);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        });
    }
};
