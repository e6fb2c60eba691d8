#pragma once
// The printables of band reports: labels, data texts, system data, images and shapes. Each
// sits on a band (its parent), placed by Left and Top from the band's top-left corner in
// screen units. A text printable prints in its box of Left..Left+Width: aligned in it, cut
// at its edges unless AutoSize; with AlignToBand the box is the band's whole width. A text
// printable that is not Transparent paints its Color behind a box of fixed size (AutoSize
// off, not aligned to the band).
#include <memory>
#include <string>

#include "platform/report/QuickRpt.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"

class TQRPrintable : public TComponent {
public:
    // A printable owned by a band is placed on it.
    explicit TQRPrintable(TComponent* AOwner);
    ~TQRPrintable() override;

    TQRBand* Parent() const { return band_; }
    // Places it on a band, after the printables already there (nullptr: takes it off); it
    // takes the band's font.
    void SetParent(TQRBand* band);

    int Left = 0, Top = 0, Width = 65, Height = 17;  // screen units
    bool Enabled = true;
    TAlignment Alignment = taLeftJustify;
    bool AlignToBand = false;
    bool AutoSize = true;
    bool Transparent = false;
    TColor Color = clWhite;
    TFont Font = report::default_font();
    TQRFrame Frame;

    // Adds the printable's items to the page.
    virtual void print_at(report::BandContext& context) const = 0;

protected:
    report::Box box_in(const report::BandContext& context) const;

private:
    friend class TQRBand;
    TQRBand* band_ = nullptr;
};

// A printable that prints one line of text.
class TQRCustomLabel : public TQRPrintable {
public:
    using TQRPrintable::TQRPrintable;
    // What it prints on this band's printing.
    virtual std::string PrintText(const report::BandContext& context) const = 0;
    void print_at(report::BandContext& context) const override;
};

class TQRLabel : public TQRCustomLabel {
public:
    using TQRCustomLabel::TQRCustomLabel;
    std::string Caption;
    std::string PrintText(const report::BandContext&) const override { return Caption; }
};

// The text of a field on its dataset's current row (nothing without a dataset). A field
// that the dataset lacks raises EDatabaseError naming the printable and the field.
class TQRDBText : public TQRCustomLabel {
public:
    using TQRCustomLabel::TQRCustomLabel;
    TDataSet* DataSet = nullptr;
    std::string DataField;
    std::string PrintText(const report::BandContext& context) const override;
};

enum TQRSysDataType {
    qrsTime,
    qrsDate,
    qrsDateTime,
    qrsPageNumber,
    qrsReportTitle,
};

// Data of the printing itself, after the Text prefix: the date and time the report was
// made (in the short date and long time formats), the page number or the report's title.
class TQRSysData : public TQRCustomLabel {
public:
    using TQRCustomLabel::TQRCustomLabel;
    TQRSysDataType Data = qrsTime;
    std::string Text;
    std::string PrintText(const report::BandContext& context) const override;
};

// A picture holding a bitmap (empty until one is assigned).
class TPicture {
public:
    TBitmap& Bitmap();  // the picture's bitmap, an empty one when none was assigned
    const TBitmap* bitmap() const { return bitmap_.get(); }
    // A copy of `bitmap` (nullptr, or an empty one, clears the picture).
    void SetBitmap(const TBitmap* bitmap);
    bool Empty() const { return !bitmap_ || bitmap_->Empty(); }

private:
    std::unique_ptr<TBitmap> bitmap_;
};

// A bitmap: stretched over its box, or at its own size (one pixel per screen unit) cut by
// its box. An empty picture prints nothing.
class TQRImage : public TQRPrintable {
public:
    explicit TQRImage(TComponent* AOwner);
    TPicture Picture;
    bool Stretch = false;
    void print_at(report::BandContext& context) const override;
};

enum TShapeType { qrsRectangle, qrsCircle, qrsHorLine, qrsVertLine, qrsTopAndBottom, qrsRightAndLeft };

struct TQRPen {
    TColor Color = clBlack;
    int Width = 1;  // screen units
};
enum TBrushStyle { bsSolid, bsClear };
struct TQRBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// A shape in its box; a horizontal line runs across the box's middle, a vertical one down it.
class TQRShape : public TQRPrintable {
public:
    explicit TQRShape(TComponent* AOwner);
    TShapeType Shape = qrsRectangle;
    TQRPen Pen;
    TQRBrush Brush;
    void print_at(report::BandContext& context) const override;
};
