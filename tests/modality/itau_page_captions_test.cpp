// Itaú's page as a new clerk reads it: every button says what it does, every box that holds the
// row's data has its caption.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "tests/modality/modality_editor_fixture.h"

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;
using ItauPageCaptions = ModalityEditorTest;

// Visits depth first: a control comes before its own children, and `parent` itself is not visited.
// Only a TWinControl can hold other controls, so the cast decides where the walk goes down.
void walk(TWinControl& parent, const std::function<void(TControl&)>& visit) {
    for (TControl* c : parent.controls()) {
        visit(*c);
        if (auto* w = dynamic_cast<TWinControl*>(c)) walk(*w, visit);
    }
}

TEST_F(ItauPageCaptions, EveryButtonHasItsHintAndEveryDataBoxItsCaption) {
    nova_row(341, "13", [](TDataSet&) {}, [&](Editor& e) {
        int buttons = 0;
        walk(*e.Control<TWinControl>("TabItau"), [&](TControl& c) {
            if (auto* b = dynamic_cast<TSpeedButton*>(&c)) {
                ++buttons;
                EXPECT_FALSE(b->Hint.empty()) << c.Name << " has no hint";
            }
            if (dynamic_cast<TDBEdit*>(&c)) {
                bool tied = false;
                // A label is tied to its box by FocusControl, not by position, so the search runs
                // over the components of the form whatever panel holds the label. An empty caption
                // does not count.
                for (int j = 0; j < e.ComponentCount(); ++j)
                    if (auto* l = dynamic_cast<TLabel*>(e.Components(j)); l && l->FocusControl == &c && !l->Caption.empty())
                        tied = true;
                EXPECT_TRUE(tied) << c.Name << " has no caption";
            }
        });
        // Without this floor the hint check would also pass on a page where the walk met no
        // button.
        EXPECT_GE(buttons, 5);
    });
}

}  // namespace
