#pragma once
// The dialogs of the Interaction seam that the page draws besides message dialogs: the input
// box, the print dialog and the report preview (the file dialog is in file_dialog.h). Each
// writes what the page shows into the state and takes the person's "answer", which closes it
// with a result (a file dialog's "browse" and a preview's "print" change it while it stays).
// An action is checked whole before anything changes; DisplayError says why it was refused.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/Interaction.h"

namespace ui::display {

class PageDialog {
public:
    virtual ~PageDialog() = default;
    // The dialog's caption (the message dialogs' one is their request's).
    virtual std::string caption() const = 0;
    // Its kind and fields, added to the dialog's entry of the state.
    virtual void write(nlohmann::json& out) const = 0;
    // The person's action on it; the result when it closes the dialog, else mrNone.
    virtual TModalResult act(const nlohmann::json& action) = 0;
    // A document served under the dialog (the preview's PDF); nullptr when it has none.
    virtual const std::string* document() const { return nullptr; }
    // The name a downloaded document is saved under; empty for a document shown in the page.
    virtual std::string download_name() const { return {}; }
};

// InputBox / InputQuery: the prompt and the typed value; OK takes "value" (else the value
// shown), Cancel leaves the request as it was.
class InputDialog : public PageDialog {
public:
    explicit InputDialog(InputRequest& request) : request_(request) {}
    std::string caption() const override { return request_.caption; }
    void write(nlohmann::json& out) const override;
    TModalResult act(const nlohmann::json& action) override;

private:
    InputRequest& request_;
};

// The print dialog: the copies and, when the caller offers it, a page range within its pages
// ("from" and "to" both 0: every page).
class PrintDialog : public PageDialog {
public:
    explicit PrintDialog(PrintDialogRequest& request) : request_(request) {}
    std::string caption() const override { return "Imprimir"; }
    void write(nlohmann::json& out) const override;
    TModalResult act(const nlohmann::json& action) override;

private:
    PrintDialogRequest& request_;
};

// A report preview: the report's PDF (written as the terminal preview writes it) served under
// the dialog and embedded in the page, its page count, and a print button that prints the
// pages through the platform's print path while the preview stays open.
class PreviewDialog : public PageDialog {
public:
    // EInOutError when the PDF written cannot be read back.
    explicit PreviewDialog(const PreviewRequest& request);
    std::string caption() const override { return request_.title.empty() ? "Visualização" : request_.title; }
    void write(nlohmann::json& out) const override;
    TModalResult act(const nlohmann::json& action) override;
    const std::string* document() const override { return pdf_.empty() ? nullptr : &pdf_; }
    bool can_print() const { return static_cast<bool>(request_.print); }
    // The pages printed as the report's Print does; the preview stays open.
    void print();

private:
    const PreviewRequest& request_;
    std::string pdf_;
    std::string file_;
    int pages_ = 0;
    std::vector<std::string> printed_;  // where each print went
};

// A file the program wrote for the person (an attachment's copy), offered to the page as a
// download of that one file: its bytes are read when it is offered and served under the
// dialog, through the display's token, until the person closes it.
class DownloadDialog : public PageDialog {
public:
    // EInOutError when the file cannot be read.
    explicit DownloadDialog(const std::string& path);
    std::string caption() const override { return "Abrir arquivo"; }
    void write(nlohmann::json& out) const override;
    TModalResult act(const nlohmann::json& action) override;
    const std::string* document() const override { return &bytes_; }
    std::string download_name() const override { return name_; }

private:
    std::string name_;
    std::string bytes_;
};

}  // namespace ui::display
