#pragma once
// Return reader for Banco do Brasil's CNAB 240 file: the generic reader's steps exactly.
#include "host/api/F_Processar_Retorno.h"

void ProcessarRetornoBrasil(TF_Processar_Retorno** F_Processar_Retorno);
