#include "platform/report/PrintSink.h"

#include <cstdlib>
#include <mutex>

#include "platform/core/SysUtils.h"
#include "platform/report/PdfRender.h"

namespace report {

namespace {

// Letters, digits, '-' and '_' are kept; any other character becomes '_'.
std::string safe_name(const std::string& title) {
    std::string out;
    for (unsigned char c : title) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
        if (keep) out += static_cast<char>(c);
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

std::mutex sink_mutex;
PrintSink* current_sink = nullptr;

}  // namespace

std::string output_folder() {
    for (const char* name : {"VESKA_PRINT_DIR", "TMPDIR"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "/tmp";
}

std::string new_pdf_path(const std::string& folder, const std::string& title) {
    std::string base = IncludeTrailingPathDelimiter(folder) + safe_name(title);
    std::string path = base + ".pdf";
    for (int n = 2; FileExists(path); ++n) path = base + "-" + IntToStr(n) + ".pdf";
    return path;
}

std::string PdfFolderSink::print(const Document& document) {
    std::string path = new_pdf_path(folder_, document.title);
    write_pdf(document, path);
    return path;
}

PrintSink& print_sink() {
    std::lock_guard<std::mutex> lock(sink_mutex);
    if (current_sink) return *current_sink;
    static DefaultSink default_sink;
    return default_sink;
}

PrintSink* set_print_sink(PrintSink* sink) {
    std::lock_guard<std::mutex> lock(sink_mutex);
    PrintSink* previous = current_sink;
    current_sink = sink;
    return previous;
}

}  // namespace report
