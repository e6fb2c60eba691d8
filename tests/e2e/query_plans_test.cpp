// The statements of a clerk's day keep to the indexes that the ERP's database has on its keys:
// on the demo's data, the payable-title list and its searches, the send-to-bank step, the two
// returns and the cancellation screen run through the loaded plug-ins, and every query they ran
// is planned again. A table read whole inside a subquery run per row, or as the inner side of
// a join, costs a full read of that table per title: with a company's 100,000 titles the list
// never opens. A new query without its index fails here, naming the statement and the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "host/PluginSession.h"
#include "host/ReturnScreen.h"
#include "host/SchemaInstaller.h"
#include "host/SendScreen.h"
#include "host/SimulatedBank.h"
#include "host/StoredPackages.h"
#include "host/demo/DemoData.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/QueryPlan.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedInteraction.h"
#include "tests/host/host_fixture.h"

namespace {

namespace fs = std::filesystem;
using Plan = std::vector<db::PlanStep>;

bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The table a SCAN or SEARCH step reads ("SCAN T", "SEARCH VESKA_FIN.BANCO AS B USING ...").
std::string table_of(const std::string& detail) {
    std::istringstream words(detail);
    std::string verb, table;
    words >> verb >> table;
    return table;
}

// Tables of one row, or of a few rows of settings, that a statement may read whole.
bool settings_table(const std::string& table) {
    return table == "DUAL" || table == "VESKA.CONFIG_VESKA" || table == "VESKA.VESKA_SESSION";
}

// What is wrong with the plan of a statement that ran `runs` times, one line a step; empty when
// every table is reached by an index, or read whole once: as the outer loop of a statement run
// once, or of a subquery that runs once. A statement that asks for every row of its table (no
// condition) reads it whole by its nature.
std::vector<std::string> faults_of(const Plan& plan, int runs, bool filtered) {
    std::map<int, const db::PlanStep*> by_id;
    for (const auto& s : plan) by_id[s.id] = &s;
    // Subqueries and views that the engine computes once and then reads as a table.
    std::set<std::string> computed;
    for (const auto& s : plan) {
        for (const char* kind : {"MATERIALIZE ", "CO-ROUTINE "})
            if (starts_with(s.detail, kind)) computed.insert(s.detail.substr(std::string(kind).size()));
    }
    const auto correlated = [&](const db::PlanStep& s) {
        for (auto p = by_id.find(s.parent); p != by_id.end(); p = by_id.find(p->second->parent)) {
            if (starts_with(p->second->detail, "CORRELATED ")) return true;
            if (p->second->parent == p->second->id) break;
        }
        return false;
    };
    std::vector<std::string> faults;
    std::map<int, int> loops;  // per parent, the loops seen so far
    for (const auto& s : plan) {
        const bool scan = starts_with(s.detail, "SCAN ");
        const bool search = starts_with(s.detail, "SEARCH ");
        if (!scan && !search) continue;
        const int nth = loops[s.parent]++;
        if (s.detail.find("AUTOMATIC") != std::string::npos) {
            faults.push_back(s.detail + ": no index of its own, the engine builds one at every run");
            continue;
        }
        const std::string table = table_of(s.detail);
        if (!scan || s.detail == "SCAN CONSTANT ROW" || computed.count(table) || settings_table(table)) continue;
        if (correlated(s)) faults.push_back(s.detail + ": read whole for every row of the outer query");
        else if (nth > 0) faults.push_back(s.detail + ": read whole for every row of the tables joined before it");
        else if (runs > 1 && filtered && s.parent == 0)
            faults.push_back(s.detail + ": read whole at each of its " + std::to_string(runs) + " runs");
    }
    return faults;
}

class QueryPlans : public ::testing::Test {
protected:
    void SetUp() override {
        c = db::Connection::open(":memory:");
        host::install_schema(*c);
        packages = std::make_unique<host::StoredPackages>(*c);
        fs::create_directory(dir.path() / "files");
        batch = host::demo::install_demo_data(*c, (dir.path() / "files").string() + "/", Date());
        c->clear_trace();
    }

    // Every distinct query the connection ran since SetUp, with how often it ran.
    std::map<std::string, int> queries() const {
        std::map<std::string, int> out;
        for (const std::string& s : c->trace()) {
            const std::string head = UpperCase(TrimLeft(s)).substr(0, 6);
            if (head == "SELECT" || starts_with(head, "WITH")) ++out[s];
        }
        return out;
    }

    void send_batch() {
        const std::string operation = c->query(
            "SELECT REMESSA_PAGAMENTO_ELETRONICO FROM VESKA_FIN.V_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :1",
            {Variant::FromInt64(batch.sequencial_pagamento)})[0][0].AsString();
        host::SendScreen screen(*c, batch.sequencial_pagamento);
        host::PluginSession session(*c, "brevant", {});
        session.call<void(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha**)>(
            Trim(operation), &screen.screen_ref, &screen.companion_ref);
        session.close();
    }

    void read_return(const fs::path& file) {
        host::ReturnScreen screen(file.string());
        host::PluginSession session(*c, "brevant", {});
        session.call<void(TF_Processar_Retorno**)>(host::return_operation(*c, 341), &screen.screen_ref);
        session.close();
    }

    fs::path remittance() const {
        for (const auto& e : fs::directory_iterator(dir.path() / "files"))
            if (e.path().extension() == ".REM") return e.path();
        return {};
    }

    host_test::ScratchDir dir;
    std::shared_ptr<db::Connection> c;
    std::unique_ptr<host::StoredPackages> packages;
    host::demo::DemoBatch batch;
    ui::ScriptedInteraction person;
    ui::InteractionScope scope{person};
};

TEST_F(QueryPlans, TheRoadOfABatchKeepsToTheIndexes) {
    // The payable-title list, modal, as the host's menu opens it.
    person.expect_modal("F_Titulo_Pagar", [](TForm& form) { form.Close(); });
    {
        host::PluginSession session(*c, "brevant", {});
        session.call<void(void*, bool)>("ex_titulo_pagar", nullptr, true);
        session.close();
    }
    // The send-to-bank step and both answers of the bank.
    person.expect_dialog(ui::Containing(" gerado !"), mtInformation, mrOk);
    send_batch();
    const fs::path rem = remittance();
    ASSERT_FALSE(rem.empty());
    host::SimulatedBank bank(rem);
    bank.write_scheduling_confirmation(dir.path() / "files" / "A.RET", Now());
    bank.write_payment_confirmation(dir.path() / "files" / "P.RET", Now());
    read_return(dir.path() / "files" / "A.RET");
    read_return(dir.path() / "files" / "P.RET");
    // The cancellation screen of the second plug-in.
    person.expect_modal("F_CancelamentoTituloPagfor", [](TForm& form) { form.Close(); });
    {
        host::PluginSession session(*c, "brevant_2", {});
        session.call<void(void*, bool)>("Ex_F_CancelamentoTituloPagfor", nullptr, true);
        session.close();
    }
    person.verify();

    const std::map<std::string, int> ran = queries();
    EXPECT_GT(ran.size(), 20u);
    for (const auto& [sql, runs] : ran) {
        const std::vector<std::string> faults = faults_of(db::query_plan(*c, sql), runs, UpperCase(sql).find("WHERE") != std::string::npos);
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << "a query reads tables without their index:" << all << "\nin:\n" << sql;
    }
}

}  // namespace
