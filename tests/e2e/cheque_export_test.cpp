// The cheque printing screen as the host opens it: through the loaded plug-in, modal, with the
// cheques not printed yet in its work table, which is gone once the screen closes.
#include <gtest/gtest.h>

#include "host/PluginSession.h"
#include "host/SchemaInstaller.h"
#include "host/StoredPackages.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedInteraction.h"

namespace {

TEST(ChequeExport, OpensTheScreenModalWithTheChequesNotPrinted) {
    std::shared_ptr<db::Connection> connection = db::Connection::open(":memory:");
    host::install_schema(*connection);
    host::StoredPackages packages(*connection);
    for (const char* documento : {"-", "-", "15"})
        connection->execute("INSERT INTO VESKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
                            " SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR, DATA)"
                            " VALUES ((SELECT COUNT(*) + 1 FROM VESKA_FIN.MOVIMENTO_BANCARIO), 1, 'CHE', :1, 10, 46010)",
                            {Variant(documento)});
    ui::ScriptedInteraction person;
    ui::InteractionScope scope(person);
    std::string caption;
    long rows = -1;
    person.expect_modal("F_Impressao_Cheque_Dravine", [&](TForm& form) {
        caption = form.Caption;
        rows = static_cast<long>(connection->query("SELECT COUNT(*) FROM WORK_CHEQUE")[0][0].AsInt64());
        form.Close();
    });
    host::PluginSession session(*connection, "brevant", {});
    session.call<void(void*, bool)>("ex_impressao_cheque_dravine", nullptr, true);
    session.close();
    person.verify();
    EXPECT_EQ(caption, "Impressão dos Cheques");
    EXPECT_EQ(rows, 2);
    EXPECT_THROW(connection->query("SELECT COUNT(*) FROM WORK_CHEQUE"), EDatabaseError);
}

}  // namespace
