// Any bytes as a return file of the HSBC reader.
#include "fuzz/return_harness.h"
#include "returns/U_ProcessarRetornoHSBC.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::read_return(ProcessarRetornoHSBC, data, size, 9);
}
