#pragma once
// The statements of the title detail's payment history: every movement that paid the title
// or reversed a payment, and its totals by currency.
#include <string>

namespace payables {

// Q_Baixa: payments (with the marker line "/*FILTRO*/" after their key condition), invoice
// payments, invoice payments awaiting approval and reversals (two rows each, the reversing
// one with ESTORNO 1), with the title's open value and what the approved rows paid.
// Parameters sequencial and HOJE.
std::string historico_baixa_sql();
// Q_ConfigVeska: CONTA_MOEDA_INTERNACIONAL and the currencies of the title's first and second
// payment in a foreign currency. Parameter sequencial.
std::string config_moedas_sql();
// Q_Resumo: VALOR_LIQUIDADO_N, VALOR_LIQUIDADO1_E, VALOR_LIQUIDADO2_E. Parameters sequencial,
// moeda_internacional1 and moeda_internacional2.
std::string resumo_sql();

}  // namespace payables
