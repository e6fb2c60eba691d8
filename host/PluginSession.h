#pragma once
// One use of a plug-in, as the ERP makes it: write the session rows, load the library, hand it
// the connection (DBSync), call operations, then LibExit and unload. The library is unloaded
// before the connection is given back, as the contract asks.
#include <memory>
#include <string>
#include <vector>

#include "host/PluginLoader.h"
#include "host/SessionParameters.h"

namespace host {

class PluginSession {
public:
    // Writes the session rows, loads the plug-in and calls DBSync. Raises what any step raises
    // (the library is unloaded again when DBSync fails).
    PluginSession(db::Connection& connection, const std::string& plugin,
                  const std::vector<SessionParameter>& parameters);
    // Ends the session if close() was not called; an error of LibExit is swallowed here.
    ~PluginSession();
    PluginSession(const PluginSession&) = delete;
    PluginSession& operator=(const PluginSession&) = delete;

    const Plugin& plugin() const { return *plugin_; }

    // Calls an operation export with the host's arguments; its exception reaches the caller,
    // as one of the platform's own classes: the plug-in's exception classes go away with the
    // library, which the caller may unload before it handles the error.
    template <class Function, class... Args>
    void call(const std::string& export_name, Args&&... args) const {
        Function* operation = plugin_->resolve<Function>(export_name);
        try {
            operation(std::forward<Args>(args)...);
        } catch (...) {
            rethrow_as_platform_exception();
        }
    }

    // LibExit, then unload. LibExit's error is raised after the library was unloaded.
    void close();

private:
    [[noreturn]] static void rethrow_as_platform_exception();
    std::unique_ptr<Plugin> plugin_;
};

}  // namespace host
