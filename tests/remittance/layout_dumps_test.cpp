// Every record of every layout, printed resolved, against its stored dump in
// tests/fixtures/dumps: a change to a base record shows in each layout that builds on it, and is
// reviewed by editing the stored copy by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bankfile/dump.h"
#include "bankfile/layouts/cnab240_base.h"
#include "remittance/layouts/bradesco_cnab240.h"
#include "remittance/layouts/bradesco_pagfor.h"
#include "remittance/layouts/citibank.h"
#include "remittance/layouts/brasil_cnab240.h"
#include "remittance/layouts/hsbc_cnab240.h"
#include "remittance/layouts/itau_cnab240.h"
#include "remittance/layouts/real_cnab240.h"
#include "remittance/layouts/safra.h"
#include "remittance/layouts/santander_cnab240.h"
#include "remittance/layouts/unibanco.h"
#include "returns/layouts/cnab240_return.h"
#include "returns/layouts/pagfor_return.h"
#include "returns/layouts/safra_return.h"
#include "returns/layouts/unibanco_return.h"

namespace layout_dumps_test {

namespace {

// Returns the whole stored dump as one string. The stream is not checked, so a file that cannot be
// opened comes back empty and shows up as a mismatch for that layout, not as an exception.
std::string stored(const std::string& name) {
    std::string schema = BREVANT_SCHEMA_DIR;  // <source>/host/schema
    // Cuts at the last "/host/schema", so "/src/app/host/schema" gives "/src/app" even if the same
    // words occur earlier in the path.
    const std::string source = schema.substr(0, schema.rfind("/host/schema"));
    // Binary mode keeps line endings as stored, so the comparison is byte for byte on every
    // platform.
    std::ifstream in(source + "/tests/fixtures/dumps/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A new layout needs both a row here and a stored file of the same name. Remittance layouts print
// through their own dump_all(), return layouts by passing kRecords to the shared one.
TEST(LayoutDumps, EachLayoutPrintsAsItsStoredDump) {
    const struct {
        const char* file;
        std::string dump;
    } layouts[] = {
        {"cnab240_base.txt", bankfile::cnab240::dump_all()},
        {"bradesco_cnab240.txt", remittance::bradesco_cnab240::dump_all()},
        {"brasil_cnab240.txt", remittance::brasil::dump_all()},
        {"hsbc_cnab240.txt", remittance::hsbc::dump_all()},
        {"itau_cnab240.txt", remittance::itau::dump_all()},
        {"real_cnab240.txt", remittance::real::dump_all()},
        {"santander_cnab240.txt", remittance::santander::dump_all()},
        {"citibank.txt", remittance::citibank::dump_all()},
        {"bradesco_pagfor.txt", remittance::bradesco::dump_all()},
        {"safra.txt", remittance::safra::dump_all()},
        {"unibanco.txt", remittance::unibanco::dump_all()},
        {"cnab240_return.txt", bankfile::dump_all(returns::cnab240::kRecords)},
        {"pagfor_return.txt", bankfile::dump_all(returns::pagfor::kRecords)},
        {"safra_return.txt", bankfile::dump_all(returns::safra::kRecords)},
        {"unibanco_return.txt", bankfile::dump_all(returns::unibanco::kRecords)},
    };
    for (const auto& l : layouts) {
        // EXPECT, not ASSERT, lets the loop go on after a mismatch, so one run names every layout
        // that a base record change reaches.
        EXPECT_EQ(l.dump, stored(l.file)) << "the resolved records of " << l.file << " differ from the stored dump";
    }
}

}  // namespace

}  // namespace layout_dumps_test
