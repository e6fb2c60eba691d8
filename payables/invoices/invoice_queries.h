#pragma once
// The statements of the title detail's invoice tab and of the count of the title's
// compensations in receivable settlements.
#include <string>

namespace payables {

// Q_NotaEntrada: the title's incoming invoices from three sources (the invoice the title names,
// the invoices whose due dates the title pays, the invoices of a settlement the title pays),
// with what the title paid of each, the advance against it and its purchase orders. Parameter
// SEQUENCIAL_TITULO_PAGAR.
std::string notas_entrada_sql();
// Q_TipoBaixa: the titles an advance settled, with their number, settlement date, supplier and
// what the advance paid of each. Parameter CHAVE, the advance.
std::string tipo_baixa_sql();
// The compensations of a title in receivable settlements: one per title and payment
// transaction (column QTDE_TITULOS_COMPENSADOS). Parameter sequencial_titulo_pagar.
std::string titulos_compensados_sql();

}  // namespace payables
