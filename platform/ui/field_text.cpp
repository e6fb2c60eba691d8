/*
 * Converts between a field's value and the text a person edits, and filters the keys typed on the
 * way. field_edit_text gives the text to start from, field_takes_char and date_mask_key judge
 * single characters, and write_typed_text stores the result. The character filter is loose on
 * purpose of position: whether the text as a whole is a value is decided by the field's own
 * conversion in write_typed_text. Separators come from FormatSettings at each call.
 */
#include "platform/ui/field_text.h"

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"
#include "platform/core/VisibleText.h"
#include "platform/db/Fields.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StdCtrls.h"

namespace ui {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

bool numeric(const TField& field) { return dynamic_cast<const TNumericField*>(&field) != nullptr; }
bool whole(const TField& field) {
    return dynamic_cast<const TIntegerField*>(&field) != nullptr || dynamic_cast<const TLargeintField*>(&field) != nullptr;
}

// The display format without its thousands separators (the commas outside quoted text).
std::string without_grouping(const std::string& format) {
    // "#,##0.00" becomes "###0.00". Quotes are copied along with their text, since the formatter
    // still has to see them.
    std::string out;
    char quote = 0;
    for (char c : format) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            // Only the same quote character closes the text, so an apostrophe inside double quotes
            // does not end it.
            quote = c;
        } else if (c == ',') {
            continue;
        }
        out += c;
    }
    return out;
}

// "1.234,56" as the person typed it: its thousands separators taken out when they group the
// whole part in threes; any other text is left for the field to refuse.
std::string ungrouped(const std::string& typed, const TFormatSettings& fs) {
    // With '.' for thousands and ',' for decimals, "1.234,56" has its whole part end at index 5:
    // the groups are "1" and "234", and the result is "1234" plus ",56".
    const std::string t = Trim(typed);
    if (t.find(fs.ThousandSeparator) == std::string::npos) return typed;
    size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    const size_t whole_end = t.find(fs.DecimalSeparator) == std::string::npos ? t.size() : t.find(fs.DecimalSeparator);
    std::string out = t.substr(0, i);
    int group = 0;
    bool first = true;
    for (; i < whole_end; ++i) {
        if (t[i] == fs.ThousandSeparator) {
            // The leading group may have one to three digits, later ones exactly three. "1234.567"
            // fails on its first group of four and goes back as typed.
            if ((first && (group < 1 || group > 3)) || (!first && group != 3)) return typed;
            first = false;
            group = 0;
        } else if (digit(t[i])) {
            ++group;
            out += t[i];
        } else {
            return typed;
        }
    }
    // The last group has no separator after it and is checked here: "1.23" ends with two digits
    // and stays as typed, rather than silently becoming 123.
    if (group != 3) return typed;
    return out + t.substr(whole_end);
}

}  // namespace

std::string field_edit_text(const TField& field) {
    const auto* number = dynamic_cast<const TFloatField*>(&field);
    // A null must not reach FormatFloat, which would show a number where there is no value.
    if (!number || number->DisplayFormat.empty() || field.IsNull()) return field.AsString();
    return FormatFloat(without_grouping(number->DisplayFormat), field.AsFloat());
}

bool field_takes_char(const TField& field, char ch) {
    // The cast matters where char is signed: a byte of an accented letter would be negative and
    // pass for a control character.
    if (static_cast<unsigned char>(ch) < ' ' || !numeric(field)) return true;
    const TFormatSettings& fs = FormatSettings();
    if (digit(ch) || ch == '+' || ch == '-') return true;
    // Must come before the separator test, so that a whole number takes digits and signs only.
    if (whole(field)) return false;
    if (ch == fs.DecimalSeparator || ch == fs.ThousandSeparator) return true;
    return dynamic_cast<const TFloatField*>(&field) && (ch == 'E' || ch == 'e');
}

std::string control_label(const TControl& control, const TField* field) {
    auto caption_of = [](const TLabel& label) {
        // "&Valor :" becomes "Valor": the accelerator mark goes first, then colons and blanks are
        // cut from the end.
        std::string text = Trim(StringReplace(label.Caption, "&", ""));
        while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.pop_back();
        return text;
    };
    auto tied = [&](TComponent* c) -> const TLabel* {
        auto* label = dynamic_cast<TLabel*>(c);
        return label && label->FocusControl == &control && !label->Caption.empty() ? label : nullptr;
    };
    // Labels beside the control are tried first; one elsewhere counts only when no sibling is tied
    // to it.
    if (TWinControl* parent = control.Parent())
        for (TControl* sibling : parent->controls())
            if (const TLabel* label = tied(sibling)) return caption_of(*label);
    // Climbs the chain of owners, so a control owned by a nested component can still find a label
    // owned by the form.
    for (TComponent* owner = control.Owner(); owner; owner = owner->Owner())
        for (TComponent* c : owner->components())
            if (const TLabel* label = tied(c)) return caption_of(*label);
    if (field && !field->DisplayLabel.empty()) return field->DisplayLabel;
    return control.Name;
}

void write_typed_text(TField& field, const std::string& text, const TControl& control) {
    const TFormatSettings& fs = FormatSettings();
    // Text fields skip the ungrouping, or a code such as "1.234" would lose its point.
    const std::string value = numeric(field) ? ungrouped(text, fs) : text;
    try {
        field.SetAsString(value);
    } catch (const EConvertError&) {
        // Quotes what was typed, not the ungrouped value, so the person recognises it. Only
        // conversion errors are reworded; other exceptions pass through unchanged.
        const std::string named = "O valor " + core::quoted_value(Trim(text)) + " do campo \"" + control_label(control, &field) + "\"";
        if (field.DataType() == ftDate || field.DataType() == ftDateTime)
            throw EConvertError(named + " não é uma data válida (dd/mm/aaaa).");
        // Tested before numeric(), which is true of whole-number fields as well.
        if (whole(field)) throw EConvertError(named + " não é um número inteiro.");
        if (numeric(field)) throw EConvertError(named + " não é um número válido (por exemplo 1.234,56).");
        throw EConvertError(named + " não é válido.");
    }
}

bool date_mask_key(TCustomEdit& edit, char ch) {
    if (static_cast<unsigned char>(ch) < ' ') return false;
    // Returning true without a change swallows the key.
    if (edit.ReadOnly || !digit(ch)) return true;
    // The digits of the text with the selection given way to the new one.
    const std::string text = edit.Text();
    const int start = edit.SelStart(), length = edit.SelLength();
    std::string before, after;
    // Separators are dropped and rebuilt below. Digits inside the selection go to neither side,
    // which is how the new digit replaces them.
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        if (!digit(text[static_cast<size_t>(i)])) continue;
        if (i < start) before += text[static_cast<size_t>(i)];
        else if (i >= start + length) after += text[static_cast<size_t>(i)];
    }
    std::string digits = before + ch + after;
    // Eight digits with nothing selected leave the text alone; selected digits were already left
    // out and make room.
    if (digits.size() > 8) return true;  // day, month and year are full
    std::string shown = digits.substr(0, 2);
    if (digits.size() > 2) shown += FormatSettings().DateSeparator + digits.substr(2, 2);
    if (digits.size() > 4) shown += FormatSettings().DateSeparator + digits.substr(4);
    // The text is set before the caret, whose position is counted in the new text.
    edit.SetText(shown);
    // The caret after the digit typed, past a separator it reached.
    int caret = 0;
    // Typing 3 after the 1 of "12/05" gives "13/20/5". The loop passes two digits and stops at 2,
    // on the separator; the next test moves the caret to 3.
    for (size_t seen = 0; caret < static_cast<int>(shown.size()) && seen < before.size() + 1; ++caret)
        if (digit(shown[static_cast<size_t>(caret)])) ++seen;
    if (caret < static_cast<int>(shown.size()) && !digit(shown[static_cast<size_t>(caret)])) ++caret;
    edit.SetSelStart(caret);
    return true;
}

}  // namespace ui
