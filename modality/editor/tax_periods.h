#pragma once
// The fiscal period of a tax form (EXERCICIO) on the editor's tax pages, in the form its label
// names for the kind: a date ("DDMMAAAA", "AAAAMMDD") or a month of a year ("MMAAAA",
// "AAAAMM"). A period no calendar has is refused at the field and at save, in Portuguese.

class TF_Titulo_Pagar_Detalhe_Modalidade;

namespace modality {

// Binds the exit of every tax page's period edit.
void bind_tax_periods(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

// The period of the tax page shown, as its edit holds it, checked before the row is saved: a
// period that is not one shows the message, puts the focus on its edit and raises the silent
// abort.
void check_shown_tax_period(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

}  // namespace modality
