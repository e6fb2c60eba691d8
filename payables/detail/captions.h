#pragma once
// The title detail's caption table: the label of each field the form draws none for, and the
// hint of each search button.
class TForm;

namespace payables {

// The form is the title detail; only its controls are looked up, by name.
void label_titulo_pagar_detalhe(TForm& form);

}  // namespace payables
