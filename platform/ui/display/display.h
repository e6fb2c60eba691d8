#pragma once
// The platform's display: the visible forms of the watched applications as one JSON state
// (each form's control tree, grids a page of rows at a time), and the person's actions
// applied to them through the same platform calls a test's scripted person makes. Nothing
// here knows a screen: every form is drawn from its controls.
//
// One thread owns the display, the thread of the screens (their events run there). A request
// that is malformed, unknown or aimed at what the person cannot reach raises DisplayError and
// changes nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/Interaction.h"
#include "platform/ui/display/display_error.h"

class TApplication;
class TForm;

namespace ui::display {

class PageDialog;

// A dialog the person has not answered yet: a message dialog, or one of the seam's other
// dialogs drawn by its `page` (input box, print, file, preview).
struct OpenDialog {
    int id = 0;
    DialogRequest request;
    TModalResult answer = mrNone;
    std::shared_ptr<PageDialog> page;
};

class Display {
public:
    Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The visible forms of a watched application are shown (watched in the order given; an
    // application watched twice is unwatched after as many unwatches).
    void watch(TApplication& application);
    void unwatch(TApplication& application);

    // A message dialog shows above every form until answered.
    int open_dialog(const DialogRequest& request);
    // The person's answer (mrNone while none).
    TModalResult dialog_answer(int id) const;
    void close_dialog(int id);
    // One of the seam's other dialogs shows above every form until answered.
    int open_dialog(std::shared_ptr<PageDialog> dialog);
    // The document served under an open dialog (a preview's PDF), nullptr when none.
    const std::string* dialog_document(int id) const;
    // The name the document of that dialog is downloaded under; empty when it is no download.
    std::string dialog_download_name(int id) const;

    // Rows of a grid shown at a time.
    int page_rows() const { return page_rows_; }
    void set_page_rows(int rows);

    // The forms shown, bottom first; the last modal one is the one the person works in.
    std::vector<TForm*> forms() const;
    // The form the person's actions may reach: the last modal form, else any; nullptr while a
    // dialog is open.
    bool accepts_actions(const TForm& form) const;
    // The form's name in the state (its Name, else its class name; "#2" and on for the same
    // name again).
    std::string form_id(const TForm& form) const;
    TForm* find_form(const std::string& id) const;

    nlohmann::json state();
    // Applies one action (see docs/display.md); DisplayError when refused.
    void apply(const nlohmann::json& action);
    // Counts the states that changed something: the page asks for a new state when it differs.
    long long revision() const { return revision_; }
    // Something the state shows changed outside an action (a modal form came up).
    void touch();
    // Called on every change of the revision (the server wakes the pages waiting for one).
    std::function<void()> on_change;

    // Where a grid's page starts, kept between states: the page follows the focused row when
    // that moved, else stays where the person scrolled it.
    struct GridPage {
        int first = 0;
        int focused = -1;
        uint64_t opening = 0;  // the dataset's opening the page is of (TDataSet::Opening)
    };
    GridPage& grid_page(const std::string& key) { return grid_pages_[key]; }

private:
    friend class ActionDispatcher;
    std::vector<TApplication*> applications_;
    std::vector<OpenDialog> dialogs_;
    std::map<std::string, GridPage> grid_pages_;
    int next_dialog_ = 1;
    int page_rows_ = 50;
    long long revision_ = 0;
};

}  // namespace ui::display
