/*
 * Runs the search dialog on a statement the caller has put in its query, against the four rows of
 * the fixture table. The constructor prepares the dialog and a test scripts the person's actions
 * with expect_modal before it calls Open, because the script runs inside Open, while the dialog is
 * shown. Checks in the script see the query open; checks after Open see the returned value and the
 * row kept for GetResults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/C_PesquisaGlobal.h"
#include "search_fixture.h"

namespace {

class CallerStatementSearch : public SearchTest {
protected:
    CallerStatementSearch() {
        app_->CreateForm(F_PesquisaGlobal);
        dialog = F_PesquisaGlobal;
        dialog->Query->SQL.Clear();
        dialog->Query->SQL.Add("SELECT NOME \"Nome\", CODIGO \"Código\" FROM VESKA.PESQUISA_TESTE");
        dialog->Query->SQL.Add("WHERE UPPER(NOME) like :wordsearch");
        // Positions count from 1, here and in GetResults: 2 is the second selected column,
        // "Código", so Open returns the code of the accepted row.
        dialog->ResultField = 2;
        dialog->WordSearch = true;
    }
    // The cast is unchecked, so it may only be used in scripts expected for "F_PesquisaGlobal".
    static TF_PesquisaGlobal& of(TForm& f) { return static_cast<TF_PesquisaGlobal&>(f); }
    TF_PesquisaGlobal* dialog;
};

struct ModeCase {
    const char* radio;
    const char* typed;
    const char* bound;
    std::vector<int> found;
};

TEST_F(CallerStatementSearch, EachMatchModeBindsTheTypedTextAndFindsItsRows) {
    // The first mode puts the text between percent signs, the second adds one after it, the third
    // one before it. The text is put in upper case to match UPPER(NOME), and " banco " also loses
    // its outer spaces and becomes "%BANCO%". In "%10%" the last sign is the typed one, which
    // still matches the name ending in "10%".
    const std::vector<ModeCase> cases = {
        {"RadioButton1", " banco ", "%BANCO%", {1}},
        {"RadioButton2", "d'a", "D'A%", {2}},        // an apostrophe is searched as typed
        {"RadioButton3", "10%", "%10%", {3}},
        {"RadioButton1", "o%a", "%O%A%", {1}},       // a percent sign is a wildcard
        {"RadioButton2", "", "%", {1, 2, 3, 4}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(std::string(c.radio) + " " + c.typed);
        std::vector<int> on_show, found;
        std::string bound;
        script_.expect_modal("F_PesquisaGlobal", [&](TForm& f) {
            TF_PesquisaGlobal& d = of(f);
            on_show = codes(*d.Query, "Código");
            static_cast<TRadioButton*>(d.FindComponent(c.radio))->SetChecked(true);
            d.Word_Search->SetText(c.typed);
            ui::click(*d.B_Pesquisa);
            found = codes(*d.Query, "Código");
            bound = d.Query->ParamByName("WordSearch")->AsString();
            ui::click(*d.B_OK);
        });
        const Variant result = dialog->Open();
        EXPECT_EQ(bound, c.bound);
        EXPECT_EQ(found, c.found);
        // codes() leaves the cursor on the first row, so B_OK accepts that one. A case added to
        // the table must find at least one row, or front() has nothing to read.
        EXPECT_EQ(result.AsInteger(), c.found.front());
        EXPECT_EQ(dialog->GetResults(2), result);
        // GetResults has just answered with the query closed, so the accepted values are kept
        // apart from it.
        EXPECT_FALSE(dialog->Query->Active());
        // The show starts from an empty text: with "Iniciado por" every row matches "%".
        if (std::string(c.radio) != "RadioButton1") {
            EXPECT_EQ(on_show.size(), 4u);
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(CallerStatementSearch, AcceptingKeepsTheRowAndCancellingReturnsNullAndKeepsIt) {
    script_.expect_modal("F_PesquisaGlobal", [&](TForm& f) {
        TF_PesquisaGlobal& d = of(f);
        d.Word_Search->SetText("avila");
        ui::press_key(f, VK_RETURN);  // in the search panel: search, then the grid
        EXPECT_EQ(f.ActiveControl(), d.DBGrid1);
        ui::press_key(f, VK_RETURN);  // on the grid: accept
    });
    EXPECT_EQ(dialog->Open().AsInteger(), 2);
    EXPECT_EQ(dialog->GetResults(1).AsString(), "D'Avila Ltda");
    // The statement selects two columns, so position 3 is past the end.
    EXPECT_THROW(dialog->GetResults(3), EListError);

    script_.expect_modal("F_PesquisaGlobal", [&](TForm& f) {
        of(f).DBGrid1->SetFocus();
        // Moves to another row before Escape, so that a dialog that stored the current row on
        // cancelling would give "Desconto 10%" below and fail.
        of(f).Query->Locate("Código", 3);
        ui::press_key(f, VK_ESCAPE);
    });
    EXPECT_TRUE(dialog->Open().IsNull());
    EXPECT_EQ(dialog->GetResults(1).AsString(), "D'Avila Ltda");
}

TEST_F(CallerStatementSearch, AFixedListHidesThePanelAndF3DoesNothing) {
    // No placeholder is left in this statement. Its ORDER BY makes code 4 the last row, the one
    // Last() selects further down.
    dialog->Query->SQL.SetText("SELECT NOME \"Nome\", CODIGO \"Código\" FROM VESKA.PESQUISA_TESTE ORDER BY CODIGO");
    dialog->WordSearch = false;
    script_.expect_modal("F_PesquisaGlobal", [&](TForm& f) {
        TF_PesquisaGlobal& d = of(f);
        EXPECT_FALSE(d.Panel1->Visible());
        EXPECT_FALSE(d.Pesquisar1->Enabled);
        EXPECT_EQ(f.ActiveControl(), d.DBGrid1);
        ui::press_key(f, VK_F3);
        EXPECT_EQ(codes(*d.Query, "Código"), (std::vector<int>{1, 2, 3, 4}));
        d.Query->Last();
        ui::click(*d.B_OK);
    });
    EXPECT_EQ(dialog->Open().AsInteger(), 4);
}

TEST_F(CallerStatementSearch, TitleClicksAlternateTheOrderAndABadOrderGivesTheOldRowsBack) {
    script_.expect_modal("F_PesquisaGlobal", [&](TForm& f) {
        TF_PesquisaGlobal& d = of(f);
        // Answers the message of the failed ordering at the end of this script; the title clicks
        // before it show none.
        script_.expect_dialog("Erro no filtro!", mtError, mrOk);
        d.Word_Search->SetText("a");
        ui::click(*d.B_Pesquisa);  // the three names holding an A
        d.DBGrid1->TitleClick(0);
        EXPECT_EQ(codes(*d.Query, "Código"), (std::vector<int>{1, 2, 4}));
        d.DBGrid1->TitleClick(0);
        // The order is by name, and capitals sort before small letters: Banco, D'Avila, caixa.
        // Ascending therefore looks the same as the order by code, and this descending result is
        // what proves the click took effect.
        EXPECT_EQ(codes(*d.Query, "Código"), (std::vector<int>{4, 2, 1}));
        d.DBGrid1->TitleClick(0);
        EXPECT_EQ(codes(*d.Query, "Código"), (std::vector<int>{1, 2, 4}));
        EXPECT_EQ(d.Query->ParamByName("WordSearch")->AsString(), "%A%");

        const std::string before = d.Query->SQL.Text();
        // The query has no such field, so the statement ordered by it cannot open. The text and
        // the rows must then be those of the last ordering that worked.
        d.DBGrid1->Columns.Add()->FieldName = "NAO_EXISTE";
        d.DBGrid1->TitleClick(0);
        EXPECT_EQ(d.Query->SQL.Text(), before);
        EXPECT_EQ(codes(*d.Query, "Código"), (std::vector<int>{1, 2, 4}));
        ui::click(*d.B_Cancela);
    });
    EXPECT_TRUE(dialog->Open().IsNull());
    EXPECT_TRUE(errors.empty());  // the failed ordering ends silently after its message
}

TEST_F(CallerStatementSearch, AStatementThatCannotOpenRaisesOutOfOpen) {
    dialog->Query->SQL.SetText("SELECT NOME FROM VESKA.NAO_EXISTE WHERE NOME like :wordsearch");
    // No modal script is set, because the error leaves Open before the dialog is shown.
    EXPECT_THROW(dialog->Open(), EDatabaseError);
    EXPECT_FALSE(dialog->Visible());
}

}  // namespace
