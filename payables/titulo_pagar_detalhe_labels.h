#pragma once
// The title detail's caption table: the label of each field the form draws none for, and the
// hint of each search button.
class TF_Titulo_Pagar_Detalhe;

namespace payables {

void label_titulo_pagar_detalhe(TF_Titulo_Pagar_Detalhe& form);

}  // namespace payables
