/*
 * Checks a list form that opens a query, orders it by title clicks, filters it through a modal
 * dialog, prints the grid and rereads single rows. The form sorts and filters by rewriting the
 * query's SQL, so the tests compare that text as well as the ids it returns. The fixture provides
 * three rows and a closed query; Show opens it, and the unfiltered statement stays available from
 * GetSQLPrincipal as the start for later filters. Clicking, filtering, printing and refreshing
 * therefore come after Show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/C_EntryGrid2.h"
#include "forms/C_FiltroGlobal.h"
#include "forms_fixture.h"
#include "platform/core/Exceptions.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrids.h"

namespace {

// Compared with ModifySQL after a refresh, to see that AtualizaValueFields leaves the table's
// update statement as it found it. The closing line break is there because the Text of a string
// list ends each line with one.
const char* const kModify = "UPDATE VESKA.OCORRENCIA_TESTE SET DESCRICAO = :DESCRICAO WHERE ID = :OLD_ID\r\n";

// A small list screen over the occurrences: its own query and a grid bound to the title click.
class TF_ListaOcorrencias : public TF_EntryGrid2 {
public:
    explicit TF_ListaOcorrencias(TComponent* owner) : TF_EntryGrid2(owner) {
        Name = "F_ListaOcorrencias";
        // The print test looks for this text after the word Listagem, which is why it begins with
        // a preposition.
        Caption = "de Ocorrências";
        DS_Main = new TDataSource(this);
        auto* grid = new TDBGrid(this);
        grid->Name = "DBGrid1";
        grid->SetParent(this);
        grid->DataSource = DS_Main;
        // Connects the grid's event to the inherited handler, so TitleClick in the tests reaches
        // the sorting code.
        grid->OnTitleClick = [this](TColumn* Column) { OnCliqueTitulo(Column); };
        Grid = grid;
    }
    TDataSource* DS_Main;
};

class EntryGrid2 : public ScreenTest {
protected:
    EntryGrid2() {
        connection->execute("INSERT INTO VESKA.OCORRENCIA_TESTE VALUES (2, 'Baixa')");
        connection->execute("INSERT INTO VESKA.OCORRENCIA_TESTE VALUES (3, 'Cancelamento')");
        forbid(false, false, false);
        screen = ui::create<TF_ListaOcorrencias>(app_);
        table = occurrences(screen);
        // Closed on purpose, so that opening the list is left to Show.
        table->Close();
        screen->MainTable = table;
        screen->DS_Main->SetDataSet(table);
    }
    std::vector<int> ids() {
        std::vector<int> out;
        // Leaves the cursor at the end, so a test that needs a certain row has to move to it
        // afterwards.
        for (table->First(); !table->Eof(); table->Next()) out.push_back(table->FieldByName("ID")->AsInteger());
        return out;
    }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    // The index picks a field of the query, while the column goes to the end of the grid. The two
    // numbers agree only when columns are added in field order from 0. The query must be open, or
    // there are no fields to take the name from.
    TColumn* column(int index) {
        TColumn* c = screen->Grid->Columns.Add();
        c->FieldName = table->Fields[index]->FieldName;
        return c;
    }
    TF_ListaOcorrencias* screen;
    TQuery* table;
};

// Three prohibitions and the state they should lead to. The expected result for altera is a
// caption, not a flag, because a ban on updating turns the button into a viewing one and leaves it
// enabled.
struct PermissionCase {
    bool no_insert, no_update, no_delete;
    bool novo;
    const char* altera;
    bool exclui;
};

TEST_F(EntryGrid2, ShowAppliesTheProhibitionsToButtonsAndMenuAndOpensTheList) {
    // One case without bans, then one ban at a time, so a wrong control can be traced to a single
    // prohibition.
    const std::vector<PermissionCase> cases = {
        {false, false, false, true, "&Altera", true},
        {true, false, false, false, "&Altera", true},
        {false, true, false, true, "&Visualiza", true},
        {false, false, true, true, "&Altera", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.altera + std::string(c.novo ? " novo" : " no-novo") + (c.exclui ? " exclui" : " no-exclui"));
        forbid(c.no_insert, c.no_update, c.no_delete);
        auto* list = ui::create<TF_ListaOcorrencias>(app_);
        list->MainTable = occurrences(list);
        list->MainTable->Close();
        list->Show();
        EXPECT_EQ(list->B_Novo->Enabled(), c.novo);
        EXPECT_EQ(list->Novo1->Enabled, c.novo);
        EXPECT_EQ(list->B_Altera->Caption, c.altera);
        EXPECT_EQ(list->B_Altera->Hint, c.no_update ? "Visualiza o registro corrente" : "Altera o registro corrente");
        EXPECT_TRUE(list->B_Altera->Enabled());  // viewing stays possible
        EXPECT_TRUE(list->Altera1->Enabled);
        EXPECT_EQ(list->B_Exclui->Enabled(), c.exclui);
        EXPECT_EQ(list->Exclui1->Enabled, c.exclui);
        EXPECT_EQ(list->MainTableFiltro, list->MainTable);
        EXPECT_EQ(list->GetSQLPrincipal(), list->MainTable->SQL.Text());
        EXPECT_TRUE(list->MainTable->Active());
        // The query was created with the list as its owner and goes with it, so no case leaves
        // objects behind for the next.
        delete list;
    }
}

TEST_F(EntryGrid2, TitleClicksOrderUpDownUpWithOneOrderClauseAndTheListRemembersTheColumn) {
    screen->Show();
    column(0);
    column(1);
    // Taken before the first click, since the click wraps this text in a subquery and puts the
    // order outside it.
    const std::string base = table->SQL.Text();

    screen->Grid->TitleClick(1);
    EXPECT_EQ(table->SQL.Text(), "SELECT * FROM (" + base + ") X\r\n/* Clausula ORDER BY */\r\n"
                                 "ORDER BY \"DESCRICAO\" ASC /* ORDER ASC */\r\n");
    // By description the rows run Baixa 2, Cancelamento 3, Protesto 1; the second click reverses
    // this to 1, 3, 2 and the third brings it back.
    EXPECT_EQ(ids(), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(screen->ULTIMO_ORDER_BY_Filtro, "\"DESCRICAO\"");

    screen->Grid->TitleClick(1);
    EXPECT_EQ(ids(), (std::vector<int>{1, 3, 2}));
    screen->Grid->TitleClick(1);
    EXPECT_EQ(ids(), (std::vector<int>{2, 3, 1}));
    // After three clicks each part still occurs once: a click replaces the order and does not wrap
    // the statement again. The quote in the second part keeps the marker comment from being
    // counted.
    for (const char* part : {"/* Clausula ORDER BY */", "ORDER BY \"", "SELECT * FROM ("})
        EXPECT_EQ(count(table->SQL.Text(), part), 1) << part;

    // Another column starts ascending; the grid routine of other screens gives no direction.
    screen->Grid->TitleClick(0);
    EXPECT_NE(table->SQL.Text().find("ORDER BY \"ID\" ASC /* ORDER ASC */"), std::string::npos);
    OrdenaColunaGrid(nullptr, screen->Grid->Columns[1]);
    EXPECT_EQ(table->SQL.Strings(table->SQL.Count() - 1), "ORDER BY \"DESCRICAO\"");
    // The leading line break leaves out the marker comment, where ORDER BY follows a space.
    EXPECT_EQ(count(table->SQL.Text(), "\nORDER BY"), 1);
    EXPECT_EQ(ids(), (std::vector<int>{2, 3, 1}));
}

TEST_F(EntryGrid2, FilterRewritesTheListOnlyWhenTheStatementChanges) {
    screen->Show();
    script_.expect_modal("F_FiltroGlobal", [](TForm& f) {
        auto& filter = static_cast<TF_FiltroGlobal&>(f);
        filter.MemoWhere->SetText("ID >= 2");
        ui::click(*filter.B_OK);
    });
    ui::click(*screen->B_Filtro);
    EXPECT_EQ(ids(), (std::vector<int>{2, 3}));
    EXPECT_EQ(screen->GetCriterioFiltro(), "ID >= 2");
    const std::string filtered = table->SQL.Text();
    // The position shows whether the query was reopened: that would go back to the first row,
    // while RecNo 2 below means it was left alone.
    table->Last();

    // The same statement in other letters: the list is left as it was, not reopened.
    script_.expect_modal("F_FiltroGlobal", [](TForm& f) {
        auto& filter = static_cast<TF_FiltroGlobal&>(f);
        EXPECT_EQ(filter.MemoWhere->Text(), "ID >= 2");  // the remembered condition is offered
        filter.MemoWhere->SetText("id >= 2");
        ui::click(*filter.B_OK);
    });
    ui::press_key(*screen, 'F', ssCtrl);
    EXPECT_EQ(table->SQL.Text(), filtered);
    EXPECT_EQ(table->RecNo(), 2);
    EXPECT_EQ(screen->GetCriterioFiltro(), "ID >= 2");

    // The program's extra condition joins the remembered one and is kept for later filters.
    screen->AplicaFiltro("ID <> 3");
    EXPECT_EQ(ids(), (std::vector<int>{2}));
    // Each condition has its own parentheses, so an OR inside one could not change the meaning of
    // the other.
    EXPECT_NE(table->SQL.Text().find(" where (ID >= 2) AND (ID <> 3)"), std::string::npos) << table->SQL.Text();
    EXPECT_EQ(screen->ULTIMA_CONDICAO_EXTRA, "ID <> 3");
    EXPECT_EQ(screen->GetSQLPrincipal().find("ID >= 2"), std::string::npos);  // always the start
    EXPECT_TRUE(errors.empty());
}

TEST_F(EntryGrid2, PrintPreviewsTheGridListingTitledWithTheCaption) {
    screen->Show();
    column(1)->Title.Caption = "Descrição";
    screen->B_Print->SetEnabled(true);  // derived screens enable it
    script_.expect_preview([](const ui::PreviewRequest& preview) {
        // A fatal check, because page 1 is read right after it.
        ASSERT_GE(preview.page_count(), 1);
        const std::string page = preview.page_text(1);
        EXPECT_NE(page.find("Listagem de Ocorrências"), std::string::npos) << page;
        EXPECT_NE(page.find("Descrição"), std::string::npos);
        EXPECT_NE(page.find("Cancelamento"), std::string::npos);
    });
    ui::press_key(*screen, 'P', ssCtrl);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EntryGrid2, RefreshReadsTheRowAgainButNeverSettlesOtherPendingChanges) {
    screen->Show();
    // Written through the connection, so the open query still holds the old text until the
    // refresh.
    connection->execute("UPDATE VESKA.OCORRENCIA_TESTE SET DESCRICAO = 'Baixa parcial' WHERE ID = 2");
    ASSERT_TRUE(table->Locate("ID", 2));
    screen->AtualizaValueFields("ID");
    EXPECT_EQ(table->FieldByName("DESCRICAO")->AsString(), "Baixa parcial");
    EXPECT_FALSE(table->UpdatesPending());
    EXPECT_EQ(table->UpdateObject->ModifySQL.Text(), kModify);

    // A row gone from the database is left as it is.
    connection->execute("DELETE FROM VESKA.OCORRENCIA_TESTE WHERE ID = 3");
    ASSERT_TRUE(table->Locate("ID", 3));
    screen->AtualizaValueFields("ID");
    EXPECT_EQ(table->FieldByName("DESCRICAO")->AsString(), "Cancelamento");
    EXPECT_FALSE(table->UpdatesPending());

    // A change waiting in the cache is neither run harmlessly nor forgotten.
    ASSERT_TRUE(table->Locate("ID", 1));
    table->Edit();
    table->FieldByName("DESCRICAO")->SetAsString("Protesto cartório");
    table->Post();
    ASSERT_TRUE(table->Locate("ID", 2));
    // The pending change is on row 1 and the refresh is for row 2, yet it is refused: the cache
    // belongs to the whole query, not to one row.
    EXPECT_THROW(screen->AtualizaValueFields("ID"), EDatabaseError);
    EXPECT_TRUE(table->UpdatesPending());
    EXPECT_EQ(table->UpdateObject->ModifySQL.Text(), kModify);
    // ApplyUpdates sends the waiting change and CommitUpdates then empties the cache; the reverse
    // order would drop the change unsent.
    table->ApplyUpdates();
    table->CommitUpdates();
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:Protesto cartório", "2:Baixa parcial"}));
}

}  // namespace
