// The data module: its own connect handler (role, national-language settings, default
// company), SetEmpresa, and the grid texts of traducaodevexpress.ini.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FrameSession.h"
#include "frame/U_Datamodule_Library.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"

namespace {

constexpr const char* kPassword = "S3GREDODOPAPEL";

// The library load in the base SetUp has already created DataModule_Library, so this fixture only
// supplies what the connect handler needs: the role password in the environment and a live handle
// on Database1.
class DataModule : public FrameSession {
protected:
    void SetUp() override {
        FrameSession::SetUp();
        setenv(frame::kRolePasswordVariable, kPassword, 1);
        DataModule_Library->Database1->SetHandle(connection.get());
        // Setting up the database and loading the library may already have run statements;
        // dropping them leaves trace_text() with only what the test itself causes.
        connection->clear_trace();
    }
    void TearDown() override {
        // Environment variables belong to the whole process, so one left set would reach the tests
        // that run after this one.
        unsetenv(frame::kRolePasswordVariable);
        FrameSession::TearDown();
    }

    // What the module does when Database1 has logged in on its own.
    void connected(const std::string& params) {
        // The handle is taken off while the parameters change and then put back. Attaching a
        // handle runs no connect handler, so Database1AfterConnect is called by hand, through
        // run_export as an export would.
        DataModule_Library->Database1->SetHandle(nullptr);
        DataModule_Library->Database1->Params.SetText(params);
        DataModule_Library->Database1->SetHandle(connection.get());
        frame::run_export([] { DataModule_Library->Database1AfterConnect(DataModule_Library->Database1); });
    }

    // Joins the statements into one text, one per line, so a single find covers the whole trace.
    std::string trace_text() {
        std::string all;
        for (const std::string& s : connection->trace()) all += s + "\n";
        return all;
    }
};

TEST_F(DataModule, OwnConnectionMakesTheDefaultCompanyCurrent) {
    struct Case {
        const char* params;
        int64_t company;
    };
    // The order of the cases matters. The company is 7 after the second case, so getting 1 from
    // the unreadable "sete" shows that the handler actively sets the default rather than leaving
    // the old value.
    for (const Case& c : {Case{"", 1}, Case{"DEFAULT COMPANY=7", 7}, Case{"DEFAULT COMPANY=sete", 1}}) {
        SCOPED_TRACE(c.params);
        connected(c.params);
        EXPECT_EQ(packages->current_company(), c.company);
    }
}

TEST_F(DataModule, TheRolePasswordComesFromTheSettingAndIsNeverTraced) {
    connected("");
    const std::string trace = trace_text();
    EXPECT_NE(UpperCase(trace).find("SET ROLE VESKA_USER IDENTIFIED BY"), std::string::npos) << trace;
    // The password is searched for in the trace exactly as it was set, while the two statements
    // are compared in upper case because their casing is not part of the rule.
    EXPECT_EQ(trace.find(kPassword), std::string::npos) << trace;
    EXPECT_NE(UpperCase(trace).find("SET_NLS_PARAMETERS"), std::string::npos) << trace;
}

TEST_F(DataModule, WithoutTheRoleSettingTheConnectFailsBeforeAnyStatement) {
    // Takes back what SetUp put in the environment, so the handler finds no password.
    unsetenv(frame::kRolePasswordVariable);
    try {
        connected("DEFAULT COMPANY=7");
        FAIL() << "the connect handler ran without a role password";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find(frame::kRolePasswordVariable), std::string::npos) << e.what();
    }
    // The parameters asked for company 7; still seeing 1 shows that the failure came before the
    // company was selected.
    EXPECT_EQ(packages->current_company(), 1);
    EXPECT_EQ(UpperCase(trace_text()).find("SET_EMPRESA"), std::string::npos);
}

TEST_F(DataModule, ARolePasswordThatCouldChangeTheStatementIsRefused) {
    // The last argument, 1, makes setenv replace the value from SetUp. The handler must raise
    // before it sends SET ROLE, which the trace check below confirms.
    setenv(frame::kRolePasswordVariable, "X; DROP TABLE VESKA.CONFIG_VESKA", 1);
    EXPECT_THROW(connected(""), EDatabaseError);
    EXPECT_EQ(UpperCase(trace_text()).find("SET ROLE"), std::string::npos);
}

TEST_F(DataModule, SetEmpresaMakesTheCompanyCurrent) {
    frame::run_export([] { DataModule_Library->SetEmpresa(5); });
    EXPECT_EQ(packages->current_company(), 5);
}

// The file lives beside the running executable only while the library loads.
class LocalizerFile {
public:
    explicit LocalizerFile(const std::string& text)
        : path_(std::filesystem::path(ui::executable_path()).parent_path() / "traducaodevexpress.ini") {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the library load reads the file.
        std::ofstream(path_) << text;
    }
    ~LocalizerFile() { std::filesystem::remove(path_); }

private:
    std::filesystem::path path_;
};

TEST_F(DataModule, LoadsTheSecondLanguageOfTheGridTextsBesideTheHost) {
    // SetUp loaded the library without the file. The texts are read during the load, so the test
    // must unload and load again with the file in place.
    frame::library_unload();
    {
        LocalizerFile file("[Portuguese]\nsMenuSort=Ordenar\n[Spanish]\nsMenuSort=Ordenar por\n");
        load_library();
    }
    frame::check_loaded();
    // This pointer is good only until the next unload, which frees the data module; the checks
    // after the reload go through DataModule_Library again.
    TcxLocalizer* localizer = DataModule_Library->cxLocalizer;
    EXPECT_TRUE(localizer->Active());
    // Indexes start at 0 in file order: [Portuguese] is 0 and [Spanish] is 1, hence "Ordenar por"
    // and not "Ordenar".
    EXPECT_EQ(localizer->LanguageIndex(), 1);
    EXPECT_EQ(localizer->Translate("sMenuSort", "Sort"), "Ordenar por");

    frame::library_unload();
    load_library();  // without the file: the built-in texts
    EXPECT_FALSE(DataModule_Library->cxLocalizer->Active());
    EXPECT_EQ(DataModule_Library->cxLocalizer->Translate("sMenuSort", "Sort"), "Sort");
}

}  // namespace
