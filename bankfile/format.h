#pragma once
// Text and number routines of bank records: the two fillers every generator uses, amounts in
// cents and dates in the layouts' forms.
#include <cstdint>
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "bankfile/field.h"

// "0" repeated up to the width, then the text; never cuts or trims (7 to 3 gives 007,
// 12345 to 3 stays 12345). Widths count characters, not bytes.
std::string CompletaZerosEsquerda(const std::string& texto, int tamanho);
// The text, then blanks up to the width; never cuts.
std::string CompletaEspacosDireita(const std::string& texto, int tamanho);

namespace bankfile {

// The text without the leading zeros that make it longer than `width` ("07307" in 4 gives
// "7307"); a text longer by more than zeros keeps its length, for its field to refuse.
std::string without_extra_zeros(const std::string& text, int width);

// The amount times 100, rounded to whole cents with halves away from zero, as the layouts'
// zero patterns round (0.125 gives 13, -0.125 gives -13). Exact: no floating point.
int64_t cents_of(Currency amount);
// Cents zero-filled to at least `digits` digits; a negative amount keeps its minus sign in
// front ("-000000000000500"), so it comes out one character longer.
std::string cents_text(int64_t cents, int digits);
inline std::string cents_text(Currency amount, int digits) {
    return cents_text(cents_of(amount), digits);
}

// A date or time of day in one of the layouts' forms (DDMMYYYY, YYYYMMDD, DDMMYY, YYMMDD,
// HHMMSS). A year outside 0..9999 gives more digits than the form has.
std::string format_date(TDateTime value, DateFmt fmt);

// The same texts, added at the end of `out` (a record being built) instead of returned.
void append_cents(std::string& out, int64_t cents, int digits);
void append_date(std::string& out, TDateTime value, DateFmt fmt);

}  // namespace bankfile
