// Any bytes as a return file of the Unibanco reader.
#include "fuzz/return_harness.h"
#include "returns/U_ProcessarRetornoUnibanco.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::read_return(ProcessarRetornoUnibanco, data, size);
}
