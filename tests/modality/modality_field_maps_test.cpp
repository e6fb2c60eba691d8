// The slip field maps through the editor: cutting the entered code into the row, the grid of
// mapped columns and writing the grid back.
#include <gtest/gtest.h>

#include "modality/modality_field_maps.h"
#include "platform/core/Exceptions.h"
#include "tests/modality/modality_editor_fixture.h"

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

// Bank 341, value digits 0000012345 at 10-19, free field 20-44.
constexpr const char* kCode = "341910000000001234512345678901234567890123456";

class FieldMapTest : public ModalityEditorTest {
protected:
    // Runs `person` on a new bank-341 row of bar-code type 5 (none when `type` is 0).
    void itau(std::function<void(Editor&)> person, int type = 5) {
        nova(
            [&](TDataSet& d) {
                d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(341);
                d.FieldByName("VALOR")->SetAsFloat(50);
                if (type) d.FieldByName("ID_TIPO_CODBAR")->SetAsInteger(type);
            },
            person);
    }
    static void enter(Editor& e, const std::string& text) { e.Control<TEdit>("edtCodBarItau")->SetText(text); }
    static std::vector<std::string> grid(Editor& e) {
        std::vector<std::string> out;
        if (!e.Q_Grid->Active()) return out;
        for (e.Q_Grid->First(); !e.Q_Grid->Eof(); e.Q_Grid->Next())
            out.push_back(e.Q_Grid->FieldByName("NOME_CAMPO")->AsString() + "=" +
                          e.Q_Grid->FieldByName("VALOR_CAMPO")->AsString());
        return out;
    }
};

TEST_F(FieldMapTest, CutsTheCodeIntoTheMappedColumnsAndShowsThemInTheGrid) {
    map_row(5, 0, 1, "NOSSO_NUMERO", 20, 4);
    map_row(5, 0, 2, "VALOR_DOCUMENTO", 10, 10);
    map_row(5, 0, 3, "NOSSO_NUMERO", 25, 6);
    map_row(5, 0, 4, "CARTEIRA", 31, 3);
    map_row(5, 1, 1, "CARTEIRA", 1, 3);  // the typeable line's map is not read in bar-code mode
    itau([&](Editor& e) {
        e.MainTable->FieldByName("CARTEIRA")->SetAsString("999");
        enter(e, kCode);
        SetarCodBarraBoleto(e);
        EXPECT_EQ(col(e, "NOSSO_NUMERO"), "1234678901");
        EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("VALOR_DOCUMENTO")->AsFloat(), 123.45);
        EXPECT_EQ(col(e, "CARTEIRA"), "234");
        auto shown = grid(e);
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<std::string>{"CARTEIRA=234", "NOSSO_NUMERO=1234678901",
                                                   "VALOR_DOCUMENTO=123,45"}));  // the library's decimal separator
        EXPECT_THROW(e.Q_Grid->Append(), EAbort);  // no row is added to the grid
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(FieldMapTest, ShortCodeEmptyTextAndRowWithoutTypeCutNothing) {
    map_row(5, 0, 1, "NOSSO_NUMERO", 40, 8);  // reaches 47
    itau([&](Editor& e) {
        e.MainTable->FieldByName("NOSSO_NUMERO")->SetAsString("antes");
        enter(e, std::string(kCode).substr(0, 44));
        script_.expect_dialog(
            "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\r\n"
            "Existem campos parametrizados que vão até a posição 47 e o código de barras informado possui apenas "
            "44 posições.");
        EXPECT_THROW(SetarCodBarraBoleto(e), EAbort);
        EXPECT_EQ(col(e, "NOSSO_NUMERO"), "antes");
        EXPECT_EQ(grid(e), std::vector<std::string>{"NOSSO_NUMERO=antes"});  // rebuilt from the row
        for (const char* text : {"", "!"}) {
            e.Q_Grid->Close();
            enter(e, text);
            SetarCodBarraBoleto(e);
            EXPECT_FALSE(e.Q_Grid->Active()) << text;  // not even rebuilt
        }
    });
    itau(
        [&](Editor& e) {
            MontaGridCamposBoleto(e);
            EXPECT_FALSE(e.Q_Grid->Active());
            enter(e, kCode);
            // Nothing is cut, and the person is told so.
            const ui::TextMatch no_type = ui::Containing("o pagamento não tem tipo de código de barras");
            script_.expect_dialog(no_type, mtWarning, mrOk);
            SetarCodBarraBoleto(e);
            EXPECT_TRUE(col(e, "NOSSO_NUMERO").empty());
            // The grid of a row whose type is taken away stays as it was built.
            e.MainTable->FieldByName("ID_TIPO_CODBAR")->SetAsInteger(5);
            MontaGridCamposBoleto(e);
            e.MainTable->FieldByName("ID_TIPO_CODBAR")->Clear();
            MontaGridCamposBoleto(e);
            script_.expect_dialog(no_type, mtWarning, mrOk);
            SetarCodBarraBoleto(e);
            EXPECT_EQ(grid(e), std::vector<std::string>{"NOSSO_NUMERO= "});
            EXPECT_EQ(col(e, "NOSSO_NUMERO"), " ");  // as the grid wrote it back: nothing cut
        },
        0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FieldMapTest, MapFailingOnItsThirdRowLeavesTheColumnsAsTheyWere) {
    map_row(5, 0, 1, "NOSSO_NUMERO", 20, 4);
    map_row(5, 0, 2, "CARTEIRA", 31, 3);
    map_row(5, 0, 3, "VALOR_DOCUMENTO", 1, 4);  // "34X9" is no number
    itau([&](Editor& e) {
        e.MainTable->FieldByName("NOSSO_NUMERO")->SetAsString("velho");
        enter(e, std::string("34X9") + std::string(kCode).substr(4));
        EXPECT_THROW(SetarCodBarraBoleto(e), EConvertError);
        EXPECT_EQ(col(e, "NOSSO_NUMERO"), "velho");
        EXPECT_TRUE(e.MainTable->FieldByName("CARTEIRA")->IsNull());
        EXPECT_TRUE(e.MainTable->FieldByName("VALOR_DOCUMENTO")->IsNull());
        EXPECT_EQ(grid(e).size(), 3u);  // the grid is still rebuilt
    });
}

TEST_F(FieldMapTest, GridValuesAreWrittenBackIntoTheRow) {
    map_row(5, 0, 1, "NOSSO_NUMERO", 20, 4);
    map_row(5, 0, 2, "CARTEIRA", 31, 3);
    itau([&](Editor& e) {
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
