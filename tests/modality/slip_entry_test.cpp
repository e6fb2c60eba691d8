// The bar-code entry of the bank pages through the editor: the slip entry's checks on leaving
// it and its map on Enter, the layout radio, the bar-code type, the collection blocks and the
// clear buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "forms/C_PesquisaGlobal.h"
#include "host/BankRegistrySeed.h"
#include "modality/editor/slip_pages.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Keys.h"
#include "tests/modality/modality_editor_fixture.h"
#include "tests/modality/slip_texts.h"

namespace {
using modality_test::kItau;
using modality_test::kCodigoIncorreto;

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

// A valid slip of bank 341 and of bank 33 (bar code and typeable line).
constexpr const char* kSantanderCode = "03391247900190242118452984153776020776426565";
constexpr const char* kSantanderLine = "03398452998415377602007764265653124790019024211";
// Segment 2, value indicator 6: value 123,45, due 15/03/2025; its four blocks.
constexpr const char* kCollection = "82600000001234501792025031512345678901234567";
const char* const kBlocks[] = {"826000000016", "234501792027", "503151234567", "789012345672"};


class BankPageEntryTest : public ModalityEditorTest {
protected:
    BankPageEntryTest() {
        connection->execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (422, 'Safra')");
        connection->execute("INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO)"
                            " VALUES (5, 237, 'Boleto de terceiro')");
    }
    // A new row of `bank` and `kind` of bar-code type 5, played by `person`.
    void row(int bank, const char* kind, std::function<void(Editor&)> person) {
        nova_row(bank, kind, [](TDataSet& d) { d.FieldByName("ID_TIPO_CODBAR")->SetAsInteger(5); }, person);
    }
    // The person leaves a control (its exit handler) or presses a key on it; true when the
    // handler ended in the silent abort.
    static bool exits(Editor& e, const char* name) {
        auto* c = e.Control<TWinControl>(name);
        try {
            c->OnExit(c);
        } catch (const EAbort&) {
            return false;
        }
        return true;
    }
    static void key(Editor& e, const char* name, Word k) {
        auto* c = e.Control<TWinControl>(name);
        c->OnKeyDown(c, k, ssNone);
    }
    static void type(Editor& e, const char* name, const std::string& text) {
        e.Control<TCustomEdit>(name)->SetText(text);
    }
};

TEST_F(BankPageEntryTest, ItauKindOutsideTheCheckedOnesCutsATypeableLineWhenLeft) {
    map_row(5, 1, 1, "NOSSO_NUMERO", 1, 10);
    row(341, "01", [&](Editor& e) {
        e.Control<TcxRadioGroup>("rgTipoLayoutItau")->SetItemIndex(1);
        type(e, "edtCodBarItau", "1234567890");  // no check would take 10 digits
        EXPECT_TRUE(exits(e, "edtCodBarItau"));
        EXPECT_EQ(col(e, "NOSSO_NUMERO"), "1234567890");

        map_row(5, 1, 2, "CARTEIRA", 11, 2);  // now the map reaches 12
        script_.expect_dialog(ui::Containing("vão até a posição 12 e o código de barras informado possui apenas 10 "
                                         "posições."));
        EXPECT_FALSE(exits(e, "edtCodBarItau"));
        EXPECT_EQ(col(e, "NOSSO_NUMERO"), "1234567890");
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(BankPageEntryTest, ItauCheckedKindRefusesBadCodesAndCutsAGoodOneOnEnterOnly) {
    map_row(5, 0, 1, "NOSSO_NUMERO", 20, 6);
    const std::string code = kItau;
    std::string wrong_digit = code;
    wrong_digit[4] = wrong_digit[4] == '9' ? '0' : static_cast<char>(wrong_digit[4] + 1);
    struct Refused {
        std::string text;
        std::string message;
    };
    const Refused refused[] = {
        {code + "1", "Atenção! Quantidade de dígitos do Código de Barra Incorreta!"},
        {wrong_digit, kCodigoIncorreto},
        {code.substr(0, 40) + "A471", "Atenção! Código de Barra Incorreto!"},
    };
    row(341, "30", [&](Editor& e) {
        // The field rules built the grid of the map, which shows (and wrote back) " " for the
        // empty column.
        const std::string before = col(e, "NOSSO_NUMERO");
        EXPECT_EQ(before, " ");
        for (const Refused& r : refused) {
            SCOPED_TRACE(r.text);
            type(e, "edtCodBarItau", r.text);
            script_.expect_dialog(r.message, mtError, mrOk);
            EXPECT_FALSE(exits(e, "edtCodBarItau"));
            EXPECT_EQ(col(e, "NOSSO_NUMERO"), before);
        }
        // As a printed slip shows it: the dots and blanks go, the digits are checked and cut.
        type(e, "edtCodBarItau", "3419.6882 3001.5517 0635 2530 2782 7246 6320 4945 2471");
        EXPECT_TRUE(exits(e, "edtCodBarItau"));
        EXPECT_EQ(e.Control<TEdit>("edtCodBarItau")->Text(), code);
        EXPECT_EQ(col(e, "NOSSO_NUMERO"), before);  // leaving a bar code does not cut it
        key(e, "edtCodBarItau", VK_RETURN);
        EXPECT_EQ(col(e, "NOSSO_NUMERO"), code.substr(19, 6));
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(BankPageEntryTest, APrintedLineIsCutByItsDigits) {
    // The map takes the line's factor and value (34-47), which the dots and blanks would shift.
    map_row(5, 1, 1, "NOSSO_NUMERO", 34, 14);
    const char* printed = "34195.25302 27827.246631 20494.524711 6 88230015517063";
    struct Case {
        const char* kind;
        bool enter;  // Enter in the entry, or leaving it
    };
    for (const Case c : {Case{"30", true}, Case{"01", true}, Case{"01", false}}) {
        SCOPED_TRACE(std::string(c.kind) + (c.enter ? " Enter" : " exit"));
        row(341, c.kind, [&](Editor& e) {
            e.Control<TcxRadioGroup>("rgTipoLayoutItau")->SetItemIndex(1);
            type(e, "edtCodBarItau", printed);
            if (c.enter)
                key(e, "edtCodBarItau", VK_RETURN);
            else
                EXPECT_TRUE(exits(e, "edtCodBarItau"));
            EXPECT_EQ(col(e, "NOSSO_NUMERO"), "88230015517063");
        });
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(BankPageEntryTest, SantanderLineStoresItsBarCodeAndTheRadioRenamesTheEntry) {
    row(33, "30", [&](Editor& e) {
        auto* radio = e.Control<TcxRadioGroup>("rgTipoLayoutSantander");
        radio->SetItemIndex(1);
        radio->OnClick(radio);
        EXPECT_EQ(e.Control<TLabel>("lblCodBarSantander")->Caption, "Linha Digitável");
        type(e, "edtCodBarSantander", kSantanderLine);
        EXPECT_TRUE(exits(e, "edtCodBarSantander"));
        EXPECT_EQ(col(e, "CODIGO_BARRA_BOLETO"), kSantanderCode);

        // Pasted as the slip prints it: room for its dots and blanks, which the checks remove.
        e.MainTable->FieldByName("CODIGO_BARRA_BOLETO")->Clear();
        auto* entry = e.Control<TEdit>("edtCodBarSantander");
        entry->SetText("");
        entry->SetSelText("03398.45299 84153.776020 07764.265653 1 24790019024211");
        EXPECT_TRUE(exits(e, "edtCodBarSantander"));
        EXPECT_EQ(entry->Text(), kSantanderLine);
        EXPECT_EQ(col(e, "CODIGO_BARRA_BOLETO"), kSantanderCode);

        radio->SetItemIndex(0);
        radio->OnClick(radio);
        EXPECT_EQ(e.Control<TLabel>("lblCodBarSantander")->Caption, "Código de Barra");
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(BankPageEntryTest, BanrisulAsksForTheSupplierBankOnlyWhenACodeWasTyped) {
    row(41, "30", [&](Editor& e) {
        e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->Clear();
        EXPECT_TRUE(exits(e, "edtBanrisulCodBarraTT"));  // nothing typed: no warning
        type(e, "edtBanrisulCodBarraTT", kItau);
        script_.expect_dialog("Informe o banco do fornecedor/pagamento para continuar!", mtWarning, mrOk);
        EXPECT_FALSE(exits(e, "edtBanrisulCodBarraTT"));
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(BankPageEntryTest, SafraChecksCollectionKindsOnly) {
    std::string bad = kItau;
    bad[4] = '0';
    for (const char* kind : {"CAB", "DOC"}) {
        SCOPED_TRACE(kind);
        const bool checked = std::string(kind) == "CAB";
        row(422, kind, [&](Editor& e) {
            type(e, "edtSafraCodBarraTT", bad);
            if (checked) script_.expect_dialog(kCodigoIncorreto, mtError, mrOk);
            EXPECT_EQ(exits(e, "edtSafraCodBarraTT"), !checked);
        });
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(BankPageEntryTest, BradescoCollectionBlocksAreCheckedAndFourGiveTheCode) {
    row(237, "11", [&](Editor& e) {
        e.Control<TcxRadioGroup>("rgTipoLayoutBradescoCtaTriComCodigoBarra")->SetItemIndex(1);
        type(e, "edtLinDig2BradescoCtaTriComCodigoBarra", std::string(kBlocks[1]).substr(0, 11));
        script_.expect_dialog("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.",
                              mtWarning, mrOk);
        EXPECT_FALSE(exits(e, "edtLinDig2BradescoCtaTriComCodigoBarra"));

        type(e, "edtLinDig2BradescoCtaTriComCodigoBarra", kBlocks[1]);
        script_.expect_dialog(
            "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.",
            mtWarning, mrOk);
        EXPECT_FALSE(exits(e, "edtLinDig2BradescoCtaTriComCodigoBarra"));

        type(e, "edtLinDig1BradescoCtaTriComCodigoBarra", "826000000017");  // wrong digit
        script_.expect_dialog("Atenção! Dígito Verificardo não confere!", mtError, mrOk);
        EXPECT_FALSE(exits(e, "edtLinDig1BradescoCtaTriComCodigoBarra"));

        const char* const edits[] = {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
                                     "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"};
        for (int i = 0; i < 4; ++i) {
            type(e, edits[i], kBlocks[i]);
            EXPECT_TRUE(exits(e, edits[i]));
            if (i < 3) {
                EXPECT_EQ(col(e, "CODIGO_BARRA_BOLETO"), "");
            }
        }
        EXPECT_EQ(col(e, "CODIGO_BARRA_BOLETO"), kCollection);
        EXPECT_EQ(col(e, "LINHA_DIGITAVEL_BOLETO"),
                  std::string(kBlocks[0]) + kBlocks[1] + kBlocks[2] + kBlocks[3]);
        EXPECT_EQ(col(e, "LINHA_DIGITAVEL_BLOCO4"), kBlocks[3]);
        EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("VALOR")->AsFloat(), 123.45);
        EXPECT_EQ(e.MainTable->FieldByName("DATA_VENCIMENTO_BOLETO")->AsDateTime(), EncodeDate(2025, 3, 15));
        EXPECT_TRUE(e.Control<TCustomEdit>("edtDataVencimentoCtaTriComCodigoBarra")->ReadOnly);
        EXPECT_TRUE(e.MainTable->FieldByName("VALOR_DOCUMENTO")->IsNull());  // bank 33 only
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(BankPageEntryTest, SantanderCollectionCodeAlsoSetsTheDocumentValueAndClearsRun) {
    row(33, "11", [&](Editor& e) {
        type(e, "edtCodBarraSantanderCtaTriComCodigoBarra", kCollection);
        EXPECT_TRUE(exits(e, "edtCodBarraSantanderCtaTriComCodigoBarra"));
        EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("VALOR_DOCUMENTO")->AsFloat(), 123.45);
        EXPECT_EQ(col(e, "LINHA_DIGITAVEL_BLOCO1"), kBlocks[0]);
        std::string wrong = kCollection;
        wrong[3] = '1';
        type(e, "edtCodBarraSantanderCtaTriComCodigoBarra", wrong);
        script_.expect_dialog("Atenção! Dígito Verificador não confere!", mtError, mrOk);
        EXPECT_FALSE(exits(e, "edtCodBarraSantanderCtaTriComCodigoBarra"));
    });
    row(41, "11", [&](Editor& e) {
        e.MainTable->FieldByName("LINHA_DIGITAVEL_BOLETO")->SetAsString("123");
        type(e, "EdtLinDig1BanrisulCtaTriComCodigoBarra", kBlocks[0]);
        e.Control<TControl>("btnBanrisulCodBrrasLimpaLinhaDigitavel")->Click();
        EXPECT_EQ(e.Control<TCustomEdit>("EdtLinDig1BanrisulCtaTriComCodigoBarra")->Text(), "");
        EXPECT_TRUE(e.MainTable->FieldByName("LINHA_DIGITAVEL_BOLETO")->IsNull());
    });
    row(1, "30", [&](Editor& e) {
        type(e, "edtCodBarBB", kItau);
        e.Control<TControl>("btnApagaCodBarBB")->Click();
        EXPECT_EQ(e.Control<TEdit>("edtCodBarBB")->Text(), "");
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(BankPageEntryTest, TypeSearchAndExitNeedTheSupplierBank) {
    row(1, "30", [&](Editor& e) {
        e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->Clear();
        auto* search = e.Control<TControl>("psqTipoCodBarBB");
        EXPECT_THROW(search->OnClick(search), EAbort);  // no dialog, no message
        auto* supplier = e.Control<TWinControl>("dbtCodBancoFornBB");
        ASSERT_TRUE(supplier->CanFocus());
        EXPECT_EQ(e.ActiveControl(), supplier);

        script_.expect_dialog("Informe o banco do fornecedor/pagamento para continuar!", mtWarning, mrOk);
        EXPECT_FALSE(exits(e, "dbtTipoCodBarBB"));
        // Leaving the supplier bank's edit runs the type's exit again: with a bank it is quiet.
        e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(1);
        e.DBEdit1->SetFocus();
    });
    row(237, "31", [&](Editor& e) {
        // The supplier's own bank (237) came with the new row: the type's description shows.
        EXPECT_TRUE(exits(e, "dbtTipoCodBar"));
        EXPECT_EQ(e.Control<TLabel>("lblTipoCodBar")->Caption, "Boleto de terceiro");
        e.MainTable->FieldByName("ID_TIPO_CODBAR")->SetAsInteger(6);
        EXPECT_TRUE(exits(e, "dbtTipoCodBar"));
        EXPECT_EQ(e.Control<TLabel>("lblTipoCodBar")->Caption, "");
    });
    EXPECT_TRUE(errors.empty());
}

}  // namespace

namespace {

TEST_F(BankPageEntryTest, FieldRulesBuildTheGridForSlipKindsAndStartCollectionPagesOnTheBarCode) {
    map_row(5, 0, 1, "NOSSO_NUMERO", 20, 6);
    row(341, "30", [&](Editor& e) {
        ASSERT_TRUE(e.Q_Grid->Active());
        EXPECT_EQ(e.Q_Grid->FieldByName("NOME_CAMPO")->AsString(), "NOSSO_NUMERO");
    });
    row(341, "01", [&](Editor& e) { EXPECT_FALSE(e.Q_Grid->Active()); });
    row(33, "11", [&](Editor& e) {
        EXPECT_FALSE(e.Control<TCustomEdit>("edtCodBarraSantanderCtaTriComCodigoBarra")->ReadOnly);
        EXPECT_TRUE(e.Control<TCustomEdit>("edtLinDig1SantanderCtaTriComCodigoBarra")->ReadOnly);
        EXPECT_TRUE(e.Control<TCustomEdit>("edtValorSantanderCtaTriComCodigoBarra")->ReadOnly);
        // The page's radio switches to the blocks.
        auto* radio = e.Control<TcxRadioGroup>("rgTipoLayoutSantanderCtaTriComCodigoBarra");
        radio->SetItemIndex(1);
        radio->OnClick(radio);
        EXPECT_TRUE(e.Control<TCustomEdit>("edtCodBarraSantanderCtaTriComCodigoBarra")->ReadOnly);
        EXPECT_FALSE(e.Control<TCustomEdit>("edtLinDig4SantanderCtaTriComCodigoBarra")->ReadOnly);
    });
    EXPECT_TRUE(errors.empty());
}

}  // namespace

namespace {

TEST_F(BankPageEntryTest, F3OnTheTypeEditSearchesTheSupplierBanksTypes) {
    connection->execute("INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO)"
                        " VALUES (7, 237, 'Convênio')");
    connection->execute("INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO)"
                        " VALUES (8, 341, 'De outro banco')");
    auto* search = ui::create<TF_PesquisaGlobal>(app_);
    search->BindGlobal(F_PesquisaGlobal);
    F_PesquisaGlobal = search;
    row(237, "31", [&](Editor& e) {
        script_.expect_modal("F_PesquisaGlobal", [](TForm& f) {
            auto& s = dynamic_cast<TF_PesquisaGlobal&>(f);
            EXPECT_EQ(s.Query->Fields[0]->FieldName, "Descrição");
            EXPECT_EQ(s.Query->RecordCount(), 2);  // the supplier bank's types only
            ASSERT_TRUE(s.Query->Locate("Código", Variant(7)));
            ui::click(*s.B_OK);
        });
        key(e, "dbtTipoCodBar", VK_F3);
        EXPECT_EQ(e.MainTable->FieldByName("ID_TIPO_CODBAR")->AsInteger(), 7);
        EXPECT_EQ(e.Control<TLabel>("lblTipoCodBar")->Caption, "Convênio");

        // With its button disabled, F3 does nothing.
        e.Control<TControl>("psqTipoCodBar")->SetEnabled(false);
        key(e, "dbtTipoCodBar", VK_F3);
    });
    EXPECT_TRUE(errors.empty());
}

}  // namespace

namespace {

// A typeable line of bank 237 (value 1.234,56, factor 1751) as a printed slip shows it.
constexpr const char* kBradescoLine = "23791.23405 90000.041229 07007.654309 7 17510000123456";

// Bank 237's default bar-code type (6) and its typeable-line map: free field, factor, value.
class SlipOfAnotherBankTest : public BankPageEntryTest {
protected:
    SlipOfAnotherBankTest() {
        connection->execute("UPDATE VESKA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'ITAU', LEIAUTE_PAGFOR = 'CNAB 240'"
                            " WHERE CODIGO_BANCO = 341");
        connection->execute("INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
                            " VALUES (6, 237, 'Boleto Bradesco', 1)");
        map_row(6, 1, 1, "CAMPO_LIVRE", 5, 5);
        map_row(6, 1, 2, "FATOR_VENCIMENTO", 34, 4);
        map_row(6, 1, 3, "VALOR_DOCUMENTO", 38, 10);
    }
    void paste_line(Editor& e, const char* line = kBradescoLine) {
        e.Control<TcxRadioGroup>("rgTipoLayoutItau")->SetItemIndex(1);
        type(e, "edtCodBarItau", line);
    }
};

// Paid by bank 341, a slip of bank 237 pasted into a row without a bar-code type: the line's
// bank is the payee's bank, whose default type cuts it (and both show on the page).
TEST_F(SlipOfAnotherBankTest, ALineOfARowWithoutTypeIsCutByTheDefaultTypeOfItsBank) {
    struct Case {
        const char* name;
        bool clear_bank;  // else the supplier's own bank, 237, came with the row
    };
    for (const Case c : {Case{"no payee bank", true}, Case{"the line's bank", false}}) {
        SCOPED_TRACE(c.name);
        nova_row(341, "31", nullptr, [&](Editor& e) {
            if (c.clear_bank) e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->Clear();
            ASSERT_TRUE(e.MainTable->FieldByName("ID_TIPO_CODBAR")->IsNull());
            paste_line(e);
            EXPECT_TRUE(exits(e, "edtCodBarItau"));
            EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "237");
            EXPECT_EQ(col(e, "ID_TIPO_CODBAR"), "6");
            EXPECT_EQ(e.Control<TLabel>("lblTipoCodBarItau")->Caption, "Boleto Bradesco");
            EXPECT_EQ(col(e, "CAMPO_LIVRE"), "12340");
            EXPECT_EQ(col(e, "FATOR_VENCIMENTO"), "1751");
            EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("VALOR_DOCUMENTO")->AsFloat(), 1234.56);
        });
    }
    EXPECT_TRUE(errors.empty());
}

// On a registry as a new database ships it, a slip of any bank is read: Caixa's and Sicredi's
// lines pasted as printed, each cut by the common slip type of the line's bank.
TEST_F(SlipOfAnotherBankTest, ALineOfAnyBankIsCutByTheRegistrysCommonType) {
    connection->execute("DELETE FROM VESKA_FIN.CONFIG_BOLETO");
    connection->execute("DELETE FROM VESKA_FIN.TIPO_CODBAR");
    host::seed_bank_registry(*connection);
    struct Case {
        const char* line;
        const char* bank;
        const char* free_field;
    };
    for (const Case& k : {Case{"10491.23456 67890.123457 67890.123457 4 17510000250000", "104", "1234567890123456789012345"},
                          Case{"74893.11238 45678.901237 45678.901237 1 17510000250000", "748", "3112345678901234567890123"}}) {
        SCOPED_TRACE(k.bank);
        nova_row(341, "31", nullptr, [&](Editor& e) {
            e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->Clear();
            paste_line(e, k.line);
            EXPECT_TRUE(exits(e, "edtCodBarItau"));
            EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), k.bank);
            EXPECT_EQ(e.Control<TLabel>("lblTipoCodBarItau")->Caption, "Boleto bancário (padrão FEBRABAN)");
            EXPECT_EQ(col(e, "CODIGO_BANCO"), k.bank);
            EXPECT_EQ(col(e, "CAMPO_LIVRE"), k.free_field);
            EXPECT_EQ(col(e, "FATOR_VENCIMENTO"), "1751");
            EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("VALOR_DOCUMENTO")->AsFloat(), 2500.00);
        });
    }
    EXPECT_TRUE(errors.empty());
}

// Another payee bank given is the person's choice: the line is not read, and the person is
// told that the row has no type.
TEST_F(SlipOfAnotherBankTest, ALineOfAnotherBankThanThePayeesIsLeftToThePerson) {
    nova_row(341, "31", nullptr, [&](Editor& e) {
        e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(341);
        paste_line(e);
        script_.expect_dialog(ui::Containing("o pagamento não tem tipo de código de barras"));
        EXPECT_TRUE(exits(e, "edtCodBarItau"));
        EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "341");
        EXPECT_TRUE(e.MainTable->FieldByName("ID_TIPO_CODBAR")->IsNull());
        EXPECT_EQ(col(e, "CAMPO_LIVRE"), "");
    });
    EXPECT_TRUE(errors.empty());
}

// A slip or collection kind is paid by its code: saving the row without it is refused, naming
// what is missing, and nothing is saved; a kind paid into an account saves without one.
TEST_F(SlipOfAnotherBankTest, SavingASlipOrCollectionKindWithoutItsCodeIsRefused) {
    struct Case {
        int bank;
        const char* kind;
        const char* missing;  // nullptr: saved
        const char* focus;
    };
    const Case cases[] = {
        {341, "31", "falta o Código de Barra ou a Linha Digitável do boleto", "edtCodBarItau"},
        {1, "30", "falta o Código de Barra ou a Linha Digitável do boleto", "edtCodBarBB"},
        {33, "11", "falta o Código de Barras da conta ou do tributo", "edtCodBarraSantanderCtaTriComCodigoBarra"},
        {341, "01", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + " " + c.kind);
        nova_row(c.bank, c.kind, nullptr, [&](Editor& e) {
            if (!c.missing) {
                EXPECT_NO_THROW(e.Grava());
                return;
            }
            script_.expect_dialog(ui::Containing(c.missing), mtError, mrOk);
            EXPECT_THROW(e.Grava(), EAbort);
            EXPECT_EQ(e.MainTable->State(), dsInsert);
            if (auto* focus = e.Control<TWinControl>(c.focus); focus->CanFocus()) {
                EXPECT_EQ(e.ActiveControl(), focus);
            }
        });
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace

// An electricity bill on Itaú's "PAGAMENTO DE CONCESSIONÁRIAS": its line pasted as printed is
// read as a collection code (digit at position 4), its amount and due date into the row; a code
// of a reference value leaves the amount to the row; a wrong digit is refused as a collection's.
TEST_F(BankPageEntryTest, ItauBillKindReadsACollectionCodeAsACollectionEntry) {
    row(341, "13", [&](Editor& e) {
        TDataSet& d = *e.MainTable;
        type(e, "edtCodBarItau", "82600000001-6 23450179202-7 50315123456-7 78901234567-2");
        EXPECT_TRUE(exits(e, "edtCodBarItau"));
        EXPECT_EQ(e.Control<TEdit>("edtCodBarItau")->Text(), kCollection);
        EXPECT_EQ(col(e, "CODIGO_BARRA_BOLETO"), kCollection);
        EXPECT_DOUBLE_EQ(d.FieldByName("VALOR")->AsFloat(), 123.45);
        EXPECT_EQ(FormatDateTime("dd/mm/yyyy", d.FieldByName("DATA_VENCIMENTO_BOLETO")->AsDateTime()), "15/03/2025");

        d.FieldByName("VALOR")->SetAsFloat(50);
        type(e, "edtCodBarItau", "82780000001234501792025031512345678901234567");
        EXPECT_TRUE(exits(e, "edtCodBarItau"));
        EXPECT_DOUBLE_EQ(d.FieldByName("VALOR")->AsFloat(), 50);

        type(e, "edtCodBarItau", "82610000001234501792025031512345678901234567");
        script_.expect_dialog("Atenção! Dígito Verificador não confere!", mtError, mrOk);
        EXPECT_FALSE(exits(e, "edtCodBarItau"));
        EXPECT_EQ(col(e, "CODIGO_BARRA_BOLETO"), "82780000001234501792025031512345678901234567");
    });
    // The other kinds Itaú's remittance writes as bills: its property tax and the state's slip.
    for (const char* kind : {"19", "28"})
        row(341, kind, [&](Editor& e) {
            type(e, "edtCodBarItau", kCollection);
            EXPECT_TRUE(exits(e, "edtCodBarItau")) << kind;
            EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("VALOR")->AsFloat(), 123.45) << kind;
        });
    EXPECT_TRUE(errors.empty());
}
