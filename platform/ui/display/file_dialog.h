#pragma once
// The open and save dialogs in the page. The person chooses only among the folders the host
// allows (its roots), never the whole disk: the page lists the folders and files of the
// current folder of a root and, for a save, a name is typed. Every folder and file is
// resolved (links followed) and must stay under its root: a path with "..", an absolute one,
// or a link that leads out of the root is refused.
//
// Actions: "browse" {root?, folder?, filter?} changes the folder shown (folder: the path
// inside the root, "" for the root itself) or the file type; "answer" {result: OK, name} chooses
// the file `name` of the current folder (one not there yet too, for a save or an open alike),
// "answer" {result: Cancel} cancels.
#include <string>
#include <vector>

#include "platform/ui/display/page_dialogs.h"

namespace ui::display {

// A folder the host allows: its caption in the page and its path.
struct AllowedFolder {
    std::string caption;
    std::string path;
};

// How many entries of one folder the page lists at most (a note says there are more).
constexpr size_t kFolderEntries = 2000;

class FileDialog : public PageDialog {
public:
    // EInOutError when none of the folders exists (nothing could be chosen).
    FileDialog(FileDialogRequest& request, const std::vector<AllowedFolder>& folders);
    std::string caption() const override;
    void write(nlohmann::json& out) const override;
    TModalResult act(const nlohmann::json& action) override;

private:
    struct Root {
        std::string caption;
        std::string real;  // resolved, without a trailing '/'
    };
    struct Filter {
        std::string caption;
        std::vector<std::string> patterns;
    };
    // The folder `inside` of the root resolved, or DisplayError.
    std::string resolve_folder(size_t root, const std::string& inside) const;
    bool matches(const std::string& name) const;
    void list();

    FileDialogRequest& request_;
    std::vector<Root> roots_;
    std::vector<Filter> filters_;
    size_t root_ = 0;
    std::string folder_;  // inside the root, "" for the root itself
    size_t filter_ = 0;
    std::string name_;    // the name proposed
    std::vector<std::string> folders_, files_;
    bool more_ = false;
};

}  // namespace ui::display
