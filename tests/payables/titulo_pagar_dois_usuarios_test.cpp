// Two clerks with one title open, each from a list of their own: a save never undoes what the
// other saved meanwhile; the later one is told and reads the title again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "payables_fixture.h"
#include "platform/ui/Dialogs.h"
#include "tests/fixtures/modality_editor_person.h"

namespace {

constexpr const char* kAlterado = "O registro foi alterado por outro usuário depois de lido; ele será lido de novo.";

class TituloPagarDoisUsuarios : public PayablesTest {
protected:
    TituloPagarDoisUsuarios() {
        chave = titulo({.numero_titulo = "T11", .valor = 1000, .data_vencimento = kHoje + 20});
        a = abre_lista();
        b = abre_lista();
        EXPECT_TRUE(a->Q_TituloPagar->Locate("NUMERO_TITULO", Variant("T11")));
        EXPECT_TRUE(b->Q_TituloPagar->Locate("NUMERO_TITULO", Variant("T11")));
    }
    // The clerk opens the title from the list, types into the field's edit and leaves it; then
    // `meanwhile` runs (the other clerk), and the clerk saves.
    void salva(TF_Titulo_Pagar* lista, const std::string& edit, const std::string& texto,
               const std::function<void()>& meanwhile = {}) {
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [=](TForm& form) {
            fixtures::Hands h(form);
            h.type(edit, texto).leave();
            if (meanwhile) meanwhile();
            h.click("B_Grava");
            if (!form.Visible()) return;
            // Refused: the form stays open on the title read again.
            EXPECT_EQ(h.find<TDBEdit>("DBEdit8").Text(), "7,00");
            h.click("B_Sair");
        });
        ui::click(*lista->B_Altera);
    }
    std::string guardado() {
        const auto r = connection->query(
            "SELECT MULTA, DESPESAS, OBSERVACAO FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1",
            {Variant::FromInt64(chave)});
        return r.at(0).at(0).AsString() + "|" + r.at(0).at(1).AsString() + "|" + r.at(0).at(2).AsString();
    }
    int64_t chave = 0;
    TF_Titulo_Pagar *a = nullptr, *b = nullptr;
};

TEST_F(TituloPagarDoisUsuarios, TheSecondClerksSaveIsRefusedAndTheTitleReadAgain) {
    // Both have the title open; A saves Multa 7,00 while B types Despesas 25,00 on a screen that
    // still shows Multa 0,00: B's save is refused, nothing overwritten.
    salva(b, "DBEdit14", "25,00", [&] {
        salva(a, "DBEdit8", "7,00");
        EXPECT_EQ(guardado(), "7|0|");
    });
    ASSERT_FALSE(errors.empty());
    for (const std::string& e : errors) EXPECT_EQ(e, kAlterado);
    errors.clear();
    EXPECT_EQ(guardado(), "7|0|");
    EXPECT_EQ(b->Q_TituloPagar->FieldByName("MULTA")->AsFloat(), 7);
    EXPECT_FALSE(b->Q_TituloPagar->UpdatesPending());
    // Typed again on the title as it is now, it is kept beside the other clerk's fine.
    salva(b, "DBEdit14", "25,00");
    EXPECT_EQ(guardado(), "7|25|");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
