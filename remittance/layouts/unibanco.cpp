/*
 * Turns the kRecords table into text, keeping bankfile/dump.h out of the header.
 */
#include "remittance/layouts/unibanco.h"

#include "bankfile/dump.h"

namespace remittance::unibanco {

std::string dump_all() { return bankfile::dump_all(kRecords); }

}  // namespace remittance::unibanco
