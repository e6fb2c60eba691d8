/*
 * Edits one bar-code type of a bank and lists the fields mapped for it. The type's row belongs to
 * another screen and arrives through bind_type_source, which must be called before FormShow, as
 * that reads the type's number there to open the field query. The three buttons share
 * ChamaCadastroConfigBoleto, which saves the type where needed and passes the field row to
 * F_Config_Boleto for editing. On the way, the field query's own hooks number a new field and
 * refuse an unknown column name.
 */
#include "banking/U_TipoCodBar.h"

#include <memory>

#include "banking/U_Config_Boleto.h"
#include "banking/modality_columns.h"
#include "banking/screen_parts.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

TF_TipoCodBar* F_TipoCodBar = nullptr;

TF_TipoCodBar::TF_TipoCodBar(TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    Name = "F_TipoCodBar";
    Caption = "Tipo de CodBar";
    BindGlobal(F_TipoCodBar);

    DBEdit1 = banking::add_db_edit(*this, *this, "DBEdit1", "ID_TIPO_CODBAR", "Código", 0);
    // The code is drawn from a sequence when the type is inserted (Q_TipoCodBarAfterInsert), so it
    // is shown but neither typed nor reached with Tab.
    DBEdit1->ReadOnly = true;
    DBEdit1->TabStop = false;
    DBEdit1->Font.Style = fsBold;
    DBEdit1->Font.Color = clNavy;
    DBEdit2 = banking::add_db_edit(*this, *this, "DBEdit2", "DESCRICAO", "Descrição", 1);
    DBCheckBox1 = new TDBCheckBox(this);
    DBCheckBox1->Name = "DBCheckBox1";
    DBCheckBox1->Caption = "Padrão";
    DBCheckBox1->DataField = "CODIGO_BARRA_PADRAO";
    // These values must stay 1 and 0: the bank detail's grid colour and its check for a single
    // default type both compare the column with 1.
    DBCheckBox1->ValueChecked = "1";
    DBCheckBox1->ValueUnchecked = "0";
    DBCheckBox1->TabOrder = 2;
    DBCheckBox1->SetParent(this);

    // Rows are read from a view, which also supplies DESCRICAO_TIPO, but are written to the table
    // CONFIG_BOLETO. That is why the update object has its own statements and why none of them
    // names DESCRICAO_TIPO.
    const banking::CachedTable t = banking::add_cached_table(
        *this, "Q_Config_Boleto", "Upd_Config_Boleto", "DS_Config_Boleto",
        "SELECT V.SEQUENCIAL_CONFIG_BOLETO, V.ID_TIPO_CODBAR, V.CODIGO_BANCO, V.TIPO, V.ORDEM, V.NOME_CAMPO,"
        " V.DESCRICAO, V.POSICAO, V.TAMANHO, V.DESCRICAO_TIPO"
        " FROM VESKA_FIN.V_CONFIG_BOLETO V WHERE V.ID_TIPO_CODBAR = :ID_TIPO_CODBAR ORDER BY V.TIPO, V.ORDEM");
    Q_Config_Boleto = t.query;
    Upd_Config_Boleto = t.update;
    DS_Config_Boleto = t.source;
    Upd_Config_Boleto->InsertSQL.SetText(
        "INSERT INTO VESKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, TIPO, ORDEM,"
        " NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (:SEQUENCIAL_CONFIG_BOLETO, :ID_TIPO_CODBAR, :CODIGO_BANCO,"
        " :TIPO, :ORDEM, :NOME_CAMPO, :DESCRICAO, :POSICAO, :TAMANHO)");
    // The row is found by the OLD_ value of its key, since the statement also writes the key.
    Upd_Config_Boleto->ModifySQL.SetText(
        "UPDATE VESKA_FIN.CONFIG_BOLETO SET SEQUENCIAL_CONFIG_BOLETO = :SEQUENCIAL_CONFIG_BOLETO,"
        " ID_TIPO_CODBAR = :ID_TIPO_CODBAR, CODIGO_BANCO = :CODIGO_BANCO, TIPO = :TIPO, ORDEM = :ORDEM,"
        " NOME_CAMPO = :NOME_CAMPO, DESCRICAO = :DESCRICAO, POSICAO = :POSICAO, TAMANHO = :TAMANHO"
        " WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");
    Upd_Config_Boleto->DeleteSQL.SetText(
        "DELETE FROM VESKA_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");
    Q_Config_Boleto->AfterInsert = [this](TDataSet* ds) { Q_Config_BoletoAfterInsert(ds); };
    Q_Config_Boleto->BeforePost = [this](TDataSet* ds) { Q_Config_BoletoBeforePost(ds); };

    // The rows come grouped by their kind (DESCRICAO_TIPO), in the statement's order.
    cxGrid1 = new TcxGrid(this);
    cxGrid1->Name = "cxGrid1";
    cxGrid1->SetParent(this);
    cxGrid1->TabOrder = 3;
    cxGrid1DBTableView1 = new TcxGridDBTableView(this);
    cxGrid1DBTableView1->Name = "cxGrid1DBTableView1";
    cxGrid1DBTableView1->DataController.DataSource = DS_Config_Boleto;
    // The grid only shows the rows; changes go through the buttons, so that the type is saved
    // before a field is added or altered.
    cxGrid1DBTableView1->OptionsData.Editing = false;
    cxGrid1DBTableView1->OptionsData.Deleting = false;
    cxGrid1DBTableView1->OptionsData.Inserting = false;
    for (auto [caption, field] : {std::pair{"Tipo", "DESCRICAO_TIPO"}, {"Ordem", "ORDEM"}, {"Campo", "NOME_CAMPO"},
                                  {"Descrição Campo", "DESCRICAO"}, {"Posição", "POSICAO"}, {"Tamanho", "TAMANHO"}}) {
        TcxGridDBColumn* column = cxGrid1DBTableView1->CreateColumn();
        column->Caption = caption;
        column->DataBinding.FieldName = field;
        column->Options.Editing = false;
    }
    cxGrid1->ActiveView = cxGrid1DBTableView1;

    // One handler serves the three buttons and tells them apart by the sender.
    auto button = [this](const char* name, const char* caption) {
        TSpeedButton* b = banking::add_speed_button(*this, *this, name, caption);
        b->OnClick = [this](TObject* s) { ChamaCadastroConfigBoleto(s); };
        return b;
    };
    b_Adiciona = button("b_Adiciona", "Adiciona");
    b_Modifica = button("b_Modifica", "Modifica");
    b_Exclui = button("b_Exclui", "Exclui");
    OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
}

void TF_TipoCodBar::bind_type_source(TDataSource* source) {
    type_source_ = source;
    DBEdit1->DataSource = source;
    DBEdit2->DataSource = source;
    DBCheckBox1->DataSource = source;
}

// The field editor lives as long as this form and works on this form's current field row through
// DS_Config_Boleto; FormDestroy frees it and clears the global pointer.
void TF_TipoCodBar::FormCreate(TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    F_Config_Boleto = ui::create<TF_Config_Boleto>(this);
    F_Config_Boleto->bind_field_source(DS_Config_Boleto);
}

void TF_TipoCodBar::FormDestroy(TObject*) { FreeAndNil(F_Config_Boleto); }

void TF_TipoCodBar::FormShow(TObject* Sender) {
    // Set ahead of the inherited FormShow, so that it is already in place when that step runs.
    FirstTabField = DBEdit2;
    TF_DetailGrid2::FormShow(Sender);
    // The query may still hold the type shown last time; it is closed, given the current type's
    // number and opened again.
    Q_Config_Boleto->Close();
    TParam* param = Q_Config_Boleto->ParamByName("ID_TIPO_CODBAR");
    param->DataType = ftFloat;
    param->SetValue(type_source_->DataSet()->FieldByName("ID_TIPO_CODBAR")->Value());
    Q_Config_Boleto->Open();
}

void TF_TipoCodBar::ChamaCadastroConfigBoleto(TObject* Sender) {
    // Deleting takes a shorter way: the type is not saved first and the list is not read again.
    // The type's row only goes back to edit mode if it was left browsing.
    if (Sender == b_Exclui) {
        if (Q_Config_Boleto->IsEmpty()) return;
        F_Config_Boleto->ExcluiRegistro(Q_Config_Boleto);
        if (MainTable->State() == dsBrowse) MainTable->Edit();
        return;
    }
    // A field is stored on its own and refers to the type's number, so a type still being edited
    // is saved first. The type then returns to edit mode, so the user can go on changing it.
    if (banking::editing(MainTable)) Grava();
    if (MainTable->State() == dsBrowse) MainTable->Edit();
    // Noted before the editor opens, because the requery below loses the position. After a change
    // this leads back to the changed field even if its order moved it; after an addition it leads
    // to the field that was current before, not to the new one. An empty list has nothing to
    // return to.
    const Variant remembered =
        Q_Config_Boleto->IsEmpty() ? Variant::Null() : Q_Config_Boleto->FieldByName("SEQUENCIAL_CONFIG_BOLETO")->Value();
    if (Sender == b_Adiciona) {
        F_Config_Boleto->NovoRegistro(Q_Config_Boleto);
    } else {
        if (Q_Config_Boleto->IsEmpty()) return;
        F_Config_Boleto->AlteraRegistro(Q_Config_Boleto);
    }
    // Read again because the sort order and the kind's description come from the statement and its
    // view, not from the edited row.
    Q_Config_Boleto->Close();
    Q_Config_Boleto->Open();
    if (!remembered.IsNullOrEmpty()) Q_Config_Boleto->Locate("SEQUENCIAL_CONFIG_BOLETO", remembered);
}

// Fills in a new field: its number from the sequence, the type it belongs to, kind 0 and the next
// free order.
void TF_TipoCodBar::Q_Config_BoletoAfterInsert(TDataSet* DataSet) {
    const Variant tipo_codbar = type_source_->DataSet()->FieldByName("ID_TIPO_CODBAR")->Value();
    DataSet->FieldByName("SEQUENCIAL_CONFIG_BOLETO")->SetAsFloat(GetProximaSequencia("VESKA_FIN.SQ_CONFIG_BOLETO"));
    DataSet->FieldByName("ID_TIPO_CODBAR")->SetValue(tipo_codbar);
    DataSet->FieldByName("TIPO")->SetAsInteger(0);
    auto query = std::make_unique<TQuery>(nullptr);
    query->DatabaseName = "Data_Base";
    // The next order is one past the highest stored for this type within kind 0, the kind just
    // set: orders 1, 2 and 5 give 6, and no rows give 1 through nvl. Gaps are not filled.
    query->SQL.SetText(
        "SELECT nvl(max(ordem),0)+1 ORDEM FROM VESKA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR AND TIPO = 0");
    TParam* param = query->ParamByName("ID_TIPO_CODBAR");
    param->DataType = ftFloat;
    param->SetValue(tipo_codbar);
    query->Open();
    DataSet->FieldByName("ORDEM")->SetValue(query->FieldByName("ORDEM")->Value());
}

// Only names that is_modality_column accepts may be stored. Abort stops the post without a second
// message, after the one shown here.
void TF_TipoCodBar::Q_Config_BoletoBeforePost(TDataSet* DataSet) {
    if (!banking::is_modality_column(DataSet->FieldByName("NOME_CAMPO")->AsString())) {
        MessageDlg("Nome de Campo Inválido!", mtError, {mbOK});
        Abort();
    }
}
