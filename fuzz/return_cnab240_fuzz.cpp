// Any bytes as a return file of the generic CNAB 240 reader.
#include "fuzz/return_harness.h"
#include "returns/U_ProcessarRetornoCNAB240.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::read_return(ProcessaRetornoCNAB240, data, size);
}
