#include "host/PluginSession.h"

#include <exception>

namespace host {

PluginSession::PluginSession(db::Connection& connection, const std::string& plugin,
                             const std::vector<SessionParameter>& parameters) {
    write_session_parameters(connection, parameters);
    plugin_ = std::make_unique<Plugin>(find_plugin(plugin));
    plugin_->DBSync(connection);
}

PluginSession::~PluginSession() {
    try {
        close();
    } catch (...) {
        // a destructor cannot report; close() is the way to learn LibExit's error
    }
}

void PluginSession::close() {
    if (!plugin_) return;
    std::exception_ptr failure;
    try {
        plugin_->LibExit();
    } catch (...) {
        failure = std::current_exception();
    }
    plugin_.reset();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace host
