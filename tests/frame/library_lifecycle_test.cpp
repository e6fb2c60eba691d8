// What the library's load creates, what LibExit frees (in which order) and what only the
// unload frees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameSession.h"
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "frame/UDeDadosParaJSON.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_Erro.h"
#include "frame/U_GeraEtiquetaProducao.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridUnits.h"

namespace {

using Lifecycle = FrameSession;

// Turns each recorded call into "context:call", for example "test:dxFinalize", where "test" is the
// name given to library_load. Comparing these strings checks the order and the context together.
std::vector<std::string> grid_calls() {
    std::vector<std::string> calls;
    for (const auto& c : ui::grid_units_calls()) calls.push_back(c.context + ":" + c.call);
    return calls;
}

TEST_F(Lifecycle, LoadCreatesTheGlobalsOwnedByTheApplicationInOrder) {
    TApplication* app = frame::application();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(frame::library_context().application, app);
    // Compares the pointers themselves, so each global must be the very component the application
    // owns, in the order of creation.
    const std::vector<TComponent*> expected = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                                               F_PesquisaGlobal5Report, F_Erro, DataModule_Library};
    ASSERT_EQ(app->components(), expected);
    EXPECT_EQ(frame::library_context().format.ShortDateFormat, "dd/mm/yyyy");
    EXPECT_NE(CamposTituloJSON, nullptr);
    EXPECT_NE(CriticalSection, nullptr);
    EXPECT_EQ(DataModule_Library->Database1->DatabaseName, "Data_Base");
}

TEST_F(Lifecycle, LibExitFreesDialogsWindowAndModuleInOrderWithGlobalsClearedFirst) {
    struct Freed {
        std::string name;
        bool global_cleared;
    };
    std::vector<Freed> freed;
    // The global is captured by reference and read when the object is destroyed, which tells
    // whether it was cleared before the free or after it. The name is copied because the handler
    // outlives this call.
    auto watch = [&](auto*& global, TNotifyEvent& on_destroy, const std::string& name) {
        on_destroy = [&freed, &global, name](TObject*) { freed.push_back({name, global == nullptr}); };
    };
    watch(F_PesquisaGlobal, F_PesquisaGlobal->OnDestroy, "F_PesquisaGlobal");
    watch(F_PesquisaGlobal2, F_PesquisaGlobal2->OnDestroy, "F_PesquisaGlobal2");
    watch(F_PesquisaGlobal5, F_PesquisaGlobal5->OnDestroy, "F_PesquisaGlobal5");
    // LibExit is not expected to free this dialog. It is watched all the same, so that freeing it
    // too early would make the count 6 instead of 5.
    watch(F_PesquisaGlobal5Report, F_PesquisaGlobal5Report->OnDestroy, "F_PesquisaGlobal5Report");
    watch(F_Erro, F_Erro->OnDestroy, "F_Erro");
    watch(DataModule_Library, DataModule_Library->OnDestroy, "DataModule_Library");
    // The load in SetUp recorded its own call; without this the list checked below would start
    // with it.
    ui::clear_grid_units_calls();

    frame::run_export([] { frame::LibExit(); });

    // The loop below indexes order[], which has five names, by the size of freed, so any other
    // size must stop the test first.
    ASSERT_EQ(freed.size(), 5u);
    const char* order[] = {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro",
                           "DataModule_Library"};
    for (size_t i = 0; i < freed.size(); ++i) {
        EXPECT_EQ(freed[i].name, order[i]);
        EXPECT_TRUE(freed[i].global_cleared) << freed[i].name;
    }
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(grid_calls(), std::vector<std::string>{"test:dxFinalize"});

    // The multi-select dialog stays with the application object until the unload.
    ASSERT_NE(F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5Report->Owner(), frame::application());
    // The unload must happen inside the test, because the remaining dialog's handler writes to the
    // local list freed. TearDown then unloads a second time, with nothing left to free.
    frame::library_unload();
    ASSERT_EQ(freed.size(), 6u);
    EXPECT_EQ(freed.back().name, "F_PesquisaGlobal5Report");
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(frame::application(), nullptr);
    EXPECT_EQ(CamposTituloJSON, nullptr);
    EXPECT_EQ(CriticalSection, nullptr);
}

TEST_F(Lifecycle, LoadRunsTheGridUnitsLoaderUnderTheLibrarysContext) {
    frame::library_unload();
    // Cleared after the unload, so that only the calls of the load that follows are compared.
    ui::clear_grid_units_calls();
    load_library();
    EXPECT_EQ(grid_calls(), std::vector<std::string>{"test:TdxUnitsLoader.Initialize"});
}

TEST_F(Lifecycle, ExportsAfterLibExitRaiseInsteadOfTouchingFreedObjects) {
    frame::run_export([] { frame::LibExit(); });
    // The handle is valid, so the exception comes from the state of the library and not from the
    // argument.
    EXPECT_THROW(frame::run_export([&] { frame::DBSync(connection.get()); }), Exception);
}

}  // namespace

namespace {

// Global because a unit is a pair of plain functions, which cannot capture a counter of the test.
int g_failing_unit_finalized = 0;

void failing_initialization() { throw EInOutError("Cannot open file \"traducaodevexpress.ini\""); }
void failing_finalization() { ++g_failing_unit_finalized; }

// The unit that works comes first, so its lists already exist when the second one throws. That
// lets the test check that the unload frees what a half-finished load had made.
constexpr frame::Unit kUnitsWithAFailure[] = {frame::kUDeDadosParaJSON,
                                              {failing_initialization, failing_finalization}};

// Nothing escapes the load: the failure is kept, every export raises it, and the unload still
// frees what the load had made.
TEST(LibraryLoad, AStartUpFailureIsKeptAndRaisedByEveryExport) {
    // Reset here so that the count is also right when the test is repeated in the same process.
    g_failing_unit_finalized = 0;
    // The start-up error does not come out of this call; it is kept and appears at the first
    // export.
    frame::library_load("test", kUnitsWithAFailure);
    const std::string expected =
        "A biblioteca test não pôde ser iniciada: Cannot open file \"traducaodevexpress.ini\"";
    // Two calls show that raising the failure does not use it up: the second export gets the same
    // message.
    for (int call = 0; call < 2; ++call) {
        try {
            // The null connection is never used, since run_export raises before it reaches the
            // body.
            frame::run_export([] { frame::DBSync(nullptr); });
            ADD_FAILURE() << "DBSync ran on a library that did not start";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, expected);
        }
    }
    EXPECT_EQ(F_Erro, nullptr);  // the main block did not run
    // The unit before the failing one keeps its lists until the unload.
    EXPECT_NE(CamposTituloJSON, nullptr);

    frame::library_unload();
    // The finalization runs exactly once even though the initialization of the same unit threw, so
    // a unit's finalization must cope with a start that did not complete.
    EXPECT_EQ(g_failing_unit_finalized, 1);
    EXPECT_EQ(CamposTituloJSON, nullptr);
    EXPECT_EQ(frame::application(), nullptr);
}

}  // namespace
