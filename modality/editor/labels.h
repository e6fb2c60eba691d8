#pragma once
// The payment-modality editor's caption table: the name a clerk reads over each field of its
// bank pages that the pages draw no label for, by the column it edits, and the hints of the
// top panel's buttons.
class TF_Titulo_Pagar_Detalhe_Modalidade;

namespace modality {

void label_modality_editor(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

}  // namespace modality
