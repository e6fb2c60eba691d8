#pragma once
// Duplicatas on the customer's continuous pre-printed forms, one job of the invoice screen's
// text printer per title, each behind the printer dialog: a title whose dialog is confirmed goes
// from SITUACAO_DUPLICATA 'G' to 'I'. The special conditions are asked once per screen.
#include <string>

namespace host {
class InvoiceScreen;
}

void ImprimeDuplicataVesturo(host::InvoiceScreen*& F);

// The digits of Texto as a number of 14 digits (zeros in front), masked 99.999.999/9999-99, into
// both arguments; a text without digits raises the conversion error.
void FormataCNPJ(std::string& Texto, std::string& Resultado);
// The same with 11 digits, masked 999.999.999-99.
void FormataCPF(std::string& Texto, std::string& Resultado);
