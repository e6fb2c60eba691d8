// The payee's agency and account digits of every bank page: "x" is kept as the bank's "X",
// typed key by key or pasted.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/DBCtrls.h"
#include "tests/modality/modality_editor_fixture.h"

namespace {

using AccountDigits = ModalityEditorTest;

TEST_F(AccountDigits, EveryPagesDigitEditTakesXAsTheCapital) {
    int edits = 0;
    nova_row(341, "03", {}, [&](TF_Titulo_Pagar_Detalhe_Modalidade& e) {
        for (int i = 0; i < e.ComponentCount(); ++i) {
            auto* edit = dynamic_cast<TDBEdit*>(e.Components(i));
            if (edit == nullptr ||
                (edit->DataField != "DIGITO_AGENCIA_FORNECEDOR" && edit->DataField != "DIGITO_CONTA_FORNECEDOR"))
                continue;
            SCOPED_TRACE(edit->Name);
            ++edits;
            char key = 'x';
            ASSERT_TRUE(edit->OnKeyPress);
            edit->OnKeyPress(edit, key);
            EXPECT_EQ(key, 'X');
            key = '7';
            edit->OnKeyPress(edit, key);
            EXPECT_EQ(key, '7');
            edit->SetText("x");  // pasted
            EXPECT_EQ(edit->Text(), "X");
            edit->SetText("");
        }
    });
    EXPECT_GT(edits, 10);
}

}  // namespace
