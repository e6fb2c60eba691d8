#pragma once
// U_GeraPagamentoEletronicoReal: Banco Real's CNAB 240 payment remittance (bank 356), with the
// surcharge and discount of each title by rule set B and the face value as the amount paid.
#include <string>

#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "host/api/U_Enviar_Pagamento_Banco_Senha.h"

namespace remittance::real {

// Generates the file of the batch on the send screen *F_Enviar_Pagamento_Banco. Ends with the
// silent abort when the batch is refused, the user cancels or the file cannot be written;
// returns normally otherwise (also when the file check refused the written file).
void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);

// The characters 0-9 of Texto, in order.
std::string SoNumero(const std::string& Texto);
// The characters 0-9, A-Z and a-z of Texto, in order.
std::string SoAlfanumerico(const std::string& Texto);

}  // namespace remittance::real
