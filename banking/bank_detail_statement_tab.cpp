// The bank detail's tab "Extrato Bancário": the bank's statement mappings, each stored on its
// own through F_Banco_Detalhe_Extrato_Bancario after the bank row itself was saved.
#include "banking/U_Banco_Detalhe.h"
#include "banking/U_Banco_Detalhe_Extrato_Bancario.h"
#include "banking/screen_parts.h"
#include "forms/window_parts.h"
#include "forms/C_EntryGrid2.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

// Wires the tab from the data outwards: the cached query and its update statements come first,
// since the grid binds to DS_HistConcBanco, and the popup menu comes last because it is attached
// to the finished grid. The handlers are lambdas that capture this, so they hold no state of their
// own and read the form's members when they run.
void TF_Banco_Detalhe::build_statement_tab() {
    TTabSheet& tab = *ts_ExtratoBancario;
    // The history table is joined twice, once for the credit code and once for the debit code.
    // Both are left joins, so a mapping that has only one of the two codes still shows up in the
    // list, with the other description null.
    const banking::CachedTable t = banking::add_cached_table(
        *this, "Q_HistConcBanco", "Upd_HistConcBanco", "DS_HistConcBanco",
        "SELECT H.ID_HISTOR_CONCILIACAO_EXTRATO, H.CODIGO_BANCO, H.HISTORICO_CORRESPONDENTE,"
        " H.CODIGO_HISTORICO_BANCARIO, HC.DESCRICAO DESC_HIST_CRE,"
        " H.CODIGO_HISTORICO_BANCARIO_DEB, HD.DESCRICAO DESC_HIST_DEB,"
        " H.FORMA_BUSCA_HIST_BANCARIO, H.ATUALIZA_EXTRATO"
        " FROM VESKA_FIN.HISTORICO_CONCILIACAO_EXTRATO H"
        " LEFT JOIN VESKA_FIN.HISTORICO_BANCARIO HC ON HC.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO"
        " LEFT JOIN VESKA_FIN.HISTORICO_BANCARIO HD ON HD.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO_DEB"
        " WHERE H.CODIGO_BANCO = :CODIGO_BANCO ORDER BY H.ID_HISTOR_CONCILIACAO_EXTRATO");
    Q_HistConcBanco = t.query;
    Upd_HistConcBanco = t.update;
    DS_HistConcBanco = t.source;
    const char* columns =
        "ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO, HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO,"
        " CODIGO_HISTORICO_BANCARIO_DEB, FORMA_BUSCA_HIST_BANCARIO, ATUALIZA_EXTRATO";
    // The values must stay in the order of the shared column list, as an INSERT pairs them by
    // position. DESC_HIST_CRE and DESC_HIST_DEB are left out because they come from the joins and
    // are not columns of the mapping table.
    Upd_HistConcBanco->InsertSQL.SetText(
        std::string("INSERT INTO VESKA_FIN.HISTORICO_CONCILIACAO_EXTRATO (") + columns +
        ") VALUES (:ID_HISTOR_CONCILIACAO_EXTRATO, :CODIGO_BANCO, :HISTORICO_CORRESPONDENTE,"
        " :CODIGO_HISTORICO_BANCARIO, :CODIGO_HISTORICO_BANCARIO_DEB, :FORMA_BUSCA_HIST_BANCARIO, :ATUALIZA_EXTRATO)");
    // The row is found by the OLD_ value of its key, the one it had before the edit, because the
    // SET part writes the key as well.
    Upd_HistConcBanco->ModifySQL.SetText(
        "UPDATE VESKA_FIN.HISTORICO_CONCILIACAO_EXTRATO SET ID_HISTOR_CONCILIACAO_EXTRATO = :ID_HISTOR_CONCILIACAO_EXTRATO,"
        " CODIGO_BANCO = :CODIGO_BANCO, HISTORICO_CORRESPONDENTE = :HISTORICO_CORRESPONDENTE,"
        " CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO,"
        " CODIGO_HISTORICO_BANCARIO_DEB = :CODIGO_HISTORICO_BANCARIO_DEB,"
        " FORMA_BUSCA_HIST_BANCARIO = :FORMA_BUSCA_HIST_BANCARIO, ATUALIZA_EXTRATO = :ATUALIZA_EXTRATO"
        " WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO");
    Upd_HistConcBanco->DeleteSQL.SetText(
        "DELETE FROM VESKA_FIN.HISTORICO_CONCILIACAO_EXTRATO"
        " WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO");
    // Key, defaults and the check of the description hang on the dataset and not on the buttons,
    // so they apply to an insert or post whichever code starts it.
    Q_HistConcBanco->AfterInsert = [this](TDataSet* ds) { Q_HistConcBancoAfterInsert(ds); };
    Q_HistConcBanco->BeforePost = [this](TDataSet* ds) { Q_HistConcBancoBeforePost(ds); };

    // Two columns carry the title "Descrição"; only their place right after the credit or the
    // debit code tells them apart, so keep each pair together when columns are moved.
    DBGrid3 = banking::add_grid(*this, tab, "DBGrid3", *DS_HistConcBanco,
                                {{"Descrição Extrato", "HISTORICO_CORRESPONDENTE"},
                                 {"Histórico Crédito", "CODIGO_HISTORICO_BANCARIO"},
                                 {"Descrição", "DESC_HIST_CRE"},
                                 {"Histórico Débito", "CODIGO_HISTORICO_BANCARIO_DEB"},
                                 {"Descrição", "DESC_HIST_DEB"},
                                 {"Forma Busca", "FORMA_BUSCA_HIST_BANCARIO"},
                                 {"Atualiza Extrato", "ATUALIZA_EXTRATO"}});
    DBGrid3->OnDblClick = [this](TObject* s) { DBGrid3DblClick(s); };
    DBGrid3->OnTitleClick = [this](TColumn* c) { DBGrid3TitleClick(c); };
    b_adiciona = banking::add_speed_button(*this, tab, "b_adiciona", "&Adiciona");
    b_adiciona->OnClick = [this](TObject* s) { b_adicionaClick(s); };
    b_modifica = banking::add_speed_button(*this, tab, "b_modifica", "&Modifica");
    b_modifica->OnClick = [this](TObject* s) { b_modificaClick(s); };
    b_exclui = banking::add_speed_button(*this, tab, "b_exclui", "&Exclui");
    b_exclui->OnClick = [this](TObject* s) { b_excluiClick(s); };

    PopupMenu4 = new TPopupMenu(this);
    PopupMenu4->Name = "PopupMenu4";
    MenuItem1 = forms::menu_item(*this, *PopupMenu4, "MenuItem1", "Adiciona", ShortCut(VK_INSERT, ssNone));
    MenuItem1->OnClick = [this](TObject* s) { MenuItem1Click(s); };
    MenuItem2 = forms::menu_item(*this, *PopupMenu4, "MenuItem2", "Modifica", ShortCut(VK_RETURN, ssAlt));
    MenuItem2->OnClick = [this](TObject* s) { MenuItem2Click(s); };
    MenuItem3 = forms::menu_item(*this, *PopupMenu4, "MenuItem3", "Exclui", ShortCut(VK_DELETE, ssCtrl));
    MenuItem3->OnClick = [this](TObject* s) { MenuItem3Click(s); };
    DBGrid3->PopupMenu = PopupMenu4;
}

// The bank is dealt with first because a new mapping takes its CODIGO_BANCO from the bank row, in
// Q_HistConcBancoAfterInsert.
void TF_Banco_Detalhe::b_adicionaClick(TObject*) {
    GravaBancoEAltera();
    F_Banco_Detalhe_Extrato_Bancario->NovoRegistro(Q_HistConcBanco);
}

void TF_Banco_Detalhe::b_modificaClick(TObject*) {
    GravaBancoEAltera();
    // Tested only after GravaBancoEAltera, so that call is made even when the list holds no
    // mapping to change; b_excluiClick keeps the same order.
    if (Q_HistConcBanco->IsEmpty()) return;
    F_Banco_Detalhe_Extrato_Bancario->AlteraRegistro(Q_HistConcBanco);
}

void TF_Banco_Detalhe::b_excluiClick(TObject*) {
    GravaBancoEAltera();
    if (Q_HistConcBanco->IsEmpty()) return;
    F_Banco_Detalhe_Extrato_Bancario->ExcluiRegistro(Q_HistConcBanco);
}

// The menu items and the double click press the buttons instead of calling the dialog themselves,
// so the step that precedes each change is written once, in the button's handler.
void TF_Banco_Detalhe::MenuItem1Click(TObject*) { b_adiciona->Click(); }
void TF_Banco_Detalhe::MenuItem2Click(TObject*) { b_modifica->Click(); }
void TF_Banco_Detalhe::MenuItem3Click(TObject*) { b_exclui->Click(); }
void TF_Banco_Detalhe::DBGrid3DblClick(TObject*) { b_modifica->Click(); }
void TF_Banco_Detalhe::DBGrid3TitleClick(TColumn* Column) { OrdenaColunaGrid(DBGrid3, Column); }

// Runs once per new row, before the person sees it. The key is drawn here and not at the post, so
// the row is identified from the start.
void TF_Banco_Detalhe::Q_HistConcBancoAfterInsert(TDataSet* DataSet) {
    DataSet->FieldByName("ID_HISTOR_CONCILIACAO_EXTRATO")
        ->SetAsFloat(GetProximaSequencia("VESKA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO"));
    // The same code that the query filters on, taken from the current bank row, so the new mapping
    // belongs to the bank on screen and is found again when the list is reopened.
    DataSet->FieldByName("CODIGO_BANCO")->SetValue(bank_source_->DataSet()->FieldByName("CODIGO_BANCO")->Value());
    DataSet->FieldByName("ATUALIZA_EXTRATO")->SetAsInteger(1);
    DataSet->FieldByName("FORMA_BUSCA_HIST_BANCARIO")->SetAsInteger(0);
}

void TF_Banco_Detalhe::Q_HistConcBancoBeforePost(TDataSet* DataSet) {
    TField* descricao = DataSet->FieldByName("HISTORICO_CORRESPONDENTE");
    // Trim serves the test only: a description of blanks is refused, but spaces around a real text
    // are kept in the stored value.
    if (Trim(descricao->AsString()).empty()) {
        MessageDlg("Campo descrição precisa ser preenchido.", mtInformation, {mbOK});
        // Abort raises the silent exception: the post is cancelled without a second message and
        // the row stays open for editing.
        Abort();
    }
    // The statement import compares the upper-cased line with it.
    const std::string upper = AnsiUpperCase(descricao->AsString());
    // Written back only when the case changes something: "Tarifa" becomes "TARIFA", while "TARIFA"
    // leaves the field untouched.
    if (upper != descricao->AsString()) descricao->SetAsString(upper);
}
