#pragma once
// Where printed reports go. "Printer" is not a device here: printing hands the finished pages
// to the current print sink. The default sink writes each print as a PDF file into the print
// folder (a setting); tests install a recorder and read what was printed.
#include <string>
#include <vector>

#include "platform/report/PageModel.h"

namespace report {

class PrintSink {
public:
    virtual ~PrintSink() = default;
    // Takes one printed document; returns where it went (a file's path), or "".
    virtual std::string print(const Document& document) = 0;
};

// Writes each document as a new PDF file in a folder: the document's title made safe for a
// file name ("report" when it has none), with "-2", "-3"... when the name is taken.
class PdfFolderSink : public PrintSink {
public:
    explicit PdfFolderSink(std::string folder) : folder_(std::move(folder)) {}
    std::string print(const Document& document) override;
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

// Keeps what was printed, for tests.
class RecordingSink : public PrintSink {
public:
    std::string print(const Document& document) override {
        printed.push_back(document);
        return "";
    }
    std::vector<Document> printed;
};

// The folder for print and preview files, never a shared one: the VESKA_PRINT_DIR setting
// (made 0700 when missing), else veska-print in the user's runtime folder (XDG_RUNTIME_DIR),
// else veska/print in the user's cache folder (XDG_CACHE_HOME, ~/.cache); the default one is
// kept the user's own, 0700. EInOutError when it cannot be made.
std::string output_folder();

// Claims the name of a new file of `title` in `folder`: the file is created empty (mode 0600)
// and exclusively, so two prints at once never take one name.
std::string claim_pdf_path(const std::string& folder, const std::string& title);

// The document as a PDF file under a newly claimed name in folder; nothing is left on failure.
std::string write_new_pdf(const Document& document, const std::string& folder);

// The current sink (a PdfFolderSink on output_folder() unless another was set), and how to
// set one: nullptr goes back to the default. Returns the previous one.
PrintSink& print_sink();
PrintSink* set_print_sink(PrintSink* sink);

class PrintSinkScope {
public:
    explicit PrintSinkScope(PrintSink& sink) : previous_(set_print_sink(&sink)) {}
    ~PrintSinkScope() { set_print_sink(previous_); }
    PrintSinkScope(const PrintSinkScope&) = delete;
    PrintSinkScope& operator=(const PrintSinkScope&) = delete;

private:
    PrintSink* previous_;
};

}  // namespace report
