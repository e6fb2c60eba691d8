/*
 * Edits one row that maps a statement text to a credit and a debit history, straight in the
 * dataset behind source_. bind_mapping_source has to run before the form is used, because the
 * checks and searches reach the row through source_. Credit and debit share one path: credit() or
 * debit() packs the edit, the field names and the kind into a Side, and check_history and
 * search_history work on that. Leaving a code edit checks the code and fills in its description;
 * F3 or the button searches, writes the chosen code and runs the same check.
 */
#include "banking/U_Banco_Detalhe_Extrato_Bancario.h"

#include "banking/screen_parts.h"
#include "forms/C_PesquisaGlobal.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

TF_Banco_Detalhe_Extrato_Bancario* F_Banco_Detalhe_Extrato_Bancario = nullptr;

TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    Name = "F_Banco_Detalhe_Extrato_Bancario";
    Caption = "Banco Extrato Bancário";
    BindGlobal(F_Banco_Detalhe_Extrato_Bancario);

    rgFormaBusca = new TcxDBRadioGroup(this);
    rgFormaBusca->Name = "rgFormaBusca";
    rgFormaBusca->Caption = "Forma Busca";
    // The Variant of the chosen item is what the field stores: 0 for "Texto Exato", 1 for "Texto
    // Iniciado Por".
    rgFormaBusca->Properties.Items = {{"Texto Exato", Variant(0)}, {"Texto Iniciado Por", Variant(1)}};
    rgFormaBusca->DataBinding.DataField = "FORMA_BUSCA_HIST_BANCARIO";
    rgFormaBusca->TabOrder = 0;
    rgFormaBusca->SetParent(this);

    DBEdit1 = banking::add_db_edit(*this, *this, "DBEdit1", "HISTORICO_CORRESPONDENTE", "Descrição", 1);
    DBEdit1->OnKeyPress = [](TObject*, char& Key) { banking::upper_case_key(Key); };

    DBEdit2 = banking::add_db_edit(*this, *this, "DBEdit2", "CODIGO_HISTORICO_BANCARIO", "Histórico Bancário Crédito", 2);
    DBEdit2->OnExit = [this](TObject* s) { DBEdit2Exit(s); };
    DBEdit2->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBEdit2KeyDown(s, k, sh); };
    b_banco = banking::add_speed_button(*this, *this, "b_banco", "");
    b_banco->OnClick = [this](TObject* s) { b_bancoClick(s); };
    // Shows the description that check_history writes once the code is accepted, so it is
    // read-only and Tab skips it.
    edtDescCredito = banking::add_db_edit(*this, *this, "edtDescCredito", "DESC_HIST_CRE", "", 3);
    edtDescCredito->ReadOnly = true;
    edtDescCredito->TabStop = false;

    DBEdit3 = banking::add_db_edit(*this, *this, "DBEdit3", "CODIGO_HISTORICO_BANCARIO_DEB", "Histórico Bancário Débito", 4);
    DBEdit3->OnExit = [this](TObject* s) { DBEdit3Exit(s); };
    DBEdit3->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBEdit3KeyDown(s, k, sh); };
    b_bancoDeb = banking::add_speed_button(*this, *this, "b_bancoDeb", "");
    b_bancoDeb->OnClick = [this](TObject* s) { b_bancoDebClick(s); };
    edtDescDebito = banking::add_db_edit(*this, *this, "edtDescDebito", "DESC_HIST_DEB", "", 5);
    edtDescDebito->ReadOnly = true;
    edtDescDebito->TabStop = false;

    DBCheckBox1 = new TDBCheckBox(this);
    DBCheckBox1->Name = "DBCheckBox1";
    DBCheckBox1->Caption = "Atualiza Extrato";
    DBCheckBox1->DataField = "ATUALIZA_EXTRATO";
    DBCheckBox1->ValueChecked = "1";
    DBCheckBox1->ValueUnchecked = "0";
    DBCheckBox1->TabOrder = 6;
    DBCheckBox1->SetParent(this);

    // The radio group has tab order 0, yet entry starts at the description; FormShow and
    // B_NovoClick put the focus there as well.
    FirstTabField = DBEdit1;
}

// source_ is null until this runs, and check_history and search_history use it without a test. A
// new control for the mapping row must be bound here too.
void TF_Banco_Detalhe_Extrato_Bancario::bind_mapping_source(TDataSource* source) {
    source_ = source;
    rgFormaBusca->DataBinding.DataSource = source;
    for (TDBEdit* edit : {DBEdit1, DBEdit2, edtDescCredito, DBEdit3, edtDescDebito}) edit->DataSource = source;
    DBCheckBox1->DataSource = source;
}

void TF_Banco_Detalhe_Extrato_Bancario::FormShow(TObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

void TF_Banco_Detalhe_Extrato_Bancario::B_NovoClick(TObject* Sender) {
    TF_DetailGrid2::B_NovoClick(Sender);
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

// The values follow the order of Side's members. code_field must be the field code_edit is bound
// to, since check_history tests the edit's text but reads the field's value.
TF_Banco_Detalhe_Extrato_Bancario::Side TF_Banco_Detalhe_Extrato_Bancario::credit() const {
    return {DBEdit2, "CODIGO_HISTORICO_BANCARIO", "DESC_HIST_CRE", "C", "Crédito"};
}

TF_Banco_Detalhe_Extrato_Bancario::Side TF_Banco_Detalhe_Extrato_Bancario::debit() const {
    return {DBEdit3, "CODIGO_HISTORICO_BANCARIO_DEB", "DESC_HIST_DEB", "D", "Débito"};
}

// Refuses a code by showing a message and calling Abort, which raises a silent exception and so
// stops the caller. For example, credit code 12 whose movement kind is 'D' is found by the first
// lookup, but the count for 'C' is 0, so it is refused as not being "Crédito".
void TF_Banco_Detalhe_Extrato_Bancario::check_history(const Side& side) {
    TDataSet* mapping = source_->DataSet();
    // Passing through the edit while the row is only being browsed checks and writes nothing; a
    // field can be set only in edit or insert state.
    if (!banking::editing(mapping)) return;
    TField* description = mapping->FieldByName(side.description_field);
    if (side.code_edit->Text().empty()) {
        description->Clear();
        return;
    }
    const Variant code = mapping->FieldByName(side.code_field)->Value();
    const Variant text = GetValorCampo("VESKA_FIN.HISTORICO_BANCARIO", "DESCRICAO", "CODIGO_HISTORICO_BANCARIO", "", code);
    if (text.IsNullOrEmpty()) {
        MessageDlg("Histórico Bancário Inexistente.", mtInformation, {mbOK});
        Abort();
    }
    auto query = std::make_unique<TQuery>(nullptr);
    query->DatabaseName = "Data_Base";
    query->SQL.SetText(
        "SELECT COUNT(*) QTDE FROM VESKA_FIN.HISTORICO_BANCARIO H"
        " JOIN VESKA_FIN.ESPECIE_MOVIMENTO E ON E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO"
        " WHERE H.CODIGO_HISTORICO_BANCARIO = :CODIGO AND E.TIPO = :TIPO");
    TParam* param = query->ParamByName("CODIGO");
    param->DataType = ftFloat;
    param->SetValue(code);
    query->ParamByName("TIPO")->SetAsString(side.kind);
    query->Open();
    // COUNT(*) without grouping returns one row even when nothing matches, so QTDE can be read
    // without an end-of-data test.
    if (query->FieldByName("QTDE")->AsInteger() == 0) {
        MessageDlg(std::string("Histórico Bancário não é do tipo '") + side.kind_name + "'.", mtInformation, {mbOK});
        Abort();
    }
    // Reached only after both checks have passed; a refused code leaves the description field as
    // it was.
    description->SetValue(text);
}

// Focus goes to the code edit first, so leaving it later fires its exit check, whatever the search
// returned.
void TF_Banco_Detalhe_Extrato_Bancario::search_history(const Side& side) {
    side.code_edit->SetFocus();
    F_PesquisaGlobal->Query->Close();
    // side.kind is joined into the text and must remain one of the literals from credit() and
    // debit(); the typed word goes through :WordSearch.
    F_PesquisaGlobal->Query->SQL.SetText(
        std::string("SELECT H.DESCRICAO \"Descrição\", H.CODIGO_HISTORICO_BANCARIO \"Código\""
                    " FROM VESKA_FIN.HISTORICO_BANCARIO H"
                    " JOIN VESKA_FIN.ESPECIE_MOVIMENTO E ON E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO"
                    " WHERE E.TIPO = '") +
        side.kind + "' AND UPPER(H.DESCRICAO) LIKE :WordSearch ORDER BY H.DESCRICAO");
    // The result column is counted from 1: the description is column 1 and the code, which is
    // wanted here, is column 2.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const Variant code = F_PesquisaGlobal->Open();
    if (code.IsNullOrEmpty()) return;
    TDataSet* mapping = source_->DataSet();
    // Edit is called only once a code was chosen, so a cancelled search does not put a browsed row
    // into edit. A row already in edit or insert keeps its state.
    if (mapping->State() == dsBrowse) mapping->Edit();
    mapping->FieldByName(side.code_field)->SetValue(code);
    check_history(side);
}

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit2Exit(TObject*) { check_history(credit()); }
void TF_Banco_Detalhe_Extrato_Bancario::DBEdit3Exit(TObject*) { check_history(debit()); }

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit2KeyDown(TObject*, Word& Key, TShiftState) {
    if (Key == VK_F3) b_banco->Click();
}
void TF_Banco_Detalhe_Extrato_Bancario::DBEdit3KeyDown(TObject*, Word& Key, TShiftState) {
    if (Key == VK_F3) b_bancoDeb->Click();
}

void TF_Banco_Detalhe_Extrato_Bancario::b_bancoClick(TObject*) { search_history(credit()); }
void TF_Banco_Detalhe_Extrato_Bancario::b_bancoDebClick(TObject*) { search_history(debit()); }
