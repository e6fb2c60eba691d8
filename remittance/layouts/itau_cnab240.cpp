/*
 * Joins the text dumps of the records in kRecords, in that array's order; a record not listed
 * there is left out.
 */
#include "remittance/layouts/itau_cnab240.h"

#include "bankfile/dump.h"

namespace remittance::itau {

std::string dump_all() {
    std::string out;
    for (const RecordDef* rec : kRecords) out += bankfile::dump(*rec) + "\n";
    return out;
}

}  // namespace remittance::itau
