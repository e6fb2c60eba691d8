// Any bytes as a return file of the Bradesco Pag-For reader, whose header's 68 is the kind.
#include "fuzz/return_harness.h"
#include "returns/U_ProcessarRetornoBradesco.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::read_return(ProcessarRetornoBradesco, data, size, 9, true);
}
