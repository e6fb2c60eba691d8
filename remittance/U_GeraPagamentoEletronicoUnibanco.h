#pragma once
// U_GeraPagamentoEletronicoUnibanco: Unibanco's accounts-payable remittance (bank 409), records
// of 320 characters: a header, one detail per item in the layout of its payment kind (credits,
// OCT, payment orders, slips of Unibanco and of other banks, DARF and GPS), each with its
// control number, and a trailer with the document values' total (rule set B).
#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "host/api/U_Enviar_Pagamento_Banco_Senha.h"
#include "remittance/text_filters.h"

namespace remittance::unibanco {

// Generates the file of the batch on the send screen *F_Enviar_Pagamento_Banco. Ends with the
// silent abort when the batch is refused, the user cancels or the file cannot be written;
// returns normally otherwise (also when the file check refused the written file, and without
// writing anything when the batch has no item).
void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);

// The characters 0-9 of Texto, in order (the layout's Digits step gives the same).
using remittance::SoNumero;

}  // namespace remittance::unibanco
