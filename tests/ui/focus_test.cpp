#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "ui_fixture.h"

namespace {

// Edits on the form and in panels, with tab orders that differ from creation order.
class TF_Ordem : public TForm {
public:
    explicit TF_Ordem(TComponent* owner) : TForm(owner) {
        Name = "F_Ordem";
        Panel2 = panel("Panel2", this, 1);
        Panel1 = panel("Panel1", this, 0);
        E_C = edit("E_C", Panel2, 0);
        E_B = edit("E_B", Panel1, 1);
        E_A = edit("E_A", Panel1, 0);
        auto* label = new TLabel(this);
        label->SetParent(Panel1);
        E_D = edit("E_D", Panel2, 1);
        Pages = new TPageControl(this);
        Pages->SetParent(this);
        Pages->TabOrder = 2;
        Page1 = new TTabSheet(this);
        Page1->SetPageControl(Pages);
        Page2 = new TTabSheet(this);
        Page2->SetPageControl(Pages);
        E_P1 = edit("E_P1", Page1, 0);
        E_P2 = edit("E_P2", Page2, 0);
    }
    TPanel* panel(const char* name, TWinControl* parent, int order) {
        auto* p = new TPanel(this);
        p->Name = name;
        p->SetParent(parent);
        p->TabOrder = order;
        return p;
    }
    TEdit* edit(const char* name, TWinControl* parent, int order) {
        auto* e = new TEdit(this);
        e->Name = name;
        e->SetParent(parent);
        e->TabOrder = order;
        return e;
    }
    TPanel *Panel1, *Panel2;
    TEdit *E_A, *E_B, *E_C, *E_D, *E_P1, *E_P2;
    TPageControl* Pages;
    TTabSheet *Page1, *Page2;
};

class Focus : public UiTest {
protected:
    Focus() {
        form = ui::create<TF_Ordem>(app_);
        form->Show();
    }
    // The names of the controls Tab visits from the first one, until it comes back.
    std::vector<std::string> tour() {
        std::vector<std::string> names;
        form->SetActiveControl(nullptr);
        for (int i = 0; i < 12; ++i) {
            form->SelectNext(form->ActiveControl());
            if (!form->ActiveControl()) break;
            std::string name = form->ActiveControl()->Name;
            if (!names.empty() && name == names.front()) break;
            names.push_back(name);
        }
        return names;
    }
    TF_Ordem* form;
};

}  // namespace

TEST_F(Focus, TabFollowsTabOrderThroughContainersAndSkipsWhatCannotTakeFocus) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(tour(), (Names{"E_A", "E_B", "E_C", "E_D", "E_P1"}));

    form->E_B->SetEnabled(false);   // disabled
    form->E_C->TabStop = false;     // out of the tab order
    form->Panel2->SetVisible(false);  // E_D sits in a hidden panel
    form->Pages->SetActivePage(form->Page2);  // E_P1's page no longer shows
    EXPECT_EQ(tour(), (Names{"E_A", "E_P2"}));

    // Shift+Tab goes backwards and wraps.
    form->E_A->SetFocus();
    ui::press_key(*form, VK_TAB, ssShift);
    EXPECT_EQ(form->ActiveControl(), form->E_P2);
}

TEST_F(Focus, AnErrorWhileLeavingKeepsTheFocus) {
    std::vector<std::string> handled;
    app_->OnException = [&](TObject*, const Exception& e) { handled.push_back(e.Message); };
    form->E_A->OnExit = [](TObject*) { throw EConvertError("'31/02' is not a valid date"); };
    form->E_A->SetFocus();
    form->E_B->SetFocus();
    EXPECT_EQ(form->ActiveControl(), form->E_A);
    EXPECT_EQ(handled, (std::vector<std::string>{"'31/02' is not a valid date"}));
}

// An exit handler that sends the focus to another control, or back to its own control, decides
// where the focus goes; the exit runs once.
TEST_F(Focus, AnExitHandlerThatMovesTheFocusDecidesWhereItGoes) {
    int exits = 0;
    std::vector<std::string> entered;
    for (TEdit* e : {form->E_A, form->E_B, form->E_C, form->E_D})
        e->OnEnter = [&entered, e](TObject*) { entered.push_back(e->Name); };
    form->E_A->OnExit = [&](TObject*) {
        ++exits;
        form->E_D->SetFocus();
    };
    form->E_A->SetFocus();
    entered.clear();
    form->E_B->SetFocus();
    EXPECT_EQ(form->ActiveControl(), form->E_D);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(entered, (std::vector<std::string>{"E_D"}));

    form->E_C->OnExit = [&](TObject*) {
        ++exits;
        form->E_C->SetFocus();  // the value is wrong: the person stays here
    };
    form->E_C->SetFocus();
    entered.clear();
    ui::press_key(*form, VK_TAB);
    EXPECT_EQ(form->ActiveControl(), form->E_C);
    EXPECT_EQ(exits, 2);
    EXPECT_TRUE(entered.empty());
}
