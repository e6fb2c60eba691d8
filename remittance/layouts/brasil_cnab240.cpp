/*
 * Turns the CNAB 240 tables into text with their changes already applied, the base's J-52
 * included.
 */
#include "remittance/layouts/brasil_cnab240.h"

#include "bankfile/dump.h"

namespace remittance::brasil {

std::string dump_all() { return bankfile::dump_all(kRecords); }

}  // namespace remittance::brasil
