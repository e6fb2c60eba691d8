/*
 * Keeps the watched applications, the open dialogs and a revision number, and builds from them the
 * JSON state a page draws. Opening or closing a dialog goes through touch(), which raises the
 * revision and tells the listener. Forms are read afresh from the applications' screens on each
 * call, and the ids that form_id gives them are what find_form matches. While a dialog is in the
 * list, no form accepts actions.
 */
#include "platform/ui/display/display.h"

#include <algorithm>

#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/display/page_dialogs.h"
#include "platform/ui/display/state_writer.h"

using nlohmann::json;

namespace ui::display {

void Display::watch(TApplication& application) { applications_.push_back(&application); }

void Display::unwatch(TApplication& application) {
    // Searches from the back so the latest watch goes first: A, B, A becomes A, B. A reverse
    // iterator's base() lies one past its element, hence the std::next.
    auto it = std::find(applications_.rbegin(), applications_.rend(), &application);
    if (it != applications_.rend()) applications_.erase(std::next(it).base());
}

int Display::open_dialog(const DialogRequest& request) {
    dialogs_.push_back({next_dialog_, request, mrNone, nullptr});
    // The entry is already listed when the listener runs, and the counter moves on only
    // afterwards, so the returned id is the one stored.
    touch();
    return next_dialog_++;
}

int Display::open_dialog(std::shared_ptr<PageDialog> dialog) {
    DialogRequest request;
    request.caption = dialog->caption();
    dialogs_.push_back({next_dialog_, request, mrNone, std::move(dialog)});
    touch();
    return next_dialog_++;
}

const std::string* Display::dialog_document(int id) const {
    for (const OpenDialog& d : dialogs_)
        if (d.id == id && d.page) return d.page->document();
    return nullptr;
}

std::string Display::dialog_download_name(int id) const {
    for (const OpenDialog& d : dialogs_)
        if (d.id == id && d.page) return d.page->download_name();
    return {};
}

// An unknown or already closed id also gives mrNone, just like a dialog still waiting, so read the
// answer before close_dialog.
TModalResult Display::dialog_answer(int id) const {
    for (const OpenDialog& d : dialogs_)
        if (d.id == id) return d.answer;
    return mrNone;
}

void Display::close_dialog(int id) {
    std::erase_if(dialogs_, [id](const OpenDialog& d) { return d.id == id; });
    touch();
}

void Display::touch() {
    // Raised before the call, so a listener that reads the revision sees the new one.
    ++revision_;
    if (on_change) on_change();
}

void Display::set_page_rows(int rows) {
    if (rows < 1) throw DisplayError("Uma página de grade tem ao menos uma linha, não " + IntToStr(rows));
    page_rows_ = rows;
}

std::vector<TForm*> Display::forms() const {
    std::vector<TForm*> out;
    std::vector<TApplication*> seen;
    for (TApplication* app : applications_) {
        // An application watched twice lists its forms once, at its first place.
        if (std::find(seen.begin(), seen.end(), app) != seen.end()) continue;
        seen.push_back(app);
        TScreen& screen = app->Screen();
        for (int i = 0; i < screen.FormCount(); ++i) out.push_back(screen.Forms(i));
    }
    return out;
}

bool Display::accepts_actions(const TForm& form) const {
    // An answered dialog still blocks the forms until close_dialog removes it.
    if (!dialogs_.empty()) return false;
    const std::vector<TForm*> shown = forms();
    if (std::find(shown.begin(), shown.end(), &form) == shown.end()) return false;
    // Searched from the top: with A, modal B and C shown, only B accepts actions, and C is refused
    // although it lies above B.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if ((*it)->Modal()) return *it == &form;
    return true;
}

// The number is the form's place among shown forms of the same name: three called F become "F",
// "F#2" and "F#3". When the first closes, the others move up, so an id is good only for the
// current list.
std::string Display::form_id(const TForm& form) const {
    const std::string base = form.Name.empty() ? form.ClassName() : form.Name;
    int same = 0;
    for (TForm* f : forms()) {
        if ((f->Name.empty() ? f->ClassName() : f->Name) == base) ++same;
        if (f == &form) break;
    }
    return same <= 1 ? base : base + "#" + IntToStr(same);
}

TForm* Display::find_form(const std::string& id) const {
    for (TForm* f : forms())
        if (form_id(*f) == id) return f;
    return nullptr;
}

json Display::state() {
    json forms_json = json::array();
    for (TForm* form : forms()) forms_json.push_back(form_state(*this, *form));
    json dialogs = json::array();
    for (const OpenDialog& d : dialogs_) {
        if (d.page) {
            json dialog = {{"id", d.id}, {"caption", d.page->caption()}};
            // The page adds its own fields to the id and caption already set.
            d.page->write(dialog);
            dialogs.push_back(std::move(dialog));
            continue;
        }
        json buttons = json::array();
        for (TMsgDlgBtn b : d.request.buttons.list())
            buttons.push_back({{"caption", StringReplace(button_caption(b), "&", "")}, {"result", result_of(b)}});
        // A request without buttons still needs one, or the person would have nothing to answer
        // with.
        if (buttons.empty()) buttons.push_back({{"caption", "OK"}, {"result", mrOk}});
        dialogs.push_back({{"id", d.id},
                           {"kind", "message"},
                           {"caption", d.request.caption.empty() ? dialog_caption(d.request.type) : d.request.caption},
                           {"text", d.request.text},
                           {"type", type_name(d.request.type)},
                           {"buttons", std::move(buttons)}});
    }
    return {{"revision", revision_}, {"pageRows", page_rows_}, {"forms", std::move(forms_json)},
            {"dialogs", std::move(dialogs)}};
}

}  // namespace ui::display
