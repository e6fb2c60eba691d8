// The bank detail's tab "Tipos de Códigos de Barra": the bank's bar-code types, each edited in
// F_TipoCodBar and stored on its own after the bank row itself was saved, and the copy of a
// type with its field map to another bank.
#include <memory>

#include "banking/U_Banco_Detalhe.h"
#include "banking/U_Copia_Config_Boleto.h"
#include "banking/U_TipoCodBar.h"
#include "banking/screen_parts.h"
#include "forms/window_parts.h"
#include "forms/C_EntryGrid2.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

// Builds the tab's query, grid, buttons and menu, and ties their events to the methods below. The
// query is not opened here, so the handlers that need a current type test that it is active first.
void TF_Banco_Detalhe::build_barcode_tab() {
    TTabSheet& tab = *ts_TiposCodBar;
    const banking::CachedTable t = banking::add_cached_table(
        *this, "Q_TipoCodBar", "Upd_TipoCodBar", "DS_TipoCodBar",
        "SELECT t.* --PRG# 3467\n"
        "  FROM VESKA_FIN.TIPO_CODBAR t\n"
        " WHERE t.CODIGO_BANCO = :codigo_banco\n"
        " ORDER BY t.ID_TIPO_CODBAR");
    Q_TipoCodBar = t.query;
    Upd_TipoCodBar = t.update;
    DS_TipoCodBar = t.source;
    Upd_TipoCodBar->InsertSQL.SetText(
        "INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
        " VALUES (:ID_TIPO_CODBAR, :CODIGO_BANCO, :DESCRICAO, :CODIGO_BARRA_PADRAO)");
    Upd_TipoCodBar->ModifySQL.SetText(
        "UPDATE VESKA_FIN.TIPO_CODBAR SET ID_TIPO_CODBAR = :ID_TIPO_CODBAR, CODIGO_BANCO = :CODIGO_BANCO,"
        " DESCRICAO = :DESCRICAO, CODIGO_BARRA_PADRAO = :CODIGO_BARRA_PADRAO"
        " WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR");
    // Removes the type's row alone; its field rows are dealt with in bt_ExcluirTpCodBarClick.
    Upd_TipoCodBar->DeleteSQL.SetText("DELETE FROM VESKA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR");
    Q_TipoCodBar->AfterInsert = [this](TDataSet* ds) { Q_TipoCodBarAfterInsert(ds); };
    Q_TipoCodBar->BeforePost = [this](TDataSet* ds) { Q_TipoCodBarBeforePost(ds); };

    DBGrid1 = banking::add_grid(*this, tab, "DBGrid1", *DS_TipoCodBar,
                                {{"Código", "ID_TIPO_CODBAR"}, {"Descrição", "DESCRICAO"}});
    DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClik(c); };
    DBGrid1->OnDrawColumnCell = [this](TObject* s, const TRect& r, int col, TColumn* c, TGridDrawState st) {
        DBGrid1DrawColumnCell(s, r, col, c, st);
    };
    // Legend for the default type, which DBGrid1DrawColumnCell writes in blue.
    L_CodigoBarraPadrao = banking::add_label(*this, tab, "L_CodigoBarraPadrao", "Código de Barra Padrão");
    L_CodigoBarraPadrao->Color = clNavy;

    bt_AdicionaTpCodBar = banking::add_speed_button(*this, tab, "bt_AdicionaTpCodBar", "Adiciona");
    bt_AdicionaTpCodBar->OnClick = [this](TObject* s) { bt_AdicionaTpCodBarClick(s); };
    bt_ModificaTpCodBar = banking::add_speed_button(*this, tab, "bt_ModificaTpCodBar", "Modifica");
    bt_ModificaTpCodBar->OnClick = [this](TObject* s) { bt_ModificaTpCodBarClick(s); };
    bt_ExcluirTpCodBar = banking::add_speed_button(*this, tab, "bt_ExcluirTpCodBar", "Exclui");
    bt_ExcluirTpCodBar->OnClick = [this](TObject* s) { bt_ExcluirTpCodBarClick(s); };
    b_copiaTpCodBar = banking::add_speed_button(*this, tab, "b_copiaTpCodBar", "&Copia");
    b_copiaTpCodBar->OnClick = [this](TObject* s) { b_copiaTpCodBarClick(s); };

    PopupMenu3 = new TPopupMenu(this);
    PopupMenu3->Name = "PopupMenu3";
    Adiciona2 = forms::menu_item(*this, *PopupMenu3, "Adiciona2", "Adiciona", ShortCut(VK_INSERT, ssNone));
    Adiciona2->OnClick = [this](TObject* s) { Adiciona2Click(s); };
    Modifica2 = forms::menu_item(*this, *PopupMenu3, "Modifica2", "Modifica", ShortCut(VK_RETURN, ssAlt));
    Modifica2->OnClick = [this](TObject* s) { Modifica2Click(s); };
    Exclui2 = forms::menu_item(*this, *PopupMenu3, "Exclui2", "Exclui", ShortCut(VK_DELETE, ssCtrl));
    Exclui2->OnClick = [this](TObject* s) { Exclui2Click(s); };
    Cpia1 = forms::menu_item(*this, *PopupMenu3, "Cpia1", "Cópia", 0);
    Cpia1->OnClick = [this](TObject* s) { Cpia1Click(s); };
    DBGrid1->PopupMenu = PopupMenu3;
}

namespace {

// Adding and changing ask this after the bank was saved, so the button's state at that moment
// decides, not the one at the click.
bool usable(const TControl& button) { return button.Enabled() && button.Visible(); }

}  // namespace

// The bank is saved first because a type is stored on its own and takes its CODIGO_BANCO from the
// bank's row.
void TF_Banco_Detalhe::bt_AdicionaTpCodBarClick(TObject*) {
    GravaBancoEAltera();
    if (usable(*bt_AdicionaTpCodBar)) F_TipoCodBar->NovoRegistro(Q_TipoCodBar);
}

// The bank is saved even when there turns out to be no type to change; only then are the button
// and the list tested.
void TF_Banco_Detalhe::bt_ModificaTpCodBarClick(TObject*) {
    GravaBancoEAltera();
    if (!usable(*bt_ModificaTpCodBar) || !Q_TipoCodBar->Active() || Q_TipoCodBar->IsEmpty()) return;
    F_TipoCodBar->AlteraRegistro(Q_TipoCodBar);
}

// Deletes the current type and, after a question, its field rows. The type's delete itself is left
// to F_TipoCodBar->ExcluiRegistro; the field rows are removed by a hook placed on the query's
// BeforeDelete for the length of this call.
void TF_Banco_Detalhe::bt_ExcluirTpCodBarClick(TObject*) {
    if (!usable(*bt_ExcluirTpCodBar)) return;
    if (!Q_TipoCodBar->Active() || Q_TipoCodBar->IsEmpty()) {
        Application()->MessageBox("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!", ".:: Advertência ::.",
                                  MB_OK | MB_ICONWARNING);
        Abort();
    }
    const Variant id = Q_TipoCodBar->FieldByName("ID_TIPO_CODBAR")->Value();
    // Counts the type's field rows; a null answer is taken as none.
    const Variant count = GetValorCampo("VESKA_FIN.CONFIG_BOLETO", "COUNT(1)", "ID_TIPO_CODBAR", "", id);
    const double campos = count.IsNullOrEmpty() ? 0 : count.AsFloat();
    // The question appears only when there are fields; any answer but yes ends the whole deletion
    // before anything was removed.
    if (campos > 0 && Application()->MessageBox("Existem registros de campos para esse tipo de CodBar.\r\n"
                                                "Deseja excluir eles para poder continuar?",
                                                ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        Abort();
    // Runs directly against the database through a query of its own, removing all the fields of
    // the type in one statement.
    auto delete_fields = [&id] {
        auto query = std::make_unique<TQuery>(nullptr);
        query->DatabaseName = "Data_Base";
        query->SQL.Add(" DELETE VESKA_FIN.CONFIG_BOLETO");
        query->SQL.Add("  WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR");
        TParam* param = query->ParamByName("ID_TIPO_CODBAR");
        param->DataType = ftFloat;
        param->SetValue(id);
        query->ExecSQL();
    };
    // The fields go in the type's own delete, so that a type the database keeps (modality rows
    // name it) keeps its fields too; when the type's delete is declined they go all the same.
    bool fields_gone = campos <= 0;
    TDataSetNotifyEvent before_delete = Q_TipoCodBar->BeforeDelete;
    // Puts the former handler back on every way out, also when ExcluiRegistro throws. The hook
    // holds references to this method's local variables, so it must not stay on the query after
    // the method ends.
    struct Restore {
        TQuery* q;
        TDataSetNotifyEvent event;
        ~Restore() { q->BeforeDelete = event; }
    } restore{Q_TipoCodBar, before_delete};
    if (!fields_gone)
        Q_TipoCodBar->BeforeDelete = [&](TDataSet* ds) {
            // The former handler goes first: if it stops the delete by an exception, the fields
            // have not been touched by this hook.
            if (before_delete) before_delete(ds);
            delete_fields();
            fields_gone = true;
        };
    F_TipoCodBar->ExcluiRegistro(Q_TipoCodBar);
    if (!fields_gone) delete_fields();
    // Returns the bank's row to edit mode if it was left browsing, so the user can go on editing
    // the bank.
    if (MainTable && MainTable->State() == dsBrowse) MainTable->Edit();
}

// Opens the copy dialog with the current bank and type as its source, then reads the list again
// and returns to the same type.
void TF_Banco_Detalhe::b_copiaTpCodBarClick(TObject*) {
    if (!Q_TipoCodBar->Active() || Q_TipoCodBar->IsEmpty()) {
        Application()->MessageBox("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!", ".:: Advertência ::.",
                                  MB_OK | MB_ICONWARNING);
        return;
    }
    // Kept as a value, since the query is closed and opened again before it is needed to find the
    // row.
    const Variant id = Q_TipoCodBar->FieldByName("ID_TIPO_CODBAR")->Value();
    TDataSet* bank = bank_source_->DataSet();
    TF_Copia_Config_Boleto* dialog = ui::create<TF_Copia_Config_Boleto>(this);
    // Holds a reference to the pointer, not a copy. After a normal close the FreeAndNil below has
    // already set it to null, so the one here has nothing left to free; if the dialog throws, this
    // one frees it.
    struct Release {
        TF_Copia_Config_Boleto*& d;
        ~Release() { FreeAndNil(d); }
    } release{dialog};
    dialog->codigoBancoOrigem = bank->FieldByName("CODIGO_BANCO")->AsFloat();
    dialog->idTipoCodBarOrigem = id.AsFloat();
    // The captions only show the source, as code, dash and name; the dialog gets the numbers
    // themselves in the two fields above.
    dialog->L_BancoOrigem->Caption =
        bank->FieldByName("CODIGO_BANCO")->AsString() + " - " + bank->FieldByName("NOME")->AsString();
    dialog->L_TipoCodBarOrigem->Caption =
        Q_TipoCodBar->FieldByName("ID_TIPO_CODBAR")->AsString() + " - " + Q_TipoCodBar->FieldByName("DESCRICAO")->AsString();
    dialog->ShowModal();
    FreeAndNil(dialog);
    Q_TipoCodBar->Close();
    Q_TipoCodBar->Open();
    Q_TipoCodBar->Locate("ID_TIPO_CODBAR", id);
}

// The menu items press the matching buttons instead of repeating their work, so the same checks
// and messages apply, and a disabled button also stops its menu item and shortcut.
void TF_Banco_Detalhe::Adiciona2Click(TObject*) {
    if (bt_AdicionaTpCodBar->Enabled()) bt_AdicionaTpCodBar->Click();
}
void TF_Banco_Detalhe::Modifica2Click(TObject*) {
    if (bt_ModificaTpCodBar->Enabled()) bt_ModificaTpCodBar->Click();
}
void TF_Banco_Detalhe::Exclui2Click(TObject*) {
    if (bt_ExcluirTpCodBar->Enabled()) bt_ExcluirTpCodBar->Click();
}
void TF_Banco_Detalhe::Cpia1Click(TObject*) {
    if (b_copiaTpCodBar->Enabled()) b_copiaTpCodBar->Click();
}
// The button's state is not asked here, because bt_ModificaTpCodBarClick tests it itself, along
// with an empty list.
void TF_Banco_Detalhe::DBGrid1DblClick(TObject*) { bt_ModificaTpCodBar->Click(); }
void TF_Banco_Detalhe::DBGrid1TitleClik(TColumn* Column) { OrdenaColunaGrid(DBGrid1, Column); }

// The bank's default type is written in blue, the others in black; a selected cell in white.
void TF_Banco_Detalhe::DBGrid1DrawColumnCell(TObject*, const TRect& Rect, int DataCol, TColumn* Column,
                                             TGridDrawState State) {
    TCanvas* canvas = DBGrid1->Canvas();
    if (State & gdSelected)
        canvas->Font.Color = clWhite;
    else if (Q_TipoCodBar->FieldByName("CODIGO_BARRA_PADRAO")->AsInteger() == 1)
        canvas->Font.Color = clBlue;
    else
        canvas->Font.Color = clBlack;
    // The background is filled before the text is drawn over it; the colour has to be chosen by
    // then, as the default drawing writes with the canvas's font.
    canvas->FillRect(Rect);
    DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

// A new type gets its number from the sequence and the code of the bank on screen. It starts as
// not default, so it cannot clash with the bank's present default until the user ticks the box.
void TF_Banco_Detalhe::Q_TipoCodBarAfterInsert(TDataSet* DataSet) {
    DataSet->FieldByName("ID_TIPO_CODBAR")->SetAsFloat(GetProximaSequencia("VESKA_FIN.SQ_TIPO_CODBAR"));
    DataSet->FieldByName("CODIGO_BANCO")->SetValue(bank_source_->DataSet()->FieldByName("CODIGO_BANCO")->Value());
    DataSet->FieldByName("CODIGO_BARRA_PADRAO")->SetAsInteger(0);
}

// Tells whether the bank has a stored default type besides the given one. The type itself is left
// out, so saving the default again is not refused: if type 5 is the default, asking for 5 finds 0
// rows and asking for 6 finds 1.
bool TF_Banco_Detalhe::ExisteOutroTipoCodBarPadrao(const Variant& CodigoBanco, const Variant& IdTipoCodBar) {
    auto query = std::make_unique<TQuery>(nullptr);
    query->DatabaseName = "Data_Base";
    query->SQL.SetText(
        "SELECT COUNT(*) QTDE FROM VESKA_FIN.TIPO_CODBAR"
        " WHERE CODIGO_BANCO = :CODIGO_BANCO AND CODIGO_BARRA_PADRAO = 1 AND ID_TIPO_CODBAR <> :ID_TIPO_CODBAR");
    // The pairs hold pointers to the two arguments, so the variants are not copied into the list.
    for (auto [name, value] : {std::pair{"CODIGO_BANCO", &CodigoBanco}, {"ID_TIPO_CODBAR", &IdTipoCodBar}}) {
        TParam* param = query->ParamByName(name);
        param->DataType = ftFloat;
        param->SetValue(*value);
    }
    query->Open();
    return query->FieldByName("QTDE")->AsInteger() > 0;
}

// Keeps a bank from getting a second default type. A row that is not ticked passes at once, so a
// bank may also be left with no default. To move the default, the old type has to be unticked and
// stored before the new one is ticked, because the check looks at the database. Abort stops the
// post.
void TF_Banco_Detalhe::Q_TipoCodBarBeforePost(TDataSet* DataSet) {
    TField* padrao = DataSet->FieldByName("CODIGO_BARRA_PADRAO");
    if (padrao->AsInteger() != 1) return;
    if (ExisteOutroTipoCodBarPadrao(DataSet->FieldByName("CODIGO_BANCO")->Value(),
                                    DataSet->FieldByName("ID_TIPO_CODBAR")->Value())) {
        Application()->MessageBox(
            "Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco.",
            ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        Abort();
    }
}
