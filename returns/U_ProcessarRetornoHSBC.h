#pragma once
// Return reader for HSBC's CNAB 240 file. HSBC answers with a consistency file (position 181 of
// the file header "1": codes "BD" accepted for processing) or a payment confirmation (codes
// "00"); "BD" is a scheduling (AGENDAMENTO 1) and "00" a payment made in either. The kind goes to TipoRetorno and
// Label8. Batches of service type "50" answer transfers between the company's own accounts.
// Only segments A and J and only IR1 are read; b_processa stays disabled for a consistency file
// that neither paid nor rejected anything.
#include "host/api/F_Processar_Retorno.h"

void ProcessarRetornoHSBC(TF_Processar_Retorno** F_Processar_Retorno);
