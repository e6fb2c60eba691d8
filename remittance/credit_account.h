#pragma once
// A credit to the payee's account needs that account: an agency or account left empty would go
// out as zeros (agency 0, account 0) and pay nobody, or somebody else. Every layout that writes
// such a credit refuses it here, with one message, naming the title.

#include "remittance/batch_columns.h"

namespace remittance {

inline const char* const kCreditoSemConta =
    "Crédito em conta sem a agência ou a conta corrente do favorecido: verifique a Agência e a Conta "
    "corrente na modalidade de pagamento!";

// Whether the item, a credit to the payee's account as its layout's kinds say
// (`credito_em_conta`), lacks the payee's agency or account; then its rejection, a `loga` of the
// message, and true.
template <class Q, class Loga>
bool recusa_credito_sem_conta(Q& a, bool credito_em_conta, Loga&& loga) {
    if (!credito_em_conta) return false;
    if (!vazio(a, "CODIGO_AGENCIA_FORNECEDOR") && !vazio(a, "CONTA_CORRENTE")) return false;
    loga(kCreditoSemConta);
    return true;
}

}  // namespace remittance
