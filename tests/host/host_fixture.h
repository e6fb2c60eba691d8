#pragma once
// Shared by the host's tests: a database made from host/schema, and a scratch folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/SchemaInstaller.h"
#include "platform/db/Connection.h"
#include "tests/fixtures/schema_database.h"

namespace host_test {

inline std::shared_ptr<db::Connection> schema_database() {
    return fixtures::schema_database();
}

// A folder of its own under the system's temporary folder, removed with its contents.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "veska-host-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

inline long long count_rows(db::Connection& c, const std::string& table) {
    return c.query("SELECT COUNT(*) FROM " + table).at(0).at(0).AsInt64();
}

}  // namespace host_test
