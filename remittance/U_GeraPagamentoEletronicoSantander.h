#pragma once
// U_GeraPagamentoEletronicoSantander: Santander's CNAB 240 payment remittance (bank 033), with
// the surcharge and discount of each title by rule set B, VALOR_BRUTO as the amount paid and
// the face value where the bank's records ask for the title's value.
#include <string>

#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "host/api/U_Enviar_Pagamento_Banco_Senha.h"
#include "remittance/text_filters.h"

namespace remittance::santander {

// Generates the file of the batch on the send screen *F_Enviar_Pagamento_Banco, named with
// ".TXT". Ends with the silent abort when the batch is refused, the user cancels or the file
// cannot be written; returns normally otherwise (also when the file check refused the file).
void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);

// The characters 0-9 of Texto, in order.
using remittance::SoNumero;

}  // namespace remittance::santander
