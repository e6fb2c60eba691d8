// Any bytes as a return file of the Banco do Brasil reader.
#include "fuzz/return_harness.h"
#include "returns/U_ProcessarRetornoBrasil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::read_return(ProcessarRetornoBrasil, data, size);
}
