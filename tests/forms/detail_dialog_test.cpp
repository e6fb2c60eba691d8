/*
 * Drives a modal detail dialog through inserting, editing, consulting and an activation without a
 * dataset. Each test queues its modal handler or dialog answer first and then calls the activation
 * method, because the handler runs inside that call. The handlers play the user on the open
 * dialog; the dataset's state and the stored rows show what each way of closing left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/C_Detail_Grid.h"
#include "forms_fixture.h"
#include "platform/ui/DBCtrls.h"

namespace {

// A table of the caller, written at each post, and a dialog with one field edit lying on it.
class TF_Parcela : public TF_Detail_Grid {
public:
    explicit TF_Parcela(TComponent* owner) : TF_Detail_Grid(owner) {
        Name = "F_Parcela";
        DS_Main = new TDataSource(this);
        E_Descricao = new TDBEdit(this);
        E_Descricao->SetParent(this);
        E_Descricao->DataSource = DS_Main;
        E_Descricao->DataField = "DESCRICAO";
        FirstTabField = E_Descricao;
    }
    TDataSource* DS_Main;
    TDBEdit* E_Descricao;
};

class DetailDialog : public ScreenTest {
protected:
    DetailDialog() {
        work = occurrences(app_);
        // Without cached updates a post goes straight to the table, so stored() sees it with no
        // separate step to apply it.
        work->CachedUpdates = false;
        dialog = ui::create<TF_Parcela>(app_);
        dialog->DS_Main->SetDataSet(work);
    }
    // The cast is unchecked; it holds because the handlers here are queued for F_Parcela, the name
    // the dialog gives itself.
    static TF_Parcela& of(TForm& f) { return static_cast<TF_Parcela&>(f); }
    TQuery* work;
    TF_Parcela* dialog;
};

}  // namespace

TEST_F(DetailDialog, OkInInsertModeSavesAndStartsTheNextRowAndClosingLeavesNoEmptyRow) {
    script_.expect_modal("F_Parcela", [this](TForm& f) {
        EXPECT_EQ(work->State(), dsInsert);
        EXPECT_EQ(f.ActiveControl(), of(f).E_Descricao);
        ui::type_text(f, "Juros");
        ui::click(*of(f).B_OK);
        EXPECT_TRUE(f.Visible());           // open for the next row
        EXPECT_EQ(work->State(), dsInsert);  // already started
        EXPECT_EQ(f.ActiveControl(), of(f).E_Descricao);
        f.Close();  // the window's close button, nothing typed
    });
    // The table starts with one row; OK posts the second and begins a third, which closing drops,
    // hence two records and the browse state.
    dialog->NovoRegistro(work);
    EXPECT_EQ(work->State(), dsBrowse);
    EXPECT_EQ(work->RecordCount(), 2);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:Protesto", "2:Juros"}));
}

TEST_F(DetailDialog, EditModeClosedWithoutOkCancelsAndOkPosts) {
    script_.expect_modal("F_Parcela", [](TForm& f) {
        of(f).E_Descricao->SetText("Multa");
        f.Close();
    });
    dialog->AlteraRegistro(work);
    EXPECT_EQ(work->State(), dsBrowse);
    EXPECT_EQ(work->FieldByName("DESCRICAO")->AsString(), "Protesto");

    script_.expect_modal("F_Parcela", [](TForm& f) {
        of(f).E_Descricao->SetText("Multa");  // still typed in the focused edit when OK posts
        ui::click(*of(f).B_OK);
    });
    // The first edit was cancelled and left Protesto in place, so 1:Multa can only come from this
    // OK.
    dialog->AlteraRegistro(work);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1:Multa"}));
}

TEST_F(DetailDialog, ConsultModeDisablesWhatLiesOnTheDialogAndNeverEdits) {
    script_.expect_modal("F_Parcela", [this](TForm& f) {
        EXPECT_FALSE(of(f).E_Descricao->Enabled());
        EXPECT_FALSE(of(f).Panel_ToolBar->Enabled());
        EXPECT_TRUE(of(f).B_OK->Enabled());
        EXPECT_EQ(work->State(), dsBrowse);
        f.Close();
    });
    dialog->ConsultaRegistro(work);
}

TEST_F(DetailDialog, ActivationWithoutADatasetShowsTheErrorAndClosesTheDialog) {
    script_.expect_dialog("Procedimento inválido de ativação do formulário.", mtError, mrOk);
    // Only the error answer is queued, with no modal handler, since the dialog must not stay open
    // without a dataset.
    dialog->NovoRegistro(nullptr);
    EXPECT_FALSE(dialog->Visible());
}
