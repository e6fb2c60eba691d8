#pragma once
// Return reader for HSBC's CNAB 240 file. HSBC answers with a consistency file (position 181 of
// the file header "1": codes "BD" accepted for processing) or a payment confirmation (codes
// "00"); the kind goes to TipoRetorno and Label8. Batches of service type "50" answer transfers
// between the company's own accounts. Only segments A and J and only IR1 are read; b_processa
// stays disabled for a consistency file without rejections, where nothing is to be processed.
#include "host/api/F_Processar_Retorno.h"

void ProcessarRetornoHSBC(TF_Processar_Retorno** F_Processar_Retorno);
