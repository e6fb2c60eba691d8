#pragma once
// U_GeraPagamentoEletronicoItau: Itaú's CNAB 240 payment remittance (bank 341), with the
// surcharge and discount of each title by rule set B.
#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "host/api/U_Enviar_Pagamento_Banco_Senha.h"

namespace remittance::itau {

// Generates the file of the batch on the send screen *F_Enviar_Pagamento_Banco. Ends with the
// silent abort when the batch is refused, the user cancels or the file cannot be written;
// returns normally otherwise (also when the file check refused the written file).
void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);

}  // namespace remittance::itau
