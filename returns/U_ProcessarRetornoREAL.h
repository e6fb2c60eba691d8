#pragma once
// Return reader for Real's CNAB 240 file: segment A as scheduled (its date 94-101 is both the
// due date and the payment date, its amounts 120-134), every J record considered, the seu
// número taken as it stands, and IR1 "00" accepted; "BD" without "00" is a scheduling
// (AGENDAMENTO 1), as in every CNAB 240 reader.
#include "host/api/F_Processar_Retorno.h"

void ProcessarRetornoReal(TF_Processar_Retorno** F_Processar_Retorno);
