#pragma once
// How a generator hands its checks and its writer to the frame (GeneratorParts), the same for
// every bank: its ChecaItem and its Escritor are the bank's, the plumbing is this.
#include <memory>

#include "bankfile/record_writer.h"
#include "platform/db/Query.h"
#include "remittance/generation_frame.h"

namespace remittance {

// A check pass whose checks keep what they count from item to item (a batch's room): one
// `Checa` for the whole run, called once per item.
template <class Checa>
auto checks_of() {
    auto checa = std::make_shared<Checa>();
    return [checa](RemittanceRun& Run, TQuery& a) { (*checa)(Run, a); };
}

// The writer of a run: the bank's `Escritor` over the run's datasets, writing the whole file.
template <class Escritor>
void escreve_com(RemittanceRun& Run, bankfile::RecordWriter& W) {
    Escritor{{Run}, W}.escreve();
}

}  // namespace remittance
