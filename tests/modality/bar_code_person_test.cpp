// The bar-code entry as a person meets it on the bank pages: a slip typed and left (checked),
// Enter (cut by the map), a value corrected in the parsed-fields grid and its panels, a map failing part-way,
// the Bradesco slip page's layout radio, the view banks' slip pages reading the supplier bank
// shown, and the payment date of the collection pages. The person acts only through the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "modality/bar_codes.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Keys.h"
#include "tests/fixtures/modality_editor_person.h"
#include "tests/modality/modality_editor_fixture.h"
#include "tests/modality/slip_texts.h"

namespace {
using modality_test::kItau;

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;
using Hands = fixtures::ModalityEditorHands;


class BarCodePersonTest : public ModalityEditorTest {
protected:
    BarCodePersonTest() {
        connection->execute_script(R"(
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (422, 'Safra');
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (637, 'Sofisa');
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (756, 'Sicoob');
            -- Every bank pays electronically, so its code edit lets the person go on.
            UPDATE VESKA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'CNAB', LEIAUTE_PAGFOR = 'CNAB 240'
                 WHERE REMESSA_PAGAMENTO_ELETRONICO IS NULL;
            INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)
                 VALUES (5, 237, 'Boleto Bradesco', 1);
        )");
    }
    // A new row of `bank` and `kind` (bar-code type 5 unless `type` is false), played by the
    // person with the row's bank page in front. The supplier's bank (237) comes with the row.
    void row(int bank, const char* kind, std::function<void(Hands&)> play, bool type = true) {
        nova_row(
            bank, kind,
            [type](TDataSet& d) {
                d.FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(237);
                if (type) d.FieldByName("ID_TIPO_CODBAR")->SetAsInteger(5);
            },
            [&](Editor& e) {
                Hands hands(e);
                for (int i = 0; i < e.PageControl1->PageCount(); ++i)
                    if (TTabSheet* page = e.PageControl1->Pages(i); page->TabVisible() && e.PageControl1->ActivePage() != page)
                        hands.tab(page->Name);
                play(hands);
            });
    }
};

TEST_F(BarCodePersonTest, ASlipTypedIsCheckedWhenLeftCutOnEnterAndCorrectedInTheGrid) {
    map_row(5, 0, 1, "NOSSO_NUMERO", 20, 6);
    map_row(5, 0, 2, "CARTEIRA", 31, 3);
    std::string wrong = kItau;
    wrong[4] = '0';
    row(341, "30", [&](Hands& e) {
        script_.expect_dialog(
            "Atenção! Código de Barra Incorreto!\r\nDígito verificador do Código de Barras não confere!", mtError,
            mrOk);
        e.type("edtCodBarItau", wrong).leave();
        EXPECT_EQ(e.focused(), "edtCodBarItau");
        EXPECT_EQ(e.column("NOSSO_NUMERO"), " ");  // as the grid showed (and wrote back) the empty column

        e.type("edtCodBarItau", kItau).leave();
        EXPECT_NE(e.focused(), "edtCodBarItau");
        EXPECT_EQ(e.column("NOSSO_NUMERO"), " ");  // leaving a bar code does not cut it
        e.focus("edtCodBarItau").press(VK_RETURN);
        EXPECT_EQ(e.column("NOSSO_NUMERO"), std::string(kItau).substr(19, 6));

        // The grid's value edit shows the mapped column; a correction is written back when left.
        EXPECT_EQ(e.text("dbeCampoBoletoItauDescricao"), "NOSSO_NUMERO");
        EXPECT_EQ(e.text("dbeCampoBoletoItau"), std::string(kItau).substr(19, 6));
        e.type("dbeCampoBoletoItau", "777").leave();
        EXPECT_EQ(e.column("NOSSO_NUMERO"), "777");

        // Down and Up go through the grid's rows; what was typed goes to the row's column.
        e.focus("dbeCampoBoletoItau").press(VK_DOWN);
        EXPECT_EQ(e.text("dbeCampoBoletoItauDescricao"), "CARTEIRA");
        EXPECT_EQ(e.text("dbeCampoBoletoItau"), std::string(kItau).substr(30, 3));
        e.type("dbeCampoBoletoItau", "12").press(VK_UP);
        EXPECT_EQ(e.column("CARTEIRA"), "12");
        EXPECT_EQ(e.text("dbeCampoBoletoItauDescricao"), "NOSSO_NUMERO");
        EXPECT_EQ(e.text("dbeCampoBoletoItau"), "777");

        // The grid's panels: the current row's holds the value edit, the next one shows its row,
        // the panels past the last row are hidden; a click on a panel's row makes it current.
        auto& value = e.find<TWinControl>("dbeCampoBoletoItau");
        EXPECT_EQ(value.Parent(), &e.find<TWinControl>("dbeCampoBoletoItauPainel1"));
        EXPECT_EQ(e.text("dbeCampoBoletoItauPainel2Descricao"), "CARTEIRA");
        EXPECT_EQ(e.text("dbeCampoBoletoItauPainel2Valor"), "12");
        EXPECT_FALSE(e.find<TControl>("dbeCampoBoletoItauPainel3").Visible());
        e.click("dbeCampoBoletoItauPainel2Valor");
        EXPECT_EQ(value.Parent(), &e.find<TWinControl>("dbeCampoBoletoItauPainel2"));
        EXPECT_EQ(e.focused(), "dbeCampoBoletoItau");
        EXPECT_EQ(e.text("dbeCampoBoletoItau"), "12");
        EXPECT_EQ(e.text("dbeCampoBoletoItauPainel1Valor"), "777");
        e.type("dbeCampoBoletoItau", "34").leave();
        EXPECT_EQ(e.column("CARTEIRA"), "34");
    });
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(BarCodePersonTest, AMapFailingPartWayReachesTheErrorWindowAndChangesNoColumn) {
    map_row(5, 0, 1, "NOSSO_NUMERO", 20, 4);
    map_row(5, 0, 2, "CARTEIRA", 31, 3);
    map_row(5, 0, 3, "VALOR_DOCUMENTO", 1, 4);  // "34X9" is no number
    // Kind "01" runs no slip check, so the letter reaches the map.
    row(341, "01", [&](Hands& e) {
        TDataSet& row = *dynamic_cast<Editor&>(e.form()).MainTable;
        row.FieldByName("NOSSO_NUMERO")->SetAsString("velho");
        row.FieldByName("CARTEIRA")->SetAsString("C1");
        e.type("edtCodBarItau", "34X9" + std::string(kItau).substr(4)).press(VK_RETURN);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors.front().find("34X9"), std::string::npos) << errors.front();
        EXPECT_EQ(e.column("NOSSO_NUMERO"), "velho");
        EXPECT_EQ(e.column("CARTEIRA"), "C1");
        EXPECT_EQ(e.column("VALOR_DOCUMENTO"), "");
        EXPECT_EQ(e.text("dbeCampoBoletoItau"), "velho");  // the grid rebuilt from the row
    });
    script_.verify();
}

TEST_F(BarCodePersonTest, TheBradescoSlipRadioLooksTheSupplierBankUpAgainWhenTheRowHasOne) {
    map_row(5, 1, 1, "NOSSO_NUMERO", 20, 6);
    for (const bool supplier : {true, false}) {
        SCOPED_TRACE(supplier ? "with the supplier's bank" : "without a supplier bank");
        row(237, "31", [&](Hands& e) {
            auto& editor = dynamic_cast<Editor&>(e.form());
            if (!supplier) editor.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->Clear();
            editor.Control<TLabel>("lbbanco")->Caption = "antes";
            e.choose_option("rg_Linha_Barra", "Linha Digitável");
            EXPECT_EQ(e.text("lb_Linha_Barra"), "Linha Digitável");
            // The bank's exit names the bank; either way the grid is the typeable line's map.
            EXPECT_EQ(e.text("lbbanco"), supplier ? "Bradesco" : "antes");
            ASSERT_TRUE(editor.Q_Grid->Active());
            EXPECT_EQ(editor.Q_Grid->FieldByName("NOME_CAMPO")->AsString(), "NOSSO_NUMERO");
        });
    }
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// A code that passed its check and that no map cuts reaches nothing in the row: the person is
// told why (the type without fields for that layout, or no type at all), and the row keeps its
// columns.
TEST_F(BarCodePersonTest, ACheckedCodeThatNoMapCutsIsNeverDroppedWithoutAWord) {
    map_row(5, 0, 1, "NOSSO_NUMERO", 20, 6);  // type 5 cuts bar codes only
    const std::string line = modality::typeable_line_of_bar_code(kItau);
    row(341, "30", [&](Hands& e) {
        script_.expect_dialog("Atenção! A Linha Digitável informada não foi lida: o tipo de código de barras 5 "
                              "(Boleto Bradesco) não tem campos parametrizados para Linha Digitável.\r\n"
                              "Cadastre os campos desse tipo no cadastro de bancos ou escolha outro tipo.",
                              mtWarning, mrOk);
        e.choose_option("rgTipoLayoutItau", "Linha Digitável").paste("edtCodBarItau", line).leave();
        EXPECT_NE(e.focused(), "edtCodBarItau");
        EXPECT_EQ(Trim(e.column("NOSSO_NUMERO")), "");
        EXPECT_EQ(e.text("edtCodBarItau"), line);  // still there to be seen
    });
    row(
        341, "30",
        [&](Hands& e) {
            script_.expect_dialog("Atenção! O Código de Barra informado não foi lido: o pagamento não tem tipo de "
                                  "código de barras.\r\nInforme o tipo de código de barras do banco do fornecedor e "
                                  "digite o código novamente.",
                                  mtWarning, mrOk);
            e.type("edtCodBarItau", kItau).press(VK_RETURN);
            EXPECT_EQ(Trim(e.column("NOSSO_NUMERO")), "");
        },
        false);
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(BarCodePersonTest, TheViewBanksSlipPagesShowTheSupplierBanksNameAndDefaultType) {
    struct Case {
        int bank;
        const char* kind;
        const char* bank_label;
        const char* type_label;
    };
    const Case cases[] = {
        {41, "30", "LblBancoFornBanrisul", "LblTipoCodigoBarraBanrisul"},
        {422, "CAB", "LblBancoFornSafra", "LblTipoCodigoBarraSafra"},
        {637, "31", "LblBancoFornSofisa", "LblTipoCodigoBarraSofisa"},
        {756, "30", "LblBancoFornSicoob", "LblTipoCodigoBarraSicoob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        // The row has the supplier's bank 237 and no type yet: the exit brings its default.
        row(
            c.bank, c.kind,
            [&](Hands& e) {
                EXPECT_EQ(e.text(c.bank_label), "Bradesco");
                EXPECT_EQ(e.column("ID_TIPO_CODBAR"), "5");
                EXPECT_EQ(e.text(c.type_label), "Boleto Bradesco");
            },
            false);
    }
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(BarCodePersonTest, WithoutASupplierBankACodeTypedOrATypeSearchedSendsThePersonToIt) {
    row(41, "30", [&](Hands& e) {
        dynamic_cast<Editor&>(e.form()).MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->Clear();
        e.focus("edtBanrisulCodBarraTT").leave();  // nothing typed: no question
        script_.expect_dialog("Informe o banco do fornecedor/pagamento para continuar!", mtWarning, mrOk);
        e.type("edtBanrisulCodBarraTT", kItau).leave();
        EXPECT_EQ(e.focused(), "edtBanrisulBancoFornecedorTT");
    });
    // Bank 1's type search only moves the focus to the supplier bank, without a word.
    row(1, "30", [&](Hands& e) {
        dynamic_cast<Editor&>(e.form()).MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->Clear();
        e.click("psqTipoCodBarBB");
        EXPECT_EQ(e.focused(), "dbtCodBancoFornBB");
    });
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(BarCodePersonTest, ThePaymentDateOfACollectionPageIsTheRows) {
    connection->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237");
    const std::pair<int, const char*> pages[] = {
        {33, "edtDataPagamentoSantanderCtaTriComCodigoBarra"}, {41, "edtDataPagamentoBanrisulCtaTriComCodigoBarra"},
        {237, "edtDataPagamentoCtaTriComCodigoBarra"},         {637, "EdtDataPagamentoSofisaCtaTriComCodigoBarra"},
        {756, "EdtDataPagamentoSicoobCtaTriComCodigoBarra"},
    };
    for (const auto& [bank, edit] : pages) {
        SCOPED_TRACE(bank);
        row(
            bank, "11",
            [&, bank = bank, edit = edit](Hands& e) {
                e.bank(bank);  // 237 "CNAB 240" has the page; the row's first show does not know the layout yet
                e.type(edit, "20/03/2025").leave();
                EXPECT_EQ(dynamic_cast<Editor&>(e.form()).MainTable->FieldByName("DATA_PAGAMENTO_BOLETO")->AsDateTime(),
                          EncodeDate(2025, 3, 20));
            },
            false);
    }
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

}  // namespace
