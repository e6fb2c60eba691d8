// The pages "Contas e Tributos com Código de Barras": the entry form (bar code or four blocks),
// the bar code decomposed into the row when its edit is left, each block checked by its own
// digit, and the clear button of the typeable line.
#include <algorithm>
#include <string>

#include "modality/bar_codes.h"
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/code_entry.h"
#include "modality/editor/parts.h"
#include "modality/editor/slip_pages.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "routines/Rotinas.h"

namespace modality {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

namespace {

// The issue date of the title being edited (0 when its row has none).
TDateTime issue_date(Editor& e) {
    TField* f = e.title_row()->FindField("DATA_EMISSAO");
    return f && !f->IsNull() ? f->AsDateTime() : TDateTime(0);
}

TCustomEdit* edit(Editor& e, const char* name) { return e.Control<TCustomEdit>(name); }

void layout_click(Editor& e, const CollectionPage& p) {
    TDataSet& row = *e.MainTable;
    const int index = e.Control<TcxRadioGroup>(p.radio)->ItemIndex();
    AlternaEntradaCodBarra(e, row.FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger(),
                           row.FieldByName("CODIGO_BARRA_BOLETO")->AsString(), issue_date(e), index == 0 ? "B" : "L");
}

// The text of a collection edit as the person entered it: a code edit's typed text (not as its
// column cut it), any other edit's text.
std::string entered(TCustomEdit* edit) {
    auto* code = dynamic_cast<CodeEntryEdit*>(edit);
    return code ? code->EntryText() : edit->Text();
}

// Runs an exit of a collection edit; when it refuses, the row goes back to what it was before
// the person left the edit (a refused code leaves no column of it behind).
template <class F>
void refusing_restores(TCustomEdit* edit, F exit) {
    try {
        exit();
    } catch (const EAbort&) {
        if (auto* code = dynamic_cast<CodeEntryEdit*>(edit)) code->Refused();
        throw;
    }
}

void block_exit(Editor& e, const CollectionPage& p, int index) {
    if (e.Control<TcxRadioGroup>(p.radio)->ItemIndex() != 1) return;
    const CollectionPageEdits& edits = *collection_page_edits(p.bank);
    TCustomEdit* block = edit(e, edits.blocks[index]);
    const std::string text = entered(block);
    if (text.empty()) return;
    auto refuse = [&](const std::string& message, TMsgDlgType type, const char* focus_to) {
        MessageDlg(message, type, {mbOK});
        focus(focus_to ? e.Control<TWinControl>(focus_to) : block);
        Abort();
    };
    // A block is 12 digits; its print's blanks, dots and "11-D" hyphen are no part of it.
    auto digits_of = [](const std::string& t) {
        const std::string d = without_collection_separators(t);
        const bool digits = std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
        return digits ? d : std::string();
    };
    const std::string digits = digits_of(text);
    if (digits.size() != 12)
        refuse("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.", mtWarning,
               nullptr);
    const std::string first = index == 0 ? digits : digits_of(edit(e, edits.blocks[0])->Text());
    if (first.size() < 12)
        refuse("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.",
               mtWarning, p.short_first_block_focus);
    if (CalculaDigitoModulo(digits.substr(0, 11), collection_modulus(first)) != digits[11] - '0')
        refuse("Atenção! Dígito Verificardo não confere!", mtError, p.wrong_digit_focus);
    TDataSet& row = *e.MainTable;
    const std::string column = "LINHA_DIGITAVEL_BLOCO" + std::to_string(index + 1);
    if (row.FieldByName(column)->AsString() != digits) row.FieldByName(column)->SetAsString(digits);

    std::string code;
    for (int i = 0; i < 4; ++i) {
        const std::string b = i == index ? digits : digits_of(edit(e, edits.blocks[i])->Text());
        if (b.size() != 12) return;  // the line is not complete yet
        code += b.substr(0, 11);
    }
    row.FieldByName("CODIGO_BARRA_BOLETO")->SetAsString(code);
    collection_bar_code_exit(e, p, code);
}

void clear_line(Editor& e, const CollectionPage& p) {
    for (const char* name : collection_page_edits(p.bank)->blocks) edit(e, name)->SetText("");
    TDataSet& row = *e.MainTable;
    if (row.State() == dsEdit || row.State() == dsInsert) row.FieldByName("LINHA_DIGITAVEL_BOLETO")->Clear();
}

}  // namespace

void collection_bar_code_exit(Editor& e, const CollectionPage& p, const std::string& text) {
    const CollectionPageEdits& edits = *collection_page_edits(p.bank);
    if (Trim(text).empty()) return;
    const bool dated = read_collection_code(e, text, p.sets_document_value);
    edit(e, edits.due_date)->ReadOnly = dated;
}

bool read_collection_code(Editor& e, const std::string& text, bool sets_document_value) {
    // The code as its digits (a pasted line becomes its code), checked before anything is read.
    const std::string code = check_collection_entry(text);
    TDataSet& row = *e.MainTable;
    if (row.FieldByName("CODIGO_BARRA_BOLETO")->AsString() != code)
        row.FieldByName("CODIGO_BARRA_BOLETO")->SetAsString(code);
    TCodBarFEBRABAN r;
    DecompoeCodBarFEBRABAN(code, r, issue_date(e));
    if (r.DataVencimento > 0) row.FieldByName("DATA_VENCIMENTO_BOLETO")->SetAsDateTime(r.DataVencimento);
    const std::string blocks[] = {r.linhaDigitavelBloco1, r.linhaDigitavelBloco2, r.linhaDigitavelBloco3,
                                  r.linhaDigitavelBloco4};
    std::string line;
    for (int i = 0; i < 4; ++i) {
        row.FieldByName("LINHA_DIGITAVEL_BLOCO" + std::to_string(i + 1))->SetAsString(blocks[i]);
        line += blocks[i];
    }
    row.FieldByName("LINHA_DIGITAVEL_BOLETO")->SetAsString(line);
    // A code of a reference value carries no amount: the row keeps the one it has.
    if (!collection_reference_value(code)) {
        row.FieldByName("VALOR")->SetAsFloat(r.Valor);
        if (sets_document_value) row.FieldByName("VALOR_DOCUMENTO")->SetAsFloat(r.Valor);
    }
    return r.DataVencimento > 0;
}

void bind_collection_entry_events(Editor& e) {
    for (int bank : {33, 41, 237, 637, 756}) {
        const CollectionPage& p = *collection_page(bank);
        const CollectionPageEdits& edits = *collection_page_edits(bank);
        e.Control<TcxRadioGroup>(p.radio)->OnClick = [&e, &p](TObject*) { layout_click(e, p); };
        TCustomEdit* bar_code = edit(e, edits.bar_code);
        bar_code->OnExit = exit_once([&e, &p, bar_code] {
            refusing_restores(bar_code, [&] { collection_bar_code_exit(e, p, entered(bar_code)); });
        });
        for (int i = 0; i < 4; ++i) {
            TCustomEdit* block = edit(e, edits.blocks[i]);
            block->OnExit = exit_once([&e, &p, i, block] { refusing_restores(block, [&] { block_exit(e, p, i); }); });
        }
        if (p.clear_line_button)
            e.Control<TControl>(p.clear_line_button)->OnClick = [&e, &p](TObject*) { clear_line(e, p); };
    }
}

}  // namespace modality
