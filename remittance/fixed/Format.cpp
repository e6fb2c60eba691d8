/*
 * Turns amounts and dates into padded text. The cents and date texts both get their leading zeros
 * from CompletaZerosEsquerda, which widens a short text but never cuts a long one.
 */
#include "remittance/fixed/Format.h"

#include "platform/core/SysUtils.h"

std::string CompletaZerosEsquerda(const std::string& texto, int tamanho) {
    int missing = tamanho - Length(texto);
    return missing > 0 ? std::string(static_cast<size_t>(missing), '0') + texto : texto;
}

std::string CompletaEspacosDireita(const std::string& texto, int tamanho) {
    int missing = tamanho - Length(texto);
    return missing > 0 ? texto + std::string(static_cast<size_t>(missing), ' ') : texto;
}

namespace remittance::fixed {

int64_t cents_of(Currency amount) {
    // Currency keeps four decimals: two more than cents.
    int64_t raw = amount.raw();
    // Division truncates toward zero, so the rest decides, and halves go away from zero: 1.2350 is
    // raw 12350, whole 123, rest 50, giving 124; -1.2350 gives -124.
    int64_t whole = raw / 100;
    int64_t rest = raw % 100;  // same sign as raw
    if (rest >= 50) ++whole;
    if (rest <= -50) --whole;
    return whole;
}

std::string cents_text(int64_t cents, int digits) {
    bool negative = cents < 0;
    // Negating as unsigned keeps the lowest int64_t value from overflowing.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    std::string text = CompletaZerosEsquerda(std::to_string(magnitude), digits);
    // The sign comes on top of the width: -5 with 3 digits is "-005", four characters.
    return negative ? "-" + text : text;
}

std::string format_date(TDateTime value, DateFmt fmt) {
    auto two = [](int n) { return CompletaZerosEsquerda(std::to_string(n), 2); };
    // The time format returns before the date is decoded; DateFmt::None ends in the empty text.
    if (fmt == DateFmt::HHMMSS) {
        int h = 0, n = 0, s = 0, ms = 0;
        DecodeTime(value, h, n, s, ms);
        return two(h) + two(n) + two(s);
    }
    int y = 0, m = 0, d = 0;
    DecodeDate(value, y, m, d);
    std::string yyyy = CompletaZerosEsquerda(std::to_string(y), 4);
    std::string yy = two(y % 100);
    switch (fmt) {
        case DateFmt::DDMMYYYY: return two(d) + two(m) + yyyy;
        case DateFmt::YYYYMMDD: return yyyy + two(m) + two(d);
        case DateFmt::DDMMYY: return two(d) + two(m) + yy;
        case DateFmt::YYMMDD: return yy + two(m) + two(d);
        case DateFmt::HHMMSS:
        case DateFmt::None: break;
    }
    return {};
}

}  // namespace remittance::fixed
