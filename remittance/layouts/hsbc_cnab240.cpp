/*
 * Gives HSBC's nine record tables as text, taken from kRecords.
 */
#include "remittance/layouts/hsbc_cnab240.h"

#include "bankfile/dump.h"

namespace remittance::hsbc {

std::string dump_all() { return bankfile::dump_all(kRecords); }

}  // namespace remittance::hsbc
