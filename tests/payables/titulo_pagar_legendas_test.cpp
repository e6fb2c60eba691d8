// The occurrence and cost editors as a new clerk reads them: every box that holds the row's
// data has its caption, every button says what it does.
#include <gtest/gtest.h>

#include <string>

#include "payables/costs/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/occurrences/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables_fixture.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Mask.h"

namespace {

using TituloPagarLegendas = PayablesTest;

// A box the person types the row's data into.
bool holds_data(const TComponent* c) {
    return dynamic_cast<const TDBEdit*>(c) || dynamic_cast<const TDBMemo*>(c) ||
           dynamic_cast<const TDBDateEdit*>(c) || dynamic_cast<const TMaskEdit*>(c);
}

TEST_F(TituloPagarLegendas, EveryDataBoxHasItsCaptionAndEveryButtonItsHint) {
    abre_lista();
    for (TForm* form : {static_cast<TForm*>(F_Titulo_Pagar_Detalhe_Ocorrencia), static_cast<TForm*>(F_Titulo_Pagar_Detalhe_Custo)}) {
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(form->Name);
        int boxes = 0;
        for (int i = 0; i < form->ComponentCount(); ++i) {
            TComponent* c = form->Components(i);
            if (holds_data(c)) {
                ++boxes;
                bool tied = false;
                for (int j = 0; j < form->ComponentCount(); ++j)
                    if (auto* l = dynamic_cast<TLabel*>(form->Components(j)); l && l->FocusControl == c && !l->Caption.empty())
                        tied = true;
                EXPECT_TRUE(tied) << c->Name << " has no caption";
            }
            if (auto* b = dynamic_cast<TSpeedButton*>(c)) EXPECT_FALSE(b->Hint.empty()) << c->Name << " has no hint";
        }
        EXPECT_GE(boxes, 4);
    }
}

}  // namespace
