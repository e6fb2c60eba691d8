#include "remittance/layouts/itau_cnab240.h"

#include "remittance/fixed/Dump.h"

namespace remittance::itau {

std::string dump_all() {
    std::string out;
    for (const RecordDef* rec : kRecords) out += fixed::dump(*rec) + "\n";
    return out;
}

}  // namespace remittance::itau
