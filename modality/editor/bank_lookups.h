#pragma once
// The payee's and the slip's bank on the editor's bank pages: leaving the bank's code reads its
// name (credit pages: into BANCO_CREDITO; collection pages: into the page's label, loading the
// bank's default bar-code type when the bank changed), the search buttons and F3, and the
// Citibank branch with its fixed list.

class TF_Titulo_Pagar_Detalhe_Modalidade;

namespace modality {

// Builds the lookup controls the pages lack and binds their exits, keys and buttons; called
// after the bar-code events are bound (the collection exits run the type edits' exits).
void bind_bank_lookups(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

}  // namespace modality
