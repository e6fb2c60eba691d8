#pragma once
// The components of pipeline reports: labels, data texts, system variables, memos (a
// stretching memo grows its band to hold its lines), lines and regions. Each sits on a band,
// or in a region, placed by Left and Top from the band's (the region's) top-left corner, in
// millimetres. A component with ShiftRelativeTo moves down by as much as that component
// grew (and moved) on this row, so what follows a stretching text is never overprinted.
#include <string>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/ppReport.h"
#include "platform/ui/Graphics.h"

class TppRegion;

class TppComponent : public TComponent {
public:
    // A component owned by a band is placed on it; one owned by a region, in it.
    explicit TppComponent(TComponent* AOwner);
    ~TppComponent() override;

    TppBand* Band() const { return band_; }
    void SetBand(TppBand* band);  // nullptr: takes it off its band

    double Left = 0, Top = 0, Width = 25, Height = 5;  // mm
    bool Visible = true;
    TFont Font = report::default_font();
    TAlignment TextAlignment = taLeftJustify;
    bool AutoSize = false;
    TppComponent* ShiftRelativeTo = nullptr;  // on the same band or in the same region

    virtual void print_at(report::PipelineContext& context) const = 0;
    // How far down the band it reaches on this row (mm from the band's top).
    virtual double needed_height(const report::PipelineContext&) const { return Top + Height; }
    // Whether it makes its band taller when it needs more room.
    virtual bool stretches() const { return false; }
    // A generation starts, and a detail row has been printed (totals keep their sums here).
    virtual void start_generation() {}
    virtual void detail_printed() {}
    // Whether its text needs the number of pages (the report then lays the pages out twice).
    virtual bool needs_page_count() const { return false; }

    // How far it moves down on this row (its ShiftRelativeTo's growth and move).
    double shift(const report::PipelineContext& context) const;
    // Where its bottom falls on this row, its stretch and its move included.
    double bottom(const report::PipelineContext& context) const;

protected:
    report::Box box_in(const report::PipelineContext& context) const;
    void print_line(report::PipelineContext& context, const report::Box& box,
                    const std::string& text) const;

private:
    friend class TppRegion;
    TppBand* band_ = nullptr;
    TppRegion* region_ = nullptr;
};

namespace report {
// The height a set of components takes on this row: at least `height`, more when a
// stretching or moved component reaches lower.
double objects_height(const std::vector<TppComponent*>& objects, double height,
                      const PipelineContext& context);
// Prints the visible components, each moved down by its shift.
void print_objects(const std::vector<TppComponent*>& objects, PipelineContext& context);
}  // namespace report

// A box holding components placed from its top-left corner. With Stretch it grows to hold
// what its components need, moving whatever is shifted relative to it.
class TppRegion : public TppComponent {
public:
    using TppComponent::TppComponent;
    ~TppRegion() override;
    bool Stretch = false;
    const std::vector<TppComponent*>& Objects() const { return objects_; }
    void print_at(report::PipelineContext& context) const override;
    double needed_height(const report::PipelineContext& context) const override;
    bool stretches() const override { return Stretch; }
    void start_generation() override;
    void detail_printed() override;
    bool needs_page_count() const override;

private:
    friend class TppComponent;
    report::PipelineContext inside(const report::PipelineContext& context) const;
    std::vector<TppComponent*> objects_;
};

// One line of text in its box (cut at the box's edges unless AutoSize).
class TppCustomText : public TppComponent {
public:
    using TppComponent::TppComponent;
    virtual std::string Text(const report::PipelineContext& context) const = 0;
    void print_at(report::PipelineContext& context) const override;
};

class TppLabel : public TppCustomText {
public:
    using TppCustomText::TppCustomText;
    std::string Caption;
    std::string Text(const report::PipelineContext&) const override { return Caption; }
};

// The text of a field on the pipeline's current row ("" without a pipeline or dataset). A
// field that the dataset lacks raises EDatabaseError naming the component and the field.
// DisplayFormat formats a numeric field (FormatFloat) or a date field (FormatDateTime); a
// null field prints "".
class TppDBText : public TppCustomText {
public:
    using TppCustomText::TppCustomText;
    TppDBPipeline* DataPipeline = nullptr;
    std::string DataField;
    std::string DisplayFormat;
    std::string Text(const report::PipelineContext& context) const override;
};

enum TppDBCalcType { dcSum, dcCount };

// A total over the detail rows printed so far in this generation: the sum of a numeric
// field (nulls count as zero) or the count of rows, formatted with DisplayFormat when set.
class TppDBCalc : public TppCustomText {
public:
    using TppCustomText::TppCustomText;
    TppDBPipeline* DataPipeline = nullptr;
    std::string DataField;
    std::string DisplayFormat;
    TppDBCalcType DBCalcType = dcSum;
    double Value() const { return value_; }
    std::string Text(const report::PipelineContext& context) const override;
    void start_generation() override { value_ = 0; }
    void detail_printed() override;

private:
    double value_ = 0;
};

enum TppVarType { vtPrintDateTime, vtDate, vtTime, vtDateTime, vtPageNo, vtPageNoDesc };

// The print date and time (the short date and long time formats, or DisplayFormat when set),
// the page number, or its description "Página n de N".
class TppSystemVariable : public TppCustomText {
public:
    using TppCustomText::TppCustomText;
    TppVarType VarType = vtPrintDateTime;
    std::string DisplayFormat;
    std::string Text(const report::PipelineContext& context) const override;
    bool needs_page_count() const override { return VarType == vtPageNoDesc; }
};

// Lines of text wrapped at the box's width (an average character is half the font's size
// wide) and stacked at 1.2 times the font's size. With Stretch the band grows to show them
// all; without, the lines past the box's height are not printed.
class TppCustomMemo : public TppComponent {
public:
    using TppComponent::TppComponent;
    bool Stretch = false;
    virtual std::string MemoText(const report::PipelineContext& context) const = 0;
    std::vector<std::string> lines(const report::PipelineContext& context) const;
    double line_height() const;  // mm
    void print_at(report::PipelineContext& context) const override;
    double needed_height(const report::PipelineContext& context) const override;
    bool stretches() const override { return Stretch; }
};

class TppMemo : public TppCustomMemo {
public:
    using TppCustomMemo::TppCustomMemo;
    TStrings Lines;
    std::string MemoText(const report::PipelineContext&) const override;
};

class TppDBMemo : public TppCustomMemo {
public:
    using TppCustomMemo::TppCustomMemo;
    TppDBPipeline* DataPipeline = nullptr;
    std::string DataField;
    std::string MemoText(const report::PipelineContext& context) const override;
};

enum TppLinePositionType { lpTop, lpBottom, lpLeft, lpRight };

// A line along one edge of its box.
class TppLine : public TppComponent {
public:
    using TppComponent::TppComponent;
    TppLinePositionType Position = lpTop;
    double Weight = 0.75;  // points
    TColor Color = clBlack;
    void print_at(report::PipelineContext& context) const override;
};

// A bitmap: stretched over its box, or at its own size (one pixel per screen unit) cut by
// its box. An empty picture prints nothing.
class TppImage : public TppComponent {
public:
    using TppComponent::TppComponent;
    TPicture Picture;
    bool Stretch = false;
    void print_at(report::PipelineContext& context) const override;
};

// A check box: a square as tall as the box (at most as wide) with an "X" in it when Checked,
// so the text rendering reads the mark too.
class TmyCheckBox : public TppComponent {
public:
    explicit TmyCheckBox(TComponent* AOwner);
    bool Checked = false;
    double Weight = 0.75;  // points, the square's pen
    TColor Color = clBlack;
    void print_at(report::PipelineContext& context) const override;
};

namespace report {
// Text cut into lines of at most `columns` characters, at blanks where it can; the text's
// own line ends (LF or CR LF) are kept.
std::vector<std::string> wrap_text(const std::string& text, int columns);
}  // namespace report
