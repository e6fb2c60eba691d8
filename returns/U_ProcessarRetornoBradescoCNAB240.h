#pragma once
// Return reader for Bradesco's CNAB 240 file: the generic reader with the item number taken by
// SomenteDigitos (and written without leading zeros), and every J record with "52" at 18-19
// passed over as a J-52.
#include <string>

#include "host/api/F_Processar_Retorno.h"
#include "platform/core/Variant.h"

void ProcessarRetornoBradescoCNAB240(TF_Processar_Retorno** F_Processar_Retorno);

// The characters 0-9 of the text, in order, as a number; 0 when it has no digit. Exact as an
// integer up to 18 digits.
Variant SomenteDigitos(const std::string& Texto);
