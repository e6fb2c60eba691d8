#pragma once
// Virtual key codes, shift states and shortcuts as the platform numbers them.
#include <cstdint>
#include <string>

using Word = std::uint16_t;
using TShortCut = std::uint16_t;

// A set of modifier keys: ssShift | ssCtrl.
using TShiftState = std::uint8_t;
constexpr TShiftState ssNone = 0;
constexpr TShiftState ssShift = 1;
constexpr TShiftState ssAlt = 2;
constexpr TShiftState ssCtrl = 4;

constexpr Word VK_BACK = 0x08;
constexpr Word VK_TAB = 0x09;
constexpr Word VK_RETURN = 0x0D;
constexpr Word VK_ESCAPE = 0x1B;
constexpr Word VK_SPACE = 0x20;
constexpr Word VK_PRIOR = 0x21;
constexpr Word VK_NEXT = 0x22;
constexpr Word VK_END = 0x23;
constexpr Word VK_HOME = 0x24;
constexpr Word VK_LEFT = 0x25;
constexpr Word VK_UP = 0x26;
constexpr Word VK_RIGHT = 0x27;
constexpr Word VK_DOWN = 0x28;
constexpr Word VK_INSERT = 0x2D;
constexpr Word VK_DELETE = 0x2E;
constexpr Word VK_SUBTRACT = 0x6D;
constexpr Word VK_DECIMAL = 0x6E;
constexpr Word VK_F1 = 0x70;
constexpr Word VK_F2 = 0x71;
constexpr Word VK_F3 = 0x72;
constexpr Word VK_F4 = 0x73;
constexpr Word VK_F5 = 0x74;
constexpr Word VK_F9 = 0x78;
constexpr Word VK_OEM_COMMA = 0xBC;
constexpr Word VK_OEM_MINUS = 0xBD;
constexpr Word VK_OEM_PERIOD = 0xBE;

// Shortcut encoding: the key in the low byte, modifiers in the high bits.
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

constexpr TShortCut ShortCut(Word key, TShiftState shift) {
    TShortCut sc = static_cast<TShortCut>(key & 0xFF);
    if (shift & ssShift) sc |= scShift;
    if (shift & ssCtrl) sc |= scCtrl;
    if (shift & ssAlt) sc |= scAlt;
    return sc;
}

// "Enter", "Ctrl+S", "F3", "Alt+Enter" (for menus and messages).
std::string ShortCutToText(TShortCut shortcut);
// The inverse; 0 when the text is not a shortcut.
TShortCut TextToShortCut(const std::string& text);

namespace ui {
// The character a key gives (0 when none): letters by shift, Ctrl+letter as control codes.
char key_char(Word key, TShiftState shift);
// The key that types a character (letters and digits upper-case, as their key codes).
Word char_key(char ch, TShiftState& shift);
}  // namespace ui
