/*
 * Edits one field of a bar-code type's map in the row behind source_, which bind_field_source must
 * set before the exit check or the search runs. The column name can be typed or picked from the
 * search opened by F3 or the button; leaving its edit tests the name against the modality columns
 * and may give a new row its description.
 */
#include "banking/U_Config_Boleto.h"

#include "banking/modality_columns.h"
#include "banking/screen_parts.h"
#include "forms/C_PesquisaGlobal.h"
#include "platform/ui/Dialogs.h"

TF_Config_Boleto* F_Config_Boleto = nullptr;

TF_Config_Boleto::TF_Config_Boleto(TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    Name = "F_Config_Boleto";
    Caption = "Detalhes Pagamento Eletrônico";
    BindGlobal(F_Config_Boleto);

    DBEdit1 = banking::add_db_edit(*this, *this, "DBEdit1", "ORDEM", "Ordem", 0);
    DBEdit2 = banking::add_db_edit(*this, *this, "DBEdit2", "NOME_CAMPO", "Campo", 1);
    DBEdit2->OnExit = [this](TObject* s) { DBEdit2Exit(s); };
    DBEdit2->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBEdit2KeyDown(s, k, sh); };
    B_Campo = banking::add_speed_button(*this, *this, "B_Campo", "");
    B_Campo->Hint = "Pesquisa Proprietário";
    B_Campo->ShowHint = true;
    B_Campo->OnClick = [this](TObject* s) { B_CampoClick(s); };
    DBEdit3 = banking::add_db_edit(*this, *this, "DBEdit3", "DESCRICAO", "Descrição", 2);
    DBEdit4 = banking::add_db_edit(*this, *this, "DBEdit4", "POSICAO", "Posição", 3);
    DBEdit5 = banking::add_db_edit(*this, *this, "DBEdit5", "TAMANHO", "Tamanho", 4);
    rgTipo = new TcxDBRadioGroup(this);
    rgTipo->Name = "rgTipo";
    rgTipo->Caption = " Tipo ";
    // TIPO stores 0 for "Código Barra" and 1 for "Linha Digitável".
    rgTipo->Properties.Items = {{"Código Barra", Variant(0)}, {"Linha Digitável", Variant(1)}};
    rgTipo->DataBinding.DataField = "TIPO";
    rgTipo->TabOrder = 5;
    rgTipo->SetParent(this);
}

void TF_Config_Boleto::bind_field_source(TDataSource* source) {
    source_ = source;
    for (TDBEdit* edit : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5}) edit->DataSource = source;
    rgTipo->DataBinding.DataSource = source;
}

void TF_Config_Boleto::FormShow(TObject* Sender) {
    // Set before the base FormShow is called, so the base already finds the column edit here; the
    // order number has tab order 0 but is not the starting point.
    FirstTabField = DBEdit2;
    TF_DetailGrid2::FormShow(Sender);
}

void TF_Config_Boleto::DBEdit2Exit(TObject*) {
    if (DBEdit2->Text().empty()) return;
    TDataSet* field = source_->DataSet();
    if (!banking::is_modality_column(DBEdit2->Text())) {
        MessageDlg("Nome de Campo Inválido!", mtError, {mbOK});
        return;
    }
    // Only a new row with an empty description takes the column name as its description; an
    // existing row, or a text already entered, is left alone. An invalid name has returned before
    // this point.
    if (field->State() == dsInsert && field->FieldByName("DESCRICAO")->AsString().empty())
        field->FieldByName("DESCRICAO")->SetValue(field->FieldByName("NOME_CAMPO")->Value());
}

void TF_Config_Boleto::DBEdit2KeyDown(TObject*, Word& Key, TShiftState) {
    if (Key == VK_F3) B_Campo->Click();
}

void TF_Config_Boleto::B_CampoClick(TObject*) {
    // With the focus on the column edit, leaving it afterwards runs DBEdit2Exit on the picked name
    // too.
    DBEdit2->SetFocus();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(banking::kModalityColumnsSql);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const Variant column = F_PesquisaGlobal->Open();
    if (column.IsNullOrEmpty()) return;
    TDataSet* field = source_->DataSet();
    // A browsed row must enter edit before its field can be set; this comes after the cancel test,
    // so cancelling leaves the row untouched.
    if (field->State() == dsBrowse) field->Edit();
    field->FieldByName("NOME_CAMPO")->SetValue(column);
}
