#pragma once
// U_GeraPagamentoEletronicoCitiBank: Citibank's payment remittance (bank 745), one payment
// record of 600 characters per item and a trailer of 100, with the surcharge and discount of
// each title by rule set B and the face value in each payment record.
#include <string>

#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "host/api/U_Enviar_Pagamento_Banco_Senha.h"
#include "remittance/text_filters.h"

namespace remittance::citibank {

// Generates the file of the batch on the send screen *F_Enviar_Pagamento_Banco. Ends with the
// silent abort when the batch is refused, the user cancels or the file cannot be written;
// returns normally otherwise (also when the file check refused the written file, and without
// writing anything when the batch has no item).
void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);

// The characters 0-9 of Texto, in order.
using remittance::SoNumero;

}  // namespace remittance::citibank
