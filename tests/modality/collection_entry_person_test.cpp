// Bills entered as a clerk enters them: a collection code or line typed key by key or pasted
// into the bar-code edit of a collection page, its four blocks, and a bank slip's code cut on
// Enter, each left with Tab. Every entry gives the value the bill prints or the page's refusal,
// and a refused entry leaves the row as it was before it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/ui/Keys.h"
#include "routines/Rotinas.h"
#include "tests/fixtures/modality_editor_person.h"
#include "tests/modality/modality_editor_fixture.h"
#include "tests/modality/slip_texts.h"

namespace {
using modality_test::kItau;

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;
using Hands = fixtures::ModalityEditorHands;

// A bill of 57,25 due 15/03/2025 (segment 2, value indicator 6): its bar code and its line.
const std::string kBill = "82640000000572501792025031512345678901234567";
const std::string kBillLine = "826400000004572501792020503151234567789012345672";
const char* const kBillBlocks[] = {"826400000004", "572501792020", "503151234567", "789012345672"};
// The bill entered on the row before each case: 123,45.
const std::string kEarlier = "82600000001234501792025031512345678901234567";

const std::string kQuantidade = "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
const std::string kDigito = "Atenção! Dígito Verificador não confere!";
const std::string kBloco12 = "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.";

enum class Way { Typed, Pasted };
const Way kWays[] = {Way::Typed, Way::Pasted};
const char* way_name(Way w) { return w == Way::Typed ? "typed key by key" : "pasted"; }

std::string with(std::string text, std::size_t position, const std::string& put) {
    return text.replace(position - 1, 1, put);
}

// The collection columns of the row, as its fields read them.
const char* const kCollectionColumns[] = {
    "CODIGO_BARRA_BOLETO",    "LINHA_DIGITAVEL_BOLETO", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
    "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "VALOR",                  "VALOR_DOCUMENTO",
    "DATA_VENCIMENTO_BOLETO"};

class CollectionEntryPersonTest : public ModalityEditorTest {
protected:
    CollectionEntryPersonTest() {
        connection->execute_script(R"(
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (756, 'Sicoob', 'CNAB', 'CNAB 240');
            INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)
                 VALUES (5, 237, 'Boleto Bradesco', 1);
            -- Every bank pays electronically, so its code edit lets the person go on.
            UPDATE VESKA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'CNAB', LEIAUTE_PAGFOR = 'CNAB 240'
                 WHERE REMESSA_PAGAMENTO_ELETRONICO IS NULL;
        )");
    }
    // A new row of `bank` and `kind`, the bank's page in front, played by the person.
    void row(int bank, const char* kind, const std::function<void(Hands&)>& play) {
        nova_row(
            bank, kind,
            [](TDataSet& d) {
                d.FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(237);
                d.FieldByName("ID_TIPO_CODBAR")->SetAsInteger(5);
            },
            [&](Editor& e) {
                Hands hands(e);
                hands.bank(bank);
                play(hands);
            });
    }
    static void enter(Hands& e, Way way, const std::string& edit, const std::string& text) {
        if (way == Way::Typed)
            e.type(edit, text);
        else
            e.paste(edit, text);
        e.leave();
    }
    static std::vector<std::string> columns(Hands& e, const std::vector<const char*>& names) {
        std::vector<std::string> out;
        for (const char* n : names) out.push_back(std::string(n) + "=" + e.column(n));
        return out;
    }
    static std::vector<std::string> collection(Hands& e) {
        return columns(e, {std::begin(kCollectionColumns), std::end(kCollectionColumns)});
    }
    static void expect_bill(Hands& e, const Editor& editor) {
        EXPECT_EQ(e.column("CODIGO_BARRA_BOLETO"), kBill);
        EXPECT_EQ(e.column("LINHA_DIGITAVEL_BOLETO"), kBillLine);
        EXPECT_DOUBLE_EQ(editor.MainTable->FieldByName("VALOR")->AsFloat(), 57.25);
        EXPECT_EQ(editor.MainTable->FieldByName("DATA_VENCIMENTO_BOLETO")->AsDateTime(), EncodeDate(2025, 3, 15));
    }
};

TEST_F(CollectionEntryPersonTest, TheSantanderBarCodeEditGivesTheBillsValueOrRefusesAndKeepsTheRow) {
    const char* edit = "edtCodBarraSantanderCtaTriComCodigoBarra";
    struct Case {
        const char* what;
        std::string text;
        std::string message;  // empty: taken as the bill of 57,25
        bool typable = true;  // a tab can only be pasted: typed, it leaves the edit
    };
    const Case cases[] = {
        // A line is not cut to the column's 44 characters: it becomes its code.
        {"the 48-digit line", kBillLine, ""},
        {"the line as printed", "82640000000-4 57250179202-0 50315123456-7 78901234567-2", ""},
        {"the line copied with no-break spaces",
         "826400000004\u00A0572501792020\u00A0503151234567\u00A0789012345672", ""},
        {"the code copied with thin spaces and a tab", "8264\u2009000000057250179202503151234567\t8901234567", "",
         false},
        {"a blank between positions 4 and 5", "8264 " + kBill.substr(4), ""},
        {"a minus sign in the value", with(kBill, 5, "-"), kQuantidade},
        {"a blank at position 5", with(kBill, 5, " "), kQuantidade},
        {"a letter in the value", with(kBill, 14, "O"), kQuantidade},
        {"a comma in the value", with(kBill, 13, ","), kQuantidade},
        {"a code of 43 digits", kBill.substr(0, 43), kQuantidade},
        {"a code of 45 digits", kBill + "5", kQuantidade},
        {"a line with a block digit that does not agree", with(kBillLine, 24, "1"), kDigito},
        {"a general digit that does not agree", with(kBill, 4, "5"), kDigito},
        {"a hyphen inside a block", "8264000-00004" + kBillLine.substr(12), kQuantidade},
    };
    for (const Case& c : cases) {
        for (const Way way : kWays) {
            if (way == Way::Typed && !c.typable) continue;
            SCOPED_TRACE(std::string(c.what) + ", " + way_name(way));
            row(33, "11", [&](Hands& e) {
                const Editor& editor = dynamic_cast<const Editor&>(e.form());
                enter(e, Way::Typed, edit, kEarlier);
                ASSERT_NE(e.focused(), edit);
                const std::vector<std::string> before = collection(e);
                if (!c.message.empty()) script_.expect_dialog(c.message, mtError, mrOk);
                enter(e, way, edit, c.text);
                if (c.message.empty()) {
                    EXPECT_NE(e.focused(), edit);
                    expect_bill(e, editor);
                    EXPECT_DOUBLE_EQ(editor.MainTable->FieldByName("VALOR_DOCUMENTO")->AsFloat(), 57.25);
                    EXPECT_EQ(e.text(edit), kBill);
                } else {
                    EXPECT_EQ(e.focused(), edit);
                    EXPECT_EQ(collection(e), before);
                    EXPECT_EQ(e.text(edit), c.text);  // what was entered stays, to be corrected
                }
            });
        }
    }
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// A bill whose value indicator says its positions 5-15 hold a reference value (7 by modulo 10,
// 9 by modulo 11) is taken, and the row keeps the amount it had: that number is no amount.
TEST_F(CollectionEntryPersonTest, ABillOfAReferenceValueKeepsTheRowsAmount) {
    const char* edit = "edtCodBarraSantanderCtaTriComCodigoBarra";
    for (const auto& [indicator, modulus] : {std::pair<char, int>{'7', 10}, {'9', 11}}) {
        std::string bill = kBill;
        bill[2] = indicator;
        bill[3] = static_cast<char>('0' + CalculaDigitoModulo(bill.substr(0, 3) + bill.substr(4), modulus));
        for (const Way way : kWays) {
            SCOPED_TRACE(std::string(1, indicator) + ", " + way_name(way));
            row(33, "11", [&](Hands& e) {
                enter(e, Way::Typed, edit, kEarlier);  // a bill of 123,45 first
                enter(e, way, edit, bill);
                EXPECT_NE(e.focused(), edit);
                EXPECT_EQ(e.column("CODIGO_BARRA_BOLETO"), bill);
                EXPECT_EQ(e.column("VALOR"), "123,45");
                EXPECT_EQ(e.column("VALOR_DOCUMENTO"), "123,45");
                EXPECT_EQ(e.column("DATA_VENCIMENTO_BOLETO"), "15/03/2025");
            });
        }
    }
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(CollectionEntryPersonTest, ACorrectedCodeAfterARefusalIsTakenAndCancellingLeavesNothingOfTheRefusedOne) {
    const char* edit = "edtCodBarraSantanderCtaTriComCodigoBarra";
    row(33, "11", [&](Hands& e) {
        const Editor& editor = dynamic_cast<const Editor&>(e.form());
        script_.expect_dialog(kQuantidade, mtError, mrOk);
        enter(e, Way::Pasted, edit, with(kBill, 5, "-"));
        EXPECT_EQ(e.column("CODIGO_BARRA_BOLETO"), "");
        EXPECT_EQ(e.column("VALOR"), "");
        // The person types the code over it and leaves once more.
        enter(e, Way::Typed, edit, kBill);
        expect_bill(e, editor);
    });
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(CollectionEntryPersonTest, TheSicoobBlocksTakeTheirPrintedFormAndRefuseWhatIsNoBlock) {
    const char* const blocks[] = {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
                                  "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"};
    struct Case {
        const char* what;
        std::string block2;   // what is entered as block 2
        std::string message;  // empty: taken
    };
    const Case cases[] = {
        {"its digits", kBillBlocks[1], ""},
        {"as printed, 11-D", "57250179202-0", ""},
        {"with a no-break space", "572501\u00A0792020", ""},
        // No maximum length cuts a 13th digit away before the check.
        {"13 digits", std::string(kBillBlocks[1]) + "9", kBloco12},
        {"a minus sign", "-572501792020", kBloco12},
        {"a letter", "5725O1792020", kBloco12},
        {"a digit that does not agree", "572501792021", "Atenção! Dígito Verificardo não confere!"},
    };
    for (const Case& c : cases) {
        for (const Way way : kWays) {
            SCOPED_TRACE(std::string(c.what) + ", " + way_name(way));
            row(756, "11", [&](Hands& e) {
                const Editor& editor = dynamic_cast<const Editor&>(e.form());
                e.choose_option("RdGTipoLayoutTributosSicoob", "Linha Digitável");
                enter(e, Way::Typed, blocks[0], kBillBlocks[0]);
                enter(e, Way::Typed, blocks[2], kBillBlocks[2]);
                enter(e, Way::Typed, blocks[3], kBillBlocks[3]);
                const std::vector<std::string> before = collection(e);
                if (!c.message.empty())
                    script_.expect_dialog(c.message, c.message == kBloco12 ? mtWarning : mtError, mrOk);
                enter(e, way, blocks[1], c.block2);
                if (c.message.empty()) {
                    expect_bill(e, editor);
                    EXPECT_EQ(e.column("LINHA_DIGITAVEL_BLOCO2"), kBillBlocks[1]);
                } else {
                    EXPECT_EQ(e.focused(), blocks[1]);
                    EXPECT_EQ(collection(e), before);
                }
            });
        }
    }
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// "Grava" while the code is still being typed (the focus in its edit) checks it as leaving
// would: a refused code keeps the editor open with nothing saved; a pasted line is saved as its
// code, never as the column's first 44 characters of the line.
TEST_F(CollectionEntryPersonTest, GravaChecksACodeStillBeingTypedBeforeItSaves) {
    const char* edit = "edtCodBarraSantanderCtaTriComCodigoBarra";
    for (const Way way : kWays) {
        SCOPED_TRACE(way_name(way));
        connection->execute("DELETE FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE");
        row(33, "11", [&](Hands& e) {
            if (way == Way::Typed)
                e.type(edit, with(kBill, 5, "-"));
            else
                e.paste(edit, with(kBill, 5, "-"));
            script_.expect_dialog(kQuantidade, mtError, mrOk);
            e.click("B_Grava");
            EXPECT_EQ(e.form().ModalResult(), mrNone);
            EXPECT_EQ(e.focused(), edit);
            EXPECT_EQ(connection->query("SELECT 1 FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE").size(), 0u);

            if (way == Way::Typed)
                e.type(edit, kBillLine);
            else
                e.paste(edit, kBillLine);
            e.click("B_Grava");
            EXPECT_NE(e.form().ModalResult(), mrNone);
        });
        EXPECT_EQ(connection->query("SELECT 1 FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE").size(), 1u);
        TDataSet& saved = *modalidades();
        EXPECT_EQ(saved.FieldByName("CODIGO_BARRA_BOLETO")->AsString(), kBill);
        EXPECT_EQ(saved.FieldByName("LINHA_DIGITAVEL_BOLETO")->AsString(), kBillLine);
        EXPECT_DOUBLE_EQ(saved.FieldByName("VALOR")->AsFloat(), 57.25);
        rows_->Close();
        rows_->Open();
    }
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// Bank 341's slip of kind "30": its map takes the value, the bank and the "nosso número".
class SlipEntryPersonTest : public CollectionEntryPersonTest {
protected:
    SlipEntryPersonTest() {
        map_row(5, 0, 1, "VALOR_DOCUMENTO", 10, 10);
        map_row(5, 0, 2, "CODIGO_BANCO_FORNECEDOR", 1, 3);
        map_row(5, 0, 3, "NOSSO_NUMERO", 20, 6);
        map_row(5, 1, 1, "VALOR_DOCUMENTO", 38, 10);
    }
    static constexpr const char* kEntry = "edtCodBarItau";
    static double document_value(Hands& e) {
        return dynamic_cast<Editor&>(e.form()).MainTable->FieldByName("VALOR_DOCUMENTO")->AsFloat();
    }
    static std::vector<std::string> mapped(Hands& e) {
        return columns(e, {"VALOR_DOCUMENTO", "CODIGO_BANCO_FORNECEDOR", "NOSSO_NUMERO"});
    }
};

const std::string kItauLine = "34195253022782724663120494524711688230015517063";

TEST_F(SlipEntryPersonTest, ACodeCutOnEnterAndRefusedWhenLeftLeavesTheRowAsItWas) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"another value, its general digit wrong", with(kItau, 19, "9"),
         "Atenção! Código de Barra Incorreto!\r\nDígito verificador do Código de Barras não confere!"},
        // Exactly 44 digits: a dropped digit is no 0 at the end.
        {"a code of 43 digits", kItau.substr(0, 4) + kItau.substr(5), kQuantidade},
        {"a minus sign before the value", with(kItau, 10, "-"), "Atenção! Código de Barra Incorreto!"},
    };
    for (const Case& c : cases) {
        for (const Way way : kWays) {
            for (const bool enter_key : {true, false}) {
                SCOPED_TRACE(std::string(c.what) + ", " + way_name(way) + (enter_key ? ", Enter" : ", Tab"));
                row(341, "30", [&](Hands& e) {
                    e.type(kEntry, kItau).press(VK_RETURN);
                    ASSERT_NE(e.focused(), kEntry);
                    EXPECT_EQ(document_value(e), 155170.63);
                    EXPECT_EQ(e.column("CODIGO_BANCO_FORNECEDOR"), "341");
                    const std::vector<std::string> before = mapped(e);

                    if (way == Way::Typed)
                        e.type(kEntry, c.text);
                    else
                        e.paste(kEntry, c.text);
                    // Enter cuts the code by the map before the check that leaving runs.
                    script_.expect_dialog(c.message, mtError, mrOk);
                    if (enter_key)
                        e.press(VK_RETURN);
                    else
                        e.leave();
                    EXPECT_EQ(e.focused(), kEntry);
                    EXPECT_EQ(mapped(e), before);
                    EXPECT_EQ(e.text("dbeCampoBoletoItau"), "155170,63");  // the grid shows the row
                });
            }
        }
    }
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(SlipEntryPersonTest, ALineIsTakenWithTheSeparatorsOfACopyAndOnlyWithItsDigitsCount) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;  // empty: taken
        bool typable = true;  // a tab can only be pasted
    };
    const Case cases[] = {
        {"with no-break spaces", "34195.25302\u00A027827.246631\u00A020494.524711\u00A06\u00A088230015517063", ""},
        {"with thin spaces and a tab", "34195.25302\u200927827.246631\t20494.524711 6 88230015517063", "", false},
        {"46 digits", kItauLine.substr(0, 46), "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!"},
    };
    for (const Case& c : cases) {
        for (const Way way : kWays) {
            if (way == Way::Typed && !c.typable) continue;
            SCOPED_TRACE(std::string(c.what) + ", " + way_name(way));
            row(341, "30", [&](Hands& e) {
                e.choose_option("rgTipoLayoutItau", "Linha Digitável");
                const std::vector<std::string> before = mapped(e);
                if (!c.message.empty()) script_.expect_dialog(c.message, mtError, mrOk);
                enter(e, way, kEntry, c.text);
                if (c.message.empty()) {
                    EXPECT_EQ(document_value(e), 155170.63);
                    EXPECT_EQ(e.text(kEntry), kItauLine);
                } else {
                    EXPECT_EQ(e.focused(), kEntry);
                    EXPECT_EQ(mapped(e), before);
                }
            });
        }
    }
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// A code refused when left stays in its entry when the editor is closed; the next row's show
// empties the entry before it moves the focus, so nothing of the last row is checked against it.
TEST_F(SlipEntryPersonTest, ACodeRefusedWhenTheEditorClosedIsNotCheckedOnTheNextRow) {
    row(341, "30", [&](Hands& e) {
        script_.expect_dialog(kQuantidade, mtError, mrOk);
        e.type(kEntry, kItau.substr(0, 43)).leave();
        EXPECT_EQ(e.focused(), kEntry);
    });
    nova_row(341, "30", nullptr, [&](Editor& editor) {
        Hands e(editor);
        EXPECT_EQ(e.focused(), "DBEdit2");
        EXPECT_EQ(e.text(kEntry), "");
    });
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

}  // namespace
