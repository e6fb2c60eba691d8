// A payment against a slip or a collection document is paid by its code: a row of such a kind
// whose code was never read (typed and left, or read with no field map to cut it) would reach
// the remittance with nothing to pay, so saving it is refused, naming what is missing.
#include "modality/bar_codes.h"
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/parts.h"
#include "modality/editor/slip_pages.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"

namespace modality {

namespace {

bool blank(TDataSet& row, const char* column) {
    TField* f = row.FindField(column);
    return !f || f->IsNull() || Trim(f->AsString()).empty();
}

void focus_on(TF_Titulo_Pagar_Detalhe_Modalidade& editor, const char* name) {
    auto* control = editor.Control<TWinControl>(name);
    if (control && control->CanFocus()) control->SetFocus();
}

// The collection kind ("Contas e Tributos com Código de Barras") of the banks that have that page.
bool collection_kind(TF_Titulo_Pagar_Detalhe_Modalidade& editor, int bank, const std::string& kind) {
    if (kind != "11" || !collection_page_edits(bank)) return false;
    return bank != 237 || editor.leiaute_pagfor == "CNAB 240";
}

}  // namespace

void refuse_missing_bar_code(TF_Titulo_Pagar_Detalhe_Modalidade& editor) {
    if (!editor.MainTable || !editor.MainTable->Active()) return;
    TDataSet& row = *editor.MainTable;
    const int bank = row.FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger();
    const std::string kind = row.FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    if (collection_kind(editor, bank, kind)) {
        if (!blank(row, "CODIGO_BARRA_BOLETO")) return;
        MessageDlg("Atenção! O pagamento não foi gravado: falta o Código de Barras da conta ou do tributo. Informe o "
                   "Código de Barras ou os quatro blocos da Linha Digitável.",
                   mtError, {mbOK});
        focus_on(editor, collection_page_edits(bank)->bar_code);
        Abort();
    }
    const SlipPage* page = slip_page_of_row(editor);
    if (!page || !slip_kind_checked(*page, kind)) return;
    // What the field maps cut a slip's code into: its free field (or, for the issuing bank's
    // own slips, its number), or the code and line kept whole.
    for (const char* column : {"CAMPO_LIVRE", "NOSSO_NUMERO", "CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BOLETO"})
        if (!blank(row, column)) return;
    MessageDlg("Atenção! O pagamento não foi gravado: falta o Código de Barra ou a Linha Digitável do boleto. Informe-o "
               "no campo \"Código de Barra\" e tecle Enter para que seus campos (valor, vencimento) sejam lidos.",
               mtError, {mbOK});
    focus_on(editor, page->entry);
    Abort();
}

}  // namespace modality
