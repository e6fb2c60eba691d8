/*
 * Loads translated texts from an INI-style file and keeps one active localizer per context in a
 * map guarded by a mutex. SetActive registers the object under its application's context;
 * localized_text looks up the current context and asks the localizer found there to translate.
 * Loading a first file selects no language, so SetLanguageIndex must be called too before texts
 * change. Without a match the built-in text comes back.
 */
#include "platform/ui/Localizer.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/core/Encoding.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"

namespace {

// Active localizers, one per plug-in context.
std::mutex g_localizer_mutex;
std::map<const core::Context*, const TcxLocalizer*> g_active;

const core::Context* context_of(const TComponent* component) {
    TApplication* app = ui::application_of(component);
    return app ? &app->context() : &core::current_context();
}

// Checks each lead byte against its continuation bytes: C3 A9 passes, while a Windows-1252 0xE9
// followed by a plain letter fails, which makes LoadFromFile convert the whole file.
bool valid_utf8(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        auto c = static_cast<unsigned char>(bytes[i]);
        size_t extra = 0;
        if (c >= 0x80) {
            if ((c & 0xE0) == 0xC0) extra = 1;
            else if ((c & 0xF0) == 0xE0) extra = 2;
            else if ((c & 0xF8) == 0xF0) extra = 3;
            else return false;
        }
        if (i + extra >= bytes.size() && extra > 0) return false;  // cut short
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

TcxLocalizer::~TcxLocalizer() {
    std::lock_guard lock(g_localizer_mutex);
    // Scans every context's entry, so none is left pointing to the destroyed object.
    for (auto it = g_active.begin(); it != g_active.end();)
        it = it->second == this ? g_active.erase(it) : std::next(it);
}

void TcxLocalizer::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EInOutError("Cannot open file \"" + path + "\"");
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) throw EInOutError("Cannot read file \"" + path + "\"");
    std::string bytes = buffer.str();
    // A byte order mark left in place would keep a header on the first line from starting with
    // '['.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    if (!valid_utf8(bytes)) bytes = core::cp1252_to_utf8(bytes);

    std::vector<Language> languages;
    std::istringstream lines(bytes);
    std::string line;
    while (std::getline(lines, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            languages.push_back({Trim(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        auto eq = line.find('=');
        // Entries ahead of the first section header belong to no language and are dropped. Only
        // the first '=' splits, so a text may contain others.
        if (eq == std::string::npos || languages.empty()) continue;
        languages.back().texts.emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    }
    languages_ = std::move(languages);
    file_name_ = path;
    // If index 3 was selected and the new file has two languages, this selects 1; with no
    // languages it becomes -1.
    if (language_index_ >= LanguageCount()) language_index_ = LanguageCount() - 1;
}

std::string TcxLocalizer::LanguageName(int index) const {
    if (index < 0 || index >= LanguageCount())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return languages_[static_cast<size_t>(index)].name;
}

void TcxLocalizer::SetLanguageIndex(int index) {
    if (index >= LanguageCount()) index = LanguageCount() - 1;
    if (index < 0) index = -1;
    language_index_ = index;
}

void TcxLocalizer::SetActive(bool value) {
    active_ = value;
    const core::Context* context = context_of(this);
    std::lock_guard lock(g_localizer_mutex);
    // Activating replaces the context's previous localizer. Deactivating erases the entry only
    // while it is still this object, so a replaced localizer cannot unregister its successor.
    if (value)
        g_active[context] = this;
    else if (auto it = g_active.find(context); it != g_active.end() && it->second == this)
        g_active.erase(it);
}

std::string TcxLocalizer::Translate(const std::string& id, const std::string& builtin) const {
    if (!active_ || language_index_ < 0) return builtin;
    // The index is in range because LoadFromFile and SetLanguageIndex both clamp it. Among
    // duplicate names the first entry wins.
    for (const auto& [name, text] : languages_[static_cast<size_t>(language_index_)].texts)
        if (SameText(name, id)) return text;
    return builtin;
}

namespace ui {

std::string localized_text(const std::string& id, const std::string& builtin) {
    const TcxLocalizer* localizer = nullptr;
    {
        std::lock_guard lock(g_localizer_mutex);
        auto it = g_active.find(&core::current_context());
        if (it != g_active.end()) localizer = it->second;
    }
    return localizer ? localizer->Translate(id, builtin) : builtin;
}

}  // namespace ui
