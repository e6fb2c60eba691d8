/*
 * Runs a detail form through creating, editing, deleting, viewing and sorting records, and checks
 * what reaches the database. A small derived form puts one edit and one grid on a shared data
 * source, and the fixture gives that source a query and lifts the prohibitions before each test.
 * Modal forms and dialogs are queued in script_ before the call that opens them, because that call
 * returns only after the form has closed. Results are read back with stored(), apart from what the
 * dataset itself shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/C_DetailGrid5.h"
#include "forms_fixture.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"

namespace {

class TF_Anexo : public TF_DetailGrid5 {
public:
    explicit TF_Anexo(TComponent* owner) : TF_DetailGrid5(owner) {
        Name = "F_Anexo";
        DS_Main = new TDataSource(this);
        E_Descricao = new TDBEdit(this);
        E_Descricao->Name = "E_Descricao";
        E_Descricao->SetParent(this);
        E_Descricao->DataSource = DS_Main;
        E_Descricao->DataField = "DESCRICAO";
        E_Descricao->OnExit = [this](TObject*) { ++exits; };
        Grid = new TDBGrid(this);
        Grid->SetParent(this);
        Grid->DataSource = DS_Main;
        Grid->Columns.Add()->FieldName = "DESCRICAO";
    }
    TDataSource* DS_Main;
    TDBEdit* E_Descricao;
    TDBGrid* Grid;
    int exits = 0;
};

class DetailGrid5 : public ScreenTest {
protected:
    DetailGrid5() {
        screen = ui::create<TF_Anexo>(app_);
        table = occurrences(app_);
        screen->DS_Main->SetDataSet(table);
        // The scripts type into the form without naming a control, so the text depends on this
        // edit being the first to take the focus.
        screen->FirstTabField = screen->E_Descricao;
        forbid(false, false, false);
    }
    // Unchecked cast, valid because the modal forms in these tests are the TF_Anexo built by the
    // fixture.
    static TF_Anexo& of(TForm& f) { return static_cast<TF_Anexo&>(f); }
    TF_Anexo* screen;
    TQuery* table;
};

}  // namespace

TEST_F(DetailGrid5, TypedTextIsSavedWithOneExitAndClosingAsksInTheScreensLanguage) {
    script_.expect_modal("F_Anexo", [](TForm& f) {
        ui::type_text(f, "Nota");
        ui::click(*of(f).B_Grava);
    });
    screen->NovoRegistro(table);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:Protesto", "2:Nota"}));
    EXPECT_EQ(screen->exits, 1);  // run once by the save, not again by the focus leaving

    // Closing hands the focused edit's text over first, so the change is seen.
    table->Locate("ID", 2);
    // The s lands after the stored text, so Nota becomes Notas once the confirmation queued below
    // is answered with mrYes.
    script_.expect_modal("F_Anexo", [](TForm& f) {
        ui::type_text(f, "s");
        ui::press_key(f, VK_ESCAPE);
    });
    script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mtConfirmation, mrYes);
    screen->AlteraRegistro(table);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:Protesto", "2:Notas"}));
}

TEST_F(DetailGrid5, DeleteAsksOrTakesTheCallersAnswer) {
    table->Locate("ID", 1);
    // With the second argument false no question is asked and the third one is the answer, so mrNo
    // keeps the row.
    screen->ExcluiRegistro(table, false, mrNo);
    EXPECT_EQ(stored().size(), 1u);
    script_.expect_dialog("Deseja excluir registro?", mtConfirmation, mrNo);
    screen->ExcluiRegistro(table, true, mrYes);  // the question's answer replaces Retorno
    EXPECT_EQ(stored().size(), 1u);
    screen->siLang_F_DetailGrid5->SetActiveLanguage(3);  // the question follows the language
    script_.expect_dialog("Do you delete record?", mtConfirmation, mrYes);
    // mrNo is passed but the dialog says mrYes, and the row goes; the call before had them the
    // other way round and kept it.
    screen->ExcluiRegistro(table, true, mrNo);
    EXPECT_TRUE(stored().empty());
    EXPECT_FALSE(connection->in_transaction());
}

TEST_F(DetailGrid5, FailedDeleteRollsBackAndEmptiesTheCache) {
    // A delete statement that the database refuses.
    static_cast<TUpdateSQL*>(table->UpdateObject)->DeleteSQL.SetText("DELETE FROM VESKA.NAO_EXISTE WHERE ID = :OLD_ID");
    table->Locate("ID", 1);
    EXPECT_THROW(screen->ExcluiRegistro(table, false, mrYes), EDatabaseError);
    EXPECT_FALSE(connection->in_transaction());
    // A delete still waiting in the cache would be sent again by the next ApplyUpdates.
    EXPECT_FALSE(table->UpdatesPending());
    EXPECT_EQ(table->RecordCount(), 1);  // the row is back
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(DetailGrid5, ViewingKeepsTheButtonsOwnStates) {
    // A restore that simply enabled the buttons would turn this one on and fail the last check.
    screen->B_Novo->SetEnabled(false);  // the caller's own choice
    script_.expect_modal("F_Anexo", [](TForm& f) {
        EXPECT_FALSE(of(f).B_Grava->Enabled());
        EXPECT_FALSE(of(f).Grava1->Enabled);
        ui::press_key(f, VK_ESCAPE);
    });
    screen->ConsultaRegistro(table);
    EXPECT_TRUE(screen->B_Grava->Enabled());
    EXPECT_FALSE(screen->B_Novo->Enabled());
}

TEST_F(DetailGrid5, TitleClickOrdersTheQueryByTheColumn) {
    // Baixa sorts before Protesto but has the higher ID, so the two orders put different rows
    // first. The insert bypasses the query, which must be reopened to see it.
    connection->execute("INSERT INTO VESKA.OCORRENCIA_TESTE VALUES (2, 'Baixa')");
    table->Close();
    table->Open();
    screen->CliqueTitulo(screen->Grid->Columns[0]);
    EXPECT_EQ(table->SQL.Text(),
              "SELECT ID, DESCRICAO FROM VESKA.OCORRENCIA_TESTE\r\n/* Clausula WHERE */\r\n"
              "/* Clausula ORDER BY */\r\nORDER BY \"DESCRICAO\"\r\n");
    table->First();
    EXPECT_EQ(table->FieldByName("DESCRICAO")->AsString(), "Baixa");

    screen->Grid->Columns[0]->FieldName = "ID";  // a second click replaces only the order
    screen->CliqueTitulo(screen->Grid->Columns[0]);
    EXPECT_EQ(table->SQL.Text(),
              "SELECT ID, DESCRICAO FROM VESKA.OCORRENCIA_TESTE\r\n/* Clausula WHERE */\r\n"
              "/* Clausula ORDER BY */\r\nORDER BY \"ID\"\r\n");
    table->First();
    EXPECT_EQ(table->FieldByName("DESCRICAO")->AsString(), "Protesto");

    screen->Grid->Columns[0]->FieldName = "NAO_EXISTE";  // the database refuses the order
    EXPECT_THROW(screen->CliqueTitulo(screen->Grid->Columns[0]), EDatabaseError);
    EXPECT_EQ(Screen()->Cursor, crDefault);  // the wait cursor is gone on the error too
}

TEST_F(DetailGrid5, UserWhoMayNotUpdateOnlyLeavesAndANewRecordRestoresTheButtons) {
    forbid(false, true, false);
    table->Locate("ID", 1);
    script_.expect_modal("F_Anexo", [](TForm& f) {
        TF_Anexo& s = of(f);
        EXPECT_FALSE(s.B_Grava->Enabled());
        EXPECT_FALSE(s.Modifica1->Enabled);
        EXPECT_TRUE(s.Grid->ReadOnly);
        ui::type_text(f, "x");        // typed, but closing asks nothing
        ui::press_key(f, VK_ESCAPE);  // Sair1 still works
    });
    screen->AlteraRegistro(table);
    // The dataset must not stay in edit state, although text was typed into a bound control.
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:Protesto"}));

    // The same form is used again, so the disabled button and read-only grid of the first run have
    // to be undone by NovoRegistro.
    forbid(false, false, false);
    script_.expect_modal("F_Anexo", [](TForm& f) {
        EXPECT_TRUE(of(f).B_Grava->Enabled());
        EXPECT_FALSE(of(f).Grid->ReadOnly);
        ui::type_text(f, "Novo");
        ui::press_key(f, 'S', ssCtrl);
    });
    screen->NovoRegistro(table);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:Protesto", "2:Novo"}));
}
