/*
 * Guards files the demo did not write: a folder with content is emptied only if it holds the mark
 * file, and the mark is written anew before the folder is handed back. The listing leaves that
 * same mark out.
 */
#include "host/demo/DemoFolder.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/core/Exceptions.h"

namespace host::demo {

namespace {

constexpr const char* kMark = ".veska-demo";

}  // namespace

std::filesystem::path prepare_demo_folder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path path = fs::absolute(folder).lexically_normal();
    std::error_code ec;
    if (fs::exists(path, ec)) {
        if (!fs::is_directory(path, ec)) throw Exception(path.string() + " é um arquivo, não uma pasta");
        if (!fs::is_empty(path, ec)) {
            // This test has to come before the removal, which takes the old mark away with
            // everything else.
            if (!fs::exists(path / kMark, ec))
                throw Exception("a pasta " + path.string() +
                                " tem arquivos que não são da demonstração; informe uma pasta nova ou vazia");
            for (const auto& entry : fs::directory_iterator(path)) fs::remove_all(entry.path());
        }
    } else if (!fs::create_directories(path, ec)) {
        throw Exception("a pasta " + path.string() + " não pode ser criada: " + ec.message());
    }
    // Marked before the caller gets the path, so a run that stops halfway still leaves a folder
    // the next one may empty.
    std::ofstream mark(path / kMark);
    mark << "Gravado por veska demo: a próxima execução nesta pasta a esvazia antes.\n";
    if (!mark) throw Exception("não é possível gravar na pasta " + path.string());
    return path;
}

std::vector<std::filesystem::path> demo_files(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != kMark) files.push_back(entry.path());
    // Directory iteration promises no order, so the paths are sorted.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace host::demo
