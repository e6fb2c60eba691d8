#pragma once
// U_GeraPagamentoEletronicoHSBC: HSBC's CNAB 240 payment remittance (bank 399, layout "020"),
// with the surcharge and discount of each title by rule set B, the paid value in segment A and
// the face value in segment J.
#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "host/api/U_Enviar_Pagamento_Banco_Senha.h"

namespace remittance::hsbc {

// Generates the file of the batch on the send screen *F_Enviar_Pagamento_Banco. Ends with the
// silent abort when the batch is refused, the user cancels or the file cannot be written;
// returns normally otherwise (also when the file check refused the written file).
void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);

}  // namespace remittance::hsbc
