/*
 * Builds fixed-width text for bank records. The append_ functions write onto the caller's string,
 * and cents_text and format_date wrap them to return a new one. Padding widths are minimums, so a
 * longer value comes out whole.
 */
#include "bankfile/format.h"

#include <algorithm>
#include <charconv>

#include "platform/core/SysUtils.h"

std::string CompletaZerosEsquerda(const std::string& texto, int tamanho) {
    int missing = tamanho - Length(texto);
    // The test guards the cast: a negative count turned into size_t would ask for a huge string.
    return missing > 0 ? std::string(static_cast<size_t>(missing), '0') + texto : texto;
}

std::string CompletaEspacosDireita(const std::string& texto, int tamanho) {
    int missing = tamanho - Length(texto);
    return missing > 0 ? texto + std::string(static_cast<size_t>(missing), ' ') : texto;
}

namespace bankfile {

namespace {

// The decimal digits of n (a minus in front when negative), zeros on the left up to `width`
// characters: CompletaZerosEsquerda(std::to_string(n), width), written at the end of out.
template <typename Int>
void append_zero_filled(std::string& out, Int n, int width) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    (void)ec;  // 24 characters hold any 64-bit number
    const auto len = static_cast<int>(end - digits);
    if (width > len) out.append(static_cast<size_t>(width - len), '0');
    out.append(digits, end);
}

}  // namespace

int64_t cents_of(Currency amount) {
    // Currency keeps four decimals: two more than cents.
    int64_t raw = amount.raw();
    int64_t whole = raw / 100;
    int64_t rest = raw % 100;  // same sign as raw
    // The division truncates toward zero, so the remainder decides: 1.2350 is raw 12350, whole 123
    // and rest 50, giving 124, while 1.2349 leaves 49 and stays 123.
    if (rest >= 50) ++whole;
    if (rest <= -50) --whole;
    return whole;
}

void append_cents(std::string& out, int64_t cents, int digits) {
    bool negative = cents < 0;
    // Negating as unsigned also works for the smallest int64_t, whose magnitude does not fit the
    // signed type.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    if (negative) out += '-';
    append_zero_filled(out, magnitude, digits);
}

std::string cents_text(int64_t cents, int digits) {
    std::string text;
    append_cents(text, cents, digits);
    return text;
}

void append_date(std::string& out, TDateTime value, DateFmt fmt) {
    auto two = [&out](int n) { append_zero_filled(out, n, 2); };
    // A time is decoded and returned here, so HHMMSS never reaches the switch below; None adds
    // nothing.
    if (fmt == DateFmt::HHMMSS) {
        int h = 0, n = 0, s = 0, ms = 0;
        DecodeTime(value, h, n, s, ms);
        two(h);
        two(n);
        two(s);
        return;
    }
    int y = 0, m = 0, d = 0;
    DecodeDate(value, y, m, d);
    auto yyyy = [&] { append_zero_filled(out, y, 4); };
    auto yy = [&] { two(y % 100); };
    switch (fmt) {
        case DateFmt::DDMMYYYY: two(d); two(m); yyyy(); return;
        case DateFmt::YYYYMMDD: yyyy(); two(m); two(d); return;
        case DateFmt::DDMMYY: two(d); two(m); yy(); return;
        case DateFmt::YYMMDD: yy(); two(m); two(d); return;
        case DateFmt::HHMMSS:
        case DateFmt::None: break;
    }
}

std::string format_date(TDateTime value, DateFmt fmt) {
    std::string text;
    append_date(text, value, fmt);
    return text;
}

std::string without_extra_zeros(const std::string& text, int width) {
    size_t zeros = 0;
    // Stops at the first other character or once the text is down to width: "00123" in 4 gives
    // "0123". A negative width counts as 0; cast directly, it would become huge and keep every
    // zero.
    while (zeros < text.size() && text[zeros] == '0' && text.size() - zeros > static_cast<size_t>(std::max(width, 0)))
        ++zeros;
    return text.substr(zeros);
}

}  // namespace bankfile
