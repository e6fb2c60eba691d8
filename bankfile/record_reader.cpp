/*
 * Splits a file's bytes into numbered lines and reads a line's fields into typed values by a
 * record table. read_lines loads the bytes and hands them to split_lines; read_record then slices
 * each named field, trims it and lets parse judge it by its picture. A value that fails either
 * throws with the line number and field name or leaves a zeroed result marked with its state. The
 * texts of a result are views, so the Line must outlive it, and reading into the same RecordRead
 * again replaces them.
 */
#include "bankfile/record_reader.h"

#include <fstream>
#include <iterator>

#include "platform/core/Encoding.h"
#include "platform/core/Exceptions.h"
#include "platform/core/VisibleText.h"
#include "bankfile/errors.h"

namespace bankfile {

std::vector<Line> split_lines(std::string_view bytes) {
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t nl = bytes.find('\n', pos);
        size_t end = nl == std::string_view::npos ? bytes.size() : nl;
        size_t stop = end;
        // The CR is dropped only as part of a CR LF pair: a last line with no LF keeps a trailing
        // CR as data. The test against pos keeps an empty line from looking at the byte before it.
        if (nl != std::string_view::npos && stop > pos && bytes[stop - 1] == '\r') --stop;
        lines.push_back({static_cast<int>(lines.size()) + 1,
                         std::string(bytes.substr(pos, stop - pos))});
        pos = nl == std::string_view::npos ? bytes.size() : nl + 1;
    }
    return lines;
}

std::vector<Line> read_lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EInOutError("Não foi possível abrir o arquivo " + path);
    // Read in one piece when the size is known (a file), else byte by byte.
    std::string bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // A stream that cannot seek makes tellg return -1 and goes to the other branch. An empty file
    // has size 0, passes through here and yields no lines.
    if (size >= 0 && in) {
        bytes.resize(static_cast<size_t>(size));
        in.read(bytes.data(), size);
        // A read shorter than the measured size is an error, so a partly read file is not taken
        // for a complete one.
        if (in.gcount() != size) throw EInOutError("Erro ao ler o arquivo " + path);
    } else {
        in.clear();
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad()) throw EInOutError("Erro ao ler o arquivo " + path);
    return split_lines(bytes);
}

namespace {

[[noreturn]] void line_ends_first(const Line& line, size_t to, std::string_view field) {
    throw EFileFormat(line.number, std::string(field),
                      "a linha tem " + std::to_string(line.bytes.size()) + " caracteres e o campo vai até a posição " +
                          std::to_string(to));
}

// The bytes [start, start + length) of the line. EFileFormat when the line ends first.
inline std::string_view bytes_of(const Line& line, int start, int length, std::string_view field) {
    const size_t from = static_cast<size_t>(start - 1);
    const size_t to = from + static_cast<size_t>(length);
    // Position 5 with length 3 gives from 4 and to 7, so the line needs at least 7 bytes. The test
    // on start also covers the wrapped value that start 0 gives to from, and must come before
    // substr.
    if (start < 1 || length < 0 || to > line.bytes.size()) line_ends_first(line, to, field);
    return std::string_view(line.bytes).substr(from, to - from);
}

// ORs all bytes together, so one byte of 0x80 or more leaves the top bit set. An empty text counts
// as ASCII.
bool plain_ascii(std::string_view s) {
    unsigned char any = 0;
    for (char c : s) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

// Strips spaces only; a tab stays and makes a numeric field fail. All blanks give an empty view.
std::string_view trim_blanks(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}

bool read_digits(std::string_view s, int64_t& out) {
    // Eighteen digits is the longest length that always fits int64_t, so the loop needs no
    // overflow check. An empty text is refused rather than read as 0, and out is written only on
    // success.
    if (s.empty() || s.size() > 18) return false;
    int64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    out = n;
    return true;
}

bool read_date(std::string_view s, DateFmt fmt, TDateTime& out) {
    int64_t all = 0;
    // The text must fill the format's width exactly, so a date shortened by trimming is refused.
    // The digit check also makes the arithmetic in part valid.
    if (s.size() != date_width(fmt) || !read_digits(s, all)) return false;
    // Every character is a digit by now.
    const auto part = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (s[i] - '0');
        return v;
    };
    switch (fmt) {
        // "31122024" gives part(4, 4) = 2024, part(2, 2) = 12 and part(0, 2) = 31.
        case DateFmt::DDMMYYYY: return TryEncodeDate(part(4, 4), part(2, 2), part(0, 2), out);
        case DateFmt::YYYYMMDD: return TryEncodeDate(part(0, 4), part(4, 2), part(6, 2), out);
        // Two-digit years read as 2000-2099, the years of the files these layouts carry.
        case DateFmt::DDMMYY: return TryEncodeDate(2000 + part(4, 2), part(2, 2), part(0, 2), out);
        case DateFmt::YYMMDD: return TryEncodeDate(2000 + part(0, 2), part(2, 2), part(4, 2), out);
        case DateFmt::HHMMSS: return TryEncodeTime(part(0, 2), part(2, 2), part(4, 2), 0, out);
        case DateFmt::None: break;
    }
    return false;
}

// Whether the value reads as its picture.
bool parse(const Field& f, FieldRead& r) {
    switch (f.pic) {
        case Pic::Num: return read_digits(r.text, r.number);
        case Pic::Money: {
            int64_t cents = 0;
            if (!read_digits(r.text, cents)) return false;
            // Raw currency units are hundredths of a cent here: the digits 12345 are 123.45 and
            // become raw 1234500.
            r.amount = Currency::FromRaw(cents * 100);
            return true;
        }
        case Pic::Date: return read_date(r.text, f.date, r.date);
        // Compares the untrimmed slice, so blanks around a constant count; the numeric and date
        // pictures work on the trimmed text.
        case Pic::Const: return r.raw == f.def;
        case Pic::Alpha:
        case Pic::ZeroText: return true;
    }
    return true;
}

// Why a value does not read as its picture.
std::string fault_of(const Field& f, const FieldRead& r) {
    switch (f.pic) {
        case Pic::Num: return core::quoted_value(r.raw) + " não é um número";
        case Pic::Money: return core::quoted_value(r.raw) + " não é um valor";
        case Pic::Date: return core::quoted_value(r.raw) + " não é uma data válida";
        case Pic::Const: return "esperado '" + std::string(f.def) + "', lido " + core::quoted_value(r.raw);
        case Pic::Alpha:
        case Pic::ZeroText: break;
    }
    return {};
}

}  // namespace

std::string slice(const Line& line, int start, int length, std::string_view field) {
    // The result owns its bytes, unlike the views in a FieldRead, and may outlive the line.
    return core::cp1252_to_utf8(bytes_of(line, start, length, field));
}

// A linear search that returns the first field of a repeated name. The reference lasts until the
// record is read into again.
const FieldRead& RecordRead::operator[](std::string_view name) const {
    for (const FieldRead& r : fields_)
        if (r.field->name == name) return r;
    throw EInvalidOperation("Registro " + std::string(rec_ != nullptr ? rec_->name : std::string_view()) +
                            " não tem o campo " + std::string(name));
}

RecordRead read_record(const RecordDef& rec, const Line& line) {
    RecordRead out;
    read_record(rec, line, out);
    return out;
}

void read_record(const RecordDef& rec, const Line& line, RecordRead& into) {
    into.rec_ = &rec;
    // Clearing keeps the vector's capacity for the next line and drops the old views before their
    // buffer is overwritten or replaced.
    into.fields_.clear();
    into.fields_.reserve(rec.fields.size());
    // A byte above ASCII is at most three in UTF-8: room for every field converted, made before
    // the first, so the texts already converted never move.
    size_t converted = 0;
    // One test of the whole line spares an ASCII line the buffer and the test per field.
    const bool ascii_line = plain_ascii(line.bytes);
    if (!ascii_line) {
        size_t room = 0;
        for (const Field& f : rec.fields) room += f.name.empty() ? 0 : 3 * size_t{f.length};
        // Named fields of 10 and 30 bytes need 120 bytes of room. The buffer only grows, and each
        // line fills it again from its start.
        if (into.utf8_size_ < room) {
            into.utf8_ = std::make_unique<char[]>(room);
            into.utf8_size_ = room;
        }
    }
    for (const Field& f : rec.fields) {
        if (f.name.empty()) continue;
        FieldRead& r = into.fields_.emplace_back();
        r.field = &f;
        // Fillers are skipped before this slice, so a line may stop short of a trailing filler
        // without an error.
        r.raw = bytes_of(line, f.start, f.length, f.name);
        if (!ascii_line && !plain_ascii(r.raw)) {
            const std::string utf8 = core::cp1252_to_utf8(r.raw);
            char* at = into.utf8_.get() + converted;
            utf8.copy(at, utf8.size());
            converted += utf8.size();
            r.raw = std::string_view(at, utf8.size());
        }
        r.text = trim_blanks(r.raw);
        if (!parse(f, r)) {
            if (f.bad == OnBad::Error) throw EFileFormat(line.number, std::string(f.name), fault_of(f, r));
            r.state = f.bad == OnBad::Miss ? ReadState::Miss : ReadState::Empty;
            // Resets whatever the failed parse may have put in the values; raw and text stay, so a
            // caller can still see what the line held.
            r.number = 0;
            r.amount = Currency();
            r.date = 0;
        }
    }
}

}  // namespace bankfile
