/*
 * Lays the rows of a report out as bands on pages, then hands the pages to a device or to the
 * attached viewers. Both ways of printing go through Generate, which settles the rows and the
 * print time and runs Layout once or twice. Layout rebuilds pages_ from nothing on each run: the
 * row loop places group, detail and summary bands, while the page flow calls back for the header,
 * title and footer. Bands measure and print themselves through a context that must be taken for
 * the page they land on.
 */
#include "platform/report/ppReport.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/report/PageFlow.h"
#include "platform/report/Preview.h"
#include "platform/report/PrintSink.h"
#include "platform/report/ppCtrls.h"
#include "platform/report/ppViewer.h"

TDataSet* TppDBPipeline::DataSet() const { return DataSource ? DataSource->DataSet() : nullptr; }

// --- TppBand ------------------------------------------------------------------------------

TppBand::TppBand(TppReport* report, TppBandType type)
    : TComponent(report), report_(report), type_(type) {}

TppBand::~TppBand() {
    DestroyComponents();
    // Walks a copy, so the loop holds even if SetBand takes the object out of objects_.
    for (TppComponent* object : std::vector<TppComponent*>(objects_)) object->SetBand(nullptr);
}

double TppBand::print_height(const report::PipelineContext& context) const {
    return report::objects_height(objects_, Height, context);
}

void TppBand::print_at(report::PipelineContext& context) const { report::print_objects(objects_, context); }

// --- TppGroup -----------------------------------------------------------------------------

TppGroup::TppGroup(TppReport* report) : TComponent(report) {
    header_ = new TppBand(report, btGroupHeader);
    footer_ = new TppBand(report, btGroupFooter);
}

// No rows, a closed dataset and the end of the rows all give "", so a row whose text is empty
// looks the same as none. An unknown BreakName raises EDatabaseError with the group's name.
std::string TppGroup::Value(TDataSet* rows) const {
    if (!rows || !rows->Active() || rows->Eof()) return "";
    TField* field = rows->FindField(BreakName);
    if (!field) throw EDatabaseError(Name + ": field '" + BreakName + "' not found");
    return field->AsString();
}

// --- TppPrinterSetup ----------------------------------------------------------------------

double TppPrinterSetup::PaperWidth() const {
    return Orientation == poPortrait ? report::kA4WidthMm : report::kA4HeightMm;
}
double TppPrinterSetup::PaperHeight() const {
    return Orientation == poPortrait ? report::kA4HeightMm : report::kA4WidthMm;
}

// --- TppReport ----------------------------------------------------------------------------

TppReport::TppReport(TComponent* AOwner) : TComponent(AOwner) {
    title_ = new TppBand(this, btTitle);
    // Title and summary are skipped in Layout until someone makes them visible.
    title_->Visible = false;
    header_ = new TppBand(this, btHeader);
    header_->Height = 20;
    detail_ = new TppBand(this, btDetail);
    detail_->Height = 6;
    footer_ = new TppBand(this, btFooter);
    footer_->Height = 12;
    summary_ = new TppBand(this, btSummary);
    summary_->Visible = false;
}

TppReport::~TppReport() {
    // Detaching erases the viewer from viewers_, hence the copy. It also clears the viewer's
    // pointer, so its own later detach does not touch a destroyed report.
    for (TppViewer* viewer : std::vector<TppViewer*>(viewers_)) viewer->SetReport(nullptr);
    DestroyComponents();
}

TppGroup* TppReport::AddGroup() {
    auto* group = new TppGroup(this);
    group->Name = "ppGroup" + std::to_string(groups_.size() + 1);
    // Position in groups_ is the nesting level that Layout uses, so a group added later lies
    // inside the earlier ones.
    groups_.push_back(group);
    return group;
}

std::vector<TppBand*> TppReport::AllBands() const {
    std::vector<TppBand*> bands{title_, header_, detail_, footer_, summary_};
    for (const TppGroup* group : groups_) {
        bands.push_back(group->HeaderBand());
        bands.push_back(group->FooterBand());
    }
    return bands;
}

void TppReport::Generate() {
    // Runs before the pipeline and the bands are looked at, so the handler can still change them.
    if (BeforePrint) BeforePrint(this);
    TDataSet* rows = DataPipeline ? DataPipeline->DataSet() : nullptr;
    if (rows && !rows->Active()) rows->Open();
    // Taken once, so both passes print the same time.
    const TDateTime printed_at = Now();

    // A page-count text is known once the pages are made: those reports are laid out twice.
    bool counts_pages = false;
    for (const TppBand* band : AllBands())
        for (const TppComponent* object : band->Objects()) counts_pages |= object->needs_page_count();
    Layout(rows, printed_at, 0);
    // The second pass prints the count found by the first: a report that came to 3 pages is laid
    // out again with page_count 3. Band handlers run in both passes, the report's own BeforePrint
    // only once.
    if (counts_pages) Layout(rows, printed_at, pages_.page_count());
}

void TppReport::Layout(TDataSet* rows, TDateTime printed_at, int page_count) {
    pages_ = report::Document{};
    pages_.title = PrinterSetup.DocumentName;
    page_number_ = 0;
    report::PageGeometry geometry{PrinterSetup.PaperWidth(), PrinterSetup.PaperHeight(),
                                  PrinterSetup.MarginLeft,   PrinterSetup.MarginTop,
                                  PrinterSetup.MarginRight,  PrinterSetup.MarginBottom};
    // Built anew for each use, because the flow's current page and number change when a page
    // breaks.
    auto context_at = [&](report::PageFlow& flow, double top) {
        return report::PipelineContext{flow.page(), geometry.left, top, geometry.area_width(),
                                       flow.page_number(), printed_at, page_count};
    };
    // Visible is tested on both sides of the handler: the handler can hide its band for this
    // printing, but a band already hidden does not get its handler run.
    auto shows = [](TppBand* band) {
        if (!band->Visible) return false;
        if (band->BeforePrint) band->BeforePrint(band);
        return band->Visible;
    };
    auto start_page = [&](report::PageFlow& flow) {
        // Set before any handler of the page runs, so that AbsolutePageNo is already right inside
        // it.
        page_number_ = flow.page_number();
        if (shows(header_)) {
            auto context = context_at(flow, flow.place_header(header_->Height));
            header_->print_at(context);
        }
        if (page_number_ == 1 && shows(title_)) {
            auto context = context_at(flow, flow.place_header(title_->Height));
            title_->print_at(context);
        }
    };
    auto end_page = [&](report::PageFlow& flow, bool) {
        if (!shows(footer_)) return;
        auto context = context_at(flow, flow.footer_top());
        footer_->print_at(context);
    };
    auto place = [&](report::PageFlow& flow, TppBand* band) {
        auto measure = context_at(flow, 0);
        // Placing the band may start a new page, so the page number and the printing context are
        // read only afterwards; the context used for measuring could refer to the page just left.
        double top = flow.place_body(band->print_height(measure));
        page_number_ = flow.page_number();
        auto context = context_at(flow, top);
        band->print_at(context);
    };
    auto body = [&](report::PageFlow& flow, TppBand* band) {
        if (shows(band)) place(flow, band);
    };

    const std::vector<TppBand*> bands = AllBands();
    auto each_component = [&](auto action) {
        for (const TppBand* band : bands)
            for (TppComponent* object : band->Objects()) action(*object);
    };
    // Every pass starts with this call, before any band prints, so that components do not carry
    // state over from the first pass into the second.
    each_component([](TppComponent& c) { c.start_generation(); });

    // The height of the rest of the group at `level` from the current row on, its footer
    // included, as the bands stand now (their BeforePrint does not run for the measure).
    auto group_height = [&](report::PageFlow& flow, size_t level) {
        auto measure = context_at(flow, 0);
        std::vector<std::string> keys;
        // Keys of the outer levels are compared too, since a change in an outer group also ends
        // this one.
        for (size_t i = 0; i <= level; ++i) keys.push_back(groups_[i]->Value(rows));
        double height = 0;
        bool same = true;
        // Each later row is read in place: the cursor stays on the group's first row.
        for (int recno = rows->RecNo(); same && recno <= rows->RecordCount(); ++recno)
            rows->ReadRow(recno, [&] {
                for (size_t i = 0; i <= level && same; ++i) same = groups_[i]->Value(rows) == keys[i];
                // With one group, three rows left, a 6 mm detail and a 10 mm footer, and nothing
                // stretching, the result is 3 * 6 + 10 = 28 mm.
                if (same && detail_->Visible) height += detail_->print_height(measure);
            });
        TppBand* footer = groups_[level]->FooterBand();
        if (footer->Visible) height += footer->print_height(measure);
        return height;
    };

    // The footer's room is passed once, from the band as it stands before this pass runs any band
    // handler.
    report::PageFlow flow(pages_, geometry, footer_->Visible ? footer_->Height : 0, start_page,
                          end_page);
    flow.begin();
    if (!rows) {
        body(flow, detail_);
    } else {
        std::vector<std::string> keys(groups_.size());
        // The keys start as "", so without this flag a first row with an empty value would seem
        // unchanged and its group would get no header.
        bool first = true;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            // The outermost group whose value changed on this row; every group inside it
            // changes with it.
            size_t changed = groups_.size();
            // Stops at the first difference. With keys {A, 1} and a row {B, 1}, changed is 0, and
            // the inner group restarts as well although its own value is the same.
            for (size_t i = 0; i < groups_.size() && changed == groups_.size(); ++i)
                if (first || groups_[i]->Value(rows) != keys[i]) changed = i;
            for (size_t i = changed; i < groups_.size(); ++i) {
                TppGroup& group = *groups_[i];
                keys[i] = group.Value(rows);
                if (group.NewPage && !first) flow.break_page();
                TppBand* header = group.HeaderBand();
                // The handler runs before the measuring below, since it may alter the band, and
                // its answer is kept so that it runs once per group start.
                const bool shown = shows(header);
                if (group.KeepTogether) {
                    auto measure = context_at(flow, 0);
                    const double needed = (shown ? header->print_height(measure) : 0) + group_height(flow, i);
                    // The small tolerance keeps rounding in the summed heights from pushing out a
                    // group that fits exactly.
                    if (needed > flow.room_left() + 1e-9) flow.break_page();
                }
                if (shown) place(flow, header);
            }
            first = false;
            body(flow, detail_);
            // Called for each row, even with the detail band hidden, and before the group footers,
            // so their components have been told of the row that ends the group.
            each_component([](TppComponent& c) { c.detail_printed(); });
            // The footers of the groups that end with this row print while it is current.
            size_t ends = 0;
            const int next = rows->RecNo() + 1;
            if (next <= rows->RecordCount()) {
                ends = groups_.size();
                // Reads the next row without moving the cursor. With keys {A, 1} and a next row
                // {A, 2}, ends is 1 and only the inner footer prints; an equal row leaves ends at
                // the group count and none does.
                rows->ReadRow(next, [&] {
                    for (size_t i = 0; i < groups_.size() && ends == groups_.size(); ++i)
                        if (groups_[i]->Value(rows) != keys[i]) ends = i;
                });
            }
            // Innermost footer first, the reverse of the headers. The decrement inside the test
            // lets the unsigned index reach 0 without wrapping.
            for (size_t i = groups_.size(); i-- > ends;) body(flow, groups_[i]->FooterBand());
        }
    }
    body(flow, summary_);
    flow.end();
}

void TppReport::Print() {
    // Checked before generating, so an unsupported device raises without running handlers or
    // replacing the last pages.
    if (DeviceType != "Printer" && DeviceType != "Screen")
        throw Exception("Device type '" + DeviceType + "' is not supported");
    Generate();
    if (DeviceType == "Printer") report::print_sink().print(pages_);
    else report::show_preview(pages_);
}

void TppReport::PrintToDevices() {
    Generate();
    // DeviceType plays no part here. The copy keeps the loop valid if a viewer's event handler
    // attaches or detaches viewers.
    for (TppViewer* viewer : std::vector<TppViewer*>(viewers_)) viewer->receive(pages_);
}
