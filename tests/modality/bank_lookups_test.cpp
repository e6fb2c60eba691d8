// The bank lookups of the editor's pages through the editor: leaving a bank's code, the bank
// searches and F3, and the Citibank branch.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "forms/C_PesquisaGlobal.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/ui/Keys.h"
#include "tests/modality/modality_editor_fixture.h"

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

// Each test plays a person inside an editor opened by `row`, which fills the supplier bank and
// bar-code type before the page comes up, and `leave` then stands in for typing a bank code and
// tabbing out. Dialogs and modal searches are answered by `script_`, which must be told of them
// before the step that raises them. Whatever reaches the error window gathers in `errors`, so the
// tests end by checking that it is empty.
class BankLookupTest : public ModalityEditorTest {
protected:
    BankLookupTest() {
        add_slip_bank_types();
        // The bank and branch searches come up in this form, which the tests answer by its name,
        // so it has to exist before an editor is used.
        app_->CreateForm(F_PesquisaGlobal);
    }
    // The global is emptied with the fixture so that no pointer to this test's form is carried
    // into the next test.
    ~BankLookupTest() override { F_PesquisaGlobal = nullptr; }

    // A new row of `bank` and `kind` whose slip bank is `supplier` and bar-code type `type`
    // (0: none), played by `person`.
    void row(int bank, const char* kind, int supplier, int type, std::function<void(Editor&)> person) {
        nova_row(
            bank, kind,
            [&](TDataSet& d) {
                // Zero leaves the column as the new row has it instead of writing a bank 0.
                if (supplier) d.FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(supplier);
                if (type) d.FieldByName("ID_TIPO_CODBAR")->SetAsInteger(type);
            },
            person);
    }
    // The person types `code` (nullptr: empties it) into a bank edit and leaves it; false when
    // the exit ended in the silent abort.
    static bool leave(Editor& e, const char* edit, const char* code) {
        // The code goes straight into the column, not through the keyboard, so the same helper
        // serves the edit of whichever bank page is named.
        TField* bank = e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
        if (code) bank->SetAsString(code);
        else bank->Clear();
        auto* c = e.Control<TWinControl>(edit);
        // Only the silent abort is turned into false. Any other exception passes through to the
        // caller, which the database error test relies on.
        try {
            c->OnExit(c);
        } catch (const EAbort&) {
            return false;
        }
        return true;
    }
};

TEST_F(BankLookupTest, CollectionPageShowsTheBankAndDefaultsTheTypeOnlyForANewBank) {
    std::vector<NewSlipBankCase> cases(std::begin(kNewSlipBankCases), std::end(kNewSlipBankCases));
    // Two cases are added to the shared ones: bank 33 left as 33 on a row without a type still
    // gets type 7, and the unknown 999 leaves type 8 alone.
    cases.insert(cases.end(), {
        {"no type: the default also for the same bank", 33, 0, "33", "Santander", 7, "Santander padrão"},
        {"an unknown bank: an empty label, no message", 33, 8, "999", "", 8, ""},
    });
    for (const NewSlipBankCase& c : cases) {
        SCOPED_TRACE(c.name);
        row(1, "30", c.shown, c.type, [&](Editor& e) {
            // The comparison needs a known start: the editor must remember the row's own bank
            // before another code is left.
            ASSERT_EQ(e.NovoCodBanco, c.shown);
            // No case expects this text, so even a case that expects an empty label shows that the
            // exit rewrote it.
            e.Control<TLabel>("lblTipoCodBarBB")->Caption = "stale";
            EXPECT_TRUE(leave(e, "dbtCodBancoFornBB", c.typed));
            EXPECT_EQ(e.Control<TLabel>("lblBancoForn")->Caption, c.bank_label);
            EXPECT_EQ(e.MainTable->FieldByName("ID_TIPO_CODBAR")->AsInteger(), c.type_after);
            // The type's exit ran: its description is redrawn.
            EXPECT_EQ(e.Control<TLabel>("lblTipoCodBarBB")->Caption, c.type_label);
            // This holds for the unknown bank too: 999 is remembered although its label is empty.
            EXPECT_EQ(e.NovoCodBanco, e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsFloat());
        });
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(BankLookupTest, CreditPagesWriteTheBanksNameAndReportUnknownBanksByPage) {
    struct Case {
        const char* name;
        const char* edit;
        const char* typed;    // nullptr: emptied
        const char* message;  // nullptr: none
        bool accepted;
        const char* credit;   // BANCO_CREDITO after, from "Antigo"
        const char* compensacao;
    };
    // The number before each case name is the bank whose page has the edit. Leaving an empty code
    // differs by page: pages 1, 41, 422 and 637 keep the old name, the others clear it, and 237
    // reports it as well.
    const Case cases[] = {
        {"1: empty keeps the name", "dbeCodBancoForn", nullptr, nullptr, true, "Antigo", "018"},
        {"1: bank 1 empties the clearing code", "dbeCodBancoForn", "001", nullptr, true, "Banco do Brasil", ""},
        {"1: another bank keeps it", "dbeCodBancoForn", "341", nullptr, true, "Itaú", "018"},
        {"1: unknown bank, no message", "dbeCodBancoForn", "999", nullptr, true, "", "018"},
        {"356: empty clears", "dbeCodBancoFornReal", nullptr, nullptr, true, "", "018"},
        {"409: empty clears", "dbeCodBancoFornUnb", nullptr, nullptr, true, "", "018"},
        {"745: empty clears", "dbeCodBancoFornCtb", nullptr, nullptr, true, "", "018"},
        {"341: empty clears", "dbeCodBancoFornItau", nullptr, nullptr, true, "", "018"},
        {"33: empty clears", "dbeCodBancoFornSantander", nullptr, nullptr, true, "", "018"},
        {"33: leading zeros", "dbeCodBancoFornSantander", "033", nullptr, true, "Santander", "018"},
        {"237: empty clears and reports", "dbeCodBancoFornBradesco", nullptr, "Banco não encontrado. Verifique!",
         true, "", "018"},
        {"237: unknown bank reported, the code stays", "dbeCodBancoFornBradesco", "999",
         "Banco não encontrado. Verifique!", true, "", "018"},
        {"41: empty passes", "edtBanrisulBancoFornecedor", nullptr, nullptr, true, "Antigo", "018"},
        {"41: unknown bank refused", "edtBanrisulBancoFornecedor", "999",
         "Banco do Fornecedor não Localizado! Por favor, verifique!", false, "", "018"},
        {"422: empty passes", "edtSafraBancoFornecedor", nullptr, nullptr, true, "Antigo", "018"},
        {"637: empty passes", "edtSofisaBancoFornecedor", nullptr, nullptr, true, "Antigo", "018"},
        {"422: unknown bank refused", "edtSafraBancoFornecedor", "998",
         "Banco do Fornecedor não Localizado! Por favor, verifique!", false, "", "018"},
        {"637: a known bank", "edtSofisaBancoFornecedor", "237", nullptr, true, "Bradesco", "018"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One row of bank 1 is enough for all the pages, because the exit handlers are called
        // directly and their page need not be in front.
        row(1, "01", 0, 0, [&](Editor& e) {
            // Both columns start with a text so that "kept" and "cleared" can be told apart. Bank
            // 1 typed on its own page is the case that empties the clearing code.
            e.MainTable->FieldByName("BANCO_CREDITO")->SetAsString("Antigo");
            e.MainTable->FieldByName("CODIGO_COMPENSACAO")->SetAsString("018");
            if (c.message) script_.expect_dialog(c.message, mtError, mrOk);
            // A refused code still loses the old name: 999 on page 41 ends in the abort, yet
            // `BANCO_CREDITO` is expected to be empty.
            EXPECT_EQ(leave(e, c.edit, c.typed), c.accepted);
            EXPECT_EQ(e.MainTable->FieldByName("BANCO_CREDITO")->AsString(), c.credit);
            EXPECT_EQ(e.MainTable->FieldByName("CODIGO_COMPENSACAO")->AsString(), c.compensacao);
            // The emptied cases have no text to convert. Elsewhere the code stays in the row even
            // when it is unknown or refused, and "033" is compared as 33.
            if (c.typed) {
                EXPECT_EQ(e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger(), std::stoi(c.typed));
            }
            // The row gets a bank that the table has before the editor is done with, whatever code
            // the case left in it.
            e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(1);
        });
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(BankLookupTest, ASearchAnsweredWritesTheBankAndRunsTheExitACancelledOneChangesNothing) {
    row(1, "30", 33, 8, [&](Editor& e) {
        auto* button = e.Control<TControl>("psqBancoBB");
        // The click returns only when the search has closed, so the answer must be in place
        // beforehand.
        script_.expect_modal("F_PesquisaGlobal", [](TForm& f) {
            auto& search = dynamic_cast<TF_PesquisaGlobal&>(f);
            // The bank's code is the second column of this search. Its name is taken from the
            // query, so the test depends on the column's position and not on its name.
            ASSERT_TRUE(search.Query->Locate(search.Query->Fields[1]->FieldName, Variant(341)));
            ui::click(*search.B_OK);
        });
        button->OnClick(button);
        EXPECT_EQ(e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger(), 341);
        EXPECT_EQ(e.Control<TLabel>("lblBancoForn")->Caption, "Itaú");
        EXPECT_EQ(e.NovoCodBanco, 341);

        // The second search is cancelled while bank 341 from the first is in the row, so the
        // checks below would notice both a cleared and a restored bank.
        script_.expect_modal("F_PesquisaGlobal", [](TForm& f) {
            ui::click(*dynamic_cast<TF_PesquisaGlobal&>(f).B_Cancela);
        });
        button->OnClick(button);
        EXPECT_EQ(e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger(), 341);
        EXPECT_EQ(e.Control<TLabel>("lblBancoForn")->Caption, "Itaú");
        EXPECT_EQ(e.MainTable->FieldByName("ID_TIPO_CODBAR")->AsInteger(), 8);

        // F3 in a disabled code edit opens no search (the script would see the dialog).
        auto* edit = e.Control<TWinControl>("dbtCodBancoFornBB");
        edit->SetEnabled(false);
        Word f3 = VK_F3;
        edit->OnKeyDown(edit, f3, ssNone);
        edit->SetEnabled(true);
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(BankLookupTest, TheBranchSearchOffersTheListInOrderAndTheLabelComparesTheCodeAsText) {
    row(1, "30", 33, 8, [&](Editor& e) {
        auto* edit = e.Control<TWinControl>("dbeFilialCitiBank");
        auto* label = e.Control<TLabel>("lblFilialCitiBank");
        script_.expect_modal("F_PesquisaGlobal", [](TForm& f) {
            auto& search = dynamic_cast<TF_PesquisaGlobal&>(f);
            // The codes are collected as text in the order the search shows them, so a changed
            // order, a lost leading zero or an extra branch fails the comparison.
            std::vector<std::string> codes;
            for (search.Query->First(); !search.Query->Eof(); search.Query->Next())
                codes.push_back(search.Query->Fields[0]->AsString());
            EXPECT_EQ(codes, (std::vector<std::string>{"001", "003", "004", "006", "007", "008", "009", "010", "011",
                                                        "016", "021"}));
            // The loop has left the query past its last row. It must stand on the chosen branch
            // before OK, which takes the current row.
            ASSERT_TRUE(search.Query->Locate(search.Query->Fields[0]->FieldName, Variant("010")));
            ui::click(*search.B_OK);
        });
        Word f3 = VK_F3;
        edit->OnKeyDown(edit, f3, ssNone);
        EXPECT_EQ(e.MainTable->FieldByName("CODIGO_FILIAL")->AsString(), "010");
        // The search brings the code, and the exit is what names the branch, so it is run here by
        // hand.
        edit->OnExit(edit);
        EXPECT_EQ(label->Caption, "CURITUBA");
        // "002" is not in the list, "10" equals "010" as a number but not as text, and "" is no
        // code. A numeric comparison would wrongly show CURITUBA for "10".
        for (const char* typed : {"002", "10", ""}) {
            SCOPED_TRACE(typed);
            e.MainTable->FieldByName("CODIGO_FILIAL")->SetAsString(typed);
            label->Caption = "stale";
            edit->OnExit(edit);
            EXPECT_EQ(label->Caption, "");
        }
    });
    EXPECT_TRUE(errors.empty());
}

// A bank that cannot be read is never taken for an unknown one: the error reaches the error
// window and the bar-code type is left alone.
TEST_F(BankLookupTest, ADatabaseErrorOnACollectionPageStopsTheExit) {
    for (const char* edit : {"dbtCodBancoFornBB", "edtBanrisulBancoFornecedorTT"}) {
        SCOPED_TRACE(edit);
        row(1, "30", 341, 9, [&](Editor& e) {
            e.Control<TLabel>("lblBancoForn")->Caption = "before";
            e.Control<TLabel>("LblBancoFornBanrisul")->Caption = "before";
            // The table is copied and dropped so that the lookup itself fails, then put back at
            // once, since the next round needs the banks again.
            connection->execute("CREATE TABLE VESKA_FIN.BANCO_SALVO AS SELECT * FROM VESKA_FIN.BANCO");
            connection->execute("DROP TABLE VESKA_FIN.BANCO");
            // This check does not end the test when it fails, so the statements that restore the
            // table run in either case.
            EXPECT_THROW(leave(e, edit, "33"), EDatabaseError);
            connection->execute("CREATE TABLE VESKA_FIN.BANCO AS SELECT * FROM VESKA_FIN.BANCO_SALVO");
            connection->execute("DROP TABLE VESKA_FIN.BANCO_SALVO");
            // Both pages' labels are checked for both edits, so an exit that wrote to the other
            // page's label would be noticed too.
            EXPECT_EQ(e.Control<TLabel>("lblBancoForn")->Caption, "before");
            EXPECT_EQ(e.Control<TLabel>("LblBancoFornBanrisul")->Caption, "before");
            EXPECT_EQ(e.MainTable->FieldByName("ID_TIPO_CODBAR")->AsInteger(), 9);
            // The column already holds 33, but the remembered bank stays 341 because the exit
            // stopped before taking the new one.
            EXPECT_EQ(e.NovoCodBanco, 341);
        });
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(BankLookupTest, BradescoCollectionPageReportsAnUnknownBankAndStillHandlesTheType) {
    row(1, "30", 341, 9, [&](Editor& e) {
        // The message does not stop the exit: 999 is remembered, the label is emptied and type 9
        // stays.
        script_.expect_dialog("Banco não encontrado. Verifique!", mtError, mrOk);
        EXPECT_TRUE(leave(e, "dbtCodBancoFornBradesco", "999"));
        EXPECT_EQ(e.Control<TLabel>("lblBancoFornBradesco")->Caption, "");
        EXPECT_EQ(e.NovoCodBanco, 999);
        EXPECT_EQ(e.MainTable->FieldByName("ID_TIPO_CODBAR")->AsInteger(), 9);
        e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(341);
    });
    EXPECT_TRUE(errors.empty());
}

}  // namespace
