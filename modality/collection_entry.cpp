// The pages "Contas e Tributos com Código de Barras": the entry form (bar code or four blocks),
// the bar code decomposed into the row when its edit is left, each block checked by its own
// digit, and the clear button of the typeable line.
#include <string>

#include "modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/U_Titulo_Pagar_Detalhe_Modalidade_CodBar.h"
#include "modality/slip_entry.h"
#include "modality/slip_entry_internal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "routines/Rotinas.h"

namespace modality {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

namespace {

// The issue date of the title being edited (0 when its row has none).
TDateTime issue_date(Editor& e) {
    // FindField gives null for a missing column where FieldByName would raise an error, so a title
    // query without DATA_EMISSAO also ends in 0.
    TField* f = e.title_row()->FindField("DATA_EMISSAO");
    return f && !f->IsNull() ? f->AsDateTime() : TDateTime(0);
}

TCustomEdit* edit(Editor& e, const char* name) { return e.Control<TCustomEdit>(name); }

// Item 0 of the radio group is the bar-code form, any other the four blocks. The stored code goes
// along because it decides whether the due date may be typed.
void layout_click(Editor& e, const CollectionPage& p) {
    TDataSet& row = *e.MainTable;
    const int index = e.Control<TcxRadioGroup>(p.radio)->ItemIndex();
    AlternaEntradaCodBarra(e, row.FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger(),
                           row.FieldByName("CODIGO_BARRA_BOLETO")->AsString(), issue_date(e), index == 0 ? "B" : "L");
}

// Checks one block as it is left; the exit that finds all four blocks full builds the bar code
// from them and decomposes it.
void block_exit(Editor& e, const CollectionPage& p, int index) {
    if (e.Control<TcxRadioGroup>(p.radio)->ItemIndex() != 1) return;
    const CollectionPageEdits& edits = *collection_page_edits(p.bank);
    TCustomEdit* block = edit(e, edits.blocks[index]);
    const std::string text = block->Text();
    if (text.empty()) return;
    // Does not return: Abort throws, so the steps after a refusal can rely on what it checked.
    // Without a focus_to name the focus goes back to this block.
    auto refuse = [&](const std::string& message, TMsgDlgType type, const char* focus_to) {
        MessageDlg(message, type, {mbOK});
        focus(focus_to ? e.Control<TWinControl>(focus_to) : block);
        Abort();
    };
    if (Length(text) != 12)
        refuse("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.", mtWarning,
               nullptr);
    // Block 1 holds position 3, the value indicator that sets the modulus of all four blocks, so
    // it has to be full before another can be checked.
    const std::string first = edit(e, edits.blocks[0])->Text();
    if (Length(first) < 12)
        refuse("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.",
               mtWarning, p.short_first_block_focus);
    const std::string indicator = Copy(first, 3, 1);
    // A first block starting "846" gives modulo 10, one starting "858" modulo 11.
    const int modulus = indicator == "6" || indicator == "7" ? 10 : 11;
    const std::string last = Copy(text, 12, 1);
    const int digit = last[0] >= '0' && last[0] <= '9' ? last[0] - '0' : 0;
    if (CalculaDigitoModulo(Copy(text, 1, 11), modulus) != digit)
        refuse("Atenção! Dígito Verificardo não confere!", mtError, p.wrong_digit_focus);

    std::string blocks[4];
    for (int i = 0; i < 4; ++i) blocks[i] = edit(e, edits.blocks[i])->Text();
    // Four blocks of 12 make 48; until then the block is accepted and nothing is written.
    if (Length(blocks[0] + blocks[1] + blocks[2] + blocks[3]) != 48) return;
    std::string code;
    // Dropping each block's check digit leaves 4 x 11 = 44 digits, the bar code.
    for (const std::string& b : blocks) code += Copy(b, 1, 11);
    e.MainTable->FieldByName("CODIGO_BARRA_BOLETO")->SetAsString(code);
    collection_bar_code_exit(e, p);
}

void clear_line(Editor& e, const CollectionPage& p) {
    for (const char* name : collection_page_edits(p.bank)->blocks) edit(e, name)->SetText("");
    TDataSet& row = *e.MainTable;
    // The field is written only while the row is being edited or inserted; the blocks are emptied
    // in any state.
    if (row.State() == dsEdit || row.State() == dsInsert) row.FieldByName("LINHA_DIGITAVEL_BOLETO")->Clear();
}

}  // namespace

// Decomposes before it writes: a refused code aborts there and leaves the row untouched.
void collection_bar_code_exit(Editor& e, const CollectionPage& p) {
    const CollectionPageEdits& edits = *collection_page_edits(p.bank);
    const std::string code = edit(e, edits.bar_code)->Text();
    if (code.empty()) return;
    TCodBarFEBRABAN r;
    DecompoeCodBarFEBRABAN(code, r, issue_date(e));
    TDataSet& row = *e.MainTable;
    // A code without a due date (0) leaves the row's date as it is and, below, the date edit open
    // for typing.
    if (r.DataVencimento > 0) row.FieldByName("DATA_VENCIMENTO_BOLETO")->SetAsDateTime(r.DataVencimento);
    const std::string blocks[] = {r.linhaDigitavelBloco1, r.linhaDigitavelBloco2, r.linhaDigitavelBloco3,
                                  r.linhaDigitavelBloco4};
    std::string line;
    for (int i = 0; i < 4; ++i) {
        row.FieldByName("LINHA_DIGITAVEL_BLOCO" + std::to_string(i + 1))->SetAsString(blocks[i]);
        line += blocks[i];
    }
    row.FieldByName("LINHA_DIGITAVEL_BOLETO")->SetAsString(line);
    row.FieldByName("VALOR")->SetAsFloat(r.Valor);
    if (p.sets_document_value) row.FieldByName("VALOR_DOCUMENTO")->SetAsFloat(r.Valor);
    edit(e, edits.due_date)->ReadOnly = r.DataVencimento > 0;
}

void bind_collection_entry_events(Editor& e) {
    // Both lookups are dereferenced unchecked, so a bank added here needs an entry in each table.
    for (int bank : {33, 41, 237, 637, 756}) {
        const CollectionPage& p = *collection_page(bank);
        const CollectionPageEdits& edits = *collection_page_edits(bank);
        // The capture refers to the table's entry, not to the loop's name for it, so the entry
        // must outlive the form.
        e.Control<TcxRadioGroup>(p.radio)->OnClick = [&e, &p](TObject*) { layout_click(e, p); };
        edit(e, edits.bar_code)->OnExit = exit_once([&e, &p] { collection_bar_code_exit(e, p); });
        for (int i = 0; i < 4; ++i)
            edit(e, edits.blocks[i])->OnExit = exit_once([&e, &p, i] { block_exit(e, p, i); });
        if (p.clear_line_button)
            e.Control<TControl>(p.clear_line_button)->OnClick = [&e, &p](TObject*) { clear_line(e, p); };
    }
}

}  // namespace modality
