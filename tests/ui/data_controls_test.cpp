/*
 * Runs a title form's data-bound edits, check box, lookup and a grid over in-memory tables, and
 * checks when an entry made in a control reaches the dataset's field. A control goes through its
 * data source to the dataset, which moves into edit state on the way; changes of the dataset come
 * back to the control as text. The fixture starts a test with one posted title row, and errors
 * caught by the application land in `handled`, while calls made directly by the test can throw at
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemTable.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "ui_fixture.h"

namespace {

// A title being edited: its number, due date, a flag and its bank, with a list of banks.
class TF_Titulo : public TForm {
public:
    explicit TF_Titulo(TComponent* owner) : TForm(owner) {
        Name = "F_Titulo";
        Q_Titulo = new TMemTable(this);
        Q_Titulo->AddFieldDef("NUMERO", ftString, 20);
        Q_Titulo->AddFieldDef("VENCIMENTO", ftDateTime);
        Q_Titulo->AddFieldDef("IMPRIME", ftString, 1);
        Q_Titulo->AddFieldDef("BANCO", ftInteger);
        Q_Titulo->Open();
        DS_Titulo = new TDataSource(this);
        DS_Titulo->SetDataSet(Q_Titulo);
        Q_Banco = new TMemTable(this);
        Q_Banco->AddFieldDef("CODIGO", ftInteger);
        Q_Banco->AddFieldDef("NOME", ftString, 30);
        Q_Banco->Open();
        // Both the codes and the order matter to the tests: the lookup turns Itau into 341, and
        // the grid goes down from Brasil to Itau.
        for (auto [code, name] : {std::pair{1, "Brasil"}, std::pair{341, "Itau"}}) {
            Q_Banco->Append();
            Q_Banco->FieldByName("CODIGO")->SetAsInteger(code);
            Q_Banco->FieldByName("NOME")->SetAsString(name);
            Q_Banco->Post();
        }
        DS_Banco = new TDataSource(this);
        DS_Banco->SetDataSet(Q_Banco);

        E_Numero = bind(new TDBEdit(this), "NUMERO");
        E_Vencimento = bind(new TDBDateEdit(this), "VENCIMENTO");
        C_Imprime = bind(new TDBCheckBox(this), "IMPRIME");
        // The checked and unchecked states are stored as text, which has to fit the one character
        // of IMPRIME.
        C_Imprime->ValueChecked = "S";
        C_Imprime->ValueUnchecked = "N";
        L_Banco = bind(new TDBLookupComboBox(this), "BANCO");
        // The lookup works with two datasets: the key goes to BANCO of the title through
        // DS_Titulo, while the names and their codes are read from DS_Banco. Choosing Itau
        // therefore stores 341, not the name.
        L_Banco->ListSource = DS_Banco;
        L_Banco->KeyField = "CODIGO";
        L_Banco->ListField = "NOME";
    }
    // Returns the control under its own type, so the members need no cast. DS_Titulo must be
    // created before the first call, because the pointer is copied into the control here.
    template <class T>
    T* bind(T* c, const char* field) {
        c->SetParent(this);
        c->DataSource = DS_Titulo;
        c->DataField = field;
        return c;
    }
    TMemTable *Q_Titulo, *Q_Banco;
    TDataSource *DS_Titulo, *DS_Banco;
    TDBEdit* E_Numero;
    TDBDateEdit* E_Vencimento;
    TDBCheckBox* C_Imprime;
    TDBLookupComboBox* L_Banco;
};

class DataControls : public UiTest {
protected:
    // Posting the row ends the insert, so a later dsEdit proves that a control started an edit.
    // VENCIMENTO, IMPRIME and BANCO are left unset, which the check box test relies on. The
    // exception handler is put in last and records messages from then on.
    DataControls() {
        form = ui::create<TF_Titulo>(app_);
        form->Show();
        form->Q_Titulo->Append();
        form->Q_Titulo->FieldByName("NUMERO")->SetAsString("NF-1");
        form->Q_Titulo->Post();
        app_->OnException = [this](TObject*, const Exception& e) { handled.push_back(e.Message); };
    }
    TField* field(const char* name) { return form->Q_Titulo->FieldByName(name); }
    TF_Titulo* form;
    std::vector<std::string> handled;
};

}  // namespace

TEST_F(DataControls, TypedTextReachesTheFieldWhenTheFocusLeavesBeforeOnExit) {
    std::string seen_on_exit;
    form->E_Numero->OnExit = [&](TObject*) { seen_on_exit = field("NUMERO")->AsString(); };
    form->E_Numero->SetFocus();
    // The backspace takes the 1 off NF-1 and the 2 is added, giving NF-2; this needs the caret at
    // the end of the text when the edit gets the focus.
    ui::type_text(*form, "\b2");
    EXPECT_EQ(form->E_Numero->Text(), "NF-2");
    EXPECT_EQ(field("NUMERO")->AsString(), "NF-1");  // still typed only
    EXPECT_EQ(form->Q_Titulo->State(), dsEdit);      // typing started the edit
    // Clearing the active control takes the focus away without giving it to another control. The
    // field is written before OnExit runs, so the handler already reads NF-2.
    form->SetActiveControl(nullptr);
    EXPECT_EQ(field("NUMERO")->AsString(), "NF-2");
    EXPECT_EQ(seen_on_exit, "NF-2");

    // A text that its field refuses keeps the focus where it is, and the error is shown.
    form->E_Vencimento->SetFocus();
    ui::type_text(*form, "31/02/2025");
    // February has no day 31, so the conversion fails while the focus is leaving. The error goes
    // to the application's handler instead of coming out of SetFocus, and the date edit stays
    // active.
    form->E_Numero->SetFocus();
    EXPECT_EQ(form->ActiveControl(), form->E_Vencimento);
    ASSERT_EQ(handled.size(), 1u);
    form->E_Vencimento->SetText("28/02/2025");
    form->E_Numero->SetFocus();
    EXPECT_EQ(field("VENCIMENTO")->AsDateTime(), EncodeDate(2025, 2, 28));
}

TEST_F(DataControls, TextSetWithoutFocusIsWrittenAtOnceAndFollowsTheRow) {
    // Without the focus there is no later exit to wait for, so the text goes straight to the field
    // and starts the edit itself.
    form->E_Numero->SetText("NF-9");
    EXPECT_EQ(form->Q_Titulo->State(), dsEdit);
    EXPECT_EQ(field("NUMERO")->AsString(), "NF-9");
    // Dropping the edit restores the row's NF-1, and the control shows it again without being
    // told.
    form->Q_Titulo->Cancel();
    EXPECT_EQ(form->E_Numero->Text(), "NF-1");

    form->DS_Titulo->AutoEdit = false;  // the source no longer starts edits
    // Cancel left the dataset out of edit state and the source may not start one, so the write is
    // refused. The error reaches the caller directly here.
    EXPECT_THROW(form->E_Numero->SetText("NF-8"), EDatabaseError);
    form->Q_Titulo->Close();
    EXPECT_EQ(form->E_Numero->Text(), "");
}

TEST_F(DataControls, CheckBoxAndLookupWriteTheirValues) {
    EXPECT_FALSE(form->C_Imprime->Checked());  // null, not grayed
    form->C_Imprime->Click();
    EXPECT_EQ(field("IMPRIME")->AsString(), "S");
    form->C_Imprime->Click();
    EXPECT_EQ(field("IMPRIME")->AsString(), "N");
    // The value stands at N, so a click that still worked would turn it back to S.
    form->C_Imprime->ReadOnly = true;
    form->C_Imprime->Click();
    EXPECT_EQ(field("IMPRIME")->AsString(), "N");

    form->L_Banco->SelectText("Itau");
    EXPECT_EQ(field("BANCO")->AsInteger(), 341);
    EXPECT_EQ(form->L_Banco->Text(), "Itau");
    // Caixa is not among the listed banks; the refusal must leave the earlier key, 341, in place.
    EXPECT_THROW(form->L_Banco->SelectText("Caixa"), EDatabaseError);
    EXPECT_EQ(field("BANCO")->AsInteger(), 341);
}

TEST_F(DataControls, GridColumnsFollowTheDatasetAndEnterWrapsToTheFirstColumn) {
    auto* grid = new TDBGrid(form);
    grid->SetParent(form);
    grid->DataSource = form->DS_Banco;
    EXPECT_EQ(grid->ColumnCount(), 2);  // no columns defined: every field
    for (const char* name : {"CODIGO", "NOME"}) grid->Columns.Add()->FieldName = name;
    // NOME appears a second time, so the grid has three columns over two fields, and index 2 is
    // the last one, from which the next step wraps to 0.
    grid->Columns.Add()->FieldName = "NOME";
    grid->SetSelectedIndex(2);
    grid->SelectNextColumn();
    EXPECT_EQ(grid->SelectedIndex(), 0);
    EXPECT_EQ(grid->SelectedField()->FieldName, "CODIGO");

    grid->SetFocus();
    // The key moves the dataset's own cursor: from the first row, Brasil, one step down makes Itau
    // the current record. The grid was focused beforehand because the key is sent to the form.
    form->Q_Banco->First();
    ui::press_key(*form, VK_DOWN);
    EXPECT_EQ(form->Q_Banco->FieldByName("NOME")->AsString(), "Itau");

    std::string clicked;
    grid->OnTitleClick = [&](TColumn* column) { clicked = column->FieldName; };
    grid->TitleClick(1);
    EXPECT_EQ(clicked, "NOME");
    // With three columns the valid indexes are 0 to 2, so 3 is refused.
    EXPECT_THROW(grid->SetSelectedIndex(3), EListError);
}
