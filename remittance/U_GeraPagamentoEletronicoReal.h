#pragma once
// U_GeraPagamentoEletronicoReal: Banco Real's CNAB 240 payment remittance (bank 356), with the
// surcharge and discount of each title by rule set B and the face value as the amount paid.
#include <string>

#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "host/api/U_Enviar_Pagamento_Banco_Senha.h"
#include "remittance/text_filters.h"

namespace remittance::real {

// Generates the file of the batch on the send screen *F_Enviar_Pagamento_Banco. Ends with the
// silent abort when the batch is refused, the user cancels or the file cannot be written;
// returns normally otherwise (also when the file check refused the written file).
void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);

// The characters 0-9 of Texto, and those and the letters A-Z and a-z, in order.
using remittance::SoAlfanumerico;
using remittance::SoNumero;

}  // namespace remittance::real
