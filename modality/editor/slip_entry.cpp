// The slip pages' events: the entry edit's exit (the slip checks) and Enter (the field map), the
// layout radio, the bar-code type edit with its description and search, and the clear button.
#include <functional>
#include <memory>
#include <optional>

#include "forms/C_PesquisaGlobal.h"
#include "modality/bar_codes.h"
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/code_entry.h"
#include "modality/editor/field_maps.h"
#include "modality/editor/parts.h"
#include "modality/editor/slip_pages.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

namespace modality {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

namespace {

// The warning asking for the supplier's bank, the focus on its edit and the silent abort.
[[noreturn]] void ask_for_supplier_bank(Editor& e, const char* supplier_edit) {
    ::Application()->MessageBox("Informe o banco do fornecedor/pagamento para continuar!", ".:: Advertência ::.",
                                MB_OK | MB_ICONWARNING);
    focus(e.Control<TWinControl>(supplier_edit));
    Abort();
}

// The row as it was when an entry's first Enter cut its text, kept until the entry is left with
// a code the checks take (or no check runs): a code they refuse sets the row back.
using EntryStart = std::shared_ptr<std::optional<RowSnapshot>>;

// A bill's code (a collection code: utilities, telephone, taxes) entered on a kind that pays a
// bill: Itaú's "PAGAMENTO DE CONCESSIONÁRIAS", its property tax and its state collection slip
// with a bar code, which its remittance writes as bills. It is a collection entry, not a bank slip.
bool bill_code(Editor& e, const SlipPage& p, const std::string& text) {
    const std::string kind = e.MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    if (p.bank != 341 || (kind != "13" && kind != "19" && kind != "28")) return false;
    const std::string digits = without_collection_separators(Trim(text));
    return !digits.empty() && digits[0] == '8';
}

// Enter in the entry: the field map cuts the text into the row.
void slip_enter(Editor& e, const SlipPage& p, const EntryStart& start) {
    std::string text = e.Control<TEdit>(p.entry)->Text();
    if (p.bank == 745) text = Trim(text);
    if (text.empty() || text == "!" || bill_code(e, p, text)) return;
    if (!*start && e.MainTable->Active()) start->emplace(*e.MainTable);
    SetarCodBarraBoleto(e);
}

void slip_exit(Editor& e, const SlipPage& p, const EntryStart& start) {
    TEdit* entry = e.Control<TEdit>(p.entry);
    TDataSet& row = *e.MainTable;
    if (p.needs_supplier && Trim(e.Control<TCustomEdit>(p.supplier_edit)->Text()).empty() &&
        !Trim(entry->Text()).empty())
        ask_for_supplier_bank(e, p.supplier_edit);
    if (bill_code(e, p, entry->Text())) {
        // Read as the collection pages read it; a refusal leaves the row as it was.
        RowSnapshot before(row);
        try {
            read_collection_code(e, entry->Text(), false);
        } catch (const EAbort&) {
            before.restore();
            throw;
        }
        const std::string code = row.FieldByName("CODIGO_BARRA_BOLETO")->AsString();
        if (code != entry->Text()) entry->SetText(code);
        start->reset();
        return;
    }
    const bool line = e.Control<TcxRadioGroup>(p.radio)->ItemIndex() != 0;
    if (slip_kind_checked(p, row.FieldByName("MODALIDADE_PAGAMENTO")->AsString()) && !entry->Text().empty()) {
        // The checks give their message and the silent abort; the focus stays on the entry.
        std::string code;
        try {
            code = check_slip_entry(entry->Text(), line ? SlipEntry::TypeableLine : SlipEntry::BarCode);
        } catch (const EAbort&) {
            // What an Enter already cut from the refused code (amount, due date, bank) goes.
            if (*start) {
                (*start)->restore();
                start->reset();
                MontaGridCamposBoleto(e);
            }
            throw;
        }
        // The map cuts the digits, not the dots and blanks of a printed slip.
        if (code != entry->Text()) entry->SetText(code);
        if (p.bank == 33) {
            std::string bar_code = code;
            if (line) LinhaDigitavelParaCodBarra(code, bar_code);
            row.FieldByName("CODIGO_BARRA_BOLETO")->SetAsString(bar_code);
        }
    }
    // A typeable line is cut when it is left; a bar code only on Enter.
    if (line) slip_enter(e, p, start);
    start->reset();
}

void layout_click(Editor& e, const SlipPage& p) {
    auto* radio = e.Control<TcxRadioGroup>(p.radio);
    const int index = radio->ItemIndex();
    if (index >= 0) e.Control<TLabel>(p.label)->Caption = radio->Properties.Items[static_cast<size_t>(index)].Caption;
    if (p.bank == 237 && p.layout == 1 && !e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->IsNull()) {
        // The supplier-bank exit of the page reloads the type and the grid.
        auto* bank = e.Control<TWinControl>(p.supplier_edit);
        if (bank->OnExit) {
            bank->OnExit(bank);
            return;
        }
    }
    MontaGridCamposBoleto(e);
}

std::string type_description(const Variant& type, const Variant& bank) {
    TQuery q(nullptr);
    q.DatabaseName = "Data_Base";
    q.SQL.SetText("SELECT DESCRICAO FROM VESKA_FIN.TIPO_CODBAR"
                  " WHERE ID_TIPO_CODBAR = :id_tipo_codbar AND CODIGO_BANCO = :codigo_banco");
    q.ParamByName("id_tipo_codbar")->SetValue(type);
    q.ParamByName("codigo_banco")->SetValue(bank);
    q.Open();
    return q.IsEmpty() ? std::string() : q.FieldByName("DESCRICAO")->AsString();
}

bool no_supplier_bank(TDataSet& row) {
    TField* f = row.FieldByName("CODIGO_BANCO_FORNECEDOR");
    return f->IsNull() || f->AsString().empty();
}

void type_exit(Editor& e, const SlipPage& p) {
    TDataSet& row = *e.MainTable;
    if (no_supplier_bank(row)) ask_for_supplier_bank(e, p.supplier_edit);
    auto* label = e.Control<TLabel>(p.type_label);
    try {
        label->Caption = type_description(row.FieldByName("ID_TIPO_CODBAR")->Value(),
                                          row.FieldByName("CODIGO_BANCO_FORNECEDOR")->Value());
    } catch (const EDatabaseError&) {
        if (p.strict_type_lookup) throw;
    }
    MontaGridCamposBoleto(e);
}

void type_search(Editor& e, const SlipPage& p) {
    auto* type = e.Control<TWinControl>(p.type_edit);
    TDataSet& row = *e.MainTable;
    if (p.bank == 1 && no_supplier_bank(row)) {
        // Only the focus moves: the type edit's exit would ask for the same bank once more.
        struct Restore {
            TWinControl& edit;
            TNotifyEvent handler;
            ~Restore() { edit.OnExit = std::move(handler); }
        } restore{*type, std::move(type->OnExit)};
        type->OnExit = nullptr;
        focus(e.Control<TWinControl>(p.supplier_edit));
        Abort();
    }
    focus(type);
    if (!F_PesquisaGlobal) throw EInvalidOperation("Modalidade de Pagamento: the search dialog does not exist");
    TF_PesquisaGlobal& search = *F_PesquisaGlobal;
    search.Query->Close();
    search.Query->SQL.SetText("SELECT DESCRICAO \"Descrição\", ID_TIPO_CODBAR \"Código\" FROM VESKA_FIN.TIPO_CODBAR"
                              " WHERE CODIGO_BANCO = :codigo_banco AND UPPER(DESCRICAO) LIKE :WordSearch");
    search.Query->ParamByName("codigo_banco")->SetValue(row.FieldByName("CODIGO_BANCO_FORNECEDOR")->Value());
    search.ResultField = 2;
    search.WordSearch = true;
    const Variant chosen = search.Open();
    if (chosen.IsNullOrEmpty()) return;
    row.FieldByName("ID_TIPO_CODBAR")->SetValue(chosen);
    type_exit(e, p);
}

void type_key(Editor& e, const SlipPage& p, Word key) {
    if (key != VK_F3) return;
    auto* button = e.Control<TControl>(p.type_search);
    bool search = false;
    switch (p.f3) {
        case TypeSearchKey::ButtonEnabled: search = button->Enabled(); break;
        case TypeSearchKey::TypeEditEnabled: search = e.Control<TControl>(p.type_edit)->Enabled(); break;
        case TypeSearchKey::ButtonVisible: search = button->Visible(); break;
        case TypeSearchKey::None: break;
    }
    if (search) button->Click();
}

}  // namespace

void bind_slip_entry_events(Editor& e) {
    for (const SlipPage* it = slip_pages_begin(); it != slip_pages_end(); ++it) {
        const SlipPage& p = *it;
        auto* entry = e.Control<TEdit>(p.entry);
        auto start = std::make_shared<std::optional<RowSnapshot>>();
        entry->OnExit = exit_once([&e, &p, start] { slip_exit(e, p, start); });
        // Each time the person comes to the entry a new entry starts (another row, perhaps).
        entry->OnEnter = [start](TObject*) { start->reset(); };
        entry->OnKeyDown = [&e, &p, start](TObject*, Word& key, TShiftState) {
            if (key == VK_RETURN) slip_enter(e, p, start);
        };
        e.Control<TcxRadioGroup>(p.radio)->OnClick = [&e, &p](TObject*) { layout_click(e, p); };
        auto* type = e.Control<TWinControl>(p.type_edit);
        type->OnExit = exit_once([&e, &p] { type_exit(e, p); });
        if (p.f3 != TypeSearchKey::None)
            type->OnKeyDown = [&e, &p](TObject*, Word& key, TShiftState) { type_key(e, p, key); };
        e.Control<TControl>(p.type_search)->OnClick = [&e, &p](TObject*) { type_search(e, p); };
        if (p.clear_button) {
            e.Control<TControl>(p.clear_button)->OnClick = [&e, &p](TObject*) {
                TEdit* cleared = e.Control<TEdit>(p.entry);
                cleared->SetText("");
                focus(cleared);
            };
        }
    }
}

}  // namespace modality
