/*
 * Converts between key codes, shortcut texts and typed characters. ShortCutToText and
 * TextToShortCut share one name table, so a name added there works in both directions. key_char
 * and char_key are not exact inverses: '-' and ',' each come from two keys, and char_key picks one
 * of them. Zero or an empty string means that there is no match.
 */
#include "platform/ui/Keys.h"

#include <cctype>
#include <utility>

#include "platform/core/SysUtils.h"

namespace {

struct NamedKey {
    Word key;
    const char* name;
};

constexpr NamedKey kNamedKeys[] = {
    {VK_BACK, "BkSp"},   {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"}, {VK_PRIOR, "PgUp"},  {VK_NEXT, "PgDn"},    {VK_END, "End"},
    {VK_HOME, "Home"},   {VK_LEFT, "Left"},   {VK_UP, "Up"},        {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},   {VK_INSERT, "Ins"},  {VK_DELETE, "Del"},
};

std::string key_name(Word key) {
    for (const auto& k : kNamedKeys)
        if (k.key == key) return k.name;
    // VK_F1 + 11 is F12. Key 0x74 gives 0x74 - 0x70 + 1 = 5, so "F5".
    if (key >= VK_F1 && key <= VK_F1 + 11) return "F" + IntToStr(key - VK_F1 + 1);
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
    return "";
}

Word key_of_name(const std::string& name) {
    for (const auto& k : kNamedKeys)
        if (SameText(k.name, name)) return k.key;
    // Upper-casing matters because letter keys are numbered as capitals: a raw 'p' is 0x70, which
    // is VK_F1. A lone "F" is taken here as the letter.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return static_cast<Word>(std::toupper(static_cast<unsigned char>(name[0])));
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        if (TryStrToInt(name.substr(1), n) && n >= 1 && n <= 12) return static_cast<Word>(VK_F1 + n - 1);
    }
    return 0;
}

}  // namespace

std::string ShortCutToText(TShortCut shortcut) {
    std::string name = key_name(static_cast<Word>(shortcut & 0xFF));
    if (name.empty()) return "";
    std::string text;
    if (shortcut & scShift) text += "Shift+";
    if (shortcut & scCtrl) text += "Ctrl+";
    if (shortcut & scAlt) text += "Alt+";
    return text + name;
}

TShortCut TextToShortCut(const std::string& text) {
    TShortCut mods = 0;
    std::string rest = text;
    for (;;) {
        auto plus = rest.find('+');
        // With no plus sign left, or one at the very start, the rest must name a key. "Ctrl+S"
        // sets scCtrl, leaves "S" (0x53) and gives 0x4053; "Ctrl+" leaves nothing and gives 0.
        if (plus == std::string::npos || plus == 0) break;
        std::string mod = rest.substr(0, plus);
        if (SameText(mod, "Shift")) mods |= scShift;
        else if (SameText(mod, "Ctrl")) mods |= scCtrl;
        else if (SameText(mod, "Alt")) mods |= scAlt;
        else return 0;
        rest = rest.substr(plus + 1);
    }
    Word key = key_of_name(rest);
    return key == 0 ? 0 : static_cast<TShortCut>(mods | key);
}

namespace ui {

char key_char(Word key, TShiftState shift) {
    if (shift & ssAlt) return 0;
    if (key >= 'A' && key <= 'Z') {
        // Ctrl wins over Shift: Ctrl+C gives 0x43 - 0x41 + 1 = 3.
        if (shift & ssCtrl) return static_cast<char>(key - 'A' + 1);
        return static_cast<char>((shift & ssShift) ? key : key - 'A' + 'a');
    }
    if (shift & ssCtrl) return 0;
    // With Shift held, a digit falls through to the switch, which has no case for it, and gives 0.
    if (key >= '0' && key <= '9' && !(shift & ssShift)) return static_cast<char>(key);
    switch (key) {
        case VK_BACK: return '\b';
        case VK_TAB: return '\t';
        case VK_RETURN: return '\r';
        case VK_ESCAPE: return '\x1b';
        case VK_SPACE: return ' ';
        case VK_OEM_MINUS: case VK_SUBTRACT: return '-';
        case VK_OEM_COMMA: return ',';
        case VK_OEM_PERIOD: return '.';
        case VK_DECIMAL: return ',';  // the Brazilian keypad's decimal key
        default: return 0;
    }
}

Word char_key(char ch, TShiftState& shift) {
    shift = ssNone;
    if (ch >= 'a' && ch <= 'z') return static_cast<Word>(ch - 'a' + 'A');
    // A capital must report Shift, or key_char would turn the returned key back into the
    // lower-case letter.
    if (ch >= 'A' && ch <= 'Z') {
        shift = ssShift;
        return static_cast<Word>(ch);
    }
    if (ch >= '0' && ch <= '9') return static_cast<Word>(ch);
    switch (ch) {
        case '\b': return VK_BACK;
        case '\t': return VK_TAB;
        case '\r': case '\n': return VK_RETURN;
        case '\x1b': return VK_ESCAPE;
        case ' ': return VK_SPACE;
        case '-': return VK_OEM_MINUS;
        case ',': return VK_OEM_COMMA;
        case '.': return VK_OEM_PERIOD;
        default: return 0;  // other characters have no key of their own here
    }
}

}  // namespace ui
