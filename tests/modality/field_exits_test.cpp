// The rules of single controls of the bank pages through the editor: the DOC/TED page of 237
// in the Pagfor layout, the payee name, the payee-bank lookups of 237, 399 and 756 with their
// searches, the GPS code of 399, the defaults and the bar-code clear buttons.
#include <gtest/gtest.h>

#include <string>

#include "forms/C_PesquisaGlobal.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "tests/modality/modality_editor_fixture.h"

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

// Fixture for tests that run one control's event handler at a time. A test opens a row with row(),
// puts a column in a known state with set(), calls the handler through leave() or OnKeyDown, and
// then compares the columns and controls. Because set() runs no exit rule itself, whatever changes
// afterwards comes from the handler under test.
class FieldExitsTest : public ModalityEditorTest {
protected:
    // Adds only the rows these tests need beyond the base fixture, which already supplies the
    // names of banks 33, 237 and 341. The search form is created here because the F3 tests open
    // it; its pointer is a global that outlives the test.
    FieldExitsTest() {
        connection->execute_script(R"(
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (399, 'HSBC', 'HSBC', 'CNAB 240');
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (637, 'Sofisa', 'SOFISA', 'CNAB 240');
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (756, 'Sicoob', 'SICOOB', 'CNAB 240');
            INSERT INTO VESKA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO)
                 VALUES (3, 2100, 'Empresas em Geral - CNPJ');
        )");
        add_slip_bank_types();
        app_->CreateForm(F_PesquisaGlobal);
    }
    // Clears the global so that the next test does not find a pointer to this test's form. It
    // deletes nothing itself.
    ~FieldExitsTest() override { F_PesquisaGlobal = nullptr; }

    // A new row of `bank` and `kind`, with `prepare` filling more of it, played by `person`.
    void row(int bank, const char* kind, std::function<void(TDataSet&)> prepare, std::function<void(Editor&)> person) {
        // `prepare` works on the dataset before the editor shows the row, so its values take part
        // in the show's own rules; nullptr keeps the row as nova_row makes it. `person` runs with
        // the editor open.
        nova_row(bank, kind, prepare, person);
    }
    static void set(Editor& e, const char* column, const char* value) {
        // A null `value` clears the column instead of storing an empty text, so the case tables
        // can tell "no value" from a text such as "0".
        if (value) e.MainTable->FieldByName(column)->SetAsString(value);
        else e.MainTable->FieldByName(column)->Clear();
    }
    // Leaves `control` as the code does when the focus moves on; false after the silent abort.
    static bool leave(Editor& e, const char* control) {
        auto* c = e.Control<TWinControl>(control);
        try {
            // The handler is called directly and the focus stays where it was. A focus change seen
            // after leave() is therefore the handler's own work.
            c->OnExit(c);
        } catch (const EAbort&) {
            // Only the silent abort becomes false. Other exceptions pass through to the test,
            // which the database error test at the end depends on.
            return false;
        }
        return true;
    }
    // The person answers the bank search with `bank` (0: cancels it).
    void answer_search(int bank) {
        // This only queues the answer, so it must be called before the key press that opens the
        // search.
        script_.expect_modal("F_PesquisaGlobal", [bank](TForm& f) {
            auto& search = dynamic_cast<TF_PesquisaGlobal&>(f);
            if (!bank) {
                ui::click(*search.B_Cancela);
                return;
            }
            // The bank search carries the bank's code in its second column. A failed ASSERT leaves
            // just this lambda, before OK is clicked, and the test body goes on.
            ASSERT_TRUE(search.Query->Locate(search.Query->Fields[1]->FieldName, Variant(bank)));
            ui::click(*search.B_OK);
        });
    }
};

// Walks the page in the order a person would: holder, balance time, purpose, account type. The
// steps share one row, so each begins with the columns and visible groups that the step before
// left.
TEST_F(FieldExitsTest, BradescoDocPageDefaultsTheHolderThePurposeAndTheAccountType) {
    // TED STR: the DOC/TED page with its balance time.
    row(237, "08", nullptr, [&](Editor& e) {
        ASSERT_EQ(e.PageControl2->ActivePage(), e.Control<TTabSheet>("TabSheet_doc"));
        // The page must be the active one before the SetFocus calls below, since a control on a
        // hidden page cannot take the focus.
        e.PageControl1->SetActivePage(e.TabBradesco);
        auto* holder = e.Control<TcxDBRadioGroup>("AdrockRadioGroup2");
        auto* purposes = e.Control<TWinControl>("AdrockRadioGroup3");
        auto* same_holder_purposes = e.Control<TWinControl>("AdrockRadioGroup4");
        auto* balance_time = e.Control<TWinControl>("AdrockDBDateTimeEdit4");

        // "D (Mesma Titularidade)" offers only the two purposes, and leaving the balance time keeps it.
        holder->ClickButton(1);
        EXPECT_EQ(col(e, "CAMPO_LIVRE"), "D");
        EXPECT_TRUE(same_holder_purposes->Visible());
        EXPECT_FALSE(purposes->Visible());
        // Here the focus really moves: into the balance time and then on to DBEdit1, which fires
        // the exit as in normal use. The later checks call the same exit through leave().
        balance_time->SetFocus();
        e.DBEdit1->SetFocus();
        EXPECT_EQ(col(e, "CAMPO_LIVRE"), "D");

        // An empty holder, or another text, becomes "C" (other holder).
        for (const char* before : {static_cast<const char*>(nullptr), "X", "C"}) {
            SCOPED_TRACE(before ? before : "null");
            set(e, "CAMPO_LIVRE", before);
            // The exit of the balance time settles the holder, although that is another control's
            // column. "D" survived it above; null and "X" become "C", and "C" stays.
            EXPECT_TRUE(leave(e, "AdrockDBDateTimeEdit4"));
            EXPECT_EQ(col(e, "CAMPO_LIVRE"), "C");
        }
        holder->ClickButton(0);
        EXPECT_TRUE(purposes->Visible());
        EXPECT_FALSE(same_holder_purposes->Visible());

        // Leaving the holder writes the purpose 1 only into an empty column.
        set(e, "FINALIDADE_DOC", "7");
        // A purpose already chosen wins: "7" is kept, and only the null set next is replaced by
        // "1".
        EXPECT_TRUE(leave(e, "AdrockRadioGroup2"));
        EXPECT_EQ(col(e, "FINALIDADE_DOC"), "7");
        set(e, "FINALIDADE_DOC", nullptr);
        EXPECT_TRUE(leave(e, "AdrockRadioGroup2"));
        EXPECT_EQ(col(e, "FINALIDADE_DOC"), "1");
        // The exit also sends the focus to the purposes. That is the group for other holders, made
        // visible by the click on button 0 above.
        EXPECT_EQ(e.ActiveControl(), purposes);

        // Leaving the purposes: the credit pages' account types become "01", this page's stay.
        struct Case {
            const char* before;
            const char* after;
        };
        // "2" becomes "01" and not "02": the old code is replaced, not padded with a zero. "12" is
        // already one of this page's codes and passes unchanged.
        for (const Case& c : {Case{"2", "01"}, Case{"1", "01"}, Case{nullptr, "01"}, Case{"12", "12"}}) {
            SCOPED_TRACE(c.before ? c.before : "null");
            set(e, "TIPO_CONTA", c.before);
            EXPECT_TRUE(leave(e, "AdrockRadioGroup3"));
            EXPECT_EQ(col(e, "TIPO_CONTA"), c.after);
        }
    });
    EXPECT_TRUE(errors.empty());
}

// The same rule is checked on one name edit for each of five banks. The row starts as "J" so that
// both outcomes show: an empty name must leave it, a typed one must turn it into "F".
TEST_F(FieldExitsTest, APayeeNameMakesThePayeeAPersonAgain) {
    struct Case {
        int bank;
        const char* kind;
        const char* edit;
    };
    for (const Case& c : {Case{237, "01", "DBEdit32"}, Case{399, "01", "DBEdit4"}, Case{637, "03", "edtSofisaFavorecido"},
                          Case{41, "05", "edtBanrisulFavorecido"}, Case{422, "DOC", "edtSafraFavorecido"}}) {
        SCOPED_TRACE(c.edit);
        row(c.bank, c.kind, nullptr, [&](Editor& e) {
            set(e, "RAZAO_SOCIAL_FAVORECIDO", nullptr);
            set(e, "TIPO_PESSOA_FAVORECIDO", "J");
            // With no name the exit must not touch the type, otherwise tabbing through the empty
            // edit would turn a "J" payee into "F".
            EXPECT_TRUE(leave(e, c.edit));
            EXPECT_EQ(col(e, "TIPO_PESSOA_FAVORECIDO"), "J");
            // The name goes into the edit and not into the column, as typing would do it, so the
            // exit has to work from text that was just entered.
            e.Control<TCustomEdit>(c.edit)->SetText("Maria da Silva");
            EXPECT_TRUE(leave(e, c.edit));
            EXPECT_EQ(col(e, "TIPO_PESSOA_FAVORECIDO"), "F");
        });
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(FieldExitsTest, PayeeBankExitsOf237And756) {
    // The tracked-title page shows the slip's data for a bank other than 237.
    row(237, "30", nullptr, [&](Editor& e) {
        auto* panel = e.Control<TControl>("Panel14");
        struct Case {
            const char* bank;
            bool shown;
            const char* credit;
        };
        // The order matters for the name: "237" first fills in "Bradesco", so the empty code after
        // it has to clear that name to pass.
        for (const Case& c : {Case{"237", false, "Bradesco"}, Case{nullptr, false, ""}, Case{"341", true, "Itaú"}}) {
            SCOPED_TRACE(c.bank ? c.bank : "empty");
            // The panel starts in the opposite state of the one expected, so a handler that does
            // nothing fails every case.
            panel->SetVisible(!c.shown);
            set(e, "CODIGO_BANCO_FORNECEDOR", c.bank);
            EXPECT_TRUE(leave(e, "DBEdit115"));
            EXPECT_EQ(panel->Visible(), c.shown);
            EXPECT_EQ(col(e, "BANCO_CREDITO"), c.credit);
        }
    });
    // Sicoob's credit page: an empty edit does nothing; an unknown bank is refused.
    row(756, "05", nullptr, [&](Editor& e) {
        set(e, "BANCO_CREDITO", "Antigo");
        set(e, "CODIGO_BANCO_FORNECEDOR", nullptr);
        // An empty code ends this exit before it touches the name, so "Antigo" stays. On the 237
        // page above an empty code clears the name instead.
        EXPECT_TRUE(leave(e, "DBEdit156"));
        EXPECT_EQ(col(e, "BANCO_CREDITO"), "Antigo");
        set(e, "CODIGO_BANCO_FORNECEDOR", "999");
        script_.expect_dialog("Banco do Fornecedor não Localizado! Por favor, verifique!", mtError, mrOk);
        // The refusal is the message followed by the silent abort, hence false. The old bank's
        // name is cleared, but 999 stays in the column for the person to correct.
        EXPECT_FALSE(leave(e, "DBEdit156"));
        EXPECT_EQ(col(e, "BANCO_CREDITO"), "");
        EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "999");
        set(e, "CODIGO_BANCO_FORNECEDOR", "0341");
        // The code counts as a number: "0341" finds bank 341 in spite of the leading zero.
        EXPECT_TRUE(leave(e, "DBEdit156"));
        EXPECT_EQ(col(e, "BANCO_CREDITO"), "Itaú");
    });
    // 399's credit page: no code, or 0, leaves the name.
    row(399, "01", nullptr, [&](Editor& e) {
        // Zero is treated like an empty code here: no lookup, no message and the name kept.
        for (const char* code : {static_cast<const char*>(nullptr), "0"}) {
            set(e, "BANCO_CREDITO", "Antigo");
            set(e, "CODIGO_BANCO_FORNECEDOR", code);
            EXPECT_TRUE(leave(e, "DBEdit6"));
            EXPECT_EQ(col(e, "BANCO_CREDITO"), "Antigo");
        }
        set(e, "CODIGO_BANCO_FORNECEDOR", "33");
        EXPECT_TRUE(leave(e, "DBEdit6"));
        EXPECT_EQ(col(e, "BANCO_CREDITO"), "Santander");
    });
    EXPECT_TRUE(errors.empty());
}

// Each case shows a row with bank `shown`, sets the type, then enters bank `typed` and leaves the
// edit. The expected type and labels come with the case.
TEST_F(FieldExitsTest, HsbcCollectionPageDefaultsTheTypeOnlyForANewBank) {
    for (const NewSlipBankCase& c : kNewSlipBankCases) {
        SCOPED_TRACE(c.name);
        row(
            399, "31",
            [&](TDataSet& d) {
                d.FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(c.shown);
                d.FieldByName("ID_TIPO_CODBAR")->SetAsInteger(c.type);
            },
            [&](Editor& e) {
                // After the show, NovoCodBanco already holds the row's own bank. This is the
                // starting point against which the typed bank is new or not.
                ASSERT_EQ(e.NovoCodBanco, c.shown);
                // Showing a collection row already read its bank (and may have defaulted its
                // type); the person then picks the type.
                EXPECT_EQ(e.Control<TLabel>("Label21")->Caption, c.shown == 33 ? "Santander" : "Itaú");
                e.MainTable->FieldByName("ID_TIPO_CODBAR")->SetAsInteger(c.type);
                // A marker text proves that the exit writes the type label itself and does not
                // just leave what the show put there.
                e.Control<TLabel>("lblTipoCodBarHSBC")->Caption = "stale";
                set(e, "CODIGO_BANCO_FORNECEDOR", c.typed);
                EXPECT_TRUE(leave(e, "DBEdit13"));
                EXPECT_EQ(e.Control<TLabel>("Label21")->Caption, c.bank_label);
                EXPECT_EQ(e.MainTable->FieldByName("ID_TIPO_CODBAR")->AsInteger(), c.type_after);
                EXPECT_EQ(e.Control<TLabel>("lblTipoCodBarHSBC")->Caption, c.type_label);
                // After the exit NovoCodBanco has moved on to the typed bank. It is compared as a
                // float, and an empty column reads as 0 that way.
                EXPECT_EQ(e.NovoCodBanco, e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsFloat());
            });
    }
    EXPECT_TRUE(errors.empty());
}

// One row, two searches: the first is cancelled and must change nothing, the second picks 341 and
// must bring both the code and the name.
TEST_F(FieldExitsTest, F3InTheDocPagesBankSearchesAndReadsTheNameThroughTheCreditEdit) {
    row(237, "03", nullptr, [&](Editor& e) {
        auto* edit = e.Control<TWinControl>("DBEdit26");
        set(e, "BANCO_CREDITO", "Antigo");
        answer_search(0);
        // The key handler takes its key by reference, so it needs a variable. The second press
        // reuses it and counts on the handler leaving VK_F3 in it.
        Word f3 = VK_F3;
        edit->OnKeyDown(edit, f3, ssNone);
        EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "237");
        // A cancelled search must not run the name lookup either: the row's bank is 237, so a
        // lookup would have replaced "Antigo" with "Bradesco".
        EXPECT_EQ(col(e, "BANCO_CREDITO"), "Antigo");

        answer_search(341);
        edit->OnKeyDown(edit, f3, ssNone);
        EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "341");
        EXPECT_EQ(col(e, "BANCO_CREDITO"), "Itaú");
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(FieldExitsTest, HsbcGpsCodeFillsDescriptionAndIdWithoutAMessage) {
    row(399, "34", nullptr, [&](Editor& e) {
        set(e, "ID_PARAMETRO_PAGAMENTO_INSS", "5");
        set(e, "DESCRICAO_PARAMETRO_PAG_INSS", "Antiga");
        // No code and 0 both mean nothing to look up, so the old description stays.
        for (const char* code : {static_cast<const char*>(nullptr), "0"}) {
            set(e, "CODIGO_PARAMETRO_PAG_INSS", code);
            EXPECT_TRUE(leave(e, "DBEdit11"));
            EXPECT_EQ(col(e, "DESCRICAO_PARAMETRO_PAG_INSS"), "Antiga");
        }
        set(e, "CODIGO_PARAMETRO_PAG_INSS", "9999");
        // An unknown code is no refusal on this page: the exit returns normally and the script
        // expects no dialog. The description is emptied, while the id keeps the 5 set above.
        EXPECT_TRUE(leave(e, "DBEdit11"));
        EXPECT_EQ(col(e, "DESCRICAO_PARAMETRO_PAG_INSS"), "");
        EXPECT_EQ(col(e, "ID_PARAMETRO_PAGAMENTO_INSS"), "5");

        // answer_search() does not fit here: it locates by the second column, while this search
        // has the code in the first and the description in the second.
        script_.expect_modal("F_PesquisaGlobal", [](TForm& f) {
            auto& search = dynamic_cast<TF_PesquisaGlobal&>(f);
            ASSERT_TRUE(search.Query->Locate(search.Query->Fields[0]->FieldName, Variant("2100")));
            EXPECT_EQ(search.Query->Fields[1]->AsString(), "Empresas em Geral - CNPJ");
            ui::click(*search.B_OK);
        });
        auto* edit = e.Control<TWinControl>("DBEdit11");
        Word f3 = VK_F3;
        edit->OnKeyDown(edit, f3, ssNone);
        EXPECT_EQ(col(e, "CODIGO_PARAMETRO_PAG_INSS"), "2100");
        EXPECT_EQ(col(e, "DESCRICAO_PARAMETRO_PAG_INSS"), "Empresas em Geral - CNPJ");
        // The id 3 belongs to the row for code 2100 that the constructor inserts. It replaces the
        // 5, so code, description and id now describe the same entry.
        EXPECT_EQ(col(e, "ID_PARAMETRO_PAGAMENTO_INSS"), "3");
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(FieldExitsTest, PurposeAndDocumentDefaultsFillOnlyAnEmptyColumn) {
    row(399, "01", nullptr, [&](Editor& e) {
        // Two controls share this rule, so both exits are tried from the same two states. The
        // default is "20" on this 399 page, where the DOC page of 237 writes "1".
        for (const char* control : {"AdrockDBRadioGroup6", "DBEdit5"}) {
            SCOPED_TRACE(control);
            set(e, "FINALIDADE_DOC", "3");
            EXPECT_TRUE(leave(e, control));
            EXPECT_EQ(col(e, "FINALIDADE_DOC"), "3");
            set(e, "FINALIDADE_DOC", nullptr);
            EXPECT_TRUE(leave(e, control));
            EXPECT_EQ(col(e, "FINALIDADE_DOC"), "20");
        }
        // The tracked-title account type: only while the document type shows.
        auto* document = e.Control<TControl>("cxDBRadioGroup18");
        set(e, "TIPO_DOCUMENTO", nullptr);
        // While the document type is hidden, the exit must leave its column null; otherwise the
        // row would get a value the person never saw. Once it is shown, the same exit writes "01".
        document->SetVisible(false);
        EXPECT_TRUE(leave(e, "cxDBRadioGroup10"));
        EXPECT_TRUE(e.MainTable->FieldByName("TIPO_DOCUMENTO")->IsNull());
        document->SetVisible(true);
        EXPECT_TRUE(leave(e, "cxDBRadioGroup10"));
        EXPECT_EQ(col(e, "TIPO_DOCUMENTO"), "01");
    });
    EXPECT_TRUE(errors.empty());
}

// Clearing has three effects to check: the edit is empty, the column is null and not an empty
// text, and the focus is in the edit, ready for the next code.
TEST_F(FieldExitsTest, ClearButtonsEmptyTheTypedCodeAndFocusItsEdit) {
    struct Case {
        int bank;
        const char* page;  // the bank's page, opened by the person
        const char* button;
        const char* edit;
    };
    const Case cases[] = {
        {756, "TbSSicoob", "SpeedButton30", "EdtCodBarraSicoobCtaTriComCodigoBarra"},
        {637, "tabSofisa", "btnCodBarraSofisaCtaTriComCodigoBarra", "EdtCodBarraSofisaCtaTriComCodigoBarra"},
    };
    const std::string code = "75691234500000100001234567890123456789012345";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        row(c.bank, "11", nullptr, [&](Editor& e) {
            e.PageControl1->SetActivePage(e.Control<TTabSheet>(c.page));
            e.MainTable->FieldByName("CODIGO_BARRA_BOLETO")->SetAsString(code);
            auto* edit = e.Control<TCustomEdit>(c.edit);
            // The code was written to the column, so this proves the edit shows it. Without it, an
            // edit that was empty all along would pass the check after the click.
            ASSERT_EQ(edit->Text(), code);
            ui::click(*e.Control<TControl>(c.button));
            EXPECT_EQ(edit->Text(), "");
            EXPECT_TRUE(e.MainTable->FieldByName("CODIGO_BARRA_BOLETO")->IsNull());
            EXPECT_EQ(e.ActiveControl(), edit);
        });
    }
    // The typeable line of Sicoob's bills page: its four blocks and the line.
    row(756, "11", nullptr, [&](Editor& e) {
        e.PageControl1->SetActivePage(e.TbSSicoob);
        // The line has 48 digits, which is four blocks of 12. Line and blocks are separate
        // columns, so each has to be filled before the click.
        e.MainTable->FieldByName("LINHA_DIGITAVEL_BOLETO")->SetAsString(std::string(48, '1'));
        for (const char* block : {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                                  "LINHA_DIGITAVEL_BLOCO4"})
            e.MainTable->FieldByName(block)->SetAsString("111111111111");
        ui::click(*e.Control<TControl>("SpeedButton32"));
        EXPECT_TRUE(e.MainTable->FieldByName("LINHA_DIGITAVEL_BOLETO")->IsNull());
        // The first and the last block stand for the four.
        EXPECT_EQ(e.Control<TCustomEdit>("EdtLinDig1SicoobCtaTriComCodigoBarra")->Text(), "");
        EXPECT_EQ(e.Control<TCustomEdit>("EdtLinDig4SicoobCtaTriComCodigoBarra")->Text(), "");
    });
    // A collection page's typed code is a plain edit.
    row(399, "31", nullptr, [&](Editor& e) {
        e.PageControl1->SetActivePage(e.TabHSBC);
        auto* edit = e.Control<TCustomEdit>("edtCodBarHSBC");
        // This text is set on the edit itself and no column is involved, so only the text and the
        // focus are checked afterwards.
        edit->SetText("123");
        ui::click(*e.Control<TControl>("SpeedButton12"));
        EXPECT_EQ(edit->Text(), "");
        EXPECT_EQ(e.ActiveControl(), edit);
    });
    EXPECT_TRUE(errors.empty());
}

// Showing a row runs the page's rules: the DOC/TED page offers the purposes of the row's
// holder, and a collection kind reads the slip's bank.
TEST_F(FieldExitsTest, ShowingARowSetsThePurposesByHolderAndReadsTheSlipsBank) {
    struct Case {
        const char* kind;
        const char* holder;
        bool same_holder_purposes;
    };
    // A row without a holder is shown like "C", with the purposes for other holders; only "D"
    // brings up the shorter group.
    for (const Case& c : {Case{"03", "D", true}, Case{"08", "C", false}, Case{"07", nullptr, false}}) {
        SCOPED_TRACE(c.kind);
        row(
            237, c.kind,
            [&](TDataSet& d) {
                if (c.holder) d.FieldByName("CAMPO_LIVRE")->SetAsString(c.holder);
            },
            [&](Editor& e) {
                EXPECT_EQ(e.Control<TControl>("AdrockRadioGroup4")->Visible(), c.same_holder_purposes);
                EXPECT_EQ(e.Control<TControl>("AdrockRadioGroup3")->Visible(), !c.same_holder_purposes);
            });
    }
    // No exit is called in these two rows: the label can only have been filled while the row was
    // shown.
    row(237, "31", [](TDataSet& d) { d.FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(341); },
        [&](Editor& e) { EXPECT_EQ(e.Control<TLabel>("lbbanco")->Caption, "Itaú"); });
    row(399, "30", [](TDataSet& d) { d.FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(33); },
        [&](Editor& e) { EXPECT_EQ(e.Control<TLabel>("Label21")->Caption, "Santander"); });
    EXPECT_TRUE(errors.empty());
}

// A slip bank that cannot be read is never taken for an unknown one: the error reaches the
// caller and the bar-code type is left alone.
TEST_F(FieldExitsTest, ADatabaseErrorOnTheHsbcCollectionPageStopsTheExit) {
    row(399, "31", [](TDataSet& d) { d.FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(341); },
        [&](Editor& e) {
            e.MainTable->FieldByName("ID_TIPO_CODBAR")->SetAsInteger(9);
            e.Control<TLabel>("Label21")->Caption = "before";
            set(e, "CODIGO_BANCO_FORNECEDOR", "33");
            // With the table gone, reading the bank raises an error instead of finding no row. The
            // copy keeps the rows so that the table can be put back before the editor closes.
            connection->execute("CREATE TABLE VESKA_FIN.BANCO_SALVO AS SELECT * FROM VESKA_FIN.BANCO");
            connection->execute("DROP TABLE VESKA_FIN.BANCO");
            // EDatabaseError is not a silent abort, so leave() does not turn it into false and it
            // arrives here.
            EXPECT_THROW(leave(e, "DBEdit13"), EDatabaseError);
            connection->execute("CREATE TABLE VESKA_FIN.BANCO AS SELECT * FROM VESKA_FIN.BANCO_SALVO");
            connection->execute("DROP TABLE VESKA_FIN.BANCO_SALVO");
            EXPECT_EQ(e.Control<TLabel>("Label21")->Caption, "before");
            EXPECT_EQ(e.MainTable->FieldByName("ID_TIPO_CODBAR")->AsInteger(), 9);
            // The column says 33 but NovoCodBanco still holds the bank read at the show. A failed
            // read must not mark the typed bank as already handled.
            EXPECT_EQ(e.NovoCodBanco, 341);
        });
    EXPECT_TRUE(errors.empty());
}

}  // namespace
