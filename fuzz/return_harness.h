#pragma once
// Return files are outside input: a return reader must read any bytes without a crash, a leak
// or undefined behaviour, either filling the host's result table with rows that answer waiting
// items, or refusing the file with an exception of the platform's classes and leaving the table
// empty. Anything else stops the run.
#include <cstddef>
#include <cstdint>

#include "host/api/F_Processar_Retorno.h"

namespace fuzz {

using ReturnWorker = void (*)(TF_Processar_Retorno**);

// Writes the bytes to the run's return file and has the worker read it as the host calls it,
// then checks what the worker left on the screen. Traps on a fault.
// A reader whose TipoRetorno is the digit its file header sends (HSBC) gives
// max_tipo_retorno 9.
// A reader of a bank's own layout (own_layout) takes NUMERO_TITULO and TIPO from the file:
// only its modality tells which waiting item a row answers.
int read_return(ReturnWorker worker, const uint8_t* data, size_t size, int max_tipo_retorno = 1,
                bool own_layout = false);

}  // namespace fuzz
