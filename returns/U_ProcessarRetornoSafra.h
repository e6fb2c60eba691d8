#pragma once
// Return reader for Safra's file (400 positions), the answer to a Safra remittance. Each line
// after the header names its item by the remittance's TIPO letter and number: a transfer ("T",
// by the key at 121-135) or a title item. The payment kind at 108 says where the bank data,
// the amounts and the payment date stand ("C" a credit without a payment date, "L", "K"). A
// listed occurrence says the payment was not made and brings further codes: a line with a
// payment date is then "REJEITADO", and "OK" without an occurrence; an occurrence the layout
// does not list is IR1 of a row without a situation, for the clerk. The reader leaves the caption and TipoRetorno to the host, and
// b_processa disabled when TipoRetorno is 1; a remittance given in its place is refused.
#include "host/api/F_Processar_Retorno.h"

void ProcessarRetornoSafra(TF_Processar_Retorno** F_Processar_Retorno);
