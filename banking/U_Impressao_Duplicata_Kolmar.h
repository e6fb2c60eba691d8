#pragma once
// Duplicatas on the customer's continuous pre-printed forms, written all at once into the print
// file Dup.txt of the current folder (36 lines each, in the printer's condensed mode) and copied
// to the printer port; each title written goes from SITUACAO_DUPLICATA 'G' to 'I'.
namespace host {
class InvoiceScreen;
}

void ImprimeDuplicataKolmar(host::InvoiceScreen*& F);
