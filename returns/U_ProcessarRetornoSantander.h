#pragma once
// Return reader for Santander's CNAB 240 file, which besides segments A, J, O and N carries
// segment I (a credit order by teleprocessing). Santander answers a remittance with a
// confirmation of its payments: a detail carrying "00" in any of its five codes was paid, any
// other code ("BD" among them) is a rejection. The reader reports the kind in TipoRetorno (0
// once a detail carried "00", else 1) and Label8, and enables b_processa only after a payment;
// a remittance given in place of the return is refused before any row.
#include "host/api/F_Processar_Retorno.h"

void ProcessarRetornoSantander(TF_Processar_Retorno** F_Processar_Retorno);
