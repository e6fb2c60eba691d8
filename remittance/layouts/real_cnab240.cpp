/*
 * Renders Banco Real's record tables as text through the shared dumper; a record absent from
 * kRecords is left out.
 */
#include "remittance/layouts/real_cnab240.h"

#include "bankfile/dump.h"

namespace remittance::real {

std::string dump_all() { return bankfile::dump_all(kRecords); }

}  // namespace remittance::real
