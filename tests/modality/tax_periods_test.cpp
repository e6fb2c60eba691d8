// The period of a tax form as a person types it on the tax pages: a month or a date that no
// calendar has is refused at the field, and at "Grava" while the focus is still in it; a real
// one is stored as typed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/fixtures/modality_editor_person.h"
#include "tests/modality/modality_editor_fixture.h"

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;
using Hands = fixtures::ModalityEditorHands;

class TaxPeriodTest : public ModalityEditorTest {
protected:
    TaxPeriodTest() {
        connection->execute("UPDATE VESKA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'CNAB',"
                            " LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO IN (1, 341)");
    }
};

TEST_F(TaxPeriodTest, AnImpossiblePeriodIsRefusedAtTheField) {
    struct Case {
        int bank;
        const char* kind;
        const char* edit;
        const char* typed;
        const char* refusal;  // nullptr: taken
    };
    const char* const month =
        "Atenção! O Exercício \"%s\" não é um mês e ano válidos no formato MMAAAA.\r\nPor favor verifique.";
    const char* const date =
        "Atenção! O Exercício \"%s\" não é uma data válida no formato DDMMAAAA.\r\nPor favor verifique.";
    const char* const year = "Atenção! O Exercício \"%s\" não é um ano válido no formato AAAA.\r\nPor favor verifique.";
    const Case cases[] = {
        {341, "17", "dbeExercicioItau", "132024", month},   // GPS: month 13
        {341, "17", "dbeExercicioItau", "002024", month},   // month 00
        {341, "17", "dbeExercicioItau", "13/2024", month},  // not the form's digits
        {341, "17", "dbeExercicioItau", "122024", nullptr},
        {341, "16", "dbeExercicioItau", "31022024", date},  // DARF: 31 February
        {341, "16", "dbeExercicioItau", "29022023", date},
        {341, "16", "dbeExercicioItau", "29022024", nullptr},
        {1, "17", "dbeExercicioBB", "132024", month},
        {1, "16", "dbeExercicioBB", "31042024", date},
        {1, "16", "dbeExercicioBB", "30042024", nullptr},
        // DARF Simples: the file writes a date, so a month and year is no period for it.
        {1, "18", "dbeExercicioBB", "022024", date},
        {1, "18", "dbeExercicioBB", "29022024", nullptr},
        // IPVA: the year of the vehicle's tax.
        {33, "25", "dbeExercicioIpvaSantander", "24", year},
        {341, "25", "dbeExercicioIpvaItau", "0000", year},
        {341, "25", "dbeExercicioIpvaItau", "2024", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + " " + c.kind + " " + c.typed);
        nova_row(c.bank, c.kind, nullptr, [&](Editor& e) {
            Hands h(e);
            h.bring_up(c.edit).type(c.edit, c.typed);
            if (c.refusal) {
                char text[256];
                std::snprintf(text, sizeof text, c.refusal, c.typed);
                script_.expect_dialog(text, mtError, mrOk);
            }
            h.leave();
            EXPECT_EQ(h.focused() == c.edit, c.refusal != nullptr);
            if (!c.refusal) {
                EXPECT_EQ(h.column("EXERCICIO"), c.typed);
            }
        });
    }
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// Saved with the focus still in the period: refused as leaving it refuses, nothing stored; put
// right, saved.
TEST_F(TaxPeriodTest, AnImpossiblePeriodIsNotSaved) {
    nova_row(341, "16", nullptr, [&](Editor& e) {
        Hands h(e);
        h.bring_up("dbeExercicioItau").type("dbeExercicioItau", "31022024");
        script_.expect_dialog(
            "Atenção! O Exercício \"31022024\" não é uma data válida no formato DDMMAAAA.\r\nPor favor verifique.",
            mtError, mrOk);
        h.save();
        EXPECT_EQ(e.ModalResult(), mrNone);
        EXPECT_EQ(h.focused(), "dbeExercicioItau");
        EXPECT_EQ(connection->query("SELECT COUNT(*) FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE").at(0).at(0).AsInteger(), 0);
        h.type("dbeExercicioItau", "28022024");
        h.save();
        EXPECT_NE(e.ModalResult(), mrNone);
    });
    EXPECT_EQ(connection->query("SELECT COUNT(*) FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE").at(0).at(0).AsInteger(), 1);
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

}  // namespace
