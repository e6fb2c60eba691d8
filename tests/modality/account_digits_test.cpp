// The payee's agency and account digits of every bank page: "x" is kept as the bank's "X",
// typed key by key or pasted, on the page the paying bank brings up.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/DBCtrls.h"
#include "tests/fixtures/modality_editor_person.h"
#include "tests/modality/modality_editor_fixture.h"

namespace {

using AccountDigits = ModalityEditorTest;

TEST_F(AccountDigits, EveryPagesDigitEditTakesXAsTheCapital) {
    // A credit or transfer kind of each bank page that has the payee's account.
    // Itaú's page comes up for the bank's electronic-payment layout.
    connection->execute(
        "UPDATE VESKA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'CNAB', LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 341");
    const std::vector<std::pair<int, const char*>> pages = {{341, "03"}, {1, "03"}, {33, "03"}, {41, "03"}};
    for (const auto& [bank, kind] : pages) {
        SCOPED_TRACE("bank " + std::to_string(bank) + " kind " + kind);
        int edits = 0;
        nova_row(bank, kind, {}, [&](TF_Titulo_Pagar_Detalhe_Modalidade& e) {
            fixtures::ModalityEditorHands hands(e);
            for (int i = 0; i < e.ComponentCount(); ++i) {
                auto* edit = dynamic_cast<TDBEdit*>(e.Components(i));
                if (edit == nullptr || !edit->CanFocus() ||
                    (edit->DataField != "DIGITO_AGENCIA_FORNECEDOR" && edit->DataField != "DIGITO_CONTA_FORNECEDOR"))
                    continue;
                SCOPED_TRACE(edit->Name);
                ++edits;
                hands.type(edit->Name, "x").leave();
                EXPECT_EQ(hands.column(edit->DataField), "X");
                hands.type(edit->Name, "7").leave();
                EXPECT_EQ(hands.column(edit->DataField), "7");
                hands.paste(edit->Name, "x").leave();
                EXPECT_EQ(hands.column(edit->DataField), "X");
            }
        });
        EXPECT_GE(edits, 1) << "no digit edit on the page";
    }
}

}  // namespace
