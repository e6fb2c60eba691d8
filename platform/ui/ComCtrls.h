#pragma once
// Page controls with their tab sheets, and the tool bar.
#include <vector>

#include "platform/ui/Controls.h"

class TPageControl;
class TTabSheet;

namespace ui {
// The active pages of the page controls below a control come to show (their OnShow runs,
// outermost first), as when the form holding them shows.
void show_active_pages(const TWinControl& parent);
}  // namespace ui

// A page of a page control; only the active page of its control shows.
class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* AOwner) : TWinControl(AOwner) { TabStop = false; }
    ~TTabSheet() override;
    TPageControl* PageControl() const { return page_control_; }
    // Puts the page into the control (its last page; the first page becomes active).
    void SetPageControl(TPageControl* control);
    // A hidden tab cannot be chosen.
    bool TabVisible() const { return tab_visible_; }
    void SetTabVisible(bool value);
    int PageIndex() const;
    // Runs when the page comes to show as its control's active page; the active pages of page
    // controls inside it come to show with it.
    TNotifyEvent OnShow;

private:
    friend class TPageControl;
    friend void ui::show_active_pages(const TWinControl& parent);
    void showing();
    TPageControl* page_control_ = nullptr;
    bool tab_visible_ = true;
};

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* AOwner) : TWinControl(AOwner) { TabStop = false; }
    ~TPageControl() override;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int index) const;  // EListError outside the pages
    TTabSheet* ActivePage() const { return active_; }
    // Shows that page and hides the others; OnChanging may refuse, OnChange follows.
    // EInvalidOperation for a page of another control or one whose tab is hidden.
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);

    TNotifyEvent OnChange;
    std::function<void(TObject* Sender, bool& AllowChange)> OnChanging;

private:
    friend class TTabSheet;
    void Insert(TTabSheet* page);
    void Remove(TTabSheet* page);
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
};

// A tool bar holds the screen's speed buttons; it is not a stop of the tab order.
class TToolBar : public TWinControl {
public:
    explicit TToolBar(TComponent* AOwner) : TWinControl(AOwner) { TabStop = false; }
    int ButtonHeight = 22;
    bool Flat = true;
    bool ShowCaptions = false;
};
