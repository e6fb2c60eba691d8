#pragma once
// A remittance run as the host runs it: a database file with a company, a paying account at one
// bank (its remittance folder in a scratch directory) and one supplier; `veska ... --db` on it,
// the person at the terminal scripted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/Cli.h"
#include "host/SchemaInstaller.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedInteraction.h"
#include "tests/fixtures/payment_batch.h"
#include "tests/host/host_fixture.h"
#include "tests/fixtures/schema_database.h"

namespace e2e_test {

class RemessaCli : public ::testing::Test {
protected:
    // The bank's registry names `leiaute` as its electronic-payment layout, the one `veska
    // remessa` runs for its batches.
    RemessaCli(int banco, std::string nome, std::string leiaute = "itau")
        : banco_(banco), nome_(std::move(nome)), leiaute_(std::move(leiaute)) {}

    void SetUp() override {
        std::filesystem::create_directory(dir.path() / "remessa");
        fixtures::copy_schema_to(database());
        c = db::Connection::open(database());
        fixtures::add_bank(*c, {.codigo_banco = banco_, .nome = nome_, .remessa = "ex_gera_pagamento_eletronico_" + leiaute_});
        fixtures::add_company(*c, {});
        conta = fixtures::add_account(*c, {.codigo_banco = banco_, .diretorio_remessa = pasta()});
        fornecedor = fixtures::add_supplier(*c, {});
    }
    std::string database() const { return (dir.path() / "veska.db").string(); }
    std::string pasta() const { return (dir.path() / "remessa").string() + "/"; }

    // The command on this database; what it printed goes to out.
    int run(std::vector<std::string> args, std::string& out) {
        args.insert(args.end(), {"--db", database()});
        std::ostringstream o, e;
        const int rc = host::run_cli(args, o, e);
        out = o.str() + e.str();
        return rc;
    }

    // The bytes of the one file in the remittance folder.
    std::string only_file() const {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(pasta())) files.push_back(e.path());
        EXPECT_EQ(files.size(), 1u);
        if (files.empty()) return {};
        std::ifstream in(files[0], std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string batch_situation(int64_t lote) {
        auto r = c->query("SELECT SITUACAO FROM VESKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :1",
                          {Variant::FromInt64(lote)});
        return r.at(0).at(0).AsString();
    }

    host_test::ScratchDir dir;
    std::shared_ptr<db::Connection> c;
    ui::ScriptedInteraction person;
    ui::InteractionScope scope{person};
    int64_t conta = 0, fornecedor = 0;

private:
    int banco_;
    std::string nome_;
    std::string leiaute_;
};

}  // namespace e2e_test
