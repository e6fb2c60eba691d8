// Any bytes as a return file of the Santander reader.
#include "fuzz/return_harness.h"
#include "returns/U_ProcessarRetornoSantander.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::read_return(ProcessarRetornoSantander, data, size);
}
