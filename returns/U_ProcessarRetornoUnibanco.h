#pragma once
// Return reader for Unibanco's file, a layout of the bank's own (lines of 500 positions or
// more): details of record type "1" (a slip of Unibanco itself) and "2" (every other payment,
// by sub-type at 65, a tax in sub-type 6). Each row carries PROCESSAR, 1 when the bank
// liquidated the payment ("17" or "22" in a type 1, "52" in a type 2); a detail with a payment
// date is "REJEITADO" when it carries a first code, "OK" when liquidated, dated on its due date.
// The reader leaves the caption and TipoRetorno to the host and enables b_processa.
#include "host/api/F_Processar_Retorno.h"

void ProcessarRetornoUnibanco(TF_Processar_Retorno** F_Processar_Retorno);
