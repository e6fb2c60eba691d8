/*
 * Turns a finished document into a PDF file, or passes it to whichever sink is installed. For a
 * file, output_folder picks and prepares the folder, claim_pdf_path reserves a free name there by
 * creating an empty file, and write_new_pdf has write_pdf replace that file with the finished one.
 * The installed sink is a process-wide pointer behind a mutex; while it is null, print_sink
 * answers with a built-in sink that asks for the folder again at each print.
 */
#include "platform/report/PrintSink.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/report/PdfRender.h"

namespace report {

namespace {

// Letters, digits, '-' and '_' are kept; any other character becomes '_'.
std::string safe_name(const std::string& title) {
    // The accented Latin letters (U+00C0 to U+00FF, two bytes C3 xx) lose their accent.
    static const char plain_latin[] = "AAAAAAACEEEEIIIIDNOOOOO_OUUUUY_saaaaaaaceeeeiiiidnooooo_ouuuuy_y";
    // "Relação 1/2" becomes "Relacao_1_2": the byte after C3 is the index into the table, counted
    // from 0x80. Other continuation bytes match no branch and are dropped. A title of symbols
    // alone loses all its underscores at the end and falls back to "report".
    std::string out;
    for (std::size_t i = 0; i < title.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(title[i]);
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
        const unsigned char next = i + 1 < title.size() ? static_cast<unsigned char>(title[i + 1]) : 0;
        if (keep) out += static_cast<char>(c);
        else if (c == 0xC3 && next >= 0x80 && next <= 0xBF) out += plain_latin[next - 0x80], ++i;
        else if (c < 0x80 || (c & 0xC0) == 0xC0) out += '_';  // one '_' per character
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "report" : out;
}

// The default sink reads the folder setting at each print.
class DefaultSink : public PrintSink {
public:
    std::string print(const Document& document) override {
        return PdfFolderSink(output_folder()).print(document);
    }
};

// Guards the pointer alone. The sink is not owned here, so whoever installs one keeps it alive
// until it is replaced and no print is using it.
std::mutex sink_mutex;
PrintSink* current_sink = nullptr;

[[noreturn]] void folder_error(const std::string& folder, const std::string& reason) {
    throw EInOutError("A pasta de impressão \"" + folder + "\" não pode ser usada: " + reason);
}

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The folder and its missing parents, each made 0700.
void make_folders(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    struct stat st {};
    // The recursion climbs until it meets a path that exists, then the folders are made from the
    // top down.
    if (folder.empty() || ::stat(folder.c_str(), &st) == 0) return;
    const size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0) make_folders(folder.substr(0, slash));
    // EEXIST is accepted because another process may make the same folder after the stat above.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) folder_error(folder, std::strerror(errno));
}

// The default folder is the user's own: a directory (not a link) of this user, 0700.
void make_private(const std::string& folder) {
    // lstat looks at the name itself; stat would follow a link and report the folder behind it.
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) folder_error(folder, std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) folder_error(folder, "não é uma pasta");
    if (st.st_uid != ::geteuid()) folder_error(folder, "pertence a outro usuário");
    if ((st.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0) folder_error(folder, std::strerror(errno));
}

std::string home_folder() {
    std::string home = env("HOME");
    if (home.empty()) {
        if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    if (home.empty()) throw EInOutError("Não há pasta de impressão: defina VESKA_PRINT_DIR");
    return home;
}

}  // namespace

// A folder chosen by the setting keeps its owner and mode; make_private is applied to the default
// folders only.
std::string output_folder() {
    if (const std::string chosen = env("VESKA_PRINT_DIR"); !chosen.empty()) {
        make_folders(chosen);
        return chosen;
    }
    std::string folder;
    // A runtime folder that is named but does not exist is passed over in favour of the cache
    // folder.
    if (const std::string runtime = env("XDG_RUNTIME_DIR"); !runtime.empty() && DirectoryExists(runtime)) {
        folder = IncludeTrailingPathDelimiter(runtime) + "veska-print";
    } else {
        std::string cache = env("XDG_CACHE_HOME");
        if (cache.empty()) cache = IncludeTrailingPathDelimiter(home_folder()) + ".cache";
        folder = IncludeTrailingPathDelimiter(cache) + "veska/print";
    }
    // The folder has to exist before make_private, whose lstat fails on a missing one.
    make_folders(folder);
    make_private(folder);
    return folder;
}

std::string claim_pdf_path(const std::string& folder, const std::string& title) {
    const std::string base = IncludeTrailingPathDelimiter(folder) + safe_name(title);
    for (int n = 1;; ++n) {
        const std::string path = n == 1 ? base + ".pdf" : base + "-" + IntToStr(n) + ".pdf";
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        // Only a taken name moves on to the next number. Any other error, such as a missing
        // permission, would come back for each number and the loop would not end.
        if (errno != EEXIST) throw EInOutError("O arquivo do relatório \"" + path + "\" não pôde ser gravado: " + std::strerror(errno));
    }
}

std::string write_new_pdf(const Document& document, const std::string& folder) {
    const std::string path = claim_pdf_path(folder, document.title);
    try {
        write_pdf(document, path);
    } catch (...) {
        // The claimed name is still an empty file when write_pdf fails, so it is removed before
        // the error goes on to the caller.
        std::remove(path.c_str());
        throw;
    }
    return path;
}

std::string PdfFolderSink::print(const Document& document) { return write_new_pdf(document, folder_); }

PrintSink& print_sink() {
    std::lock_guard<std::mutex> lock(sink_mutex);
    if (current_sink) return *current_sink;
    static DefaultSink default_sink;
    return default_sink;
}

// Handing back the previous sink lets PrintSinkScope objects nest, each restoring what it found.
PrintSink* set_print_sink(PrintSink* sink) {
    std::lock_guard<std::mutex> lock(sink_mutex);
    PrintSink* previous = current_sink;
    current_sink = sink;
    return previous;
}

}  // namespace report
