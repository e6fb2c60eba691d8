/*
 * Renders Santander's kRecords as text through the shared dumper, including segment J-52, which is
 * borrowed unchanged from the base.
 */
#include "remittance/layouts/santander_cnab240.h"

#include "bankfile/dump.h"

namespace remittance::santander {

std::string dump_all() { return bankfile::dump_all(kRecords); }

}  // namespace remittance::santander
