#pragma once
// Return reader for Itaú's CNAB 240 file, whose segments O and N follow the bank's own
// positions. Itaú answers a remittance twice: a scheduling confirmation (codes "BD") and a
// payment confirmation (codes "00"). The reader tells them apart detail by detail, reports the
// kind in TipoRetorno (0 once a detail carried "00", else 1) and Label8, and enables
// b_processa only when there is something to process: a payment, or a rejected scheduling.
#include "host/api/F_Processar_Retorno.h"

void ProcessarRetornoItau(TF_Processar_Retorno** F_Processar_Retorno);
