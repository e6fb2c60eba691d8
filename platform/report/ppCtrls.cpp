/*
 * Measures and prints the components of a band or region for the pipeline's current row.
 * objects_height finds how tall the set gets and print_objects adds the items to the page; both
 * work from shift and bottom, so the dataset must stay on the same row between the two. Texts and
 * memos read their fields at the moment they are asked. Totals are cleared by start_generation and
 * grow with each detail_printed, which regions pass on to what they hold.
 */
#include "platform/report/ppCtrls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"

namespace {

report::Align align_of(TAlignment alignment) {
    switch (alignment) {
        case taRightJustify: return report::Align::Right;
        case taCenter: return report::Align::Center;
        default: return report::Align::Left;
    }
}

constexpr double kMmPerPoint = 25.4 / 72.0;

// Gives nullptr when there is no row to read: no pipeline, no dataset, a closed one or one at its
// end. The field name is looked up after that, so a wrong name raises only when there is a current
// row.
TField* row_field(const TComponent& component, TppDBPipeline* pipeline,
                  const std::string& field_name) {
    TDataSet* rows = pipeline ? pipeline->DataSet() : nullptr;
    if (!rows || !rows->Active() || rows->Eof()) return nullptr;
    TField* field = rows->FindField(field_name);
    if (!field)
        throw EDatabaseError(component.Name + ": field '" + field_name + "' not found in " +
                             (pipeline->UserName.empty() ? pipeline->Name : pipeline->UserName));
    return field;
}

std::string field_text(const TComponent& component, TppDBPipeline* pipeline,
                       const std::string& field_name) {
    TField* field = row_field(component, pipeline, field_name);
    return field ? field->AsString() : "";
}

}  // namespace

// --- TppComponent -------------------------------------------------------------------------

TppComponent::TppComponent(TComponent* AOwner) : TComponent(AOwner) {
    if (auto* band = dynamic_cast<TppBand*>(AOwner)) SetBand(band);
    if (auto* region = dynamic_cast<TppRegion*>(AOwner)) {
        region_ = region;
        region->objects_.push_back(this);
    }
}

TppComponent::~TppComponent() {
    // Leaves both lists, so that neither the band nor the region keeps a pointer to a destroyed
    // component.
    SetBand(nullptr);
    if (region_) std::erase(region_->objects_, this);
}

// The growth is the distance between the real bottom and the designed one. A memo with Top 5 and
// Height 5 that reaches down to 17 moves its follower by 7. Since bottom includes that component's
// own shift, moves add up along a chain, which must not loop back on itself. A hidden component
// passes on no move, not even one from further up.
double TppComponent::shift(const report::PipelineContext& context) const {
    const TppComponent* above = ShiftRelativeTo;
    if (!above || !above->Visible) return 0;
    return above->bottom(context) - (above->Top + above->Height);
}

double TppComponent::bottom(const report::PipelineContext& context) const {
    // needed_height already counts Top but not the shift, which is added once below.
    const double own = stretches() ? std::max(Top + Height, needed_height(context)) : Top + Height;
    return shift(context) + own;
}

namespace report {

// Fixed components that follow nothing are left out, even where they hang below the band. With a
// height of 20, a label ending at 23 leaves 20, while a stretching memo ending at 27 gives 27.
double objects_height(const std::vector<TppComponent*>& objects, double height,
                      const PipelineContext& context) {
    for (const TppComponent* object : objects)
        if (object->Visible && (object->stretches() || object->ShiftRelativeTo))
            height = std::max(height, object->bottom(context));
    return height;
}

void print_objects(const std::vector<TppComponent*>& objects, PipelineContext& context) {
    for (const TppComponent* object : objects) {
        if (!object->Visible) continue;
        // A fresh copy for each object keeps one object's shift from being carried over to the
        // next.
        PipelineContext moved = context;
        moved.top += object->shift(context);
        object->print_at(moved);
    }
}

}  // namespace report

// --- TppRegion ----------------------------------------------------------------------------

TppRegion::~TppRegion() {
    // Owned components must go while objects_ still exists, because their destructors erase
    // themselves from it. Any object left after that is detached, so that it does not reach into a
    // destroyed region later.
    DestroyComponents();
    for (TppComponent* object : std::vector<TppComponent*>(objects_)) object->region_ = nullptr;
}

// Moves the origin to the region's corner, so its objects measure and print with the same code as
// those of a band. In a band at 10, 40, a region with Left 10 and Top 5 places its objects from
// 20, 45.
report::PipelineContext TppRegion::inside(const report::PipelineContext& context) const {
    report::PipelineContext in = context;
    in.left += Left;
    in.top += Top;
    in.width = Width;
    return in;
}

// The inner height is counted from the region's top, so Top is added to give a distance from the
// band's top. With Top 5, Height 20 and an inner memo ending at 26, the result is 31.
double TppRegion::needed_height(const report::PipelineContext& context) const {
    return Top + report::objects_height(objects_, Height, inside(context));
}

void TppRegion::print_at(report::PipelineContext& context) const {
    report::PipelineContext in = inside(context);
    report::print_objects(objects_, in);
}

void TppRegion::start_generation() {
    for (TppComponent* object : objects_) object->start_generation();
}
void TppRegion::detail_printed() {
    for (TppComponent* object : objects_) object->detail_printed();
}
bool TppRegion::needs_page_count() const {
    return std::any_of(objects_.begin(), objects_.end(), [](const TppComponent* o) { return o->needs_page_count(); });
}

void TppComponent::SetBand(TppBand* band) {
    // Setting the same band again changes nothing, so the component keeps its place in the
    // printing order and is not listed twice.
    if (band_ == band) return;
    if (band_) std::erase(band_->objects_, this);
    band_ = band;
    if (band_) band_->objects_.push_back(this);
}

report::Box TppComponent::box_in(const report::PipelineContext& context) const {
    return {context.left + Left, context.top + Top, Width, Height};
}

// The box is passed in because a memo calls this once per line with a box one line tall, while a
// single text passes its whole box.
void TppComponent::print_line(report::PipelineContext& context, const report::Box& box,
                              const std::string& text) const {
    report::TextItem item;
    item.box = box;
    item.text = text;
    item.align = align_of(TextAlignment);
    item.font = report::print_font(Font);
    item.clip = !AutoSize;
    context.page.items.push_back(std::move(item));
}

void TppCustomText::print_at(report::PipelineContext& context) const {
    print_line(context, box_in(context), Text(context));
}

std::string TppDBText::Text(const report::PipelineContext&) const {
    if (DisplayFormat.empty()) return field_text(*this, DataPipeline, DataField);
    TField* field = row_field(*this, DataPipeline, DataField);
    // Nulls are caught before formatting, so they do not go through the number or date conversions
    // below.
    if (!field || field->IsNull()) return "";
    switch (field->DataType()) {
        case ftDate: case ftTime: case ftDateTime:
            return FormatDateTime(DisplayFormat, field->AsDateTime());
        // DisplayFormat has no effect on a string field.
        case ftString: return field->AsString();
        default: return FormatFloat(DisplayFormat, field->AsFloat());
    }
}

// Must run while the dataset is still on the printed row, since the sum reads the field from
// there. Values of 10, null and 5 give a sum of 15 and a count of 3; counting needs neither
// pipeline nor field.
void TppDBCalc::detail_printed() {
    if (DBCalcType == dcCount) {
        value_ += 1;
        return;
    }
    TField* field = row_field(*this, DataPipeline, DataField);
    if (field && !field->IsNull()) value_ += field->AsFloat();
}

std::string TppDBCalc::Text(const report::PipelineContext&) const {
    if (DisplayFormat.empty()) return FloatToStr(value_);
    return FormatFloat(DisplayFormat, value_);
}

// The page variables return before DisplayFormat is looked at, so it applies to dates and times
// only. When set, it also overrides the choice between date, time and both.
std::string TppSystemVariable::Text(const report::PipelineContext& context) const {
    if (VarType == vtPageNo) return IntToStr(context.page_number);
    if (VarType == vtPageNoDesc)
        return "Página " + IntToStr(context.page_number) + " de " + IntToStr(context.page_count);
    if (!DisplayFormat.empty()) return FormatDateTime(DisplayFormat, context.printed_at);
    switch (VarType) {
        case vtDate: return DateToStr(context.printed_at);
        case vtTime: return TimeToStr(context.printed_at);
        default: return DateToStr(context.printed_at) + " " + TimeToStr(context.printed_at);
    }
}

// --- Memos --------------------------------------------------------------------------------

namespace report {

std::vector<std::string> wrap_text(const std::string& text, int columns) {
    // With 0 columns, the loop that cuts long words would never shorten them and would not end.
    columns = std::max(columns, 1);
    std::vector<std::string> out;
    std::string normalised = StringReplace(text, "\r\n", "\n", true);
    size_t start = 0;
    // The test includes the end of the text, so an empty text still passes through once and yields
    // one empty line.
    while (start <= normalised.size()) {
        size_t end = normalised.find('\n', start);
        if (end == std::string::npos) end = normalised.size();
        std::string paragraph = TrimRight(normalised.substr(start, end - start));
        std::string line;
        size_t at = 0;
        while (at <= paragraph.size()) {
            size_t blank = paragraph.find(' ', at);
            if (blank == std::string::npos) blank = paragraph.size();
            std::string word = paragraph.substr(at, blank - at);
            at = blank + 1;
            // Empty words come from leading or repeated blanks. Skipping them drops indentation
            // and leaves single blanks between words.
            if (word.empty() && at <= paragraph.size()) continue;
            while (Length(word) > columns) {  // a word longer than a line is cut
                // The line being filled goes out first, to keep the order. At 5 columns, "ab
                // abcdefg xy" gives "ab", "abcde" and "fg xy": the rest of a cut word can share
                // its line with the next one.
                if (!line.empty()) out.push_back(line), line.clear();
                out.push_back(Copy(word, 1, columns));
                word = Copy(word, columns + 1, Length(word));
            }
            if (word.empty()) continue;
            if (line.empty()) line = word;
            else if (Length(line) + 1 + Length(word) <= columns) line += " " + word;
            else out.push_back(line), line = word;
        }
        out.push_back(line);
        start = end + 1;
    }
    while (out.size() > 1 && out.back().empty()) out.pop_back();
    // Empty lines at the end are gone by now, but those between paragraphs stay, and at least one
    // line is returned.
    return out;
}

}  // namespace report

double TppCustomMemo::line_height() const { return Font.Size * 1.2 * kMmPerPoint; }

std::vector<std::string> TppCustomMemo::lines(const report::PipelineContext& context) const {
    double char_width = Font.Size * 0.5 * kMmPerPoint;
    // At size 10 a character is about 1.76 mm wide, so a 25 mm box holds 14. The small addition
    // keeps a width that fits exactly from losing a column to rounding.
    int columns = static_cast<int>(std::floor(Width / char_width + 1e-9));
    return report::wrap_text(MemoText(context), columns);
}

// Three lines at size 10 take 12.7 mm, so a memo with Top 2 and Height 5 reaches 14.7.
double TppCustomMemo::needed_height(const report::PipelineContext& context) const {
    return Top + std::max(Height, static_cast<double>(lines(context).size()) * line_height());
}

void TppCustomMemo::print_at(report::PipelineContext& context) const {
    report::Box box = box_in(context);
    // Top is taken off because needed_height counts from the band's top, while box.top already
    // includes it.
    double bottom = Stretch ? box.top + needed_height(context) - Top : box.bottom();
    double top = box.top;
    for (const std::string& line : lines(context)) {
        // Only whole lines are printed: at size 10, a fixed height of 10 mm shows two. The
        // tolerance keeps rounding from dropping the last line of a stretched memo.
        if (top + line_height() > bottom + 1e-9) break;
        print_line(context, {box.left, top, box.width, line_height()}, line);
        top += line_height();
    }
}

std::string TppMemo::MemoText(const report::PipelineContext&) const { return Lines.Text(); }

std::string TppDBMemo::MemoText(const report::PipelineContext&) const {
    return field_text(*this, DataPipeline, DataField);
}

// --- Lines --------------------------------------------------------------------------------

void TppLine::print_at(report::PipelineContext& context) const {
    report::Box box = box_in(context);
    report::LineItem line;
    // Each case below replaces the whole item, so the width and colour are passed again there.
    line.pen_width = Weight * kMmPerPoint;
    line.color = Color;
    switch (Position) {
        case lpTop: line = {box.left, box.top, box.right(), box.top, line.pen_width, Color}; break;
        case lpBottom:
            line = {box.left, box.bottom(), box.right(), box.bottom(), line.pen_width, Color};
            break;
        case lpLeft: line = {box.left, box.top, box.left, box.bottom(), line.pen_width, Color}; break;
        case lpRight:
            line = {box.right(), box.top, box.right(), box.bottom(), line.pen_width, Color};
            break;
    }
    context.page.items.push_back(line);
}

// --- Images and check boxes ---------------------------------------------------------------

void TppImage::print_at(report::PipelineContext& context) const {
    // Tested first because the bitmap is dereferenced below.
    if (Picture.Empty()) return;
    context.page.items.push_back(report::picture_in(box_in(context), *Picture.bitmap(), Stretch));
}

TmyCheckBox::TmyCheckBox(TComponent* AOwner) : TppComponent(AOwner) {
    Width = 4;
    Height = 4;
}

void TmyCheckBox::print_at(report::PipelineContext& context) const {
    report::Box box = box_in(context);
    // The smaller side is used and the square stays at the box's top-left corner: a box of 6 by 4
    // mm gets a 4 mm square.
    double side = std::min(box.width, box.height);
    report::ShapeItem square;
    square.box = {box.left, box.top, side, side};
    square.pen = Color;
    square.pen_width = Weight * kMmPerPoint;
    context.page.items.push_back(square);
    if (!Checked) return;
    report::TextItem cross;
    // Centred in the square rather than the box, which may be wider.
    cross.box = square.box;
    cross.text = "X";
    cross.align = report::Align::Center;
    cross.font = report::print_font(Font);
    context.page.items.push_back(std::move(cross));
}
