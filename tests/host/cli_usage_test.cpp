// The usage that `veska` prints, alone and for remessa and retorno, names every layout the
// host sends and every bank whose return the plug-in reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/Cli.h"
#include "host/RemittanceSending.h"

namespace {

std::filesystem::path source_dir() {
    if (const char* dir = std::getenv("BREVANT_SOURCE_DIR")) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

// The banks of the plug-in's return exports (ex_processar_retorno_BANK in its version script).
std::vector<std::string> return_banks() {
    std::ifstream in(source_dir() / "brevant" / "exports.map");
    std::vector<std::string> banks;
    const std::regex name(R"(ex_processar_retorno_(\w+);)");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, name)) banks.push_back(m[1]);
    }
    return banks;
}

bool names_word(const std::string& text, const std::string& word) {
    return std::regex_search(text, std::regex("(^|[^a-z0-9])" + word + "([^a-z0-9]|$)"));
}

TEST(VeskaUsage, NamesEveryLayoutAndEveryReturnBank) {
    const std::vector<std::string> banks = return_banks();
    ASSERT_EQ(banks.size(), 10u);
    ASSERT_EQ(host::remittance_layouts().size(), 11u);
    struct Case { host::CommandArgs args; bool layouts, returns; };
    for (const Case& k : {Case{{}, true, true}, Case{{"remessa"}, true, false}, Case{{"retorno"}, false, true}}) {
        std::ostringstream out, err;
        EXPECT_EQ(host::run_cli(k.args, out, err), 2);
        const std::string usage = err.str();
        if (k.layouts) {
            for (const host::RemittanceLayout& l : host::remittance_layouts())
                EXPECT_TRUE(names_word(usage, l.name)) << l.name << " missing from:\n" << usage;
        }
        if (k.returns) {
            for (const std::string& bank : banks) EXPECT_TRUE(names_word(usage, bank)) << bank << " missing from:\n" << usage;
        }
    }
}

}  // namespace
