#pragma once
// Loads a plug-in library and drives it as the ERP drives its plug-ins: resolve an export by
// name, DBSync with the host's connection, the operation, LibExit. Destroying the Plugin unloads
// the library; destroy it before the connection it was given.
#include <filesystem>
#include <string>

namespace db {
class Connection;
}

namespace host {

// The file of a plug-in: a name with a '/' is a path used as given; a bare name ("brevant")
// is lib<name>.so in the folder of the running program or else in the build's plug-in folder.
// Raises Exception listing the places looked at when there is no such file.
std::filesystem::path find_plugin(const std::string& name_or_path);

class Plugin {
public:
    // dlopen(RTLD_NOW | RTLD_LOCAL): every symbol the library needs is bound now, so a missing
    // one fails here, not in the middle of an operation. Raises Exception with the loader's reason.
    explicit Plugin(const std::filesystem::path& path);
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // The address of an export; Exception "export NAME not found in PATH" when there is none.
    void* symbol(const std::string& name) const;

    template <class Function>
    Function* resolve(const std::string& name) const {
        return reinterpret_cast<Function*>(symbol(name));
    }

    // DBSync(nullptr, connection, nullptr): the plug-in attaches to the host's connection.
    void DBSync(db::Connection& connection) const;
    void LibExit() const;

private:
    std::filesystem::path path_;
    void* handle_ = nullptr;
};

}  // namespace host
