#pragma once
// Menus: a popup menu attached to controls, a form's main menu, and their items. A key whose
// shortcut an enabled item carries runs that item (see ui::press_key).
#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Controls.h"

class TMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}
    ~TMenuItem() override;

    std::string Caption;
    std::string Hint;
    TShortCut ShortCut = 0;
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
    TNotifyEvent OnClick;

    // Fires OnClick through the application's dispatch.
    void Click();

    // Sub-items, in order.
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;  // EListError outside the list
    TMenuItem* Parent() const { return parent_; }

    // The enabled, visible item with that shortcut, here or below; nullptr when none.
    TMenuItem* FindShortCut(TShortCut shortcut);

private:
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;
    // The root item; the menu's entries are its sub-items.
    TMenuItem& Items() { return *items_; }
    // Runs the item with that shortcut; false when no enabled item carries it.
    bool IsShortCut(TShortCut shortcut);

private:
    TMenuItem* items_;
};

class TMainMenu : public TMenu {
public:
    using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
public:
    using TMenu::TMenu;
    TNotifyEvent OnPopup;
    TComponent* PopupComponent = nullptr;
};
