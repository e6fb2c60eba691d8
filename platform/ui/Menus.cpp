/*
 * Maintains the menu tree and runs items by shortcut. Parent and child links are plain pointers
 * that Add, Remove and the destructor update together; destroying an item detaches its sub-items
 * without deleting them. IsShortCut searches down from the root and clicks the match.
 */
#include "platform/ui/Menus.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"

TMenuItem::~TMenuItem() {
    // Without this, a sub-item destroyed later would call Remove on a dead parent.
    for (TMenuItem* item : items_) item->parent_ = nullptr;
    if (parent_) parent_->Remove(this);
}

void TMenuItem::Click() {
    ui::dispatch(this, [this] {
        if (OnClick) OnClick(this);
    });
}

void TMenuItem::Add(TMenuItem* item) {
    if (!item) return;
    // Keeps an item in one list at a time; adding it again to the same parent moves it to the end.
    if (item->parent_) item->parent_->Remove(item);
    items_.push_back(item);
    item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    item->parent_ = nullptr;
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return items_[static_cast<size_t>(index)];
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortcut) {
    for (TMenuItem* item : items_) {
        // A hidden or disabled item also shuts its whole subtree out of the search.
        if (!item->Visible || !item->Enabled) continue;
        if (item->ShortCut == shortcut && item->Count() == 0) return item;
        if (TMenuItem* found = item->FindShortCut(shortcut)) return found;
    }
    return nullptr;
}

// The root item belongs to the menu itself, not to the form's component list.
TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(nullptr)) {}

TMenu::~TMenu() { delete items_; }

bool TMenu::IsShortCut(TShortCut shortcut) {
    // ShortCut defaults to 0, so a search for 0 would click an item that has no shortcut.
    if (shortcut == 0) return false;
    TMenuItem* item = items_->FindShortCut(shortcut);
    if (!item) return false;
    item->Click();
    return true;
}
