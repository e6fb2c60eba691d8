// DBSync: the host's connection becomes Database1's, the session rows become its parameters
// (and are consumed), and the session's language is selected.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FrameSession.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_Erro.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"

namespace {

using SessionAttach = FrameSession;

// The rows are inserted directly instead of through attach(), so the test controls their n_value
// and the case of the marker.
TEST_F(SessionAttach, ReadsTheRowsInNValueOrderAndConsumesThem) {
    // Written out of order; NAME keeps the marker only at its start.
    connection->execute("insert into veska.veska_session (name, c_value, n_value) values (:1, :2, :3)",
                        {"*BDE*USER NAME", "FINANCEIRO", 2});
    connection->execute("insert into veska.veska_session (name, c_value, n_value) values (:1, :2, :3)",
                        {"*BDE*SERVER NAME", "ERP", 1});
    // With n_value 0 this row would come first if it were accepted. Its lower-case marker does not
    // match, so it is neither read nor deleted.
    connection->execute("insert into veska.veska_session (name, c_value, n_value) values (:1, :2, :3)",
                        {"*bde*IGNORED", "x", 0});
    frame::run_export([&] { frame::DBSync(connection.get()); });

    // The row with n_value 1 comes before the one with 2 although it was inserted later. The *BDE*
    // marker is cut off, and each line ends in CR LF.
    EXPECT_EQ(DataModule_Library->Database1->Params.Text(), "SERVER NAME=ERP\r\nUSER NAME=FINANCEIRO\r\n");
    EXPECT_EQ(connection->query("select name from veska.veska_session")[0][0].AsString(), "*bde*IGNORED");
    EXPECT_EQ(session_rows(), 1);
    EXPECT_EQ(DataModule_Library->Database1->Handle(), connection.get());
}

TEST_F(SessionAttach, SelectsTheLanguageOfTheSession) {
    struct Case {
        std::optional<std::string> language;
        int expected;
    };
    // All cases run on the same loaded library. Language 3 is active when "dois" arrives, so the
    // expected 1 is a real fallback and not a leftover; a missing row gives 1 as well.
    for (const Case& c : {Case{std::nullopt, 1}, Case{"2", 2}, Case{"3", 3}, Case{"dois", 1}}) {
        SCOPED_TRACE(c.language.value_or("(missing)"));
        std::vector<host::SessionParameter> parameters{{"USER NAME", "FINANCEIRO"}};
        // With no value the LANGUAGE row is left out altogether, which is a different case from a
        // row whose text is not a number.
        if (c.language) parameters.push_back({"LANGUAGE", *c.language});
        attach(parameters);
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), c.expected);
    }
}

TEST_F(SessionAttach, WithoutRowsLeavesAnEmptyParameterListAttached) {
    DataModule_Library->Database1->Params.Add("DEFAULT COMPANY=1");  // as designed: discarded
    attach();
    // The entry added above is gone: DBSync replaces the whole list even when there is nothing to
    // put in it.
    EXPECT_EQ(DataModule_Library->Database1->Params.Count(), 0);
    EXPECT_EQ(DataModule_Library->Database1->Handle(), connection.get());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 1);
}

TEST_F(SessionAttach, ASecondDBSyncReadsTheRowsTheHostWroteAgain) {
    attach({{"LANGUAGE", "2"}});
    // The first attach consumed its own rows, so only the new LANGUAGE row is there to be read and
    // the result is 3, not 2.
    attach({{"LANGUAGE", "3"}, {"USER NAME", "CAIXA"}});
    EXPECT_EQ(DataModule_Library->Database1->Params.Values("USER NAME"), "CAIXA");
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 3);
    EXPECT_EQ(session_rows(), 0);
}

TEST_F(SessionAttach, InstallsTheErrorWindowAsExceptionHandlerAndSendsNoRole) {
    // Drops the statements from SetUp, so the search for SET ROLE covers only the attach.
    connection->clear_trace();
    attach({{"DEFAULT COMPANY", "7"}});
    EXPECT_TRUE(static_cast<bool>(frame::application()->OnException));
    // The loop below would pass on an empty trace without checking anything, so an empty trace
    // stops the test here.
    ASSERT_FALSE(connection->trace().empty());  // the session rows were read and deleted
    for (const std::string& statement : connection->trace())
        EXPECT_EQ(UpperCase(statement).find("SET ROLE"), std::string::npos) << statement;
    // Attaching runs no connect handler: the company is the host's session's.
    EXPECT_EQ(packages->current_company(), 1);
}

}  // namespace
