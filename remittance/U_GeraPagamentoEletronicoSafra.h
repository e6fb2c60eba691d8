#pragma once
// U_GeraPagamentoEletronicoSafra: Safra's payment remittance (bank 422), records of 400
// characters: a header, one detail per item in the form its kind chooses (account credit, DOC or
// TED; cheque; slip) and a trailer with the gross total and the slips' surcharges and discounts
// (rule set B).
#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "host/api/U_Enviar_Pagamento_Banco_Senha.h"

namespace remittance::safra {

// Generates the file of the batch on the send screen *F_Enviar_Pagamento_Banco. Ends with the
// silent abort when the batch is refused, the user cancels or the file cannot be written;
// returns normally otherwise (also when the file check refused the written file, and without
// writing anything when the batch has no item).
void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);

}  // namespace remittance::safra
