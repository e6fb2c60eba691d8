#pragma once
// The page viewer of pipeline reports: shows one page of its report's last generation at a
// zoom, inside a scroll box, with page navigation and a status text.
//
// Geometry, in screen units: the viewer's client area is ClientWidth x ClientHeight; the page,
// at the zoom, is drawn with DeadSpace around it. "Page width" fits the page's width into the
// client area less the dead space on both sides; "whole page" fits the whole page; a
// percentage scales the page's own size (a millimetre is 96/25.4 units at 100%). Each scroll
// bar's range is the zoomed page plus the dead space on both sides; its position runs from 0
// to Max() = range less the client size (0 when the page fits).
#include <string>

#include "platform/report/PageModel.h"
#include "platform/report/ppReport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/display/page_picture_source.h"

enum TppZoomSettingType { zsWholePage, zsPageWidth, zsPercentage };

class TppScrollBar {
public:
    int Increment = 8;  // screen units of one step
    int Position() const { return position_; }
    void SetPosition(int position);  // kept within 0..Max()
    int Range() const { return range_; }
    int Max() const;
    bool AtStart() const { return position_ == 0; }
    bool AtEnd() const { return position_ == Max(); }

private:
    friend class TppViewer;
    int position_ = 0;
    int range_ = 0;
    int client_ = 0;
};

struct TppScrollBox {
    TppScrollBar HorzScrollBar;
    TppScrollBar VertScrollBar;
};

// The display shows the viewer's page as a picture (PagePictureSource).
class TppViewer : public TControl, public ui::display::PagePictureSource {
public:
    explicit TppViewer(TComponent* AOwner);
    ~TppViewer() override;

    TppReport* Report() const { return report_; }
    // Attaches the viewer to a report (nullptr detaches); the pages are those of the report's
    // next generation onto its devices.
    void SetReport(TppReport* report);

    TppZoomSettingType ZoomSetting() const { return zoom_setting_; }
    void SetZoomSetting(TppZoomSettingType setting);
    int ZoomPercentage() const { return zoom_percentage_; }
    // Also sets the zoom setting to zsPercentage. Kept within 1..1000.
    void SetZoomPercentage(int percentage);
    // The scale the page is shown at (1 = 100%).
    double Zoom() const;

    int PageCount() const { return pages_.page_count(); }
    // 1-based; 0 while there is no page.
    int AbsolutePageNo() const { return page_no_; }
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    // A number beyond the pages shows the nearest page.
    void GotoPage(int page);
    const report::Page* CurrentPage() const;
    const report::Document& Pages() const { return pages_; }

    // "Página 2 de 3", or "Nenhuma página" before there are pages.
    std::string Status() const { return status_; }
    TNotifyEvent OnPageChange;
    TNotifyEvent OnStatusChange;

    // Prints the pages the viewer shows to the print sink (nothing without pages).
    void Print();
    // Prints those pages (a range or copies of the viewer's) to the print sink; the status
    // then says where they went ("Impresso: " and the file).
    void Print(const report::Document& pages);

    // The current page's size at the zoom, in screen units (0 without a page).
    int PageWidth() const;
    int PageHeight() const;
    // The number of the generation shown, which no other generation received by any viewer
    // of the process had: a picture of a page names it, so that a new generation (of this
    // report or of another one previewed after it) is never shown from an older one's picture.
    long long Generation() const { return generation_; }

    TppScrollBox ScrollBox;
    int ClientWidth = 1000, ClientHeight = 700;  // screen units
    int DeadSpace = 30;
    TColor PageColor = clWindow;
    void SetClientSize(int width, int height);

    // From the report: the pages of a new generation; shows the first one.
    void receive(const report::Document& pages);

    // The display's: the page shown as a picture at the zoom (report::page_picture), and the
    // browser's box as the client size.
    View page_view() const override;
    std::optional<std::string> page_png() const override;
    void set_page_box(int width, int height) override { SetClientSize(width, height); }

private:
    void show_page(int page);
    void update_scroll();
    void set_status(const std::string& status);
    TppReport* report_ = nullptr;
    report::Document pages_;
    int page_no_ = 0;
    long long generation_ = 0;
    TppZoomSettingType zoom_setting_ = zsPageWidth;
    int zoom_percentage_ = 100;
    std::string status_ = "Nenhuma página";
};
