#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/ui/Choices.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxEdits.h"
#include "platform/ui/person_choices.h"
#include "ui_fixture.h"

namespace {

class TF_Escolhas : public TForm {
public:
    explicit TF_Escolhas(TComponent* owner) : TForm(owner) {
        Name = "F_Escolhas";
        CheckBox1 = place(new TCheckBox(this));
        Radio1 = place(new TRadioButton(this));
        Radio2 = place(new TRadioButton(this));
        Combo = place(new TComboBox(this));
        Combo->Items.SetCommaText("Boleto,PIX,TED");
        List = place(new TListBox(this));
    }
    template <class T>
    T* place(T* c) {
        c->SetParent(this);
        c->OnClick = [this, c](TObject*) { clicks.push_back(c); };
        return c;
    }
    TCheckBox* CheckBox1;
    TRadioButton *Radio1, *Radio2;
    TComboBox* Combo;
    TListBox* List;
    std::vector<TObject*> clicks;
};

using Controls = UiTest;

}  // namespace

TEST_F(Controls, CheckBoxesAndRadioButtonsToggleAndReportTheirClicks) {
    auto* form = ui::create<TF_Escolhas>(app_);
    form->Show();
    form->CheckBox1->Click();
    EXPECT_TRUE(form->CheckBox1->Checked());
    form->CheckBox1->SetFocus();
    ui::press_key(*form, VK_SPACE);
    EXPECT_FALSE(form->CheckBox1->Checked());
    form->CheckBox1->SetChecked(false);  // no change, no click

    form->Radio1->Click();
    form->Radio2->Click();
    EXPECT_FALSE(form->Radio1->Checked());
    EXPECT_TRUE(form->Radio2->Checked());
    EXPECT_EQ(form->clicks, (std::vector<TObject*>{form->CheckBox1, form->CheckBox1, form->Radio1, form->Radio2}));
}

// A grid-suite radio group clicks when its choice changes, whoever changes it: a form that sets
// it back to its first item runs what a person's click runs (a caption that follows it). Setting
// the item already chosen, or a read-only group, clicks nothing; a person's click always clicks
// once.
TEST_F(Controls, AGridSuiteRadioGroupClicksWhenItsChoiceChangesAlsoWhenAFormSetsIt) {
    auto* form = ui::create<TF_Escolhas>(app_);
    auto* group = form->place(new TcxRadioGroup(form));
    group->Name = "rgLayout";
    group->Properties.Items = {{"Código de Barra", Variant(0)}, {"Linha Digitável", Variant(1)}};
    std::vector<int> seen;
    group->OnClick = [&](TObject*) { seen.push_back(group->ItemIndex()); };
    form->Show();

    group->SetItemIndex(1);
    group->SetItemIndex(1);
    group->SetItemIndex(0);
    group->SetItemIndex(-1);
    EXPECT_EQ(seen, (std::vector<int>{1, 0, -1}));

    seen.clear();
    group->ClickButton(1);
    group->ClickButton(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 1}));

    // A handler that puts the choice back clicks once more, for the item it chose.
    seen.clear();
    group->OnClick = [&](TObject*) {
        seen.push_back(group->ItemIndex());
        if (group->ItemIndex() == 0) group->SetItemIndex(1);
    };
    group->ClickButton(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    EXPECT_EQ(group->ItemIndex(), 1);

    seen.clear();
    group->Properties.ReadOnly = true;
    group->SetItemIndex(0);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_TRUE(seen.empty());
    EXPECT_THROW(group->SetItemIndex(2), EListError);
}

TEST_F(Controls, ComboAndListChooseAmongTheirItems) {
    auto* form = ui::create<TF_Escolhas>(app_);
    form->Show();
    TComboBox& combo = *form->Combo;
    int changes = 0;
    combo.OnChange = [&](TObject*) { ++changes; };
    combo.SetText("pix");  // found without regard to case
    EXPECT_EQ(combo.ItemIndex(), 1);
    combo.SetText("DOC");  // an editable combo takes any text
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "DOC");

    combo.Style = csDropDownList;
    combo.SetText("DOC2");  // a list takes only its items
    EXPECT_EQ(combo.Text(), "DOC");
    combo.SetFocus();
    ui::type_text(*form, "t");
    EXPECT_EQ(combo.Text(), "TED");
    EXPECT_EQ(changes, 3);
    EXPECT_THROW(combo.SetItemIndex(3), EListError);

    TListBox& list = *form->List;
    list.Items.SetCommaText("b,c,a");
    list.SetSorted(true);
    EXPECT_EQ(list.Items.CommaText(), "a,b,c");
    list.MultiSelect = true;
    list.SetSelected(0, true);
    list.SetSelected(2, true);
    EXPECT_EQ(list.SelCount(), 2);
    EXPECT_FALSE(list.Selected(1));
}

TEST_F(Controls, PageControlShowsOnlyItsActivePage) {
    auto* form = ui::create<TF_Escolhas>(app_);
    auto* pages = new TPageControl(form);
    pages->SetParent(form);
    auto* first = new TTabSheet(form);
    first->SetPageControl(pages);
    auto* second = new TTabSheet(form);
    second->SetPageControl(pages);
    EXPECT_EQ(pages->ActivePage(), first);
    EXPECT_FALSE(second->Visible());

    bool allow = false;
    pages->OnChanging = [&](TObject*, bool& ok) { ok = allow; };
    pages->SetActivePage(second);
    EXPECT_EQ(pages->ActivePage(), first);  // refused
    allow = true;
    pages->SetActivePageIndex(1);
    EXPECT_TRUE(second->Visible());
    EXPECT_FALSE(first->Visible());

    second->SetTabVisible(false);  // the hidden tab hands over to the other page
    EXPECT_EQ(pages->ActivePage(), first);
    EXPECT_THROW(pages->SetActivePage(second), EInvalidOperation);
}

// A page's show runs when it becomes the active page and when the form holding it shows; the
// active page of a page control on it shows with it, a page behind another does not.
TEST_F(Controls, APageShowsWhenChosenAndWhenItsFormShowsWithTheActivePagesInsideIt) {
    auto* form = ui::create<TF_Escolhas>(app_);
    auto* pages = new TPageControl(form);
    pages->SetParent(form);
    auto page = [&](TPageControl& control, const char* name) {
        auto* sheet = new TTabSheet(form);
        sheet->Name = name;
        sheet->SetPageControl(&control);
        return sheet;
    };
    TTabSheet* first = page(*pages, "Primeira");
    TTabSheet* second = page(*pages, "Segunda");
    auto* inner = new TPageControl(form);
    inner->SetParent(second);
    TTabSheet* credit = page(*inner, "Credito");
    TTabSheet* tax = page(*inner, "Tributo");
    std::vector<std::string> shown;
    for (TTabSheet* sheet : {first, second, credit, tax})
        sheet->OnShow = [&shown, sheet](TObject* s) {
            EXPECT_EQ(s, sheet);
            shown.push_back(sheet->Name);
        };

    pages->SetActivePage(second);  // chosen while the form is hidden: it shows with the form
    pages->SetActivePage(first);
    EXPECT_TRUE(shown.empty());
    form->Show();
    EXPECT_EQ(shown, (std::vector<std::string>{"Primeira"}));
    shown.clear();
    pages->SetActivePage(second);
    EXPECT_EQ(shown, (std::vector<std::string>{"Segunda", "Credito"}));
    shown.clear();
    inner->SetActivePage(tax);
    pages->SetActivePage(second);  // already in front: nothing comes to show
    EXPECT_EQ(shown, (std::vector<std::string>{"Tributo"}));
}

TEST_F(Controls, APersonsChoiceOfAnItemOrATabFocusesRunsTheEventsAndIsRefusedWhereAPersonCannotReach) {
    auto* form = ui::create<TF_Escolhas>(app_);
    std::vector<std::string> errors;
    app_->OnException = [&](TObject*, const Exception& e) { errors.push_back(e.Message); };
    auto* pages = new TPageControl(form);
    pages->SetParent(form);
    auto* first = new TTabSheet(form);
    first->Name = "TabPrimeira";
    first->SetPageControl(pages);
    auto* second = new TTabSheet(form);
    second->Name = "TabSegunda";
    second->SetPageControl(pages);
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    form->Show();

    TComboBox& combo = *form->Combo;
    combo.Name = "Combo";
    std::vector<std::string> seen;
    edit->OnExit = [&](TObject*) { seen.push_back("exit"); };
    combo.OnChange = [&](TObject*) {
        seen.push_back("change " + combo.Text());
        if (combo.Text() == "TED") throw EDatabaseError("TED fora do horário");
    };
    edit->SetFocus();
    EXPECT_TRUE(ui::choose(combo, "pix"));
    EXPECT_EQ(form->ActiveControl(), &combo);
    EXPECT_EQ(combo.ItemIndex(), 1);
    // The handler's error reaches the application's handler, as from a person's click.
    EXPECT_TRUE(ui::choose(combo, "TED"));
    EXPECT_EQ(errors, (std::vector<std::string>{"TED fora do horário"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"exit", "change PIX", "change TED"}));

    // An exit that refuses keeps the focus and the choice.
    edit->SetFocus();
    edit->OnExit = [](TObject*) { Abort(); };
    EXPECT_FALSE(ui::choose(combo, "Boleto"));
    EXPECT_EQ(form->ActiveControl(), edit);
    EXPECT_EQ(combo.Text(), "TED");
    edit->OnExit = nullptr;

    EXPECT_THROW(ui::choose(combo, "DOC"), EInvalidOperation);
    combo.ReadOnly = true;
    EXPECT_THROW(ui::choose(combo, "PIX"), EInvalidOperation);
    combo.ReadOnly = false;
    combo.SetEnabled(false);
    EXPECT_THROW(ui::choose(combo, "PIX"), EInvalidOperation);

    int changes = 0;
    pages->OnChange = [&](TObject*) {
        ++changes;
        throw EDatabaseError("página sem dados");
    };
    ui::choose_tab(*second);
    EXPECT_EQ(pages->ActivePage(), second);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(errors.size(), 2u);
    first->SetTabVisible(false);
    EXPECT_THROW(ui::choose_tab(*first), EInvalidOperation);
    first->SetTabVisible(true);
    pages->SetVisible(false);
    EXPECT_THROW(ui::choose_tab(*first), EInvalidOperation);
    EXPECT_EQ(pages->ActivePage(), second);
}
