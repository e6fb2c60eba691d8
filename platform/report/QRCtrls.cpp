/*
 * Converts the printables of a band into items of the page model. While a band prints, it calls
 * print_at on each enabled printable with a shared context, and box_in turns the printable's
 * screen units into a box in millimetres on the page. Text printables differ only in PrintText;
 * their common print_at adds the background, the text and the frame. A printable and its band
 * point at each other, and SetParent keeps the two sides in step.
 */
#include "platform/report/QRCtrls.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"

namespace {

report::Align qr_align_of(TAlignment alignment) {
    switch (alignment) {
        case taRightJustify: return report::Align::Right;
        case taCenter: return report::Align::Center;
        default: return report::Align::Left;
    }
}

}  // namespace

// --- TQRPrintable -------------------------------------------------------------------------

TQRPrintable::TQRPrintable(TComponent* AOwner) : TComponent(AOwner) {
    if (auto* band = dynamic_cast<TQRBand*>(AOwner)) SetParent(band);
}

// Leaving the band here keeps its list free of pointers to destroyed printables.
TQRPrintable::~TQRPrintable() { SetParent(nullptr); }

// Placing it again on the same band changes nothing: its position in the printing order and its
// own font stay.
void TQRPrintable::SetParent(TQRBand* band) {
    if (band_ == band) return;
    if (band_) std::erase(band_->printables_, this);
    band_ = band;
    if (band_) {
        band_->printables_.push_back(this);
        // The font is copied once, so a later change to the band's font does not reach printables
        // already placed, and a printable's own font must be set after this.
        Font = band_->Font;
    }
}

// With AlignToBand, Left and Width are ignored. Otherwise a Left of 96 units puts the box 25.4 mm
// right of the context's left edge.
report::Box TQRPrintable::box_in(const report::BandContext& context) const {
    if (AlignToBand)
        return {context.left, context.top + report::screen_to_mm(Top),
                report::screen_to_mm(context.band_width), report::screen_to_mm(Height)};
    return {context.left + report::screen_to_mm(Left), context.top + report::screen_to_mm(Top),
            report::screen_to_mm(Width), report::screen_to_mm(Height)};
}

// --- Text printables ----------------------------------------------------------------------

void TQRCustomLabel::print_at(report::BandContext& context) const {
    // The items go in as background, text and frame, so that drawing them in list order leaves the
    // text on top of its background.
    report::Box box = box_in(context);
    // Only a box of fixed size is painted: the size of a text that sizes itself is not
    // measured here, and a band-wide box would cover its neighbours.
    if (!Transparent && !AutoSize && !AlignToBand) {
        report::ShapeItem back;
        back.box = box;
        back.filled = true;
        back.fill = Color;
        back.outlined = false;
        context.page.items.push_back(back);
    }
    report::TextItem text;
    text.box = box;
    text.text = PrintText(context);
    text.align = qr_align_of(Alignment);
    text.font = report::print_font(Font);
    text.clip = !AutoSize;
    context.page.items.push_back(std::move(text));
    report::draw_frame(context.page, Frame, box);
}

std::string TQRDBText::PrintText(const report::BandContext&) const {
    // Without a current row the text is empty, and a wrong field name is not noticed until there
    // is one. Summary bands print after the report's row loop has reached Eof, so a text bound to
    // that dataset is empty there unless a handler moves the dataset.
    if (!DataSet || !DataSet->Active() || DataSet->Eof()) return "";
    TField* field = DataSet->FindField(DataField);
    if (!field)
        throw EDatabaseError(Name + ": field '" + DataField + "' not found in " +
                             (DataSet->Name.empty() ? std::string("its dataset") : DataSet->Name));
    return field->AsString();
}

// The time comes from the context, not from the clock, so a report that takes long to build shows
// one moment on all its pages.
std::string TQRSysData::PrintText(const report::BandContext& context) const {
    switch (Data) {
        case qrsTime: return Text + TimeToStr(context.printed_at);
        case qrsDate: return Text + DateToStr(context.printed_at);
        case qrsDateTime:
            return Text + DateToStr(context.printed_at) + " " + TimeToStr(context.printed_at);
        case qrsPageNumber: return Text + IntToStr(context.page_number);
        case qrsReportTitle: return Text + context.report_title;
    }
    return Text;
}

// --- Images -------------------------------------------------------------------------------

TBitmap& TPicture::Bitmap() {
    // Asking for the bitmap creates it, but the picture still counts as empty until the bitmap has
    // content.
    if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
    return *bitmap_;
}

void TPicture::SetBitmap(const TBitmap* bitmap) {
    // The copy is made before the old bitmap is released, so passing the picture's own bitmap
    // works too.
    if (!bitmap || bitmap->Empty()) bitmap_.reset();
    else bitmap_ = std::make_unique<TBitmap>(*bitmap);
}

TQRImage::TQRImage(TComponent* AOwner) : TQRPrintable(AOwner) {
    Width = 105;
    Height = 105;
}

void TQRImage::print_at(report::BandContext& context) const {
    // Empty() also covers a missing bitmap, so the dereference below has an object.
    if (Picture.Empty()) return;
    context.page.items.push_back(report::picture_in(box_in(context), *Picture.bitmap(), Stretch));
}

// --- Shapes -------------------------------------------------------------------------------

TQRShape::TQRShape(TComponent* AOwner) : TQRPrintable(AOwner) {
    Width = 65;
    Height = 65;
}

void TQRShape::print_at(report::BandContext& context) const {
    report::Box box = box_in(context);
    double pen = report::screen_to_mm(Pen.Width);
    auto line = [&](double x1, double y1, double x2, double y2) {
        context.page.items.push_back(report::LineItem{x1, y1, x2, y2, pen, Pen.Color});
    };
    // The default 65 units make a box 17.2 mm high, so a horizontal line runs 8.6 mm below its
    // top.
    double middle_y = box.top + box.height / 2, middle_x = box.left + box.width / 2;
    switch (Shape) {
        case qrsHorLine: line(box.left, middle_y, box.right(), middle_y); return;
        case qrsVertLine: line(middle_x, box.top, middle_x, box.bottom()); return;
        case qrsTopAndBottom:
            line(box.left, box.top, box.right(), box.top);
            line(box.left, box.bottom(), box.right(), box.bottom());
            return;
        case qrsRightAndLeft:
            line(box.left, box.top, box.left, box.bottom());
            line(box.right(), box.top, box.right(), box.bottom());
            return;
        case qrsRectangle:
        // The ellipse takes the box's proportions, so a circle needs equal Width and Height. With
        // a clear brush only the outline is drawn; the line shapes above ignore the brush
        // altogether.
        case qrsCircle: {
            report::ShapeItem shape;
            shape.kind = Shape == qrsCircle ? report::ShapeItem::Kind::Ellipse
                                            : report::ShapeItem::Kind::Rectangle;
            shape.box = box;
            shape.filled = Brush.Style == bsSolid;
            shape.fill = Brush.Color;
            shape.pen = Pen.Color;
            shape.pen_width = pen;
            context.page.items.push_back(shape);
            return;
        }
    }
}
