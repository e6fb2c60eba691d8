// A memo's MaxLength limits what is typed (line breaks count), never a text set from outside.
#include <gtest/gtest.h>

#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "ui_fixture.h"

namespace {

class TF_Limite : public TForm {
public:
    explicit TF_Limite(TComponent* owner) : TForm(owner) {
        Name = "F_Limite";
        Memo1 = new TMemo(this);
        Memo1->Name = "Memo1";
        Memo1->SetParent(this);
    }
    TMemo* Memo1;
};

class MemoLimit : public UiTest {
protected:
    MemoLimit() {
        form = ui::create<TF_Limite>(app_);
        form->Show();
        form->Memo1->SetFocus();
    }
    TF_Limite* form;
};

TEST_F(MemoLimit, TypingStopsAtMaxLength) {
    struct Case {
        int limit;
        const char* before;
        const char* typed;
        const char* after;
    } cases[] = {
        {0, "", "abcdef", "abcdef"},      // no limit
        {4, "", "abcdef", "abcd"},
        {4, "ab", "\rc", "ab\r\n"},       // the line break takes two of the four
        {4, "abcdef", "g\b", "abcde"},    // a longer text stays; a backspace still deletes
        {3, "", "çãoz", "ção"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        form->Memo1->MaxLength = c.limit;
        form->Memo1->SetText(c.before);
        ui::type_text(*form, c.typed);
        EXPECT_EQ(form->Memo1->Text(), c.after);
    }
}

}  // namespace
