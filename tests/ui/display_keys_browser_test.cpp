// Keys in the page as a keyboard gives them: typed and pasted text reaches the platform's
// edits and memos through their key handlers and MaxLength, the editing shortcuts work in
// every field, a label names its box (a click on it goes there), and two tabs on one display.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "in_the_browser.h"

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

class KeysInTheBrowser : public InTheBrowser {
protected:
    KeysInTheBrowser() {
        // A phone key's memo, as a PIX key is typed: digits only, "+55" put in front of the
        // first digit when the second key comes, fourteen characters at most.
        form->M_Notas->MaxLength = 14;
        form->M_Notas->OnKeyPress = [this](TObject*, char& key) {
            if (!digit(key) && key != '\b') key = 0;
            const std::string text = form->M_Notas->Text();
            if (text.size() == 1 && digit(text[0])) {
                form->M_Notas->SetText("+55" + text);
                form->M_Notas->SetSelStart(3 + 1);
            }
        };
        form->E_Codigo->MaxLength = 6;
        form->L_Nome->FocusControl = form->E_Nome;
        form->PC_Paginas->SetActivePage(form->TS_Notas);
    }
    std::string value_of(HeadlessChromium& b, const char* id) {
        return b.eval("document.querySelector('" + control_of("F_Fornecedor", id) + "').value").get<std::string>();
    }
    bool shows(HeadlessChromium& b, const char* id, const std::string& text) {
        return b.wait_for("document.querySelector('" + control_of("F_Fornecedor", id) + "').value === " + json(text).dump());
    }
};

}  // namespace

TEST_F(KeysInTheBrowser, TypedAndPastedTextGoesThroughTheFieldsKeyRules) {
    browse([&](HeadlessChromium& b) {
        // Typed key by key into the memo: its handler refuses the letter and the dash and puts
        // the country code in front; the page shows what the platform took.
        b.click(control_of("F_Fornecedor", "M_Notas"));
        b.type_keys("11a98765-4321");
        EXPECT_TRUE(shows(b, "M_Notas", "+5511987654321")) << value_of(b, "M_Notas");

        // Pasted with Ctrl+V into a digits-only edit of six characters: only what its keys take.
        b.set_clipboard("12-34.56789");
        b.click(control_of("F_Fornecedor", "E_Codigo"));
        b.chord("Ctrl+V");
        EXPECT_TRUE(shows(b, "E_Codigo", "123456")) << value_of(b, "E_Codigo");
        // Ctrl+A and a key replace the whole text; Ctrl+Z brings the text back, Ctrl+Y again.
        b.chord("Ctrl+A");
        b.type_keys("7");
        EXPECT_TRUE(shows(b, "E_Codigo", "7")) << value_of(b, "E_Codigo");
        b.chord("Ctrl+Z");
        EXPECT_TRUE(shows(b, "E_Codigo", "123456")) << value_of(b, "E_Codigo");
        b.chord("Ctrl+Y");
        EXPECT_TRUE(shows(b, "E_Codigo", "7")) << value_of(b, "E_Codigo");
        // Shift+Insert pastes too, at the caret.
        b.set_clipboard("8x9");
        b.click(control_of("F_Fornecedor", "E_Codigo"));
        b.key("End");
        b.chord("Shift+Insert");
        EXPECT_TRUE(shows(b, "E_Codigo", "789")) << value_of(b, "E_Codigo");

        // The label stands over its box and a click on it puts the focus there.
        EXPECT_EQ(b.eval("(l => l && l.querySelector('.name').textContent)(document.querySelector('" +
                         control_of("F_Fornecedor", "E_Nome") + "').closest('label'))"),
                  "Nome");
        b.click("label:has(> [data-id=\"E_Nome\"]) > .name");
        EXPECT_TRUE(b.wait_for("document.activeElement.dataset.control === 'E_Nome'"));
        b.screenshot(screenshot("keys").c_str());
    });
    EXPECT_EQ(form->M_Notas->Text(), "+5511987654321");
    EXPECT_EQ(form->E_Codigo->Text(), "789");
}

// A field left while the platform still answered its keys, then come back into and its text
// selected as a person selects it: the next key replaces the selection, and the late answer to
// the first keys puts no caret of its own.
TEST_F(KeysInTheBrowser, AFieldComeBackIntoKeepsTheSelectionThePersonMade) {
    form->E_Codigo->OnKeyPress = [](TObject*, char&) { std::this_thread::sleep_for(std::chrono::milliseconds(150)); };
    browse([&](HeadlessChromium& b) {
        b.click(control_of("F_Fornecedor", "E_Codigo"));
        b.type_keys("12");
        b.click(control_of("F_Fornecedor", "E_Nome"));  // left before the keys are answered
        ASSERT_TRUE(b.wait_for("document.activeElement.dataset.control === 'E_Nome'"));
        b.eval("new Promise(r => setTimeout(r, 600))");  // every answer in
        b.click(control_of("F_Fornecedor", "E_Codigo"));
        b.eval("document.activeElement.select()");
        b.eval("new Promise(r => setTimeout(r, 300))");  // the answer to coming in is drawn
        b.type("9");
        EXPECT_TRUE(shows(b, "E_Codigo", "9")) << value_of(b, "E_Codigo");
        b.key("Tab");
        b.eval("new Promise(r => setTimeout(r, 300))");
    });
    EXPECT_EQ(form->E_Codigo->Text(), "9");
}

TEST_F(KeysInTheBrowser, ASecondTabTakesTheDisplayOverAndTheFirstSaysSo) {
    browse([&](HeadlessChromium& b) {
        b.click(control_of("F_Fornecedor", "E_Codigo"));
        b.type_keys("12");
        ASSERT_TRUE(shows(b, "E_Codigo", "12"));
        b.eval("new Promise(r => setTimeout(r, 500))");  // the keys' answers are in
        // The same page loaded in a second tab (the shared browser's page loaded again stands
        // for the first tab, a fetch with another tab's name for the second).
        const json taken = b.eval(
            "fetch('state?after=-1', {headers: {'X-Veska-Token': document.querySelector('meta[name=\"veska-token\"]').content,"
            " 'X-Veska-Tab': 'another'}}).then(r => r.status)");
        EXPECT_EQ(taken, 200);
        EXPECT_TRUE(b.wait_for("document.getElementById('status').textContent.includes('outra aba')"))
            << b.eval("document.getElementById('status').textContent");
        // What this tab still types reaches nothing.
        b.click(control_of("F_Fornecedor", "E_Codigo"));
        b.type_keys("3");
        b.screenshot(screenshot("other-tab").c_str());
    });
    EXPECT_EQ(form->E_Codigo->Text(), "12");
}
