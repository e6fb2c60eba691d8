/*
 * Backs the page's file chooser: it resolves the host's folders into roots, lists one folder at a
 * time and turns the person's answer into a full path in the request. The constructor fixes roots
 * and filters, picks the starting folder and makes the first listing. After that, act either moves
 * to another folder and lists it again, or ends the dialog. The root index, the inner folder and
 * the filter index are the shared state that list, write and act work from, so they must name a
 * readable folder between calls. Each path from the page goes through resolve_folder or the checks
 * in the answer branch before it is used.
 */
#include "platform/ui/display/file_dialog.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/display/display_error.h"

using nlohmann::json;

namespace ui::display {

namespace {

// The path with its links followed ("" when it does not exist).
std::string real_path(const std::string& path) {
    // With a null buffer realpath allocates the result with malloc, so it is released with free,
    // not delete.
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

// Both paths must already be resolved, since this compares text only. The '/' after the prefix
// keeps siblings apart: with root /srv/doc, /srv/doc/a is inside but /srv/docs is not. Root "/" is
// handled first because its own slash is already the separator, so /srv has no '/' at index 1.
bool under(const std::string& real, const std::string& root) {
    if (root == "/") return !real.empty();
    return real == root || (real.size() > root.size() && real.compare(0, root.size(), root) == 0 && real[root.size()] == '/');
}

// Empty pieces are kept: "a//b" gives "a", "", "b", and an empty text gives one empty piece.
// resolve_folder counts on this to notice a leading, trailing or doubled slash.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// A name of the current folder: no folder part, nothing that leaves it.
void check_name(const std::string& name) {
    if (name.empty()) refuse("Informe o nome de um arquivo");
    if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos || name == "." || name == "..")
        refuse("\"" + name + "\" não é o nome de um arquivo da pasta mostrada");
}

}  // namespace

FileDialog::FileDialog(FileDialogRequest& request, const std::vector<AllowedFolder>& folders) : request_(request) {
    // Folders that do not resolve to a directory are dropped, so an index into roots_ may differ
    // from the one in the host's list. A folder without a caption shows its resolved path.
    for (const AllowedFolder& f : folders) {
        std::string real = real_path(f.path);
        struct stat st {};
        if (real.empty() || ::stat(real.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        roots_.push_back({f.caption.empty() ? real : f.caption, real});
    }
    if (roots_.empty()) throw EInOutError("No folder the display allows exists: a file cannot be chosen");

    // "Text files (*.txt)|*.txt|All files|*.*": captions and patterns in pairs.
    const std::vector<std::string> parts = split(request_.filter, '|');
    // The filter text in the example above splits into four parts, read at i = 0 and i = 2. A last
    // caption with no pattern after it is left out.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        Filter filter{parts[i], {}};
        for (std::string p : split(parts[i + 1], ';')) {
            p = Trim(p);
            // For fnmatch "*.*" demands a dot, so a name like README would be hidden; "*" shows
            // every name.
            if (p == "*.*") p = "*";
            if (!p.empty()) filter.patterns.push_back(p);
        }
        filters_.push_back(std::move(filter));
    }
    // There is always at least one filter, which keeps index 0 valid in matches.
    if (filters_.empty()) filters_.push_back({"*", {"*"}});

    // The folder the caller proposes, when it lies under an allowed one.
    std::string start = request_.initial_dir;
    if (start.empty() && request_.file_name.find('/') != std::string::npos) start = ExtractFilePath(request_.file_name);
    if (const std::string real = real_path(start); !start.empty() && !real.empty())
        for (size_t r = 0; r < roots_.size(); ++r)
            if (under(real, roots_[r].real)) {
                root_ = r;
                // Keeps only the part below the root: for root /srv/docs (9 characters) and
                // /srv/docs/2024/in, substr(10) gives "2024/in". Under root "/" no extra separator
                // is skipped, so substr(1) is used. When roots are nested, the first one in the
                // list that matches wins.
                folder_ = real.size() > roots_[r].real.size() ? real.substr(roots_[r].real.size() + (roots_[r].real == "/" ? 0 : 1)) : "";
                break;
            }
    name_ = ExtractFileName(request_.file_name);
    list();
}

std::string FileDialog::caption() const {
    if (!request_.title.empty()) return request_.title;
    return request_.save ? "Salvar como" : "Abrir";
}

// The text is checked piece by piece before the disk is touched, then the resolved result is
// checked against the root, because a link inside the root can still point elsewhere. The root
// index must already be in range.
std::string FileDialog::resolve_folder(size_t root, const std::string& inside) const {
    if (!inside.empty())
        for (const std::string& part : split(inside, '/'))
            if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string::npos)
                refuse("A pasta \"" + inside + "\" não é um caminho dentro de " + roots_[root].caption + " (sem \"..\", sem \"/\" no início ou no fim)");
    const std::string candidate = inside.empty() ? roots_[root].real : roots_[root].real + "/" + inside;
    const std::string real = real_path(candidate);
    struct stat st {};
    if (real.empty() || ::stat(real.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        refuse("A pasta \"" + inside + "\" de " + roots_[root].caption + " não existe");
    if (!under(real, roots_[root].real)) refuse("A pasta \"" + inside + "\" leva para fora de " + roots_[root].caption);
    return real;
}

// Case is ignored, so "*.txt" also accepts A.TXT. One matching pattern is enough, and a filter
// without patterns matches nothing.
bool FileDialog::matches(const std::string& name) const {
    for (const std::string& p : filters_[filter_].patterns)
        if (::fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
    return false;
}

// Rebuilds both lists from the current root, folder and filter. They are emptied first, so a
// refusal here leaves the dialog with no entries until another listing succeeds.
void FileDialog::list() {
    folders_.clear();
    files_.clear();
    more_ = false;
    const std::string real = resolve_folder(root_, folder_);
    struct CloseDir {
        void operator()(DIR* d) const { ::closedir(d); }
    };
    std::unique_ptr<DIR, CloseDir> dir(::opendir(real.c_str()));
    if (!dir) refuse("A pasta \"" + folder_ + "\" de " + roots_[root_].caption + " não pode ser lida");
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        // Skips "." and ".." along with the hidden names.
        if (name.empty() || name[0] == '.') continue;
        // The limit counts names kept, not names read. They come in directory order and are sorted
        // only afterwards, so a cut list is not the alphabetical first part of the folder. The
        // entry that sets more_ has not yet been tested against the filter.
        if (folders_.size() + files_.size() >= kFolderEntries) {
            more_ = true;
            break;
        }
        const std::string path = (real == "/" ? "" : real) + "/" + name;
        struct stat st {};
        // stat follows links, so a broken link is left out and a link to a folder counts as a
        // folder.
        if (::stat(path.c_str(), &st) != 0) continue;
        // What a link leads out of the root to is not shown.
        if (!under(real_path(path), roots_[root_].real)) continue;
        // The filter applies to files alone; folders stay visible whatever type is chosen.
        if (S_ISDIR(st.st_mode)) folders_.push_back(name);
        else if (S_ISREG(st.st_mode) && matches(name)) files_.push_back(name);
    }
    std::sort(folders_.begin(), folders_.end());
    std::sort(files_.begin(), files_.end());
}

// Roots and filters are sent as captions in index order, and browse takes those same indexes back.
// The real paths of captioned roots stay out of the state.
void FileDialog::write(json& out) const {
    out["kind"] = "file";
    out["save"] = request_.save;
    json roots = json::array();
    for (const Root& r : roots_) roots.push_back(r.caption);
    out["roots"] = std::move(roots);
    out["root"] = root_;
    out["folder"] = folder_;
    json filters = json::array();
    for (const Filter& f : filters_) filters.push_back(f.caption);
    out["filters"] = std::move(filters);
    out["filter"] = filter_;
    out["folders"] = folders_;
    out["files"] = files_;
    if (more_) out["more"] = true;
    out["name"] = name_;
}

TModalResult FileDialog::act(const json& action) {
    const std::string kind = action.at("action").get<std::string>();
    // A key that belongs to the other action is refused too, such as "name" in a browse.
    for (auto it = action.begin(); it != action.end(); ++it) {
        const std::string& key = it.key();
        const bool known = key == "action" || key == "dialog" ||
                           (kind == "browse" ? key == "root" || key == "folder" || key == "filter" : key == "result" || key == "name");
        if (!known) refuse("A ação \"" + kind + "\" da janela de arquivos não aceita \"" + key + "\"");
    }
    if (kind == "browse") {
        // The new position is built in locals, so a refused value leaves the dialog where it was.
        size_t root = root_, filter = filter_;
        std::string folder = folder_;
        if (action.contains("root")) {
            const int r = action.at("root").get<int>();
            if (r < 0 || static_cast<size_t>(r) >= roots_.size()) refuse("A janela de arquivos não tem a pasta " + IntToStr(r));
            // The old inner folder means nothing under another root, so the move starts at its top
            // unless the action also names a folder.
            if (static_cast<size_t>(r) != root_) folder.clear();
            root = static_cast<size_t>(r);
        }
        if (action.contains("folder")) folder = action.at("folder").get<std::string>();
        if (action.contains("filter")) {
            const int f = action.at("filter").get<int>();
            if (f < 0 || static_cast<size_t>(f) >= filters_.size()) refuse("A janela de arquivos não tem o tipo de arquivo " + IntToStr(f));
            filter = static_cast<size_t>(f);
        }
        resolve_folder(root, folder);
        const size_t old_root = root_, old_filter = filter_;
        const std::string old_folder = folder_;
        root_ = root;
        folder_ = folder;
        filter_ = filter;
        // A folder can resolve and still be unreadable, which shows only when list opens it. The
        // old position is then put back and listed again, since the failed call emptied the lists,
        // and the refusal goes on to the caller.
        try {
            list();
        } catch (const DisplayError&) {
            root_ = old_root;
            folder_ = old_folder;
            filter_ = old_filter;
            list();
            throw;
        }
        return mrNone;
    }
    if (kind != "answer") refuse("A janela de arquivos não aceita a ação \"" + kind + "\"");
    if (!action.contains("result")) refuse("A resposta da janela de arquivos precisa de \"result\"");
    const auto result = static_cast<TModalResult>(action.at("result").get<int>());
    // Cancel returns before the name is looked at and leaves the request untouched.
    if (result == mrCancel) return mrCancel;
    if (result != mrOk) refuse("A janela de arquivos é respondida com OK (" + IntToStr(mrOk) + ") ou Cancelar (" + IntToStr(mrCancel) + "), não " + IntToStr(result));
    if (!action.contains("name")) refuse("Informe o nome de um arquivo");
    std::string name = action.at("name").get<std::string>();
    check_name(name);
    // Open and save alike: a name typed without an extension takes the dialog's default one.
    if (!request_.default_ext.empty() && name.find('.') == std::string::npos) {
        // The default extension may come with or without its dot: "txt" and ".txt" both turn
        // "report" into "report.txt". A name that already has a dot, such as "a.b", is kept.
        const std::string ext = request_.default_ext[0] == '.' ? request_.default_ext.substr(1) : request_.default_ext;
        if (!ext.empty()) name += "." + ext;
    }
    // Resolved again because the folder may have changed on disk since it was listed.
    const std::string folder = resolve_folder(root_, folder_);
    const std::string path = (folder == "/" ? "" : folder) + "/" + name;
    struct stat st {};
    // lstat sees the link itself, so a dangling link counts as existing and is refused below when
    // it does not resolve, instead of passing for a new name.
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    if (exists) {
        const std::string real = real_path(path);
        if (real.empty() || !under(real, roots_[root_].real)) refuse("\"" + name + "\" leva para fora de " + roots_[root_].caption);
        if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) refuse("\"" + name + "\" não é um arquivo");
    }
    // A name not in the folder is taken by an open dialog too, as on the platform: a remittance
    // whose file exists asks in one for another name. Whoever reads the file says when it is missing.
    request_.file_name = path;
    return mrOk;
}

}  // namespace ui::display
