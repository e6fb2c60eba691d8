#include "remittance/layouts/itau_cnab240.h"

#include "bankfile/dump.h"

namespace remittance::itau {

std::string dump_all() { return bankfile::dump_all(kRecords); }

}  // namespace remittance::itau
