/*
 * Ties a loaded plug-in to one session, from writing the parameters to unloading the library, and
 * turns the exceptions of its operations into the host's own.
 */
#include "host/PluginSession.h"

#include <exception>

#include "platform/core/Exceptions.h"

namespace host {

PluginSession::PluginSession(db::Connection& connection, const std::string& plugin,
                             const std::vector<SessionParameter>& parameters) {
    write_session_parameters(connection, parameters);
    plugin_ = std::make_unique<Plugin>(find_plugin(plugin));
    // If this throws, the destructor does not run: the plugin_ member unloads the library without
    // LibExit being called.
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

// Must be called inside a catch block, since "throw;" needs a current exception. Each handler
// builds a new object from the message alone, with the narrower classes before Exception.
void PluginSession::rethrow_as_platform_exception() {
    try {
        throw;
    } catch (const EAbort& e) {
        throw EAbort(e.Message);
    } catch (const EDatabaseError& e) {
        throw EDatabaseError(e.Message);
    } catch (const EConvertError& e) {
        throw EConvertError(e.Message);
    } catch (const Exception& e) {
        throw Exception(e.Message);
    } catch (const std::exception& e) {
        throw Exception(e.what());
    } catch (...) {
        throw Exception("a operação do plug-in falhou com um erro desconhecido");
    }
}

}  // namespace host
