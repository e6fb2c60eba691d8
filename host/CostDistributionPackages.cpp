/*
 * Implements in C++ the stored routines that SQL calls while a title's cost is distributed, and
 * registers them on a connection under their qualified names. Each routine receives its arguments
 * by position and works through the connection handed to it with the call, so no state is held
 * here. Two of them only look up ledger accounts; the third splits a title's value over the items
 * of a table and inserts the shares.
 */
#include "host/CostDistributionPackages.h"

#include <cmath>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

namespace host {

namespace {

using Args = std::vector<Variant>;

// Keeps an absent argument as Null when it is bound; as 0 it could match a real code.
Variant number(const Variant& v) { return v.IsNullOrEmpty() ? Variant::Null() : Variant(v.AsFloat()); }

Variant account_of_commitment(db::Connection& c, const Args& a) {
    if (a[0].IsNullOrEmpty()) return Variant::Null();
    // In the subquery :2 is the branch and the row gives its head: for branch 2 of company 1,
    // accounts of both 1 and 2 qualify. A null company matches nothing, since a comparison with
    // null is never true. Accounts linked to the object sort as 0, ahead of the rest, then by
    // lowest code.
    auto rows = c.query(
        "SELECT C.CONTA FROM VESKA_FIS.CONTA_CONTABIL C"
        " WHERE C.CONTA = :1"
        "   AND (C.CODIGO_EMPRESA = :2 OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VESKA_FIS.FILIAL F"
        "                                                   WHERE F.CODIGO_EMPRESA_FILIAL = :2))"
        " ORDER BY CASE WHEN EXISTS (SELECT 1 FROM VESKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O"
        "                             WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL"
        "                               AND O.CODIGO_OBJETO_CUSTO = :3) THEN 0 ELSE 1 END,"
        "          C.CODIGO_CONTA_CONTABIL",
        {number(a[0]), number(a[1]), number(a[2])});
    return rows.empty() ? Variant::Null() : rows[0].at(0);
}

Variant has_children(db::Connection& c, const Args& a) {
    if (a[0].IsNullOrEmpty()) return Variant(0);
    auto rows = c.query("SELECT COUNT(*) FROM VESKA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_PAI = :1", {number(a[0])});
    // COUNT gives one row even when nothing matches, so reading the first row is valid.
    return Variant(rows.at(0).at(0).AsInteger() > 0 ? 1 : 0);
}

void add_table_costs(db::Connection& c, const Args& a) {
    if (a[0].IsNullOrEmpty() || a[1].IsNullOrEmpty()) return;
    auto title = c.query("SELECT NVL(VALOR, 0) FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                         {number(a[1])});
    if (title.empty()) return;
    // The order decides which item is last and so takes the rounding difference; without it that
    // could vary between runs.
    auto items = c.query(
        "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL FROM VESKA_GER.TABELA_RATEIO_ITEM"
        " WHERE ID_TABELA_RATEIO = :1 ORDER BY CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO",
        {number(a[0])});
    // Shares are computed in whole cents, so their sum is exact. A title of 10.01 split 50/50 is
    // 1001 cents: the first share, 500.5, rounds to 501 and the last takes 1001 - 501 = 500. With
    // percentages adding up to 90, the last item gets just its own rounded part.
    const long long value = std::llround(title.at(0).at(0).AsFloat() * 100);
    double percent_total = 0;
    for (const auto& i : items) percent_total += i.at(2).AsFloat();
    long long given = 0;
    for (size_t n = 0; n < items.size(); ++n) {
        const long long part = std::llround(static_cast<double>(value) * items[n].at(2).AsFloat() / 100);
        // The last share closes the table: what rounding left when its shares make 100%.
        const bool closes = n + 1 == items.size() && std::fabs(percent_total - 100) < 1e-6;
        const long long share = closes ? value - given : part;
        given += share;
        c.execute(
            "INSERT INTO VESKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
            " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (VESKA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :1, :2, :3, :4)",
            {number(a[1]), items[n].at(0), items[n].at(1), Variant(static_cast<double>(share) / 100)});
    }
}

}  // namespace

// The numbers are the argument counts and must cover the positions that each routine reads without
// checking.
void register_cost_distribution_packages(db::Connection& c) {
    c.register_function("VESKA_FIN.PROCURA_CONTA_EMPENHO", 3, account_of_commitment);
    c.register_function("VESKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", 1, has_children);
    c.register_function("VESKA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR", 2,
                        [](db::Connection& conn, const Args& a) {
                            add_table_costs(conn, a);
                            // A registered routine has to return a value, so the procedure is
                            // wrapped to answer Null.
                            return Variant::Null();
                        });
}

}  // namespace host
