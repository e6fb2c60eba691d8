/*
 * Renders Safra's header, three detail forms and trailer as text, passing kRecords to the shared
 * dumper.
 */
#include "remittance/layouts/safra.h"

#include "bankfile/dump.h"

namespace remittance::safra {

std::string dump_all() { return bankfile::dump_all(kRecords); }

}  // namespace remittance::safra
