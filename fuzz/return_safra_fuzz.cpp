// Any bytes as a return file of the Safra reader.
#include "fuzz/return_harness.h"
#include "returns/U_ProcessarRetornoSafra.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::read_return(ProcessarRetornoSafra, data, size, 1, true);
}
