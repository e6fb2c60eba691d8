#pragma once
// The data both remittance benches run on: a database file of its own with the schema and the
// plug-in's packages, bank 104's account writing to a scratch remittance folder, one supplier,
// and a batch paid on 22/12/2025 of `items` credits (kind 41: segments A and B) of 100.00 to
// 1,096.00, stored in one transaction.
#include <cstdint>
#include <memory>
#include <string>

#include "host/SchemaInstaller.h"
#include "host/StoredPackages.h"
#include "platform/db/Connection.h"
#include "tests/fixtures/payment_batch.h"
#include "tests/host/host_fixture.h"

namespace {

struct CreditBatch {
    explicit CreditBatch(int items) {
        c->start_transaction();
        fixtures::add_bank(*c, {.codigo_banco = 104, .nome = "Banco Cento e Quatro"});
        fixtures::add_company(*c, {});
        const int64_t conta =
            fixtures::add_account(*c, {.codigo_banco = 104, .diretorio_remessa = remessas.path().string() + "/"});
        const int64_t fornecedor = fixtures::add_supplier(*c, {});
        lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
        for (int i = 0; i < items; ++i) {
            fixtures::TitleKeys k = fixtures::add_title(*c, {.fornecedor = fornecedor, .valor = 100.0 + i % 997,
                                                             .codigo_banco_modalidade = 104, .modalidade_pagamento = "41"});
            fixtures::add_title_item(*c, lote, k);
        }
        c->commit();
    }

    host_test::ScratchDir data, remessas;  // the database's folder; the account's remittance folder
    const std::string database = (data.path() / "veska.db").string();
    const std::shared_ptr<db::Connection> c = installed(db::Connection::open(database));
    host::StoredPackages packages{*c};
    int64_t lote = 0;

private:
    static std::shared_ptr<db::Connection> installed(std::shared_ptr<db::Connection> c) {
        host::install_schema(*c);
        return c;
    }
};

}  // namespace
