#pragma once
// Return reader for a standard CNAB 240 file of any bank (segments A, J, O and N).
#include "host/api/F_Processar_Retorno.h"

// Fills the host's return screen from the file named in its Edit2.
void ProcessaRetornoCNAB240(TF_Processar_Retorno** F_Processar_Retorno);
