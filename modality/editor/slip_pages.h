#pragma once
// The bar-code entry controls of the editor's bank pages: each bank's slip page (entry edit,
// layout radio, bar-code type and its search, grid value edit, clear button) and the five pages
// "Contas e Tributos com Código de Barras" (collection bar code or its four blocks). One table
// row per page names its controls; the handlers (slip_entry.cpp, collection_entry.cpp) are
// bound per row.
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
// name is kept).
void build_bar_code_controls(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

}  // namespace modality
