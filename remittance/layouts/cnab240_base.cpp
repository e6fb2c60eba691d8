/*
 * Dumps the CNAB 240 base's records in kRecords order, adding a newline after each.
 */
#include "remittance/layouts/cnab240_base.h"

#include "remittance/fixed/Dump.h"

namespace remittance::cnab240 {

std::string dump_all() {
    std::string out;
    for (const RecordDef* rec : kRecords) out += fixed::dump(*rec) + "\n";
    return out;
}

}  // namespace remittance::cnab240
