/*
 * Keeps a copy of a report's generated pages and works out the zoom, page size and scroll ranges
 * for the one being shown. New pages enter through receive, and every page change goes through
 * show_page, which refreshes the scroll bars before it raises events. Zoom and client size changes
 * also end in update_scroll, so positions stay within their ranges. The display then reads the
 * outcome as a view and a PNG.
 */
#include "platform/report/ppViewer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/SysUtils.h"
#include "platform/report/PagePicture.h"
#include "platform/report/PrintSink.h"

void TppScrollBar::SetPosition(int position) { position_ = std::clamp(position, 0, Max()); }

// Never negative, so a page smaller than the client area pins the position at 0.
int TppScrollBar::Max() const { return std::max(0, range_ - client_); }

TppViewer::TppViewer(TComponent* AOwner) : TControl(AOwner) {
    Color = clBtnShadow;
}

TppViewer::~TppViewer() { SetReport(nullptr); }

void TppViewer::SetReport(TppReport* report) {
    // Setting the same report again changes nothing, which keeps the viewer from being listed
    // twice. The pages already received stay when the report changes.
    if (report_ == report) return;
    if (report_) std::erase(report_->viewers_, this);
    report_ = report;
    if (report_) report_->viewers_.push_back(this);
}

void TppViewer::SetZoomSetting(TppZoomSettingType setting) {
    zoom_setting_ = setting;
    update_scroll();
}

void TppViewer::SetZoomPercentage(int percentage) {
    zoom_percentage_ = std::clamp(percentage, 1, 1000);
    zoom_setting_ = zsPercentage;
    update_scroll();
}

double TppViewer::Zoom() const {
    // Without a page, an upright A4 sheet stands in, so the fitting zooms still have a size to
    // divide by.
    double page_width = report::mm_to_screen(report::kA4WidthMm);
    double page_height = report::mm_to_screen(report::kA4HeightMm);
    if (const report::Page* page = CurrentPage()) {
        page_width = report::mm_to_screen(page->width);
        page_height = report::mm_to_screen(page->height);
    }
    // At least one unit is kept, so the scale stays above zero when the dead space fills the
    // client area. With a client width of 1000 and dead space of 30, an A4 page 793.7 units wide
    // gets 940 / 793.7, about 1.18.
    double fit_width = std::max(1, ClientWidth - 2 * DeadSpace) / page_width;
    double fit_height = std::max(1, ClientHeight - 2 * DeadSpace) / page_height;
    switch (zoom_setting_) {
        case zsPageWidth: return fit_width;
        case zsWholePage: return std::min(fit_width, fit_height);
        case zsPercentage: break;
    }
    return zoom_percentage_ / 100.0;
}

void TppViewer::SetClientSize(int width, int height) {
    ClientWidth = width;
    ClientHeight = height;
    update_scroll();
}

void TppViewer::update_scroll() {
    const report::Page* page = CurrentPage();
    double zoom = Zoom();
    auto& horz = ScrollBox.HorzScrollBar;
    auto& vert = ScrollBox.VertScrollBar;
    horz.range_ = page ? static_cast<int>(std::lround(report::mm_to_screen(page->width) * zoom)) + 2 * DeadSpace : 0;
    vert.range_ = page ? static_cast<int>(std::lround(report::mm_to_screen(page->height) * zoom)) + 2 * DeadSpace : 0;
    horz.client_ = ClientWidth;
    vert.client_ = ClientHeight;
    // Clamps the old positions again, which has to follow the new range and client size because
    // Max() is taken from both.
    horz.SetPosition(horz.position_);
    vert.SetPosition(vert.position_);
}

const report::Page* TppViewer::CurrentPage() const {
    if (page_no_ < 1 || page_no_ > pages_.page_count()) return nullptr;
    return &pages_.pages[static_cast<size_t>(page_no_ - 1)];
}

void TppViewer::set_status(const std::string& status) {
    // The handler hears only of real changes, not of the same text set again.
    if (status == status_) return;
    status_ = status;
    if (OnStatusChange) OnStatusChange(this);
}

void TppViewer::show_page(int page) {
    if (pages_.page_count() == 0) return;
    page = std::clamp(page, 1, pages_.page_count());
    // Going past either end clamps to the page already shown and stops here, so no event fires.
    if (page == page_no_) return;
    page_no_ = page;
    // A new page starts at its top, while the horizontal position is kept as far as the new range
    // allows.
    ScrollBox.VertScrollBar.position_ = 0;
    update_scroll();
    if (OnPageChange) OnPageChange(this);
    set_status("Página " + IntToStr(page_no_) + " de " + IntToStr(pages_.page_count()));
}

void TppViewer::receive(const report::Document& pages) {
    // Shared by all viewers and atomic, so two viewers never get the same number.
    static std::atomic<long long> generations{0};
    pages_ = pages;
    generation_ = ++generations;
    // Makes show_page(1) see a change even when page 1 of the previous generation was showing;
    // otherwise it would return without updating or raising events.
    page_no_ = 0;
    ScrollBox.HorzScrollBar.position_ = 0;
    ScrollBox.VertScrollBar.position_ = 0;
    if (pages_.page_count() == 0) {
        update_scroll();
        set_status("Nenhuma página");
        return;
    }
    show_page(1);
}

void TppViewer::FirstPage() { show_page(1); }
void TppViewer::PriorPage() { show_page(page_no_ - 1); }
void TppViewer::NextPage() { show_page(page_no_ + 1); }
void TppViewer::LastPage() { show_page(pages_.page_count()); }
void TppViewer::GotoPage(int page) { show_page(page); }

void TppViewer::Print() { Print(pages_); }

void TppViewer::Print(const report::Document& pages) {
    if (pages.page_count() == 0) return;
    const std::string where = report::print_sink().print(pages);
    // The sink may return an empty text, and the status then leaves out the destination.
    set_status(where.empty() ? std::string("Impresso") : "Impresso: " + where);
}

int TppViewer::PageWidth() const {
    const report::Page* page = CurrentPage();
    // Rounded as in update_scroll, so the scroll range is exactly this width plus twice the dead
    // space.
    return page ? static_cast<int>(std::lround(report::mm_to_screen(page->width) * Zoom())) : 0;
}

int TppViewer::PageHeight() const {
    const report::Page* page = CurrentPage();
    return page ? static_cast<int>(std::lround(report::mm_to_screen(page->height) * Zoom())) : 0;
}

TppViewer::View TppViewer::page_view() const {
    View view;
    view.pages = PageCount();
    view.page = AbsolutePageNo();
    view.status = Status();
    view.box_width = ClientWidth;
    view.box_height = ClientHeight;
    view.dead_space = DeadSpace;
    view.page_color = PageColor;
    view.scroll_left = ScrollBox.HorzScrollBar.Position();
    view.scroll_top = ScrollBox.VertScrollBar.Position();
    view.shows_page = CurrentPage() != nullptr;
    view.width = PageWidth();
    view.height = PageHeight();
    view.document = report_ ? report_->Name : std::string();
    view.generation = generation_;
    return view;
}

std::optional<std::string> TppViewer::page_png() const {
    const report::Page* page = CurrentPage();
    if (!page) return std::nullopt;
    // Drawn at the same size that page_view reports, so picture and view agree.
    return report::page_picture(*page, PageWidth(), PageHeight()).png;
}
