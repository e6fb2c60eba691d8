// Any bytes as a return file of the Bradesco CNAB 240 reader.
#include "fuzz/return_harness.h"
#include "returns/U_ProcessarRetornoBradescoCNAB240.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::read_return(ProcessarRetornoBradescoCNAB240, data, size);
}
