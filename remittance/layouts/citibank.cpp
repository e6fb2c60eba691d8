/*
 * Gives Citibank's payment and trailer record tables as printable text.
 */
#include "remittance/layouts/citibank.h"

#include "bankfile/dump.h"

namespace remittance::citibank {

std::string dump_all() { return bankfile::dump_all(kRecords); }

}  // namespace remittance::citibank
