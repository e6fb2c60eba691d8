// The slip field maps through the editor: cutting the entered code into the row, the grid of
// mapped columns and writing the grid back.
#include <gtest/gtest.h>

#include "modality/editor/field_maps.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Keys.h"
#include "tests/fixtures/modality_editor_person.h"
#include "tests/modality/modality_editor_fixture.h"

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;
using Hands = fixtures::ModalityEditorHands;

// Bank 341, value digits 0000012345 at 10-19, free field 20-44.
constexpr const char* kCode = "341910000000001234512345678901234567890123456";

class FieldMapTest : public ModalityEditorTest {
protected:
    // 341 pays electronically, so the paying bank's edit lets the person go on to the page.
    FieldMapTest() {
        connection->execute("UPDATE VESKA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'ITAU', LEIAUTE_PAGFOR = 'CNAB 240'"
                            " WHERE CODIGO_BANCO = 341");
    }
    // Runs `person` on a new bank-341 row of bar-code type 5 (none when `type` is 0); `more`
    // fills the row's other columns before the show, as a caller's defaults do.
    void itau(std::function<void(Hands&)> person, int type = 5, std::function<void(TDataSet&)> more = {}) {
        nova(
            [&](TDataSet& d) {
                d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(341);
                d.FieldByName("VALOR")->SetAsFloat(50);
                if (type) d.FieldByName("ID_TIPO_CODBAR")->SetAsInteger(type);
                if (more) more(d);
            },
            [&](Editor& e) {
                Hands h(e);
                h.bring_up("edtCodBarItau");
                person(h);
            });
    }
    static Editor& editor_of(Hands& h) { return dynamic_cast<Editor&>(h.form()); }
    static std::vector<std::string> grid(Editor& e) {
        std::vector<std::string> out;
        if (!e.Q_Grid->Active()) return out;
        for (e.Q_Grid->First(); !e.Q_Grid->Eof(); e.Q_Grid->Next())
            out.push_back(e.Q_Grid->FieldByName("NOME_CAMPO")->AsString() + "=" +
                          e.Q_Grid->FieldByName("VALOR_CAMPO")->AsString());
        return out;
    }
    // The statements that read a field map since the trace was cleared.
    int map_reads() {
        int n = 0;
        for (const std::string& t : connection->trace())
            if (t.find("V_CONFIG_BOLETO") != std::string::npos) ++n;
        return n;
    }
};

// A bar code is cut when the person presses Enter in the entry (a reader ends with Enter);
// leaving it with Tab cuts nothing more. A typeable line is cut by the exit alone, through the
// map of its own layout.
TEST_F(FieldMapTest, CutsTheCodeIntoTheMappedColumnsAndShowsThemInTheGrid) {
    map_row(5, 0, 1, "NOSSO_NUMERO", 20, 4);
    map_row(5, 0, 2, "VALOR_DOCUMENTO", 10, 10);
    map_row(5, 0, 3, "NOSSO_NUMERO", 25, 6);
    map_row(5, 0, 4, "CARTEIRA", 31, 3);
    map_row(5, 1, 1, "CARTEIRA", 1, 3);  // the typeable line's map is not read in bar-code mode
    itau(
        [&](Hands& h) {
            Editor& e = editor_of(h);
            h.paste("edtCodBarItau", kCode).press(VK_RETURN);
            EXPECT_EQ(col(e, "NOSSO_NUMERO"), "1234678901");
            EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("VALOR_DOCUMENTO")->AsFloat(), 123.45);
            EXPECT_EQ(col(e, "CARTEIRA"), "234");
            auto shown = grid(e);
            std::sort(shown.begin(), shown.end());
            EXPECT_EQ(shown, (std::vector<std::string>{"CARTEIRA=234", "NOSSO_NUMERO=1234678901",
                                                       "VALOR_DOCUMENTO=123,45"}));  // the library's decimal separator
            EXPECT_THROW(e.Q_Grid->Append(), EAbort);  // no row is added to the grid
            // Leaving a bar code does not cut it again: a second cut would join the pieces to
            // the number already there.
            connection->clear_trace();
            h.leave();
            EXPECT_NE(h.focused(), "edtCodBarItau");
            EXPECT_EQ(map_reads(), 0);
            EXPECT_EQ(col(e, "NOSSO_NUMERO"), "1234678901");

            // The typeable line: its own map, cut once when the entry is left.
            h.choose_option("rgTipoLayoutItau", "Linha Digitável");
            EXPECT_EQ(h.text("lblCodBarItau"), "Linha Digitável");
            h.paste("edtCodBarItau", "987" + std::string(kCode).substr(3));
            connection->clear_trace();
            h.leave();
            EXPECT_EQ(col(e, "CARTEIRA"), "987");
            EXPECT_EQ(col(e, "NOSSO_NUMERO"), "1234678901");  // not in this map
            EXPECT_EQ(grid(e), std::vector<std::string>{"CARTEIRA=987"});
            EXPECT_EQ(map_reads(), 2);  // the cut's map, then the grid's
        },
        5, [](TDataSet& d) { d.FieldByName("CARTEIRA")->SetAsString("999"); });
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(FieldMapTest, ShortCodeEmptyTextAndRowWithoutTypeCutNothing) {
    map_row(5, 0, 1, "NOSSO_NUMERO", 40, 8);  // reaches 47
    itau(
        [&](Hands& h) {
            Editor& e = editor_of(h);
            script_.expect_dialog(
                "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\r\n"
                "Existem campos parametrizados que vão até a posição 47 e o código de barras informado possui apenas "
                "44 posições.");
            h.paste("edtCodBarItau", std::string(kCode).substr(0, 44)).press(VK_RETURN);
            script_.verify();
            EXPECT_EQ(col(e, "NOSSO_NUMERO"), "antes");
            EXPECT_EQ(grid(e), std::vector<std::string>{"NOSSO_NUMERO=antes"});  // rebuilt from the row
            // Left, the code is not cut: no second message (the script fails on one).
            h.leave();
            EXPECT_EQ(col(e, "NOSSO_NUMERO"), "antes");
            // An empty entry and "!" read no map and do not even rebuild the grid.
            for (const char* text : {"", "!"}) {
                h.paste("edtCodBarItau", text);
                connection->clear_trace();
                h.press(VK_RETURN).leave();
                EXPECT_EQ(map_reads(), 0) << text;
                EXPECT_EQ(col(e, "NOSSO_NUMERO"), "antes") << text;
            }
        },
        5, [](TDataSet& d) { d.FieldByName("NOSSO_NUMERO")->SetAsString("antes"); });
    itau(
        [&](Hands& h) {
            Editor& e = editor_of(h);
            EXPECT_FALSE(e.Q_Grid->Active());  // the show's rules built no grid without a type
            // Nothing is cut, and the person is told so.
            const ui::TextMatch no_type = ui::Containing("o pagamento não tem tipo de código de barras");
            script_.expect_dialog(no_type, mtWarning, mrOk);
            h.paste("edtCodBarItau", kCode).press(VK_RETURN);
            script_.verify();
            EXPECT_TRUE(col(e, "NOSSO_NUMERO").empty());
            h.leave();
            // The slip's bank, then the type typed and left: the grid of type 5. The type taken
            // away again leaves the grid as it was built.
            h.type("dbtCodBancoFornItau", "341").leave();
            h.type("dbtTipoCodBarItau", "5").leave();
            EXPECT_EQ(grid(e), std::vector<std::string>{"NOSSO_NUMERO= "});
            h.type("dbtTipoCodBarItau", "\b").leave();
            EXPECT_EQ(col(e, "ID_TIPO_CODBAR"), "");
            EXPECT_EQ(grid(e), std::vector<std::string>{"NOSSO_NUMERO= "});
            script_.expect_dialog(no_type, mtWarning, mrOk);
            h.focus("edtCodBarItau").press(VK_RETURN);
            script_.verify();
            EXPECT_EQ(grid(e), std::vector<std::string>{"NOSSO_NUMERO= "});
            EXPECT_EQ(col(e, "NOSSO_NUMERO"), " ");  // as the grid wrote it back: nothing cut
        },
        0);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// The third map row's piece is no number: the error reaches the application's handler, every
// mapped column is as it was before the cut, and the grid is still rebuilt.
TEST_F(FieldMapTest, MapFailingOnItsThirdRowLeavesTheColumnsAsTheyWere) {
    map_row(5, 0, 1, "NOSSO_NUMERO", 20, 4);
    map_row(5, 0, 2, "CARTEIRA", 31, 3);
    map_row(5, 0, 3, "VALOR_DOCUMENTO", 1, 4);  // "34X9" is no number
    itau(
        [&](Hands& h) {
            Editor& e = editor_of(h);
            h.paste("edtCodBarItau", std::string("34X9") + std::string(kCode).substr(4)).press(VK_RETURN);
            ASSERT_EQ(errors.size(), 1u);
            errors.clear();
            EXPECT_EQ(col(e, "NOSSO_NUMERO"), "velho");
            EXPECT_TRUE(e.MainTable->FieldByName("CARTEIRA")->IsNull());
            EXPECT_TRUE(e.MainTable->FieldByName("VALOR_DOCUMENTO")->IsNull());
            EXPECT_EQ(grid(e).size(), 3u);  // the grid is still rebuilt
        },
        5, [](TDataSet& d) { d.FieldByName("NOSSO_NUMERO")->SetAsString("velho"); });
}

TEST_F(FieldMapTest, GridValuesAreWrittenBackIntoTheRow) {
    map_row(5, 0, 1, "NOSSO_NUMERO", 20, 4);
    map_row(5, 0, 2, "CARTEIRA", 31, 3);
    itau([&](Hands& h) {
        Editor& e = editor_of(h);
        MontaGridCamposBoleto(e);
        ASSERT_EQ(grid(e), (std::vector<std::string>{"NOSSO_NUMERO= ", "CARTEIRA= "}));
        e.Q_Grid->First();
        SetaValorCampoBoleto(e, true);
        EXPECT_EQ(col(e, "NOSSO_NUMERO"), " ");  // a blank shown is a blank stored
        EXPECT_EQ(col(e, "CARTEIRA"), " ");
        // It ends on the last row, which the grid's panels show as the current one.
        EXPECT_EQ(e.Control<TWinControl>("dbeCampoBoletoItau")->Parent(), e.Control<TWinControl>("dbeCampoBoletoItauPainel2"));
        e.Q_Grid->First();
        e.Q_Grid->Edit();
        e.Q_Grid->FieldByName("VALOR_CAMPO")->SetAsString("5555");
        e.Q_Grid->Next();  // leaving the grid row writes it back
        EXPECT_EQ(col(e, "NOSSO_NUMERO"), "5555");
        e.Q_Grid->Edit();
        e.Q_Grid->FieldByName("VALOR_CAMPO")->SetAsString("777");
        SetaValorCampoBoleto(e, false);
        EXPECT_EQ(col(e, "CARTEIRA"), "777");
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(FieldMapTest, Bank237ReadsTheEntryOfItsLayout) {
    for (const char* layout : {"CNAB 240", "PAGFOR"}) {
        SCOPED_TRACE(layout);
        connection->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = :1 WHERE CODIGO_BANCO = 237",
                            {Variant(std::string(layout))});
        nova([&](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(237); },
             [&](Editor& e) {
                 e.leiaute_pagfor = layout;
                 const auto c = modality::slip_entry_controls(e);
                 const bool cnab = std::string(layout) == "CNAB 240";
                 EXPECT_EQ(c.entry, e.Control<TEdit>(cnab ? "edtCodBarBradesco" : "ed_Codigo_Barra"));
                 EXPECT_EQ(c.layout, e.Control<TcxRadioGroup>(cnab ? "rgTipoLayoutBradesco" : "rg_Linha_Barra"));
             });
    }
    nova([&](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(104); },
         [&](Editor& e) { EXPECT_EQ(modality::slip_entry_controls(e).entry, nullptr); });
}

}  // namespace
