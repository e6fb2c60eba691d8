// Text of edits and memos: a memo's own text joins its lines without a final line end while its
// Lines end every line; an edit's caret and selection decide where typing goes.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "ui_fixture.h"

namespace {

class TF_Textos : public TForm {
public:
    explicit TF_Textos(TComponent* owner) : TForm(owner) {
        Name = "F_Textos";
        Edit1 = new TEdit(this);
        Edit1->Name = "Edit1";
        Edit1->SetParent(this);
        Memo1 = new TMemo(this);
        Memo1->Name = "Memo1";
        Memo1->SetParent(this);
    }
    TEdit* Edit1;
    TMemo* Memo1;
};

// GoogleTest builds a new fixture object for each test, so a text, MaxLength or ReadOnly set in
// one test is not carried into the next by the form.
class EditText : public UiTest {
protected:
    EditText() {
        form = ui::create<TF_Textos>(app_);
        form->Show();
    }
    TF_Textos* form;
};

TEST_F(EditText, AMemosTextHasNoLineEndAfterItsLastLine) {
    // A lone "\n" or a lone "\r" ends a line just as "\r\n" does, and both texts come back with
    // "\r\n": "A\nB\rC" gives three lines. Text() is Lines.Text() less its last "\r\n", which is
    // why "A\r\n\r\n", with an empty second line, still reads "A\r\n".
    struct Case {
        const char* assigned;
        const char* text;
        const char* lines_text;
        int count;
    } cases[] = {
        {"", "", "", 0},
        {"ID >= 2", "ID >= 2", "ID >= 2\r\n", 1},
        {"ID >= 2\r\n", "ID >= 2", "ID >= 2\r\n", 1},
        {"A\r\nB", "A\r\nB", "A\r\nB\r\n", 2},
        {"A\nB\rC", "A\r\nB\r\nC", "A\r\nB\r\nC\r\n", 3},
        {"A\r\n\r\n", "A\r\n", "A\r\n\r\n", 2},  // an empty last line is kept
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.assigned);
        form->Memo1->SetText(k.assigned);
        EXPECT_EQ(form->Memo1->Text(), k.text);
        EXPECT_EQ(form->Memo1->Lines.Text(), k.lines_text);
        EXPECT_EQ(form->Memo1->Lines.Count(), k.count);
    }
}

TEST_F(EditText, TextAddedToAMemosTextGoesOnItsLastLine) {
    form->Memo1->SetText("\"CODIGO\" = 2");
    // Were Text() to end in a line end, " AND " would open a second line and Count() would be 2.
    form->Memo1->SetText(form->Memo1->Text() + " AND ");
    EXPECT_EQ(form->Memo1->Lines.Count(), 1);
    form->Memo1->SetFocus();
    ui::type_text(*form, "1 = 1\rç");
    EXPECT_EQ(form->Memo1->Text(), "\"CODIGO\" = 2 AND 1 = 1\r\nç");
}

TEST_F(EditText, TypingOverAMemosSelectionReplacesItAndBackspaceTakesItAway) {
    TMemo& memo = *form->Memo1;
    memo.SetText("pix@antigo.com.br\r\nsegunda linha");
    memo.SetFocus();
    memo.SelectAll();
    // The first key takes the place of the whole selection and the others follow it: "n" replaces
    // both lines, then "ova" goes in after it.
    ui::type_text(*form, "nova");
    EXPECT_EQ(memo.Text(), "nova");
    EXPECT_EQ(memo.Lines.Count(), 1);
    ui::type_text(*form, "\rchave");  // the selection is gone: typing goes on at the end
    EXPECT_EQ(memo.Text(), "nova\r\nchave");
    memo.SelectAll();
    ui::type_text(*form, "\b");
    EXPECT_EQ(memo.Text(), "");
}

TEST_F(EditText, TypingReplacesTheSelectionOrGoesInAtTheCaret) {
    TEdit& edit = *form->Edit1;
    edit.SetFocus();
    edit.SetText("banco");
    EXPECT_EQ(edit.SelStart(), 5);  // text set from outside: the caret at its end
    ui::type_text(*form, "s");
    EXPECT_EQ(edit.Text(), "bancos");

    edit.SelectAll();
    EXPECT_EQ(edit.SelText(), "bancos");
    ui::type_text(*form, "ag");
    EXPECT_EQ(edit.Text(), "ag");
    EXPECT_EQ(edit.SelLength(), 0);

    edit.SetText("ação");
    edit.SetSelStart(1);
    edit.SetSelLength(2);  // counted in characters
    EXPECT_EQ(edit.SelText(), "çã");
    // The "é" replaces "çã" and leaves the caret at 1 + 1 = 2. The two backspaces that follow take
    // "é" and then "a", so the caret ends at 0 before "o".
    ui::type_text(*form, "é");
    EXPECT_EQ(edit.Text(), "aéo");
    EXPECT_EQ(edit.SelStart(), 2);
    ui::type_text(*form, "\b\b");
    EXPECT_EQ(edit.Text(), "o");
    EXPECT_EQ(edit.SelStart(), 0);
    ui::type_text(*form, "\b");  // nothing before the caret
    EXPECT_EQ(edit.Text(), "o");

    edit.SelectAll();
    ui::type_text(*form, "\b");
    EXPECT_EQ(edit.Text(), "");
}

TEST_F(EditText, MaxLengthCutsWhatIsPutInPlaceOfTheSelection) {
    TEdit& edit = *form->Edit1;
    edit.MaxLength = 4;
    edit.SetFocus();
    ui::type_text(*form, "12345");
    EXPECT_EQ(edit.Text(), "1234");
    edit.SetSelStart(1);
    edit.SetSelLength(2);
    // The selected "23" goes first, leaving "14" and room for 4 - 2 = 2 characters. Only "ab" of
    // the six goes in, and the caret stands after it, at 1 + 2 = 3.
    edit.SetSelText("abcdef");
    EXPECT_EQ(edit.Text(), "1ab4");
    EXPECT_EQ(edit.SelStart(), 3);
    edit.ReadOnly = true;
    edit.SelectAll();
    // ReadOnly stops typing even over a selection: the selected text is not removed either.
    ui::type_text(*form, "x");
    EXPECT_EQ(edit.Text(), "1ab4");
}

}  // namespace
