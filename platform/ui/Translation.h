#pragma once
// The translation dispatcher and the translators that follow it. The dispatcher holds the
// active language (numbered from 1); each translator keeps, per language, its texts (IDS_0,
// IDS_1, ...) and the captions of its owner's components, and puts the captions of the
// active language on them when the language changes.
#include <string>
#include <vector>

#include "platform/ui/Component.h"

class TsiLang;

class TsiLangDispatcher : public TComponent {
public:
    explicit TsiLangDispatcher(TComponent* AOwner);
    ~TsiLangDispatcher() override;

    int NumOfLanguages() const { return static_cast<int>(LanguageNames.size()); }
    int ActiveLanguage() const { return active_; }
    // A language outside 1..NumOfLanguages selects the first one.
    void SetActiveLanguage(int language);

    std::vector<std::string> LanguageNames{"Portuguese", "Spanish", "English"};

private:
    friend class TsiLang;
    int active_ = 1;
    std::vector<TsiLang*> translators_;
};

class TsiLang : public TComponent {
public:
    explicit TsiLang(TComponent* AOwner) : TComponent(AOwner) {}
    ~TsiLang() override;

    TsiLangDispatcher* Dispatcher() const { return dispatcher_; }
    // Follows that dispatcher (and takes its language now); nullptr stops following.
    void SetDispatcher(TsiLangDispatcher* dispatcher);
    int ActiveLanguage() const { return active_; }
    void SetActiveLanguage(int language);

    // The texts of an entry, one per language in order.
    void SetStrings(const std::string& name, std::vector<std::string> per_language);
    void SetCaptions(const std::string& component_name, std::vector<std::string> per_language);

    // The entry in the active language ("" when it has none).
    std::string GetText(const std::string& name) const;
    // The same, falling back to the first language when the active one has no text.
    std::string GetTextOrDefault(const std::string& name) const;

private:
    struct Entry {
        std::string name;
        std::vector<std::string> texts;
    };
    const Entry* find(const std::vector<Entry>& list, const std::string& name) const;
    void ApplyCaptions();

    friend class TsiLangDispatcher;
    TsiLangDispatcher* dispatcher_ = nullptr;
    int active_ = 1;
    std::vector<Entry> strings_;
    std::vector<Entry> captions_;
};
