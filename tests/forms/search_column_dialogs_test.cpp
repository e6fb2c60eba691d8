/*
 * Tests two dialogs in which the person picks a column, an operator and a value. Both put the
 * caller's statement inside an outer SELECT and add their own condition and ordering lines to it,
 * and both are driven here through their common base, ColumnSearchDialog. The script given to
 * expect_modal runs inside Open, which then returns a column of the accepted row, or null when the
 * dialog is cancelled. The text and value of a comparison are also checked directly, with no
 * window shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "search_fixture.h"

namespace {

const char* const kTitles = "SELECT CODIGO, NOME, VALOR, VENCIMENTO FROM VESKA.PESQUISA_TESTE ORDER BY CODIGO";

class ColumnSearch : public SearchTest {
protected:
    ColumnSearch() {
        app_->CreateForm(F_PesquisaGlobal2);
        app_->CreateForm(F_PesquisaGlobal5);
    }
    // The cast to a reference throws std::bad_cast when the form does not derive from the shared
    // base, so a wrong form fails at once.
    static forms::search::ColumnSearchDialog& of(TForm& f) {
        return dynamic_cast<forms::search::ColumnSearchDialog&>(f);
    }
};

struct SearchCase {
    const char* column;
    const char* operador;
    const char* radio;
    const char* typed;
    std::vector<int> found;
};

TEST_F(ColumnSearch, EachOperatorAndCaseModeFindsItsRowsWithTheValueBoundInTheColumnsType) {
    // RadioMaiuscula compares in upper case, RadioMinuscula in lower case and RadioIdentico as
    // stored. So "CAI" finds "caixa" under RadioMinuscula, while "Cai" under RadioIdentico finds
    // nothing. Row 4 has no amount and no date, and a null satisfies no comparison, which keeps it
    // out even of VALOR <> 10: that gives rows 1 and 2, not 4.
    const std::vector<SearchCase> cases = {
        {"NOME", "Contendo", "RadioMaiuscula", "brasil", {1}},
        {"NOME", "Iniciado", "RadioMaiuscula", "d'avila", {2}},  // apostrophe: bound, not pasted
        {"NOME", "Finalizado", "RadioMaiuscula", "10%", {3}},
        {"NOME", "Contendo", "RadioMaiuscula", "b%s", {1}},      // % is a LIKE wildcard
        {"NOME", "Contendo", "RadioMaiuscula", "", {1, 2, 3, 4}},
        {"NOME", "Iniciado", "RadioMinuscula", "CAI", {4}},
        {"NOME", "Iniciado", "RadioIdentico", "cai", {4}},
        {"NOME", "Iniciado", "RadioIdentico", "Cai", {}},
        {"NOME", "=", "RadioIdentico", " D'Avila Ltda ", {2}},
        {"VALOR", "=", "RadioMaiuscula", "100,5", {1}},           // the library's decimal comma
        {"VALOR", "<", "RadioMaiuscula", "100,5", {3}},
        {"VALOR", ">=", "RadioIdentico", "100", {1, 2}},
        {"VALOR", "<>", "RadioMaiuscula", "10", {1, 2}},
        {"VENCIMENTO", "=", "RadioMaiuscula", "20/04/2024", {2}},
        {"VENCIMENTO", "<", "RadioMaiuscula", "01/01/2025", {1, 2}},
        {"VENCIMENTO", ">", "RadioMaiuscula", "20/04/2024", {3}},
        {"CODIGO", "<=", "RadioMaiuscula", "2", {1, 2}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.operador + " [" + c.typed + "] " + c.radio);
        std::vector<int> found;
        script_.expect_modal("F_PesquisaGlobal2", [&](TForm& f) {
            auto& d = of(f);
            d.ComboBox1->SetText(c.column);
            d.ComboBox2->SetText(c.operador);
            static_cast<TRadioButton*>(d.FindComponent(c.radio))->SetChecked(true);
            d.Word_Search->SetText(c.typed);
            ui::click(*F_PesquisaGlobal2->B_Pesquisa);
            // Read before the cancel, because the query is closed once Open has returned.
            found = codes(*d.Query);
            ui::click(*d.B_Cancela);
        });
        EXPECT_TRUE(F_PesquisaGlobal2->Open(kTitles, 1, 2, 1, pgWordSearch).IsNull());
        EXPECT_EQ(found, c.found);
    }
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ColumnSearch, OpenPreselectsTheListsAndReturnsTheChosenRowsColumn) {
    script_.expect_modal("F_PesquisaGlobal2", [&](TForm& f) {
        auto& d = of(f);
        EXPECT_EQ(d.ComboBox1->Items.lines(), (std::vector<std::string>{"CODIGO", "NOME", "VALOR", "VENCIMENTO"}));
        EXPECT_EQ(d.ComboBox1->Text(), "NOME");
        EXPECT_EQ(d.ComboBox2->Text(), "Finalizado");
        EXPECT_EQ(f.ActiveControl(), d.Word_Search);
        d.Word_Search->SetText("ltda");
        ui::press_key(f, VK_RETURN);  // Enter in the panel: search, then the grid
        EXPECT_EQ(f.ActiveControl(), d.DBGrid1);
        EXPECT_EQ(d.Query->SQL[4], "WHERE Upper(\"NOME\") LIKE :ValorPesquisa");
        EXPECT_EQ(d.Query->ParamByName("ValorPesquisa")->AsString(), "%LTDA");
        ui::press_key(f, VK_RETURN);  // Enter on the grid: accept
    });
    // The three numbers are positions counted from 1: the column to return, the column preselected
    // in ComboBox1 and the operator preselected in ComboBox2. Here 2, 2, 3 returns NOME, searches
    // NOME and starts on "Finalizado".
    EXPECT_EQ(F_PesquisaGlobal2->Open(kTitles, 2, 2, 3, pgWordSearch).AsString(), "D'Avila Ltda");
    EXPECT_FALSE(F_PesquisaGlobal2->Query->Active());

    script_.expect_modal("F_PesquisaGlobal2", [&](TForm& f) {
        // Puts the cursor on a real row first, so the null below comes from the cancel and not
        // from a lack of rows.
        of(f).Query->Locate("CODIGO", 3);
        ui::press_key(f, VK_ESCAPE);
    });
    EXPECT_TRUE(F_PesquisaGlobal2->Open(kTitles, 2, 2, 3, pgWordSearch).IsNull());
}

TEST_F(ColumnSearch, AValueTheColumnCannotTakeFailsTheSearchAndTheNextSearchRecovers) {
    script_.expect_modal("F_PesquisaGlobal2", [&](TForm& f) {
        auto& d = of(f);
        d.ComboBox1->SetText("VALOR");
        d.ComboBox2->SetText("=");
        d.Word_Search->SetText("abc");
        // The error of a failed search goes to errors and does not leave the click, so the script
        // can go on to the next search in the same dialog.
        ui::click(*F_PesquisaGlobal2->B_Pesquisa);
        EXPECT_FALSE(d.Query->Active());  // an empty grid
        // The condition is already written when the value is refused. The next search has to
        // replace this line, not add a second one.
        EXPECT_EQ(d.Query->SQL[4], "WHERE \"VALOR\" = :ValorPesquisa");
        d.ComboBox1->SetText("VENCIMENTO");
        // February has no day 31, so this text has the right shape but is no date.
        d.Word_Search->SetText("31/02/2024");
        ui::click(*F_PesquisaGlobal2->B_Pesquisa);
        d.ComboBox1->SetText("VALOR");
        d.Word_Search->SetText("250");
        ui::click(*F_PesquisaGlobal2->B_Pesquisa);
        EXPECT_EQ(codes(*d.Query), (std::vector<int>{2}));
        ui::click(*d.B_OK);
    });
    EXPECT_EQ(F_PesquisaGlobal2->Open(kTitles, 1, 1, 1, pgWordSearch).AsInteger(), 2);
    // ASSERT stops the test here when the count differs, which keeps the two indexed reads below
    // within the list.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("ORA-01722"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("ORA-01861"), std::string::npos) << errors[1];
}

TEST_F(ColumnSearch, ABadCallerStatementRaisesBeforeTheDialogShows) {
    // Neither call has a modal script, since both dialogs open the statement before they show.
    EXPECT_THROW(F_PesquisaGlobal2->Open("SELECT X FROM VESKA.NAO_EXISTE", 1, 1, 1, pgWordSearch), EDatabaseError);
    EXPECT_THROW(F_PesquisaGlobal5->Open("SELECT X FROM VESKA.NAO_EXISTE", 1, 1, 1, pgWordSearch, ""), EDatabaseError);
}

TEST_F(ColumnSearch, PredicadoGivesTheComparisonOfEachOperator) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Contendo", "LIKE :ValorPesquisa"}, {"Iniciado", "LIKE :ValorPesquisa"},
        {"Finalizado", "LIKE :ValorPesquisa"}, {"=", "= :ValorPesquisa"}, {"<", "< :ValorPesquisa"},
        {"<=", "<= :ValorPesquisa"}, {">", "> :ValorPesquisa"}, {">=", ">= :ValorPesquisa"},
        {"<>", "<> :ValorPesquisa"}};
    // Predicado returns only the text with the placeholder, whatever the value is. The value comes
    // from comparison(), which trims it and adds the percent signs: " x " gives "%x%", "x%" or
    // "%x", and plain "x" for the other operators.
    for (const auto& [op, text] : cases) EXPECT_EQ(F_PesquisaGlobal5->Predicado(op, " x "), text) << op;
    EXPECT_EQ(forms::search::comparison("Contendo", " x ").value, "%x%");
    EXPECT_EQ(forms::search::comparison("Iniciado", " x ").value, "x%");
    EXPECT_EQ(forms::search::comparison("Finalizado", " x ").value, "%x");
    EXPECT_EQ(forms::search::comparison(">", " x ").value, "x");
    // An operator outside the list raises an error and does not fall back to a default comparison.
    EXPECT_THROW(F_PesquisaGlobal5->Predicado("entre", "x"), EConvertError);
}

TEST_F(ColumnSearch, TitleClickOrdersAscendingAndReplacesTheInitialOrdering) {
    script_.expect_modal("F_PesquisaGlobal5", [&](TForm& f) {
        auto& d = of(f);
        EXPECT_EQ(codes(*d.Query), (std::vector<int>{3, 1, 2, 4}));  // by VALOR, nulls last
        d.DBGrid1->TitleClick(1);  // NOME
        // Capitals sort before small letters and an apostrophe before letters, so the names run
        // Banco, D'Avila, Desconto, caixa.
        EXPECT_EQ(codes(*d.Query), (std::vector<int>{1, 2, 3, 4}));
        // The ordering is the last line of the statement. The line for VALOR must be gone, or the
        // rows would still follow the amounts.
        EXPECT_EQ(d.Query->SQL[d.Query->SQL.Count() - 1], "ORDER BY \"NOME\"");
        ui::click(*d.B_Cancela);
    });
    // The last argument names the column for the first ordering. The amounts 10, 100.5 and 250
    // belong to codes 3, 1 and 2.
    F_PesquisaGlobal5->Open(kTitles, 1, 2, 3, pgWordSearch, " VALOR ");
}

TEST_F(ColumnSearch, Dialog5AcceptsASearchThatFindsOneRowAndStaysOnTheFirstOfTwo) {
    const char* sql = "SELECT ROWID, CODIGO, NOME FROM VESKA.PESQUISA_TESTE ORDER BY CODIGO";
    script_.expect_modal("F_PesquisaGlobal5", [&](TForm& f) {
        auto& d = of(f);
        auto& d5 = *F_PesquisaGlobal5;
        EXPECT_EQ(d.ComboBox1->Items.lines(), (std::vector<std::string>{"CODIGO", "NOME"}));
        EXPECT_EQ(d.ComboBox1->Text(), "CODIGO");  // position 2 counted with ROWID, which goes after
        EXPECT_EQ(d.ComboBox2->Text(), "Contendo");
        // ROWID stays in the query and in the grid as column 0, but hidden, and ComboBox1 does not
        // offer it.
        EXPECT_FALSE(d.DBGrid1->Columns[0]->Visible);
        // The button follows the text: disabled while the field is empty, enabled as soon as
        // something is in it.
        EXPECT_FALSE(d5.B_Localiza->Enabled());
        EXPECT_EQ(f.ActiveControl(), d.Word_Search);
        d.ComboBox1->SetText("NOME");
        d.Word_Search->SetText("d");
        EXPECT_TRUE(d5.B_Localiza->Enabled());
        ui::click(*d5.B_Localiza);  // three rows: the dialog stays, on the first
        // mrNone means that nothing has been accepted. "d" is in the names of rows 1, 2 and 3, so
        // the person still has to choose.
        EXPECT_EQ(f.ModalResult(), mrNone);
        EXPECT_EQ(d.Query->RecNo(), 1);
        EXPECT_EQ(codes(*d.Query), (std::vector<int>{1, 2, 3}));
        d.Word_Search->SetText("caixa");
        ui::press_key(f, VK_RETURN);  // one row: accepted at once
        EXPECT_EQ(f.ModalResult(), mrOk);
    });
    // The result position counts ROWID as well, so 2 is CODIGO and the accepted row "caixa" gives
    // 4.
    EXPECT_EQ(F_PesquisaGlobal5->Open(sql, 2, 2, 3, pgWordSearch, "").AsInteger(), 4);
}

TEST_F(ColumnSearch, SingleStyleHidesTheSearchAndF3DoesNothing) {
    script_.expect_modal("F_PesquisaGlobal5", [&](TForm& f) {
        auto& d = of(f);
        EXPECT_FALSE(d.Panel1->Visible());
        EXPECT_FALSE(F_PesquisaGlobal5->B_Localiza->Visible());
        EXPECT_EQ(f.ActiveControl(), d.DBGrid1);
        const std::string before = d.Query->SQL.Text();
        ui::press_key(f, VK_F3);
        // With pgSingle the key must leave even the text of the statement as it was, not just the
        // rows.
        EXPECT_EQ(d.Query->SQL.Text(), before);
        d.Query->Last();
        // With the search panel hidden the grid has the focus, so Enter accepts the current row,
        // which Last() made code 4.
        ui::press_key(f, VK_RETURN);
    });
    EXPECT_EQ(F_PesquisaGlobal5->Open(kTitles, 1, 1, 1, pgSingle, "").AsInteger(), 4);
}

}  // namespace
