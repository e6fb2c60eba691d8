#pragma once
// The supplier form's grid shown over a query of 1,000 titles ("SEQUENCIAL", "NUMERO" "N-k"),
// on an in-memory database named "Data_Base", rather than over its table of suppliers.
#include <memory>

#include "platform/core/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/DBTables.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrids.h"

struct QueryOfTitles {
    static constexpr int kRows = 1000;

    explicit QueryOfTitles(TComponent& owner, TDBGrid& grid) {
        connection = db::Connection::open(":memory:");
        connection->execute("CREATE TABLE VESKA_FIN.TITULO (SEQUENCIAL NUMBER(10), NUMERO VARCHAR2(10))");
        connection->start_transaction();
        for (int k = 1; k <= kRows; ++k)
            connection->execute("INSERT INTO VESKA_FIN.TITULO VALUES (:1, :2)", {k, "N-" + IntToStr(k)});
        connection->commit();
        database = std::make_unique<TDatabase>(nullptr);
        database->DatabaseName = "Data_Base";
        database->SetHandle(connection.get());
        q = new TQuery(&owner);
        q->DatabaseName = "Data_Base";
        q->SQL.Add("SELECT SEQUENCIAL, NUMERO FROM VESKA_FIN.TITULO ORDER BY SEQUENCIAL");
        auto* source = new TDataSource(&owner);
        source->SetDataSet(q);
        grid.OnDrawColumnCell = nullptr;
        grid.DataSource = source;
        q->Open();
    }

    std::shared_ptr<db::Connection> connection;
    std::unique_ptr<TDatabase> database;  // closes the query before the connection goes
    TQuery* q;
};
