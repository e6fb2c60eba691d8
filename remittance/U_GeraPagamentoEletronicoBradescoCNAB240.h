#pragma once
// U_GeraPagamentoEletronicoBradescoCNAB240: Bradesco's CNAB 240 payment remittance (bank 237):
// credits, DOC, TED, PIX, bank slips, bills with bar code and taxes without, with the surcharge
// and discount of each title by rule set A. The suppliers' documents are never checked.
#include <string>

#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "host/api/U_Enviar_Pagamento_Banco_Senha.h"
#include "remittance/text_filters.h"

namespace remittance::bradesco_cnab240 {

// Generates the file of the batch on the send screen *F_Enviar_Pagamento_Banco. Ends with the
// silent abort when the batch is refused, the user cancels or the file cannot be written;
// returns normally otherwise (also when the file check refused the written file).
void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);

// The characters 0-9 of Texto, and those and the letters A-Z and a-z, in order.
using remittance::SoAlfanumerico;
using remittance::SoNumero;

}  // namespace remittance::bradesco_cnab240
