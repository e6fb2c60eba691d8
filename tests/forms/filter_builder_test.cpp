/*
 * Exercises a form that builds a selection criterion and an ordering from button clicks and
 * returns the finished statement as text. Filtro shows the form when its second argument is false;
 * with true it works from what the form already holds. The base statement is wrapped as a
 * subquery, and the criterion, extra condition and order go outside it. The result is tried on the
 * database before it is accepted, while leaving without OK gives back the list's own SQL. Several
 * tests run the returned statement again with the parameters that the form hands over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "forms/C_FiltroGlobal.h"
#include "search_fixture.h"

namespace {

// Has a WHERE and a parameter of its own, so the tests also show that wrapping keeps both working.
const char* const kBase = "SELECT CODIGO, NOME, VALOR, VENCIMENTO FROM VESKA.PESQUISA_TESTE WHERE CODIGO >= :MINIMO";

class FilterBuilder : public SearchTest {
protected:
    FilterBuilder() {
        list = new TQuery(app_);
        list->DatabaseName = "Data_Base";
        list->SQL.SetText(kBase);
        // The parameter exists only once the SQL text has been set, and needs its value before
        // Open. With 2 here, code 1 cannot appear in a result.
        list->ParamByName("MINIMO")->SetAsInteger(2);
        list->Open();
        filter = ui::create<TF_FiltroGlobal>(app_);
        filter->SQL_MAINTABLE = kBase;
    }
    static TF_FiltroGlobal& of(TForm& f) { return static_cast<TF_FiltroGlobal&>(f); }
    // Runs a result statement with the list's parameters, as the list does.
    std::vector<int> rows_of(const std::string& statement) {
        TQuery q(app_);
        q.DatabaseName = "Data_Base";
        q.SQL.SetText(statement);
        // A row holds the value at 0, the parameter's name at 1 and its field type at 2. The
        // wrapped statement still contains :MINIMO, so it cannot run until this is bound.
        for (const auto& row : filter->ParametersValues) q.ParamByName(row[1].AsString())->SetValue(row[0]);
        q.Open();
        return codes(q);
    }
    TQuery* list;
    TF_FiltroGlobal* filter;
};

// One click on an operator button: the field chosen, the prompt it shows, the answer typed and the
// exact text added to the criterion, with its leading space.
struct ButtonCase {
    const char* button;
    const char* column;
    const char* prompt;
    const char* typed;
    const char* appended;
};

TEST_F(FilterBuilder, EachOperatorButtonAppendsItsComparisonWithTheValueWrittenSafely) {
    // The column's type decides how the answer is written. Text is quoted with inner quotes
    // doubled, numbers lose their blanks and take a decimal point, so 100,5 becomes 100.5, and
    // dates go through TO_DATE.
    const std::vector<ButtonCase> cases = {
        {"SpeedButton3", "NOME", "Valor igual a", "D'Avila Ltda", " \"NOME\" = 'D''Avila Ltda'"},
        {"SpeedButton6", "VALOR", "Diferente de", " 250 ", " \"VALOR\" <> 250"},
        {"SpeedButton14", "VALOR", "Menor que", "100,5", " \"VALOR\" < 100.5"},
        {"SpeedButton16", "VENCIMENTO", "Maior que", "20/04/2024",
         " \"VENCIMENTO\" > TO_DATE('20/04/2024', 'DD-MM-YYYY')"},
        {"SpeedButton13", "CODIGO", "Menor ou igual a", "3", " \"CODIGO\" <= 3"},
        {"SpeedButton15", "CODIGO", "Maior ou igual a", "3", " \"CODIGO\" >= 3"},
        {"SpeedButton7", "NOME", "Iniciado por", " d'a ", " \"NOME\" like 'd''a%'"},
        {"SpeedButton11", "NOME", "Contendo", "10%", " \"NOME\" like '%10%%'"},
        {"SpeedButton10", "NOME", "Finalizado por", "Ltda", " \"NOME\" like '%Ltda'"},
    };
    TQuery* table = list;
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.button);
        std::string memo;
        script_.expect_modal("F_FiltroGlobal", [&](TForm& f) {
            auto& d = of(f);
            d.ListFieldWhere->SetItemIndex(d.ListFieldWhere->Items.IndexOf(c.column));
            // Queued just before the click, which opens the prompt and needs the answer at once.
            script_.expect_input(c.prompt, std::string(c.typed));
            // The names in the table must match components of the form, because FindComponent
            // returns null for an unknown one.
            static_cast<TSpeedButton*>(d.FindComponent(c.button))->Click();
            memo = d.MemoWhere->Text();
            ui::click(*d.B_Cancela);
        });
        // One form serves the whole loop and keeps its criterion between runs, so the text of the
        // previous case has to be removed.
        filter->MemoWhere->SetText("");
        EXPECT_EQ(filter->Filtro(table, false), list->SQL.Text());  // cancelled: the list stays
        EXPECT_EQ(memo, c.appended);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(FilterBuilder, ConnectorsPeriodAndBadValuesBuildACriterionThatRuns) {
    TQuery* table = list;
    std::string result;
    script_.expect_modal("F_FiltroGlobal", [&](TForm& f) {
        auto& d = of(f);
        // Opens the parenthesis that SpeedButton5 closes further down; SpeedButton8 adds the OR
        // and SpeedButton9 the AND.
        d.SpeedButton4->Click();
        d.ListFieldWhere->SetItemIndex(d.ListFieldWhere->Items.IndexOf("VENCIMENTO"));
        script_.expect_input("Valor Inicial", std::string("01/04/2024"));
        script_.expect_input("Valor Final", std::string("31/12/2025"));
        d.SpeedButton12->Click();
        d.SpeedButton8->Click();
        d.ListFieldWhere->SetItemIndex(d.ListFieldWhere->Items.IndexOf("VALOR"));
        // Not a number, so a message appears and nothing is added. The OR stays without a right
        // side until CODIGO = 4 is accepted below.
        script_.expect_input("Valor igual a", std::string("1; DELETE"));
        script_.expect_dialog("Número Inválido!", mtError, mrOk);
        d.SpeedButton3->Click();
        d.ListFieldWhere->SetItemIndex(d.ListFieldWhere->Items.IndexOf("VENCIMENTO"));
        // Has the right shape but is no real day, so it is refused like a malformed date.
        script_.expect_input("Valor igual a", std::string("31/02/2024"));
        script_.expect_dialog("Data Inválida!\n\rEstilo válido : DD/MM/AAAA", mtError, mrOk);
        d.SpeedButton3->Click();
        d.ListFieldWhere->SetItemIndex(d.ListFieldWhere->Items.IndexOf("CODIGO"));
        script_.expect_input("Valor igual a", std::string("4"));
        d.SpeedButton3->Click();
        d.SpeedButton5->Click();
        d.SpeedButton9->Click();
        // With no field selected the buttons differ: SpeedButton3 asks for the value first and
        // then shows a message, SpeedButton7 raises an exception, and SpeedButton12 shows the
        // message without asking.
        d.ListFieldWhere->SetItemIndex(-1);
        script_.expect_input("Valor igual a", std::string("1"));
        script_.expect_dialog("Selecione um campo disponível!", mtError, mrOk);
        d.SpeedButton3->Click();
        d.SpeedButton7->Click();  // raises to the handler
        script_.expect_dialog("Selecione um campo disponível!", mtError, mrOk);
        d.SpeedButton12->Click();
        // Typed by hand to give the last AND its right side; without it the trial run would reject
        // the criterion.
        d.MemoWhere->SetText(d.MemoWhere->Text() + " \"NOME\" <> 'x'");
        ui::click(*d.B_OK);
    });
    result = filter->Filtro(table, false);
    EXPECT_EQ(errors, (std::vector<std::string>{"Nenhum campo foi selecionado !"}));
    // Each button's text goes on at the end of the criterion, on its one line.
    EXPECT_EQ(filter->MemoWhere->Lines.lines(),
              (std::vector<std::string>{" (  \"VENCIMENTO\" BETWEEN TO_DATE('01/04/2024', 'DD-MM-YYYY') AND "
                                        "TO_DATE('31/12/2025', 'DD-MM-YYYY') OR  \"CODIGO\" = 4 )  AND  \"NOME\" <> 'x'"}));
    EXPECT_EQ(rows_of(result), (std::vector<int>{2, 3, 4}));
}

TEST_F(FilterBuilder, OrderingAndExtraConditionRewriteTheBaseStatement) {
    TQuery* table = list;
    // A field already chosen for the order is missing from the available list, which is why only
    // three names are expected there.
    filter->ListFieldOrderSelect->Items.SetCommaText("VALOR");
    filter->CONDICAO_EXTRA = "CODIGO <> 3";
    script_.expect_modal("F_FiltroGlobal", [&](TForm& f) {
        auto& d = of(f);
        EXPECT_EQ(d.ListFieldOrder->Items.lines(), (std::vector<std::string>{"CODIGO", "NOME", "VENCIMENTO"}));
        d.ListFieldOrderSelect->SetItemIndex(0);
        d.B_Remove->Click();  // VALOR goes back
        d.ListFieldOrder->SetItemIndex(d.ListFieldOrder->Items.IndexOf("NOME"));
        d.B_adiciona->Click();
        // Ticked after NOME was added, so only CODIGO, added next, becomes descending.
        d.ckDesc->SetChecked(true);
        d.ListFieldOrder->SetItemIndex(d.ListFieldOrder->Items.IndexOf("CODIGO"));
        d.B_adiciona->Click();
        EXPECT_EQ(d.ListFieldOrder->Items.lines(), (std::vector<std::string>{"VALOR", "VENCIMENTO"}));
        ui::click(*d.B_OK);
    });
    const std::string result = filter->Filtro(table, false);
    // CommaText quotes an item that contains a space. In the statement the quotes enclose just the
    // name, with desc outside them.
    EXPECT_EQ(filter->ListFieldOrderSelect->Items.CommaText(), "NOME,\"CODIGO desc\"");
    EXPECT_EQ(result, std::string("SELECT * FROM ( ") + kBase +
                          ") X where (CODIGO <> 3)/* Clausula ORDER BY */ order by NOME,\"CODIGO\" desc");
    EXPECT_EQ(filter->ParametersCount, 1);
    EXPECT_EQ(filter->ParametersValues[0][1].AsString(), "MINIMO");
    EXPECT_EQ(filter->ParametersValues[0][2].AsInteger(), static_cast<int>(ftInteger));
    EXPECT_EQ(rows_of(result), (std::vector<int>{2, 4}));
}

TEST_F(FilterBuilder, HiddenRunGivesTheWrappedStatementAndRestoreBringsTheCriterionBack) {
    TQuery* table = list;
    // With neither a criterion nor an extra condition, no where is written.
    EXPECT_EQ(filter->Filtro(table, true), std::string("SELECT * FROM ( ") + kBase + ") X");
    filter->MemoWhere->SetText("\"CODIGO\" = 2");
    filter->CONDICAO_EXTRA = "1 = 1";
    EXPECT_EQ(filter->Filtro(table, true),
              std::string("SELECT * FROM ( ") + kBase + ") X where (\"CODIGO\" = 2) AND (1 = 1)");
    script_.expect_modal("F_FiltroGlobal", [&](TForm& f) {
        auto& d = of(f);
        // Clears the criterion; SpeedButton2 then brings back the text the form was opened with.
        d.SpeedButton1->Click();
        EXPECT_EQ(d.MemoWhere->Text(), "");
        d.SpeedButton2->Click();
        EXPECT_EQ(d.MemoWhere->Text(), "\"CODIGO\" = 2");
        // Closing the form counts as cancelling, so the list's statement comes back although a
        // criterion was present.
        f.Close();
    });
    EXPECT_EQ(filter->Filtro(table, false), list->SQL.Text());
}

TEST_F(FilterBuilder, TheTrialRunRefusesABadCriterionWithTheDatabasesMessage) {
    TQuery* table = list;
    filter->MemoWhere->SetText("\"NAO_EXISTE\" = 1");
    // Only the fixed beginning is matched, because the database's own message follows it.
    script_.expect_dialog(ui::Containing("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"),
                          mtError, mrOk);
    // A hidden run has no open form in which to correct the criterion, so it ends with EAbort
    // after the message.
    EXPECT_THROW(filter->Filtro(table, true), EAbort);
    EXPECT_NE(script_.dialogs().back().text.find("NAO_EXISTE"), std::string::npos) << script_.dialogs().back().text;

    script_.expect_modal("F_FiltroGlobal", [&](TForm& f) {
        auto& d = of(f);
        d.MemoWhere->SetText("(\"CODIGO\" = 2");  // unbalanced
        // Queued inside the script because OK itself starts the trial run, while the form is still
        // open.
        script_.expect_dialog(ui::Containing("Erro no filtro!"), mtError, mrOk);
        ui::click(*d.B_OK);
        EXPECT_EQ(f.ModalResult(), mrNone);  // stays open for correction
        d.MemoWhere->SetText("\"CODIGO\" = 2");
        ui::click(*d.B_OK);
    });
    EXPECT_EQ(rows_of(filter->Filtro(table, false)), (std::vector<int>{2}));
}

}  // namespace
