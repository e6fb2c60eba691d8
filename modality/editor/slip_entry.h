#pragma once
// The bar-code entry of the payment-modality editor's bank pages: each bank's slip page (entry
// edit, layout radio, bar-code type and its search, grid value edit, clear button) and the five
// pages "Contas e Tributos com Código de Barras" (collection bar code or its four blocks). One
// table row per page names its controls; the handlers are bound per row.
#include <string>

class TF_Titulo_Pagar_Detalhe_Modalidade;

namespace modality {

// When F3 on a type edit clicks its search button.
enum class TypeSearchKey { ButtonEnabled, TypeEditEnabled, ButtonVisible, None };

struct SlipPage {
    int bank;
    int layout;  // 0: any; 1: not "CNAB 240"; 2: "CNAB 240" (bank 237)
    const char* page;  // the tab sheet holding the entry
    const char* entry;
    const char* radio;
    const char* label;
    const char* kinds;    // the kinds checked on exit: "|a|b|" exact, or a text a kind is part of
    bool kind_is_part;    // true: any non-empty kind occurring in `kinds`
    bool needs_supplier;  // the supplier-bank edit must hold a bank before a code is entered
    const char* grid_edit;
    const char* clear_button;  // nullptr: none
    const char* type_edit;
    const char* type_search;
    const char* type_label;
    const char* supplier_edit;  // focused when the row has no supplier bank
    TypeSearchKey f3;
    bool strict_type_lookup;  // a database error of the type's description is not ignored
};

// Every slip page, in the order the bank tests run.
const SlipPage* slip_pages_begin();
const SlipPage* slip_pages_end();
// The label showing the description of the grid's current row, beside the page's grid edit.
std::string grid_description(const SlipPage& page);
// Whether the entry's exit checks a code of the payment kind `kind`.
bool slip_kind_checked(const SlipPage& page, const std::string& kind);
// The slip page of the row's bank (and, for 237, of `leiaute_pagfor`); nullptr for none.
const SlipPage* slip_page_of_row(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

struct CollectionPage {
    int bank;
    const char* page;
    const char* radio;
    const char* short_first_block_focus;  // nullptr: the block being left
    const char* wrong_digit_focus;        // nullptr: the block being left
    const char* clear_line_button;        // nullptr: none
    bool sets_document_value;             // VALOR_DOCUMENTO := the code's value too
    const char* payment_date;             // the edit of DATA_PAGAMENTO_BOLETO
};
const CollectionPage* collection_page(int bank);

// Creates the bar-code controls the pages do not have yet (a control already built under its
// name is kept), then binds the entry events of the slip and collection pages.
void build_bar_code_controls(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
void bind_slip_entry_events(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
void bind_collection_entry_events(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
// The parsed-fields grid of each slip page as five panels of rows (after the grid's own events
// are bound).
void bind_bar_code_grids(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
// The serial reader's components, the lamps and their labels, the "Leitor" button and the
// editor's hide (which closes the port).
void bind_bar_code_reader(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

// Saving a row of a slip or collection kind whose code was not read is refused (a message
// naming what is missing, the focus on the entry, the silent abort).
void refuse_missing_bar_code(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

// The bar-code steps of the field rules for the row's bank and kind: the parsed-fields grid of
// the slip kinds, the entry form of the collection kinds.
void bar_code_field_rules(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

// The collection bar-code exit of a bank's page: checks `text` (what the page's edit took, or
// the code of its four blocks) and decomposes its code into the row's bar code, blocks, line,
// value and due date.
void collection_bar_code_exit(TF_Titulo_Pagar_Detalhe_Modalidade& editor, const CollectionPage& page,
                              const std::string& text);

}  // namespace modality
