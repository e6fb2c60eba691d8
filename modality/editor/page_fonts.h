#pragma once
// The bold bank pages of the editor and the groups on them that are shown plain.

class TF_Titulo_Pagar_Detalhe_Modalidade;

namespace modality {

// Gives the pages their bold font (their groups take it, as controls take their parent's font)
// and binds the pages' shows that set the named groups plain again.
void bind_page_fonts(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

}  // namespace modality
