#pragma once
// The grid controls' localizer: replaces the built-in texts of the grid and editor controls by
// those of an INI file. Each section of the file is one language (in file order); its entries
// are resource name = text. Once active, the controls of the plug-in read their texts
// through ui::localized_text.
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Component.h"

class TcxLocalizer : public TComponent {
public:
    explicit TcxLocalizer(TComponent* AOwner) : TComponent(AOwner) {}
    ~TcxLocalizer() override;

    // EInOutError naming the file when it cannot be read. Texts in Windows-1252 are
    // converted to UTF-8.
    void LoadFromFile(const std::string& path);
    std::string FileName() const { return file_name_; }

    int LanguageCount() const { return static_cast<int>(languages_.size()); }
    std::string LanguageName(int index) const;
    int LanguageIndex() const { return language_index_; }
    // An index past the last language selects the last one; a negative one, none.
    void SetLanguageIndex(int index);

    bool Active() const { return active_; }
    void SetActive(bool value);

    // The text of `id` in the selected language while active, else `builtin`.
    std::string Translate(const std::string& id, const std::string& builtin) const;

private:
    struct Language {
        std::string name;
        std::vector<std::pair<std::string, std::string>> texts;
    };
    std::string file_name_;
    std::vector<Language> languages_;
    int language_index_ = -1;
    bool active_ = false;
};

namespace ui {
// The text of the current plug-in's active localizer, else `builtin`.
std::string localized_text(const std::string& id, const std::string& builtin);
}  // namespace ui
