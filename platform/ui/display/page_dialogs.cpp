/*
 * Describes the input, print, preview and download dialogs to the page as JSON and applies the
 * person's answer. Each write gives the page its fields, and each act first refuses unknown
 * fields, then checks the action and its result. Input and print copy values into the caller's
 * request only on OK, after the checks have passed. Preview and download read their file into
 * memory when constructed, so an unreadable one fails there and not while the dialog is shown.
 */
#include "platform/ui/display/page_dialogs.h"

#include <fstream>
#include <sstream>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/display/display_error.h"

using nlohmann::json;

namespace ui::display {

namespace {

// Refuses a field the dialog does not take, so that a person's choice is never dropped silently.
void only(const json& action, const std::string& dialog, std::initializer_list<const char*> fields) {
    for (auto it = action.begin(); it != action.end(); ++it) {
        const std::string& key = it.key();
        // These three keys may come with any answer, so callers list only the fields of their own
        // dialog.
        if (key == "action" || key == "dialog" || key == "result") continue;
        bool known = false;
        for (const char* f : fields) known = known || key == f;
        if (!known) refuse("A janela " + dialog + " não aceita \"" + key + "\"");
    }
}

// OK or Cancel, the two answers of these dialogs.
TModalResult ok_or_cancel(const json& action, const std::string& dialog) {
    // Both the action and the result are checked here, so callers can rely on getting mrOk or
    // mrCancel and nothing else.
    if (action.at("action") != "answer") refuse("A janela " + dialog + " não aceita a ação \"" + action.at("action").get<std::string>() + "\"");
    if (!action.contains("result")) refuse("A resposta da janela " + dialog + " precisa de \"result\"");
    const auto result = static_cast<TModalResult>(action.at("result").get<int>());
    if (result != mrOk && result != mrCancel)
        refuse("A janela " + dialog + " é respondida com OK (" + IntToStr(mrOk) + ") ou Cancelar (" + IntToStr(mrCancel) + "), não " + IntToStr(result));
    return result;
}

}  // namespace

void InputDialog::write(json& out) const {
    out["kind"] = "input";
    out["prompt"] = request_.prompt;
    out["value"] = request_.value;
}

TModalResult InputDialog::act(const json& action) {
    only(action, "de entrada", {"value"});
    const TModalResult result = ok_or_cancel(action, "de entrada");
    // An OK without "value" keeps the text the request already had.
    if (result == mrOk && action.contains("value")) request_.value = action.at("value").get<std::string>();
    return result;
}

void PrintDialog::write(json& out) const {
    out["kind"] = "print";
    out["allowPages"] = request_.allow_pages;
    out["minPage"] = request_.min_page;
    out["maxPage"] = request_.max_page;
    out["fromPage"] = request_.from_page;
    out["toPage"] = request_.to_page;
    out["copies"] = request_.copies;
}

TModalResult PrintDialog::act(const json& action) {
    only(action, "de impressão", {"copies", "from", "to"});
    const TModalResult result = ok_or_cancel(action, "de impressão");
    // Cancel leaves before the ranges are checked, so bad numbers in a cancelled answer do not
    // matter.
    if (result != mrOk) return result;
    int copies = request_.copies;
    if (action.contains("copies")) copies = action.at("copies").get<int>();
    // This also covers the request's own count, used when the answer brings none.
    if (copies < 1 || copies > 999) refuse("As cópias vão de 1 a 999, não " + IntToStr(copies));
    int from = request_.from_page, to = request_.to_page;
    // One end without the other is refused, so a new "from" is never paired with the old "to".
    if (action.contains("from") != action.contains("to")) refuse("Um intervalo de páginas dá \"from\" e \"to\"");
    if (action.contains("from")) {
        if (!request_.allow_pages) refuse("Esta impressão não oferece intervalo de páginas");
        from = action.at("from").get<int>();
        to = action.at("to").get<int>();
        // 0 and 0 stand for all pages and skip the range test. Otherwise, with pages 1 to 10, 3 to
        // 7 passes while 3 to 12 and 7 to 3 are refused; checking three conditions is enough to
        // keep both ends in range.
        const bool every = from == 0 && to == 0;
        if (!every && (from < request_.min_page || to > request_.max_page || from > to))
            refuse("As páginas a imprimir vão de " + IntToStr(request_.min_page) + " a " + IntToStr(request_.max_page) +
                   ", a primeira não depois da última: não " + IntToStr(from) + " a " + IntToStr(to));
    }
    // Written together once nothing can be refused any more, so the request never holds half an
    // answer.
    request_.copies = copies;
    request_.from_page = from;
    request_.to_page = to;
    return result;
}

PreviewDialog::PreviewDialog(const PreviewRequest& request) : request_(request) {
    // Both callbacks are optional. Without save_file there is no document, and write reports
    // "document" as false.
    if (request_.page_count) pages_ = request_.page_count();
    if (!request_.save_file) return;
    file_ = request_.save_file();
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The copy goes straight through the stream buffer, so the state of `in` tells only whether
    // the file opened. The empty test catches one that opened but gave no bytes.
    if (!in || bytes.str().empty()) throw EInOutError("The preview file \"" + file_ + "\" cannot be read");
    pdf_ = bytes.str();
}

void PreviewDialog::write(json& out) const {
    out["kind"] = "preview";
    out["pages"] = pages_;
    out["file"] = file_;
    out["document"] = !pdf_.empty();
    // Tells the page whether print would be accepted, as print refuses when the callback is
    // missing.
    out["canPrint"] = static_cast<bool>(request_.print);
    out["printed"] = printed_;
}

TModalResult PreviewDialog::act(const json& action) {
    only(action, "de visualização", {});
    if (action.at("action") != "answer") refuse("A visualização não aceita a ação \"" + action.at("action").get<std::string>() + "\"");
    // The result must be present, but its value is not read.
    if (!action.contains("result")) refuse("A resposta da visualização precisa de \"result\"");
    // The preview is closed, whatever its window's button.
    return mrCancel;
}

DownloadDialog::DownloadDialog(const std::string& path) : name_(ExtractFileName(path)) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Unlike the preview, an empty file is accepted here and offered with size 0.
    if (!in) throw EInOutError("O arquivo \"" + path + "\" não pôde ser lido para o navegador");
    bytes_ = bytes.str();
    // A path ending in '/' has no file name, so the page gets a generic one.
    if (name_.empty()) name_ = "arquivo";
}

void DownloadDialog::write(json& out) const {
    out["kind"] = "download";
    out["name"] = name_;
    out["size"] = bytes_.size();
}

// Any answer closes the dialog with mrOk, even one that carries the Cancel value.
TModalResult DownloadDialog::act(const json& action) {
    only(action, "do arquivo", {});
    if (action.at("action") != "answer") refuse("A janela do arquivo não aceita a ação \"" + action.at("action").get<std::string>() + "\"");
    if (!action.contains("result")) refuse("A resposta da janela do arquivo precisa de \"result\"");
    return mrOk;
}

// Runs apart from act, so the preview stays open and can print more than once. Each call adds what
// the callback returned to the list write sends as "printed"; if the callback throws, nothing is
// added.
void PreviewDialog::print() {
    if (!request_.print) refuse("Esta visualização não pode imprimir");
    printed_.push_back(request_.print());
}

}  // namespace ui::display
