#pragma once
// Return reader for Santander's CNAB 240 file, which besides segments A, J, O and N carries
// segment I (a credit order by teleprocessing). A detail carrying "00" in any of its five codes
// was paid, one carrying "BD" without "00" was scheduled (AGENDAMENTO 1), any other is a
// rejection. The reader reports the kind in TipoRetorno (0 once a detail carried "00", else 1)
// and Label8; b_processa is enabled after every reading, so that schedulings and refusals are
// recorded too. A remittance given in place of the return is refused before any row.
#include "host/api/F_Processar_Retorno.h"

void ProcessarRetornoSantander(TF_Processar_Retorno** F_Processar_Retorno);
