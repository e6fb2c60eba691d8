#pragma once
// The small rules bound to single controls of the editor's bank pages: defaults written when a
// radio group or edit is left, the payee-bank and GPS-code lookups of the pages of 237 (Pagfor
// layout), 399 and 756 with their searches and F3, the buttons that empty a typed bar code or
// typeable line, and the "Cadastrar Bancos" buttons that open the bank registry.

class TF_Titulo_Pagar_Detalhe_Modalidade;

namespace modality {

// Builds the controls the pages lack and binds all of the above; called after the bar-code
// events and the bank lookups are bound (the 399 collection exit runs the type edit's exit).
void bind_field_exits_and_buttons(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

// The parts of it, each in its own file.
void bind_field_exits(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
void bind_clear_buttons(TF_Titulo_Pagar_Detalhe_Modalidade& editor);
void bind_bank_registry_buttons(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

}  // namespace modality
