// File and environment routines of the platform, on POSIX paths ('/' separates folders).
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/SysUtils.h"

namespace {

// Index where the name begins: 0 without a slash, and the path's length when it ends in one, which
// makes the name empty.
std::size_t name_start(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

bool FileExists(const std::string& path) {
    // stat follows links, so a link counts as what it points to and a dangling one does not exist.
    // Any failure of stat, such as a folder that may not be searched, also gives false.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DeleteFile(const std::string& path) {
    // This test follows links, so a link to a folder is refused as well, while a dangling link
    // goes on to unlink.
    if (DirectoryExists(path)) return false;
    return ::unlink(path.c_str()) == 0;
}

// As on the original platform, renaming never replaces an existing file.
bool RenameFile(const std::string& from, const std::string& to) {
    struct stat st {};
    // rename would silently replace the target on POSIX, hence the test. lstat looks at the link
    // itself, so even a dangling link blocks the name.
    if (::lstat(to.c_str(), &st) == 0) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Keeps the final slash, so this and ExtractFileName join back into the path: /tmp/a.txt gives
// /tmp/ and a.txt.
std::string ExtractFilePath(const std::string& path) { return path.substr(0, name_start(path)); }

std::string ExtractFileName(const std::string& path) { return path.substr(name_start(path)); }

std::string ExtractFileExt(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    // A dot before the name belongs to a folder: /a.b/c has no extension. The result includes the
    // dot, and only the last one counts: a.tar.gz gives .gz.
    if (dot == std::string::npos || dot < name_start(path)) return {};
    return path.substr(dot);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
    const std::size_t dot = path.rfind('.');
    // With no extension to replace, ext is appended. It must bring its own dot, and an empty ext
    // removes the old extension.
    if (dot == std::string::npos || dot < name_start(path)) return path + ext;
    return path.substr(0, dot) + ext;
}

// An empty folder stays empty (the current folder) rather than becoming the root.
std::string IncludeTrailingPathDelimiter(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + '/';
}

std::string GetEnvironmentVariable(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    // A variable that is not set and one set to empty text look the same to the caller.
    return v != nullptr ? std::string(v) : std::string();
}

std::string GetCurrentDir() {
    char buf[PATH_MAX];
    // Fails when the path does not fit the buffer or the folder has been removed; the caller then
    // gets an empty string.
    if (::getcwd(buf, sizeof buf) == nullptr) return {};
    return buf;
}

// Takes an errno value, which the caller must save before another system call changes it.
std::string SysErrorMessage(int error) {
    switch (error) {
        case ENOENT: return "o arquivo ou a pasta não existe";
        case EACCES: return "permissão negada";
        case EPERM: return "operação não permitida";
        case EEXIST: return "o arquivo já existe";
        case ENOTDIR: return "parte do caminho não é uma pasta";
        case EISDIR: return "é uma pasta";
        case ELOOP: return "há um link para outro lugar no caminho do arquivo";
        case ENAMETOOLONG: return "o nome do arquivo é longo demais";
        case ENOSPC: return "não há espaço no disco";
        case EDQUOT: return "a cota de disco do usuário acabou";
        case EROFS: return "o disco só permite leitura";
        case EIO: return "erro de leitura ou gravação no disco";
        case EBUSY: return "o arquivo está em uso";
        // The limit of the process and that of the whole system share one message.
        case EMFILE:
        case ENFILE: return "há arquivos abertos demais";
        case ENXIO:
        case ENODEV: return "o dispositivo não está disponível";
        // Keeps the number and the system's own text, so an error without a translation can still
        // be identified.
        default: return std::string("erro do sistema ") + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}
