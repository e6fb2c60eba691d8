#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/C_DetailGrid2.h"
#include "forms_fixture.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"

namespace {

// A small detail screen over the occurrences: the description edit, a grid, and a count of its
// show handler's runs.
class TF_Ocorrencia : public TF_DetailGrid2 {
public:
    explicit TF_Ocorrencia(TComponent* owner) : TF_DetailGrid2(owner) {
        Name = "F_Ocorrencia";
        DS_Main = new TDataSource(this);
        E_Descricao = new TDBEdit(this);
        E_Descricao->Name = "E_Descricao";
        E_Descricao->SetParent(this);
        E_Descricao->DataSource = DS_Main;
        E_Descricao->DataField = "DESCRICAO";
        Grid = new TDBGrid(this);
        Grid->Name = "Grid";
        Grid->SetParent(this);
        Grid->DataSource = DS_Main;
        FirstTabField = E_Descricao;
        OnShow = [this](TObject* Sender) {
            TF_DetailGrid2::FormShow(Sender);
            ++shows;
        };
    }
    TDataSource* DS_Main;
    TDBEdit* E_Descricao;
    TDBGrid* Grid;
    int shows = 0;
};

class DetailGrid2 : public ScreenTest {
protected:
    DetailGrid2() {
        screen = ui::create<TF_Ocorrencia>(app_);
        table = occurrences(app_);
        screen->DS_Main->SetDataSet(table);
        forbid(false, false, false);
    }
    static TF_Ocorrencia& of(TForm& f) { return static_cast<TF_Ocorrencia&>(f); }
    TF_Ocorrencia* screen;
    TQuery* table;
};

}  // namespace

TEST_F(DetailGrid2, NewChangeViewAndDeleteGoThroughTheProtocol) {
    script_.expect_modal("F_Ocorrencia", [](TForm& f) {
        EXPECT_EQ(f.ActiveControl(), of(f).E_Descricao);  // FirstTabField
        ui::type_text(f, "Baixa");
        ui::click(*of(f).B_Grava);  // the typed text reaches the field before the save
    });
    screen->NovoRegistro(table);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:Protesto", "2:Baixa"}));
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_FALSE(table->UpdatesPending());

    table->Locate("ID", 1);
    script_.expect_modal("F_Ocorrencia", [](TForm& f) {
        EXPECT_EQ(of(f).MainTable->State(), dsEdit);
        of(f).E_Descricao->SetText("Protesto cartório");
        ui::press_key(f, 'S', ssCtrl);  // Grava1
    });
    screen->AlteraRegistro(table);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:Protesto cartório", "2:Baixa"}));

    script_.expect_modal("F_Ocorrencia", [](TForm& f) {
        EXPECT_FALSE(of(f).B_Grava->Enabled());
        EXPECT_FALSE(of(f).Novo1->Enabled);
        EXPECT_EQ(of(f).MainTable->State(), dsBrowse);  // viewing never edits
        ui::press_key(f, 'S', ssCtrl);                  // a disabled item does nothing
        ui::press_key(f, VK_ESCAPE);
    });
    screen->ConsultaRegistro(table);
    EXPECT_TRUE(screen->B_Grava->Enabled());
    EXPECT_TRUE(screen->Novo1->Enabled);

    script_.expect_dialog("Deseja excluir registro?", mtConfirmation, mrNo)
        .expect_dialog("Deseja excluir registro?", mtConfirmation, mrYes);
    screen->ExcluiRegistro(table);
    EXPECT_EQ(stored().size(), 2u);
    screen->ExcluiRegistro(table);
    EXPECT_EQ(stored(), (std::vector<std::string>{"2:Baixa"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(DetailGrid2, UserWhoMayNotUpdateSeesTheRowReadOnlyAndCanStillInsert) {
    forbid(false, true, false);
    auto read_only = [](TForm& f) {
        TF_Ocorrencia& s = of(f);
        EXPECT_FALSE(s.B_Novo->Enabled());
        EXPECT_FALSE(s.B_Grava->Enabled());
        EXPECT_FALSE(s.Novo1->Enabled);
        EXPECT_FALSE(s.Grava1->Enabled);
        EXPECT_FALSE(s.Exclui1->Enabled);
        EXPECT_TRUE(s.B_Sair->Enabled());
        EXPECT_TRUE(s.Sair1->Enabled);
        EXPECT_TRUE(s.Grid->ReadOnly);
        ui::press_key(f, VK_ESCAPE);  // nothing is asked on closing
    };
    // Viewed twice before a new row: the second viewing must not take the disabled states
    // of the first for the screen's own.
    script_.expect_modal("F_Ocorrencia", read_only).expect_modal("F_Ocorrencia", read_only);
    screen->AlteraRegistro(table);
    screen->AlteraRegistro(table);
    EXPECT_EQ(table->State(), dsBrowse);  // the edit was cancelled after the screen closed
    EXPECT_EQ(screen->shows, 2);          // each viewing gives the show handler back first

    forbid(false, false, false);
    script_.expect_modal("F_Ocorrencia", [](TForm& f) {
        TF_Ocorrencia& s = of(f);
        EXPECT_TRUE(s.B_Grava->Enabled());
        EXPECT_TRUE(s.Novo1->Enabled);
        EXPECT_FALSE(s.Grid->ReadOnly);
        s.E_Descricao->SetText("Nova");
        ui::click(*s.B_Grava);
    });
    screen->NovoRegistro(table);
    EXPECT_EQ(screen->shows, 3);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:Protesto", "2:Nova"}));
}

TEST_F(DetailGrid2, NovoSavesInsertsTheNextRowAndRunsTheShowHandlerAgain) {
    std::vector<std::string> order;
    script_.expect_modal("F_Ocorrencia", [&](TForm& f) {
        TF_Ocorrencia& s = of(f);
        s.OnCommit = [&](int operacao) { order.push_back("commit " + std::to_string(operacao)); };
        s.E_Descricao->SetText("Primeira");
        ui::click(*s.B_Novo);
        order.push_back(s.MainTable->State() == dsInsert ? "inserting" : "not inserting");
        EXPECT_EQ(s.shows, 2);
        EXPECT_EQ(s.E_Descricao->Text(), "");
        ui::click(*s.B_Sair);  // the new row holds its key: asked, and not saved
    });
    script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mtConfirmation, mrNo);
    screen->NovoRegistro(table);
    EXPECT_EQ(order, (std::vector<std::string>{"commit 0", "inserting"}));
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:Protesto", "2:Primeira"}));
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(table->RecordCount(), 2);
}

TEST_F(DetailGrid2, SaveCommitsTheHostsTransactionAndRollsBackAFailure) {
    connection->start_transaction();  // the host's own
    script_.expect_modal("F_Ocorrencia", [](TForm& f) {
        of(f).E_Descricao->SetText("Com transação");
        ui::click(*of(f).B_Grava);
    });
    screen->NovoRegistro(table);
    EXPECT_FALSE(connection->in_transaction());
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:Protesto", "2:Com transação"}));

    next_id = 0;  // the next row takes a key that exists: its insert fails
    script_.expect_modal("F_Ocorrencia", [&](TForm& f) {
        TF_Ocorrencia& s = of(f);
        s.E_Descricao->SetText("Duplicada");
        ui::click(*s.B_Grava);
        ASSERT_EQ(errors.size(), 1u);  // shown; the screen stays open
        EXPECT_FALSE(connection->in_transaction());
        EXPECT_EQ(s.MainTable->State(), dsEdit);
        EXPECT_TRUE(s.MainTable->UpdatesPending());
        EXPECT_EQ(s.E_Descricao->Text(), "Duplicada");
        s.MainTable->FieldByName("ID")->SetAsInteger(7);
        ui::click(*s.B_Grava);
    });
    screen->NovoRegistro(table);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:Protesto", "2:Com transação", "7:Duplicada"}));
}

TEST_F(DetailGrid2, ClosingWithChangesAsksWhetherToSave) {
    table->Locate("ID", 1);
    const char* question = "Dados alterados. Deseja gravar o registro?";
    script_.expect_modal("F_Ocorrencia", [](TForm& f) {
        of(f).E_Descricao->SetText("Alterada");
        ui::press_key(f, VK_TAB);     // the edit hands its text to the field
        ui::press_key(f, VK_ESCAPE);  // Cancel: the screen stays with the change
    });
    script_.expect_dialog(question, mtConfirmation, mrCancel);
    script_.expect_modal("F_Ocorrencia", [](TForm& f) {
        EXPECT_EQ(of(f).E_Descricao->Text(), "Alterada");
        ui::press_key(f, VK_ESCAPE);  // No: the change is dropped
    });
    script_.expect_dialog(question, mtConfirmation, mrNo);
    screen->AlteraRegistro(table);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:Protesto"}));
    EXPECT_EQ(table->FieldByName("DESCRICAO")->AsString(), "Protesto");

    script_.expect_modal("F_Ocorrencia", [](TForm& f) {
        of(f).E_Descricao->SetText("Gravada ao sair");
        ui::press_key(f, VK_TAB);
        ui::press_key(f, VK_ESCAPE);  // Yes: saved
    });
    script_.expect_dialog(question, mtConfirmation, mrYes);
    screen->AlteraRegistro(table);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:Gravada ao sair"}));
}

TEST_F(DetailGrid2, EnterMovesThroughTheControlsInTabOrder) {
    auto* memo = new TDBMemo(screen);
    memo->SetParent(screen);
    memo->DataSource = screen->DS_Main;
    memo->DataField = "DESCRICAO";
    auto* disabled = new TDBEdit(screen);
    disabled->SetParent(screen);
    disabled->SetEnabled(false);
    screen->E_Descricao->TabOrder = 0;
    disabled->TabOrder = 1;
    memo->TabOrder = 2;
    screen->Grid->TabOrder = 3;
    table->Locate("ID", 1);
    script_.expect_modal("F_Ocorrencia", [&](TForm& f) {
        TF_Ocorrencia& s = of(f);
        ui::press_key(f, VK_RETURN);
        EXPECT_EQ(f.ActiveControl(), memo);  // the disabled edit is skipped
        ui::type_text(f, "x\r");
        EXPECT_EQ(f.ActiveControl(), memo);  // the memo takes Enter as a new line
        EXPECT_EQ(memo->Lines.Count(), 2);
        s.Grid->SetFocus();
        ASSERT_EQ(s.Grid->ColumnCount(), 2);
        s.Grid->SetSelectedIndex(1);
        ui::press_key(f, VK_RETURN);
        EXPECT_EQ(s.Grid->SelectedIndex(), 0);  // the last column wraps to the first
        EXPECT_EQ(f.ActiveControl(), s.Grid);
        s.MainTable->Cancel();
        ui::press_key(f, VK_ESCAPE);
    });
    screen->AlteraRegistro(table);
}

TEST_F(DetailGrid2, SavedStatesHaveNoFixedLimit) {
    // More buttons than the 512 entries a fixed table would hold; every tenth starts disabled.
    std::vector<TSpeedButton*> buttons;
    for (int i = 0; i < 600; ++i) {
        auto* b = new TSpeedButton(screen);
        b->SetParent(screen->ToolBar1);
        b->SetEnabled(i % 10 != 0);
        buttons.push_back(b);
    }
    forbid(false, true, false);
    script_.expect_modal("F_Ocorrencia", [&](TForm& f) {
        for (TSpeedButton* b : buttons) EXPECT_FALSE(b->Enabled());
        ui::press_key(f, VK_ESCAPE);
    });
    screen->AlteraRegistro(table);
    // The show handler, the buttons with B_Novo and B_Grava, six menu items and the grid.
    EXPECT_EQ(screen->SavedObjectsCount, 1 + 602 + 6 + 1);

    forbid(false, false, false);
    script_.expect_modal("F_Ocorrencia", [](TForm& f) { ui::press_key(f, VK_ESCAPE); });
    script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mtConfirmation, mrNo);
    screen->NovoRegistro(table);
    for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->Enabled(), i % 10 != 0) << i;
}

// The classic family enables the four commands after a viewing, whatever they were before
// (the "5" family gives each its own state back).
TEST_F(DetailGrid2, ViewingEnablesTheCommandsAfterwards) {
    screen->B_Novo->SetEnabled(false);
    screen->Grava1->Enabled = false;
    script_.expect_modal("F_Ocorrencia", [](TForm& f) {
        EXPECT_FALSE(of(f).B_Novo->Enabled());
        EXPECT_FALSE(of(f).B_Grava->Enabled());
        ui::press_key(f, VK_ESCAPE);
    });
    screen->ConsultaRegistro(table);
    EXPECT_TRUE(screen->B_Novo->Enabled());
    EXPECT_TRUE(screen->B_Grava->Enabled());
    EXPECT_TRUE(screen->Grava1->Enabled);
    EXPECT_TRUE(screen->Novo1->Enabled);
}
