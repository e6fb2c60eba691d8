#pragma once
// U_GeraPagamentoEletronicoBradesco: Bradesco's Pag-For payment remittance (bank 237, layout
// "CNAB 500"), a file header, one detail of 500 characters per item and a file trailer, with the
// surcharge and discount of each title by rule set B.
#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "host/api/U_Enviar_Pagamento_Banco_Senha.h"

namespace remittance::bradesco {

// Generates the file of the batch on the send screen *F_Enviar_Pagamento_Banco. Ends with the
// silent abort when the batch is refused, the user cancels or the file cannot be written;
// returns normally otherwise (also when the file check refused the written file, and without
// writing anything when the batch has no item).
void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);

}  // namespace remittance::bradesco
