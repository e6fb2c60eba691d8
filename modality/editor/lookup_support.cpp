/*
 * Opens the shared search dialog over a statement, hands back the value chosen, and writes a value
 * to a row only when its text differs, so a lookup that changes nothing leaves the row unedited.
 */
#include "modality/editor/lookup_support.h"

#include "forms/C_PesquisaGlobal.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Controls.h"

namespace modality {

// The dialog is one global object, so the statement, result column and word flag left by the
// previous search must all be replaced on each call.
Variant search(const std::string& sql, int result_field, bool word_search) {
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.Clear();
    F_PesquisaGlobal->Query->SQL.SetText(sql);
    F_PesquisaGlobal->ResultField = result_field;
    F_PesquisaGlobal->WordSearch = word_search;
    return F_PesquisaGlobal->Open();
}

Variant search_inss_code() {
    return search(
        "SELECT /*PRG #6018 */ CODIGO \"Código\", SUBSTR(DESCRICAO, 1, 250) \"Descrição\""
        "  FROM VESKA_RH.PARAMETRO_PAGAMENTO_INSS"
        " WHERE UPPER(DESCRICAO) LIKE :WordSearch",  // the dialog upper-cases the word typed
        1, true);
}

bool editing(const TDataSet& row) { return row.State() == dsEdit || row.State() == dsInsert; }

void set_column(TDataSet& row, const char* column, const Variant& value) {
    TField* f = row.FieldByName(column);
    // Compared as text: an empty text is null in the row.
    if (f->AsString() == value.AsString()) return;
    if (!editing(row)) row.Edit();
    f->SetValue(value);
}

void run_exit(TWinControl* control) {
    if (control->OnExit) control->OnExit(control);
}

}  // namespace modality
