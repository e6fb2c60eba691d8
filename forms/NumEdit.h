#pragma once
// TNumEdit: a single-line edit that holds a number as text. Only what makes a number can be
// typed (digits, one decimal separator, a sign toggled by the minus key), at most Decimals
// digits follow the separator, and while it does not have the focus the control shows the
// value with thousands separators. A range, when set, is checked as the focus leaves.
#include <cstdint>
#include <string>

#include "platform/ui/StdCtrls.h"

class TNumEdit : public TCustomEdit {
public:
    explicit TNumEdit(TComponent* AOwner);

    // The number the text holds; 0 while the text is the control's name (its placeholder).
    double Value() const;
    // The text becomes the value in fixed notation with Decimals decimals; all of it is
    // selected when the control has the focus.
    void SetValue(double value);

    std::uint8_t Decimals() const { return FDecimals; }
    void SetDecimals(std::uint8_t value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool ShowSeparator() const { return FShowSeparator; }
    void SetShowSeparator(bool value);

    double MaxValue = 0;
    double MinValue = 0;
    TNotifyEvent OnOutOfRange;

    // Caret and selection are the edit's: text set from outside puts the caret at its end.

    // What the control shows: the raw text while focused, the formatted value otherwise.
    std::string DisplayText() const;
    // How many times the control was drawn (a repaint request).
    int PaintCount() const { return paint_count_; }

    // A left click while unfocused selects all the text.
    void Click() override;
    void DoEnter() override;
    // Leaves only when the range check passes; otherwise the focus stays (OnExit not fired).
    void DoExit() override;
    void DefaultKeyPress(char ch) override;
    void DefaultKeyDown(Word& Key, TShiftState Shift) override;

private:
    double TextToValue(const std::string& text) const;
    void FilterKey(char& key);
    void ToggleSign(char& key);
    void HandleDecimalSeparator(char& key);
    void LimitDecimals(char& key);
    bool CheckRange();
    std::string FixedText(double value) const;

    bool AllSelected() const;
    bool Negative() const;
    void Type(char key);
    void Invalidate() { ++paint_count_; }

    TAlignment FAlignment = taRightJustify;
    std::uint8_t FDecimals = 2;
    bool FShowSeparator = true;
    int paint_count_ = 0;
};
