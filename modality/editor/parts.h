#pragma once
// The parts the editor is put together from, each bound by the file named at it. The unit's
// constructor calls the binders in the order given there; a part that needs another's rule
// finds it here too, so no file of this folder includes the header of one that includes its own.
#include <optional>
#include <string>

#include "platform/core/Variant.h"

class TDataSet;
class TWinControl;
class TF_Titulo_Pagar_Detalhe_Modalidade;

namespace modality {

class Builder;
struct CollectionPage;

// ---- The bar-code entry of the bank pages (field_maps.cpp): builds the bar-code controls the
// pages lack (slip_pages.cpp), binds the slip and collection entries, the serial reader, the
// grid's own events and its panels.
void bind_bar_code_events(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
// slip_entry.cpp: the slip pages' entry edits, layout radios, bar-code types and clear buttons.
void bind_slip_entry_events(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
// collection_entry.cpp: the pages "Contas e Tributos com Código de Barras".
void bind_collection_entry_events(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
// Reads a collection code or its 48-digit line, as entered, into the row: checked (block digits,
// then the general digit at position 4 by the value indicator's modulus), its code, line, blocks
// and due date written, and its amount unless it carries a reference value. True when the code
// gave a due date.
bool read_collection_code(TF_Titulo_Pagar_Detalhe_Modalidade& editor, const std::string& text,
                          bool sets_document_value);
// The collection bar-code exit of a bank's page: checks `text` (what the page's edit took, or
// the code of its four blocks) and decomposes its code into the row's bar code, blocks, line,
// value and due date.
void collection_bar_code_exit(TF_Titulo_Pagar_Detalhe_Modalidade& editor, const CollectionPage& page,
                              const std::string& text);
// bar_code_grid.cpp: the parsed-fields grid of each slip page as five panels of rows (after the
// grid's own events are bound).
void bind_bar_code_grids(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
// bar_code_reader.cpp: the serial reader's components, the lamps and their labels, the "Leitor"
// button and the editor's hide (which closes the port).
void bind_bar_code_reader(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
// bar_code_field_rules.cpp: the bar-code steps of the field rules for the row's bank and kind:
// the parsed-fields grid of the slip kinds, the entry form of the collection kinds.
void bar_code_field_rules(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
// bar_code_required.cpp: saving a row of a slip or collection kind whose code was not read is
// refused (a message naming what is missing, the focus on the entry, the silent abort).
void refuse_missing_bar_code(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

// ---- bank_lookups.cpp: the payee's and the slip's bank on the bank pages: leaving the bank's
// code reads its name (credit pages: into BANCO_CREDITO; collection pages: into the page's
// label, loading the bank's default bar-code type when the bank changed), the search buttons
// and F3, and the Citibank branch with its fixed list. Builds the lookup controls the pages
// lack and binds their exits, keys and buttons; called after the bar-code events are bound
// (the collection exits run the type edits' exits).
void bind_bank_lookups(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

// ---- field_exits.cpp: the small rules bound to single controls of the bank pages: defaults
// written when a radio group or edit is left, the payee-bank and GPS-code lookups of the pages
// of 237 (Pagfor layout), 399 and 756 with their searches and F3, the buttons that empty a
// typed bar code or typeable line, and the "Cadastrar Bancos" buttons that open the bank
// registry. Builds the controls the pages lack and binds all of these; called after the
// bar-code events and the bank lookups are bound (the 399 collection exit runs the type edit's
// exit).
void bind_field_exits_and_buttons(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
// Its parts: field_exits.cpp, clear_buttons.cpp, bank_registry_buttons.cpp.
void bind_field_exits(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
void bind_clear_buttons(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
void bind_bank_registry_buttons(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

// ---- account_digits.cpp: the agency and account digit edits of every page take "X" for "x".
void bind_account_digits(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

// ---- page_fonts.cpp: gives the bold bank pages their font (their groups take it, as controls
// take their parent's font) and binds the pages' shows that set the payee-type, clearing and
// service groups plain again.
void bind_page_fonts(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

// ---- tax_codes.cpp: the codes of a tax collection on the tax pages: the INSS payment
// parameter of the host's HR schema (typed or searched, with its id and description), the GPS
// code and the identification kind of the Unibanco page from the built-in GPS list, and the
// "Pagamento de FGTS" check boxes that set the contributor type and rerun the field rules.
// Builds the tax-code controls the pages lack and binds their exits, keys, searches and check
// boxes; called while the data-aware controls are bound to the row.
void bind_tax_codes(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

// ---- tax_payer_panels.cpp: the tax data a tax page takes, captioned and bound. The panel
// `panel` of the revenue code (when `code`) and the contributor's kind, CNPJ/CPF and name, its
// controls named with the suffix `s` ("dbeIdContribuinte" + s); a DARF's reference number
// ("pnlNumReferencia" + s); an IPVA page's vehicle (RENAVAM, plate, state, town, year) and its
// contributor ("pnlVeiculo" + s, "pnlContribuinteIpva" + s).
void contributor_panel(Builder& b, TWinControl& page, const std::string& panel, const std::string& s, bool code);
void reference_panel(Builder& b, TWinControl& page, const std::string& s);
void vehicle_panels(Builder& b, TWinControl& page, const std::string& s);

// ---- tax_periods.cpp: the fiscal period of a tax form (EXERCICIO) on the tax pages, in the
// form its label names for the kind: a date ("DDMMAAAA", "AAAAMMDD") or a month of a year
// ("MMAAAA", "AAAAMM"). A period no calendar has is refused at the field and at save, in
// Portuguese. Binds the exit of every tax page's period edit.
void bind_tax_periods(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
// The period of the tax page shown, as its edit holds it, checked before the row is saved: a
// period that is not one shows the message, puts the focus on its edit and raises the silent
// abort.
void check_shown_tax_period(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

// ---- pix_keys.cpp: binds the key-type changes, key presses, pastes and key exits of the four
// PIX pages, the two clearing groups that run Banrisul's clearing click, and the supplier
// write-back button.
void bind_pix_keys(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
// supplier_write_back.cpp: "&Atualizar Fornecedor": the row's payee account, or its PIX key on
// the four PIX banks, is written into the title's supplier (VESKA_MAT.FORNECEDOR) at once,
// apart from saving the row. Binds the tool-bar button to the write-back.
void bind_supplier_write_back(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

// ---- kind_handlers.cpp: the supplier's PIX key and key type fill the editor's row where it
// has none.
void supplier_key(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
// paying_bank.cpp: the payee's bank a row defaults to: the stored row's, else the title's
// supplier's, else the bank of the supplier's first active account. Nothing when the title or
// supplier is missing.
std::optional<Variant> payee_bank_default(TDataSet& row);

// ---- labels.cpp: the editor's caption table: the name a clerk reads over each field of its
// bank pages that the pages draw no label for, by the column it edits, and the hints of the top
// panel's buttons.
void label_modality_editor(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

}  // namespace modality
