#pragma once
// U_GeraPagamentoEletronicoCNAB240: the CNAB 240 payment remittance for the bank of the batch,
// whatever that bank is, with the shared CNAB 240 records.
#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "host/api/U_Enviar_Pagamento_Banco_Senha.h"

namespace remittance::cnab240 {

// Generates the file of the batch on the send screen *F_Enviar_Pagamento_Banco. Ends with the
// silent abort when the batch is refused or the user cancels; returns normally otherwise.
void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);

}  // namespace remittance::cnab240
