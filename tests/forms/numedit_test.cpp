#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "forms/NumEdit.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/ui_fixture.h"

namespace {

// A window with the numeric field and one plain edit to move the focus to.
class NumEditTest : public UiTest {
protected:
    NumEditTest() {
        form = new TForm(app_);
        form->Name = "F_Numero";
        num = new TNumEdit(form);
        num->Name = "NumEdit1";
        num->SetParent(form);
        other = new TEdit(form);
        other->SetParent(form);
        other->TabOrder = 1;
        form->Show();
    }

    // Focus the field with `value` and type `keys`; "<" is Home, ">" End, "^" Right arrow.
    void type(double value, const std::string& keys) {
        form->SetActiveControl(other);
        num->SetValue(value);
        form->SetActiveControl(num);
        for (char c : keys) {
            if (c == '<')
                ui::press_key(*form, VK_HOME);
            else if (c == '>')
                ui::press_key(*form, VK_END);
            else if (c == '^')
                ui::press_key(*form, VK_RIGHT);
            else
                ui::type_text(*form, std::string(1, c));
        }
    }

    TForm* form;
    TNumEdit* num;
    TEdit* other;
};

struct Typing {
    int decimals;
    double start;
    std::string keys;
    std::string text;
    int beeps;
};

TEST_F(NumEditTest, TypedKeysFollowTheNumberRules) {
    const std::vector<Typing> cases = {
        {2, 0, "1234,567", "1234,56", 1},   // a third decimal at the end is refused
        {2, 0, "12.5", "12,5", 0},          // '.' types the decimal separator
        {0, 0, "12,5", "125", 1},           // no separator without decimals
        {2, 0, "1a 2", "12", 2},            // letters and blanks are refused
        {2, 0, "1,2,3", "1,32", 0},         // a second separator only moves the caret after the first
        {2, 0, "12345<^^,", "12,34", 0},    // a separator typed inside keeps Decimals digits after it
        {2, 0, "1,23<^^9", "1,92", 0},      // a full decimal part: the typed digit pushes the last one out
        {2, 0, "1,23\b", "1,2", 0},         // Backspace at the end of a full decimal part
        {2, 15, ">-", "-15,00", 0},
        {2, 15, ">--", "15,00", 0},
        {2, 0, ">-", "0,00", 0},            // zero has no sign
        {2, 15, "-", "-", 0},               // all selected: the minus replaces the text
        {2, -15, "<5", "-15,00", 1},        // nothing goes in front of the minus sign
    };
    for (const Typing& c : cases) {
        SCOPED_TRACE(c.keys);
        num->SetDecimals(static_cast<std::uint8_t>(c.decimals));
        const int before = script_.beeps();
        type(c.start, c.keys);
        EXPECT_EQ(num->Text(), c.text);
        EXPECT_EQ(script_.beeps() - before, c.beeps);
    }
}

TEST_F(NumEditTest, UnfocusedFieldShowsTheFormattedValue) {
    type(0, "1234,56");
    EXPECT_EQ(num->DisplayText(), "1234,56");
    form->SetActiveControl(other);
    EXPECT_EQ(num->DisplayText(), "1.234,56");
    num->SetShowSeparator(false);
    EXPECT_EQ(num->DisplayText(), "1234,56");
    // Coming back, the text is the value in fixed notation, all of it selected.
    form->SetActiveControl(num);
    EXPECT_EQ(num->Text(), "1234,56");
    EXPECT_EQ(num->SelText(), "1234,56");
}

TEST_F(NumEditTest, ValueReadsOnlyDigitsAndTheFirstSeparator) {
    const std::vector<std::pair<std::string, double>> cases = {
        {"12,3,4", 12.34}, {"-0", 0}, {"1.234,56", 1234.56}, {"-1.234,5", -1234.5},
        {"abc", 0}, {"5-", 5}, {"12,", 12}, {",", 0}, {"NumEdit1", 0},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        num->SetText(text);
        EXPECT_DOUBLE_EQ(num->Value(), value);
        if (value == 0) {
            EXPECT_FALSE(std::signbit(num->Value()));  // "-0" is no negative zero
        }
    }
}

TEST_F(NumEditTest, WritingValueAndDecimalsRewritesTheText) {
    num->SetDecimals(0);
    num->SetValue(3);
    EXPECT_EQ(num->Text(), "3");
    num->SetDecimals(2);
    num->SetValue(1.5);
    EXPECT_EQ(num->Text(), "1,50");
    num->SetDecimals(3);
    EXPECT_EQ(num->Text(), "1,500");
}

TEST_F(NumEditTest, OutOfRangeKeepsTheFocus) {
    num->MinValue = 1;
    num->MaxValue = 10;
    int exits = 0;
    num->OnExit = [&](TObject*) { ++exits; };
    type(11, "");
    form->SetActiveControl(other);
    EXPECT_EQ(form->ActiveControl(), num);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(script_.beeps(), 1);
    EXPECT_EQ(num->SelText(), num->Text());

    int out_of_range = 0;
    num->OnOutOfRange = [&](TObject*) { ++out_of_range; };
    form->SetActiveControl(other);
    EXPECT_EQ(out_of_range, 1);
    EXPECT_EQ(script_.beeps(), 1);  // the handler replaces the beep

    type(10, "");  // in range (the bounds included) leaves
    EXPECT_EQ(form->ActiveControl(), num);
    form->SetActiveControl(other);
    EXPECT_EQ(form->ActiveControl(), other);
    EXPECT_EQ(exits, 1);

    num->MinValue = 0;
    num->MaxValue = 0;  // no range: any value leaves
    type(999, "");
    form->SetActiveControl(other);
    EXPECT_EQ(form->ActiveControl(), other);
}

}  // namespace
