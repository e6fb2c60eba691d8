#pragma once
// The statements of the payment receipts. The titles chosen in the list reach them through
// key list 0 (VESKA.CLAUSULA_IN); a receipt is one payee's (its kind, 'F' supplier or 'C'
// customer, and code) of one company and one settled state, and every statement of a
// receipt reads only that receipt's titles.
#include <string>

class TQuery;

namespace payables {

// One row per receipt: parameters data and LISTA_VALOR_LIQUIDADO.
std::string recibo_sql();
// One row per chosen title, for layout A.
std::string recibo_layout_a_sql();
// valor_pago of a receipt: its payments, invoice payments, reversals and value-changing
// occurrences.
std::string pagamento_sql();
// The payment lines of a receipt (layout F).
std::string forma_pagamento_sql();
// The receipt's payments dated :Data (layouts C and D).
std::string historico_pagamento_sql();
// The latest paying settlement date of a title (:SEQUENCIAL_TITULO_PAGAR), DATA_PAGAMENTO.
std::string ultima_data_pagamento_sql();

// Binds a receipt statement to the receipt on the current row of `recibo` (Q_Recibo).
void vincula_recibo(TQuery& consulta, TQuery& recibo);

}  // namespace payables
