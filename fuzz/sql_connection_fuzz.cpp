// Any text as Oracle SQL: the lexer, the translation and the parameter scanner, then the text
// through Connection::query on an in-memory database. Only the database's error may come out.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "platform/db/ParamScanner.h"
#include "platform/db/oracle/Dialect.h"
#include "platform/db/oracle/Lexer.h"

namespace {

std::shared_ptr<db::Connection> make_connection() {
    auto c = db::Connection::open(":memory:");
    c->execute("CREATE TABLE VESKA_FIN.TITULO (SEQUENCIAL NUMBER(10), NUMERO VARCHAR2(10), VALOR NUMBER(15,2),"
               " VENCIMENTO DATE)");
    c->execute("INSERT INTO VESKA_FIN.TITULO VALUES (1, 'A-1', 10.5, 45000)");
    c->execute("CREATE SEQUENCE VESKA_FIN.SQ_TITULO");
    c->register_function("VESKA.PKG_TESTE.ECO", -1, [](db::Connection&, const std::vector<Variant>& a) {
        return a.empty() ? Variant::Null() : a[0];
    });
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::shared_ptr<db::Connection> connection = make_connection();
    const std::string text(reinterpret_cast<const char*>(data), size);
    constexpr const char* kTarget = "sql";

    fuzz::refusing_only<EDatabaseError>(kTarget, [&] { db::oracle::tokenize(text); });
    const db::ScannedSql scanned = db::scan_params(text);
    fuzz::refusing_only<EDatabaseError>(kTarget, [&] {
        db::oracle::translate(scanned.sql, [](std::string_view name) { return name == "VESKA.PKG_TESTE.ECO"; });
    });
    std::vector<Variant> params;
    for (size_t i = 0; i < scanned.names.size(); ++i) {
        switch (i % 4) {
            case 0: params.push_back(Variant(static_cast<int>(i))); break;
            case 1: params.push_back(Variant("1,5")); break;
            case 2: params.push_back(Variant::FromDate(45000.25)); break;
            default: params.push_back(Variant::Null()); break;
        }
    }
    // A text that names files (ATTACH, VACUUM INTO) is read but not run: it would write them.
    const std::string upper = db::oracle::ascii_upper(text);
    if (upper.find("ATTACH") != std::string::npos || upper.find("VACUUM") != std::string::npos) return 0;
    fuzz::refusing_only<EDatabaseError>(kTarget, [&] { connection->query(text, params); });
    // Whatever the text did, the connection still answers and holds no transaction open.
    fuzz::refusing_only<EDatabaseError>(kTarget, [&] { connection->rollback(); });
    if (connection->query("SELECT 1 FROM DUAL").size() != 1) fuzz::fault(kTarget, "the connection stopped answering");
    return 0;
}
