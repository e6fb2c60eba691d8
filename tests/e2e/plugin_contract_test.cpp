// The host's contract with both built libraries, through dlopen: session rows, DBSync (twice),
// LibExit, unload; and the libraries' export tables.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "host/PluginLoader.h"
#include "host/PluginSession.h"
#include "host/SchemaInstaller.h"
#include "host/SessionParameters.h"
#include "host/StoredPackages.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedInteraction.h"

namespace {

struct Library {
    const char* name;     // as the host names it
    const char* project;  // its folder, with exports.map
    std::set<std::string> contract;  // every export the host may call in it
};

std::set<std::string> brevant_contract() {
    std::set<std::string> names{"DBSync", "LibExit", "ex_titulo_pagar", "ex_impressao_cheque_dravine",
                                "ex_impressao_boleto_grenholt", "ex_impressao_duplicata_kolmar",
                                "ex_impressao_duplicata_vesturo"};
    for (const char* bank : {"bradesco", "safra", "brasil", "citibank", "hsbc", "itau", "real", "unibanco",
                             "santander", "bradescocnab240", "cnab240"})
        names.insert(std::string("ex_gera_pagamento_eletronico_") + bank);
    for (const char* bank : {"bradesco", "bradescocnab240", "brasil", "cnab240", "hsbc", "itau", "real",
                             "safra", "santander", "unibanco"})
        names.insert(std::string("ex_processar_retorno_") + bank);
    for (const char* bank : {"banco_do_brasil", "bradesco", "credinosp", "real"})
        names.insert(std::string("ex_imprime_boletos_nota_saida_") + bank);
    return names;
}

void PrintTo(const Library& library, std::ostream* os) { *os << library.name; }

class PluginContract : public ::testing::TestWithParam<Library> {
protected:
    void SetUp() override {
        connection = db::Connection::open(":memory:");
        host::install_schema(*connection);
        packages = std::make_unique<host::StoredPackages>(*connection);
        path = host::find_plugin(GetParam().name);
    }
    void TearDown() override { person.verify(); }

    void write_session() {
        host::write_session_parameters(*connection, {{"USER NAME", "FINANCEIRO"}, {"LANGUAGE", "2"}});
    }
    long session_rows() {
        return static_cast<long>(connection->query("select count(*) from veska.veska_session")[0][0].AsInt64());
    }
    bool still_loaded() const {
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle != nullptr) dlclose(handle);
        return handle != nullptr;
    }

    std::shared_ptr<db::Connection> connection;
    std::unique_ptr<host::StoredPackages> packages;
    std::filesystem::path path;
    ui::ScriptedInteraction person;  // no dialog may appear
    ui::InteractionScope scope{person};
};

TEST_P(PluginContract, DBSyncConsumesTheSessionRowsAgainAndAgainThenTheLibraryUnloads) {
    {
        host::Plugin plugin(path);
        write_session();
        plugin.DBSync(*connection);
        EXPECT_EQ(session_rows(), 0);

        write_session();  // the host writes them again before each DBSync
        plugin.DBSync(*connection);
        EXPECT_EQ(session_rows(), 0);

        plugin.LibExit();
        // After LibExit the library is torn down; an export raises, and the error crosses.
        EXPECT_THROW(plugin.DBSync(*connection), Exception);
        EXPECT_TRUE(still_loaded());
    }
    EXPECT_FALSE(still_loaded());
    // The host's connection stays usable after the library is gone.
    EXPECT_EQ(connection->query("select 1 from dual")[0][0].AsInt64(), 1);
}

TEST_P(PluginContract, TheHostsSessionRoutineRunsTheWholeRoad) {
    {
        host::PluginSession session(*connection, GetParam().name, {{"LANGUAGE", "3"}});
        EXPECT_EQ(session_rows(), 0);
        EXPECT_TRUE(still_loaded());
        session.close();
        EXPECT_FALSE(still_loaded());
    }
    EXPECT_FALSE(still_loaded());
}

// `nm -D --defined-only` of the library: the names it exports.
std::set<std::string> exported_names(const std::filesystem::path& library) {
    const std::string command = "nm -D --defined-only '" + library.string() + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::set<std::string> names;
    std::array<char, 512> line{};
    while (fgets(line.data(), line.size(), pipe.get()) != nullptr) {
        std::istringstream fields(line.data());
        std::string address, type, name;
        if (fields >> address >> type >> name) names.insert(name);
    }
    return names;
}

// The repository: as ctest says, else from where this file was compiled.
std::filesystem::path source_dir() {
    if (const char* dir = std::getenv("BREVANT_SOURCE_DIR")) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

// The names of the global: section of a version script.
std::set<std::string> version_script_names(const std::filesystem::path& script) {
    std::ifstream in(script);
    if (!in) throw std::runtime_error("cannot read " + script.string());
    std::set<std::string> names;
    std::string word;
    bool global = false;
    while (in >> word) {
        if (word == "global:") global = true;
        else if (word == "local:") global = false;
        else if (global && word.size() > 1 && word.back() == ';') names.insert(word.substr(0, word.size() - 1));
    }
    return names;
}

// The library exports exactly what its version script lists, the script lists only exports of
// the host's contract, and the frame's two are always there.
TEST_P(PluginContract, ExportsExactlyItsListedContractNames) {
    const std::set<std::string> listed =
        version_script_names(source_dir() / GetParam().project / "exports.map");
    EXPECT_TRUE(listed.count("DBSync") && listed.count("LibExit"));
    for (const std::string& name : listed) EXPECT_TRUE(GetParam().contract.count(name)) << name;
    EXPECT_EQ(exported_names(path), listed);
}

INSTANTIATE_TEST_SUITE_P(BothLibraries, PluginContract,
                         ::testing::Values(Library{"brevant", "brevant", brevant_contract()},
                                           Library{"brevant_2", "brevant_2",
                                                   {"DBSync", "LibExit", "Ex_F_CancelamentoTituloPagfor"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
