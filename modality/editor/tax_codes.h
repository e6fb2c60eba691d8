#pragma once
// The codes of a tax collection on the editor's tax pages: the INSS payment parameter of the
// host's HR schema (typed or searched, with its id and description), the GPS code and the
// identification kind of the Unibanco page from the built-in GPS list, and the "Pagamento de
// FGTS" check boxes that set the contributor type and rerun the field rules.

class TF_Titulo_Pagar_Detalhe_Modalidade;

namespace modality {

// Builds the tax-code controls the pages lack and binds their exits, keys, searches and
// check boxes; called while the data-aware controls are bound to the row.
void bind_tax_codes(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

}  // namespace modality
