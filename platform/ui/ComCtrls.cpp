/*
 * Keeps tab sheets and page controls linked in both directions: a sheet points to its control, and
 * the control lists its sheets and marks one active. Joining and leaving go through
 * SetPageControl, which calls Insert and Remove so that both sides change together. Choosing a
 * page updates visibility first, then lets OnShow travel down into nested page controls.
 */
#include "platform/ui/ComCtrls.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Forms.h"

TTabSheet::~TTabSheet() { SetPageControl(nullptr); }

void TTabSheet::SetPageControl(TPageControl* control) {
    if (control == page_control_) return;
    // The old control lets go first, while the sheet is still its child, and picks another active
    // page if this one was active.
    if (page_control_) page_control_->Remove(this);
    page_control_ = control;
    SetParent(control);
    if (control) control->Insert(this);
}

void TTabSheet::SetTabVisible(bool value) {
    tab_visible_ = value;
    if (!value && page_control_ && page_control_->active_ == this) {
        // The next visible page takes over, as choosing another tab would.
        for (TTabSheet* page : page_control_->pages_)
            if (page != this && page->tab_visible_) {
                page_control_->SetActivePage(page);
                return;
            }
        // No other page has a visible tab, so the control is left without an active page;
        // OnChanging and OnChange do not run.
        page_control_->active_ = nullptr;
        SetVisible(false);
    }
}

namespace ui {
// Walks down through ordinary containers but stops at a page control, whose active page continues
// the walk from showing(). Inactive pages are never entered, so their OnShow stays silent.
void show_active_pages(const TWinControl& parent) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(parent.Controls(i));
        if (!child) continue;
        if (auto* pages = dynamic_cast<TPageControl*>(child)) {
            if (TTabSheet* active = pages->ActivePage()) active->showing();
        } else if (!dynamic_cast<TTabSheet*>(child)) {
            show_active_pages(*child);
        }
    }
}
}  // namespace ui

void TTabSheet::showing() {
    if (OnShow) OnShow(this);
    ui::show_active_pages(*this);
}

int TTabSheet::PageIndex() const {
    if (!page_control_) return -1;
    auto& pages = page_control_->pages_;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

TPageControl::~TPageControl() {
    // The sheets are not freed here. Clearing their back pointer makes a later
    // SetPageControl(nullptr) in their destructor return at once instead of reaching into this
    // destroyed control.
    for (TTabSheet* page : pages_) page->page_control_ = nullptr;
    pages_.clear();
}

TTabSheet* TPageControl::Pages(int index) const {
    if (index < 0 || index >= PageCount())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return pages_[static_cast<size_t>(index)];
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page == active_) return;
    if (page && page->page_control_ != this)
        throw EInvalidOperation("'" + page->Name + "' is not a page of '" + Name + "'");
    if (page && !page->TabVisible())
        throw EInvalidOperation("The tab of '" + page->Name + "' is hidden");
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    if (!allow) return;
    active_ = page;
    // Visibility is settled before OnShow and OnChange, so both handlers see the new page as the
    // active one.
    for (TTabSheet* p : pages_) p->SetVisible(p == page);
    // A page chosen while its form is hidden comes to show when the form shows.
    if (page) {
        // A page control that belongs to no form counts as showing.
        const TForm* form = GetParentForm();
        if (!form || form->Visible()) page->showing();
    }
    if (OnChange) OnChange(this);
}

int TPageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

// Any negative index clears the active page; one past the end raises EListError from Pages.
void TPageControl::SetActivePageIndex(int index) { SetActivePage(index < 0 ? nullptr : Pages(index)); }

void TPageControl::Insert(TTabSheet* page) {
    pages_.push_back(page);
    // The first page with a visible tab becomes active silently, without OnShow or OnChange.
    if (!active_ && page->TabVisible()) {
        active_ = page;
        page->SetVisible(true);
    } else {
        page->SetVisible(false);
    }
}

void TPageControl::Remove(TTabSheet* page) {
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
    if (active_ == page) {
        active_ = nullptr;
        // The first remaining page with a visible tab takes over, not the neighbour: removing
        // active C from A, B, C activates A.
        for (TTabSheet* p : pages_)
            if (p->TabVisible()) {
                active_ = p;
                p->SetVisible(true);
                break;
            }
    }
}
