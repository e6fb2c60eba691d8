/*
 * Turns the layout's record tables into text for reading.
 */
#include "remittance/layouts/bradesco_cnab240.h"

#include "bankfile/dump.h"

namespace remittance::bradesco_cnab240 {

// A record left out of kRecords is missing here.
std::string dump_all() { return bankfile::dump_all(kRecords); }

}  // namespace remittance::bradesco_cnab240
