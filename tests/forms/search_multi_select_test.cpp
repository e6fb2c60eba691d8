/*
 * Exercises the search dialog that can return several ticked rows. A test fills the
 * parametrosPesquisa record, scripts the person's actions and calls Open, which resets the record
 * when it ends, so the record must be filled again before the next Open. The list that comes back
 * holds the keys of the ticked rows, or every column of the row when a search finds just one and
 * accepts it. A cancel or a failure gives a null pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/C_PesquisaGlobal5Report.h"
#include "search_fixture.h"

namespace {

// SEL is the tick column and starts at 0, not ticked. DECODE gives ATIVO 0 for code 4 and 1 for
// the others, so "caixa" is the only inactive row.
const char* const kTicks =
    "SELECT 0 SEL, CODIGO, NOME, DECODE(CODIGO, 4, 0, 1) ATIVO FROM VESKA.PESQUISA_TESTE ORDER BY CODIGO";

class MultiSelectSearch : public SearchTest {
protected:
    MultiSelectSearch() {
        app_->CreateForm(F_PesquisaGlobal5Report);
        dialog = F_PesquisaGlobal5Report;
    }
    // Sets only the statement and the multiple mode; the other members keep the values left by the
    // last reset.
    void multi(const std::string& sql) {
        dialog->parametrosPesquisa.Sql = sql;
        dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    }
    static TF_PesquisaGlobal5Report& of(TForm& f) { return static_cast<TF_PesquisaGlobal5Report&>(f); }
    // One entry for each row in the view, 1 when ticked. The index is the row's place from 0, not
    // its code.
    static std::vector<int> ticks(TF_PesquisaGlobal5Report& d) {
        std::vector<int> out;
        auto& view = *d.cxGrid1DBTableView1;
        for (int r = 0; r < view.RowCount(); ++r) out.push_back(view.Checked(r, *d.grdColunSelecionado) ? 1 : 0);
        return out;
    }
    // Turns a missing list into a visible text, so a failed comparison prints it and a null
    // pointer is never dereferenced.
    static std::vector<std::string> lines(const std::unique_ptr<TStringList>& list) {
        return list ? list->lines() : std::vector<std::string>{"<no list>"};
    }
    TF_PesquisaGlobal5Report* dialog;
};

TEST_F(MultiSelectSearch, TickedRowsComeBackAsKeysInDatasetOrderAndTheRecordIsReset) {
    multi(kTicks);
    script_.expect_modal("F_PesquisaGlobal5Report", [&](TForm& f) {
        auto& d = of(f);
        EXPECT_TRUE(d.pnlAtivo->Visible());  // found ATIVO in the statement by itself
        EXPECT_TRUE(d.pnlMultiplasSelecao->Visible());
        EXPECT_EQ(d.ComboBox1->Items.lines(), (std::vector<std::string>{"CODIGO", "NOME"}));
        EXPECT_EQ(d.ComboBox1->Text(), "NOME");
        EXPECT_EQ(d.ComboBox2->Text(), "Contendo");
        EXPECT_EQ(codes(*d.Query), (std::vector<int>{1, 2, 3}));  // the active rows
        EXPECT_TRUE(d.grdColunSelecionado->Visible);
        EXPECT_EQ(d.grdColunSelecionado->DataBinding.FieldName, "SEL");
        EXPECT_TRUE(d.DataColumns[1]->Visible);    // NOME
        EXPECT_FALSE(d.DataColumns[2]->Visible);   // the trailing active flag
        // Row 2 is ticked before row 0 on purpose: the keys must come back as 1 and 3, in the
        // order of the rows and not of the ticks.
        d.cxGrid1DBTableView1->ToggleCheck(2, *d.grdColunSelecionado);
        d.cxGrid1DBTableView1->ToggleCheck(0, *d.grdColunSelecionado);
        ui::click(*d.B_OK);
    });
    EXPECT_EQ(lines(dialog->Open()), (std::vector<std::string>{"1", "3"}));
    EXPECT_TRUE(dialog->parametrosPesquisa.Sql.empty());
    EXPECT_FALSE(dialog->parametrosPesquisa.utilizaMultiplasSelecao);
    // The reset puts the result column back to 1, the first, and does not leave it empty.
    EXPECT_EQ(dialog->parametrosPesquisa.ResultField.AsInteger(), 1);
    EXPECT_FALSE(dialog->Query->Active());
}

TEST_F(MultiSelectSearch, SelectionButtonsMarkEveryRowAndInvertingTwiceRestoresTheTicks) {
    multi(kTicks);
    script_.expect_modal("F_PesquisaGlobal5Report", [&](TForm& f) {
        auto& d = of(f);
        ui::click(*d.chkInativos);  // both boxes: every row
        EXPECT_EQ(codes(*d.Query), (std::vector<int>{1, 2, 3, 4}));
        d.Query->SetRecNo(3);
        // View rows count from 0 and RecNo from 1, so ticking row 1 takes the cursor from record 3
        // to record 2. The two inversions must bring it back there. The ticks go from 0,1,0,0 to
        // 1,0,1,1 and back.
        d.cxGrid1DBTableView1->ToggleCheck(1, *d.grdColunSelecionado);
        d.b_InverterSelecao->Click();
        EXPECT_EQ(ticks(d), (std::vector<int>{1, 0, 1, 1}));
        d.b_InverterSelecao->Click();
        EXPECT_EQ(ticks(d), (std::vector<int>{0, 1, 0, 0}));
        EXPECT_EQ(d.Query->RecNo(), 2);  // back where it was
        d.b_SelecionarTodos->Click();
        EXPECT_EQ(ticks(d), (std::vector<int>{1, 1, 1, 1}));
        d.b_DesmarcarTodos->Click();
        EXPECT_EQ(ticks(d), (std::vector<int>{0, 0, 0, 0}));
        d.Query->SetRecNo(4);
        // All ticks were cleared just before, so code 4 comes back only because the double click
        // ticks the current row itself.
        d.cxGrid1->DblClick();  // ticks the row and accepts
    });
    EXPECT_EQ(lines(dialog->Open()), (std::vector<std::string>{"4"}));
}

TEST_F(MultiSelectSearch, NeitherSituationChosenShowsTheMessageAndKeepsTheRows) {
    // There is no SEL column and the multiple mode stays off, so the tick column and its panel are
    // hidden and the first data column is CODIGO.
    dialog->parametrosPesquisa.Sql = "SELECT CODIGO, NOME, DECODE(CODIGO, 4, 0, 1) ATIVO FROM VESKA.PESQUISA_TESTE";
    script_.expect_modal("F_PesquisaGlobal5Report", [&](TForm& f) {
        auto& d = of(f);
        EXPECT_FALSE(d.pnlMultiplasSelecao->Visible());
        EXPECT_FALSE(d.grdColunSelecionado->Visible);
        EXPECT_EQ(d.DataColumns[0]->DataBinding.FieldName, "CODIGO");
        EXPECT_EQ(d.RowFontColor(1), clBlack);
        ui::click(*d.chkInativos);
        EXPECT_EQ(codes(*d.Query), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(d.RowFontColor(3), clRed);
        // codes() ends by going back to the first row, so row 0 has the focus here, and the focus
        // colour is used for it.
        EXPECT_EQ(d.RowFontColor(0), clWhite);  // the focused row
        // Answers the message of the second click below, the one that leaves both boxes clear. No
        // search runs then, so rows 1 to 3 of the search before it stay.
        script_.expect_dialog("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", mtInformation, mrOk);
        ui::click(*d.chkInativos);  // active only
        ui::click(*d.chkAtivos);    // neither
        EXPECT_EQ(codes(*d.Query), (std::vector<int>{1, 2, 3}));
        ui::click(*d.chkInativos);  // inactive only: one row, accepted
    });
    // One row in single mode: every column of it.
    EXPECT_EQ(lines(dialog->Open()), (std::vector<std::string>{"4", "caixa", "0"}));
}

TEST_F(MultiSelectSearch, AFirstSearchThatFindsOneRowAcceptsItAtOnce) {
    multi("SELECT 1 SEL, CODIGO, NOME FROM VESKA.PESQUISA_TESTE WHERE CODIGO = 2");
    // No script is needed, because the search made on opening finds one row and accepts it. Nobody
    // ticked it, so the whole row comes back even in multiple mode, with SEL as its first value.
    EXPECT_EQ(lines(dialog->Open()), (std::vector<std::string>{"1", "2", "D'Avila Ltda"}));
}

TEST_F(MultiSelectSearch, TheTypedSearchBindsItsValueAndTwoRowsStayOnTheFirst) {
    dialog->parametrosPesquisa.Sql = "SELECT CODIGO, NOME, VALOR FROM VESKA.PESQUISA_TESTE ORDER BY CODIGO";
    script_.expect_modal("F_PesquisaGlobal5Report", [&](TForm& f) {
        auto& d = of(f);
        EXPECT_FALSE(d.pnlAtivo->Visible());
        d.ComboBox1->SetText("VALOR");
        d.ComboBox2->SetText(">");
        // The decimal comma makes this 50.5, which 100.5 and 250 exceed; 10 does not, and the null
        // amount of row 4 matches nothing.
        d.Word_Search->SetText("50,5");
        ui::press_key(f, VK_RETURN);
        EXPECT_EQ(codes(*d.Query), (std::vector<int>{1, 2}));
        EXPECT_EQ(f.ModalResult(), mrNone);
        d.ComboBox1->SetText("NOME");
        d.ComboBox2->SetText("Iniciado");
        // The apostrophe is part of the search: "d" alone would also match "Desconto 10%", and two
        // rows are not accepted by themselves.
        d.Word_Search->SetText("d'");
        ui::click(*d.B_Localiza);  // one row: accepted
    });
    EXPECT_EQ(lines(dialog->Open()), (std::vector<std::string>{"2", "D'Avila Ltda", "250"}));
}

TEST_F(MultiSelectSearch, CancellingOrAFailureGivesNoListAndResetsTheRecord) {
    multi(kTicks);
    script_.expect_modal("F_PesquisaGlobal5Report", [&](TForm& f) { ui::press_key(f, VK_ESCAPE); });
    EXPECT_EQ(dialog->Open(), nullptr);
    EXPECT_TRUE(dialog->parametrosPesquisa.Sql.empty());

    multi("SELECT X FROM VESKA.NAO_EXISTE");
    // A statement that cannot open does not raise out of Open here; the null list is all the
    // caller gets.
    EXPECT_EQ(dialog->Open(), nullptr);
    // More data columns than the grid holds.
    multi("SELECT 0 SEL, 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I, 10 J FROM VESKA.PESQUISA_TESTE");
    EXPECT_EQ(dialog->Open(), nullptr);
    EXPECT_FALSE(dialog->parametrosPesquisa.utilizaMultiplasSelecao);
    // Neither failure was reported as an error, so a caller must test the pointer before using the
    // list.
    EXPECT_TRUE(errors.empty());
}

}  // namespace
