/*
 * Finds a plug-in's library file, loads it and calls its exports by name. The Plugin object owns
 * the library handle, so addresses obtained through it are valid only while it lives. A failed
 * load or a missing export is raised as an Exception.
 */
#include "host/PluginLoader.h"

#include <dlfcn.h>

#include <system_error>
#include <vector>

#include "platform/core/Exceptions.h"

namespace host {

namespace {

std::string loader_error() {
    const char* e = dlerror();
    return e ? e : "unknown reason";
}

// An unreadable link gives an empty path, and find_plugin then leaves this folder out of its
// search.
std::filesystem::path program_dir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::filesystem::path find_plugin(const std::string& name_or_path) {
    // A path is returned without checking that the file exists; a wrong one fails later, in
    // dlopen.
    if (name_or_path.find('/') != std::string::npos) return name_or_path;
    std::string file = "lib" + name_or_path + ".so";
    std::vector<std::filesystem::path> places;
    if (std::filesystem::path dir = program_dir(); !dir.empty()) places.push_back(dir / file);
    places.push_back(std::filesystem::path(BREVANT_PLUGIN_DIR) / file);
    std::string looked;
    for (const auto& p : places) {
        if (std::filesystem::is_regular_file(p)) return p;
        looked += (looked.empty() ? "" : ", ") + p.string();
    }
    throw Exception("plug-in " + name_or_path + " not found (looked for " + looked + ")");
}

Plugin::Plugin(const std::filesystem::path& path) : path_(path) {
    // Clears any earlier loader error, so that the message raised below belongs to this load.
    dlerror();
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw Exception("cannot load plug-in " + path.string() + ": " + loader_error());
}

Plugin::~Plugin() {
    if (handle_) dlclose(handle_);
}

void* Plugin::symbol(const std::string& name) const {
    dlerror();
    void* address = dlsym(handle_, name.c_str());
    // An export whose address is null is treated as missing too.
    if (!address) throw Exception("export " + name + " not found in " + path_.string());
    return address;
}

void Plugin::DBSync(db::Connection& connection) const {
    using DBSyncFn = void(void*, db::Connection*, void*);
    resolve<DBSyncFn>("DBSync")(nullptr, &connection, nullptr);
}

void Plugin::LibExit() const {
    using LibExitFn = void();
    resolve<LibExitFn>("LibExit")();
}

}  // namespace host
