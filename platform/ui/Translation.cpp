/*
 * Keeps the captions and texts of a form in step with the chosen language. A change on the
 * dispatcher goes to each translator registered with it, which writes its stored captions on its
 * owner's components; texts are looked up only when asked for. The two sides point at each other,
 * so each destructor unties the link from its own end and either side may go first.
 */
#include "platform/ui/Translation.h"

#include <algorithm>

#include "platform/core/SysUtils.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

TsiLangDispatcher::TsiLangDispatcher(TComponent* AOwner) : TComponent(AOwner) {}

TsiLangDispatcher::~TsiLangDispatcher() {
    // Translators that outlive the dispatcher keep their current language, and must not reach back
    // into its list when they go.
    for (TsiLang* t : translators_) t->dispatcher_ = nullptr;
}

void TsiLangDispatcher::SetActiveLanguage(int language) {
    if (language < 1 || language > NumOfLanguages()) language = 1;
    active_ = language;
    for (TsiLang* t : translators_) t->SetActiveLanguage(language);
}

TsiLang::~TsiLang() { SetDispatcher(nullptr); }

void TsiLang::SetDispatcher(TsiLangDispatcher* dispatcher) {
    if (dispatcher_ == dispatcher) return;
    if (dispatcher_) {
        auto& list = dispatcher_->translators_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    dispatcher_ = dispatcher;
    if (dispatcher_) {
        dispatcher_->translators_.push_back(this);
        // A new follower takes the dispatcher's language at once instead of waiting for the next
        // change.
        SetActiveLanguage(dispatcher_->ActiveLanguage());
    }
}

void TsiLang::SetActiveLanguage(int language) {
    if (language < 1) language = 1;
    active_ = language;
    ApplyCaptions();
}

void TsiLang::SetStrings(const std::string& name, std::vector<std::string> per_language) {
    auto it = std::find_if(strings_.begin(), strings_.end(),
                           [&](const Entry& e) { return SameText(e.name, name); });
    if (it != strings_.end())
        it->texts = std::move(per_language);
    else
        strings_.push_back({name, std::move(per_language)});
}

void TsiLang::SetCaptions(const std::string& component_name, std::vector<std::string> per_language) {
    auto it = std::find_if(captions_.begin(), captions_.end(),
                           [&](const Entry& e) { return SameText(e.name, component_name); });
    if (it != captions_.end())
        it->texts = std::move(per_language);
    else
        captions_.push_back({component_name, std::move(per_language)});
    // Captions live on the components, so a new one has to be put there now; texts are read afresh
    // by each GetText.
    ApplyCaptions();
}

const TsiLang::Entry* TsiLang::find(const std::vector<Entry>& list, const std::string& name) const {
    for (const Entry& e : list)
        if (SameText(e.name, name)) return &e;
    return nullptr;
}

std::string TsiLang::GetText(const std::string& name) const {
    const Entry* e = find(strings_, name);
    // An entry may hold fewer texts than there are languages: with language 3 active and two texts
    // the answer is empty.
    if (!e || active_ > static_cast<int>(e->texts.size())) return "";
    return e->texts[static_cast<size_t>(active_ - 1)];
}

std::string TsiLang::GetTextOrDefault(const std::string& name) const {
    std::string text = GetText(name);
    // An empty text counts as missing: with "Sim", "" and "Yes" stored and language 2 active, the
    // result is "Sim".
    if (!text.empty()) return text;
    const Entry* e = find(strings_, name);
    return (e && !e->texts.empty()) ? e->texts.front() : "";
}

void TsiLang::ApplyCaptions() {
    TComponent* owner = Owner();
    if (!owner) return;
    for (const Entry& e : captions_) {
        // An entry too short for the active language leaves the caption as it was.
        if (active_ > static_cast<int>(e.texts.size())) continue;
        const std::string& text = e.texts[static_cast<size_t>(active_ - 1)];
        TComponent* target = SameText(owner->Name, e.name) ? owner : owner->FindComponent(e.name);
        if (auto* control = dynamic_cast<TControl*>(target))
            control->Caption = text;
        else if (auto* item = dynamic_cast<TMenuItem*>(target))
            item->Caption = text;
    }
}
