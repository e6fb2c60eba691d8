/*
 * Exercises loading, calling and unloading a shared library through host::Plugin, using a small
 * test plug-in that counts the calls it gets and keeps the arguments of DBSync. The tests read
 * those records back through resolve, which gives an export as a typed function.
 */
#include <gtest/gtest.h>

#include "host/PluginLoader.h"
#include "host_fixture.h"
#include "platform/core/Exceptions.h"

namespace {

TEST(PluginLoader, CallsDBSyncWithTheConnectionAndLibExit) {
    auto c = db::Connection::open(":memory:");
    host::Plugin plugin(TEST_HOST_PLUGIN);
    plugin.DBSync(*c);
    plugin.LibExit();
    auto arg = plugin.resolve<const void*(int)>("fake_dbsync_arg");
    EXPECT_EQ(arg(0), nullptr);
    // The connection travels as a raw pointer in the middle argument, with null on either side.
    EXPECT_EQ(arg(1), c.get());
    EXPECT_EQ(arg(2), nullptr);
    EXPECT_EQ(plugin.resolve<int()>("fake_dbsync_calls")(), 1);
    EXPECT_EQ(plugin.resolve<int()>("fake_libexit_calls")(), 1);
}

// The temporary plug-in is destroyed at the end of its statement, before the second load; were the
// library still in memory, the count would be 1.
TEST(PluginLoader, UnloadingForgetsTheLibrarysState) {
    { host::Plugin(TEST_HOST_PLUGIN).LibExit(); }
    host::Plugin again(TEST_HOST_PLUGIN);
    EXPECT_EQ(again.resolve<int()>("fake_libexit_calls")(), 0);
}

TEST(PluginLoader, ErrorsNameTheExportAndTheFile) {
    host::Plugin plugin(TEST_HOST_PLUGIN);
    try {
        plugin.symbol("ex_titulo_pagar");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, std::string("export ex_titulo_pagar not found in ") + TEST_HOST_PLUGIN);
    }
    try {
        host::Plugin missing("/nonexistent/libbrevant.so");
        FAIL();
    } catch (const Exception& e) {
        // Only the start is compared, since the rest of the message varies.
        EXPECT_EQ(e.Message.rfind("cannot load plug-in /nonexistent/libbrevant.so: ", 0), 0u) << e.Message;
    }
}

TEST(PluginLoader, FindsAPluginByPathByNameOrSaysWhereItLooked) {
    // A name with a path in it comes back as given, though the test creates no such file.
    EXPECT_EQ(host::find_plugin("./libx.so"), std::filesystem::path("./libx.so"));
    // The test's plug-in is built beside the test program, as the plug-ins beside veska.
    EXPECT_TRUE(std::filesystem::equivalent(host::find_plugin("test_host_plugin"), TEST_HOST_PLUGIN));
    try {
        host::find_plugin("no_such_plugin");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_NE(e.Message.find("plug-in no_such_plugin not found (looked for "), std::string::npos);
        // A bare name is looked for with "lib" before it and ".so" after it.
        EXPECT_NE(e.Message.find("libno_such_plugin.so"), std::string::npos);
    }
}

}  // namespace
