#pragma once
// One row of a fixed-width record table, and the record table itself.
//
// A bank file record is described once, as a constexpr table read by both the writer and the
// reader. A row reads like the bank's manual:
//
//     name                       start  len  picture     recipe
//     alpha("RAZAO_SOCIAL_EMPRESA", 73,  30).steps(First(30), Upper, NoAccents)
//
// start is 1-based and inclusive, as the manuals count. The picture says how a value is
// padded (numbers and money zeros on the left, texts blanks on the right), the steps say what
// is done to a text first, in the order the record needs them. Nothing is cut unless a
// First step says so. What a value longer than its field does is stated per field (Fit).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace bankfile {

enum class Pic : uint8_t {
    Num,       // 9(n): digits only, zeros on the left
    ZeroText,  // text zero-filled on the left with no digit check (a bar code with a free field)
    Alpha,     // X(n): text, blanks on the right
    Money,     // 9(n)V9(2): the amount in cents, zeros on the left; a negative keeps its minus
    Date,      // a date (or time) in the field's DateFmt
    Const,     // always the field's default text
};

enum class DateFmt : uint8_t { None, DDMMYYYY, YYYYMMDD, DDMMYY, YYMMDD, HHMMSS };

constexpr uint16_t date_width(DateFmt f) {
    switch (f) {
        case DateFmt::DDMMYYYY:
        case DateFmt::YYYYMMDD: return 8;
        case DateFmt::DDMMYY:
        case DateFmt::YYMMDD:
        case DateFmt::HHMMSS: return 6;
        case DateFmt::None: break;
    }
    return 0;
}

// A value longer than its field after the recipe.
enum class Fit : uint8_t {
    Longer,  // written as it is: the record comes out long and the file check refuses it
    Refuse,  // a code, key, document or count that would lose its meaning: writing fails
    AsGiven, // neither cut nor padded: a shorter value gives a shorter record (which the file
             // check refuses), kept only where a layout's own rule writes a field so
};

// Where the field's value comes from.
enum class Src : uint8_t {
    Value,         // given by the generator
    Default,       // the field's default text (constants and fillers)
    BatchNumber,   // number of the batch open (1 for the first)
    BatchSeq,      // number of this detail inside its batch (1 for the first)
    BatchRecords,  // records of the batch so far, its header and this record included
    BatchCount,    // batches opened so far in the file
    FileRecords,   // records of the file so far, this one included
    FileDetails,   // detail records of the file so far
    BatchTotal,    // the batch's running total number `tally`
    FileTotal,     // the file's running total number `tally`
};

// What the reader does with a value that does not read as its picture.
enum class OnBad : uint8_t {
    Error,  // the file is refused, naming the line and the field
    Miss,   // the field is marked missing (the record does not answer anything)
    Empty,  // the field reads as empty
};

enum class Op : uint8_t { None, Trim, Digits, First, Upper, NoAccents, ZerosLeft, BlanksRight };

struct Step {
    Op op = Op::None;
    uint16_t n = 0;
};

// Steps that take no width, usable as they are in steps(...).
inline constexpr Step Trim{Op::Trim, 0};            // blanks off both ends
inline constexpr Step Digits{Op::Digits, 0};        // only the characters 0-9
inline constexpr Step Upper{Op::Upper, 0};          // a-z to A-Z, nothing else
inline constexpr Step NoAccents{Op::NoAccents, 0};  // RemoveAcentos
constexpr Step First(uint16_t n) { return {Op::First, n}; }
constexpr Step ZerosLeft(uint16_t n) { return {Op::ZerosLeft, n}; }
constexpr Step BlanksRight(uint16_t n) { return {Op::BlanksRight, n}; }

inline constexpr int kMaxSteps = 5;
inline constexpr int kTallies = 3;  // running totals a layout can keep per batch and per file

struct Field {
    std::string_view name;  // empty for a filler of blanks
    uint16_t start = 0;     // 1-based, inclusive
    uint16_t length = 0;
    Pic pic = Pic::Alpha;
    DateFmt date = DateFmt::None;
    Fit fit = Fit::Longer;
    Src src = Src::Value;
    uint8_t tally = 0;      // Money written here adds to this running total (1..kTallies), 0 none
    OnBad bad = OnBad::Error;
    std::string_view def;   // the constant, or the value used when the generator gives none
    bool has_def = false;
    bool from_column = false;  // given no value, the column of this name of the item's row
    std::array<Step, kMaxSteps> recipe{};

    constexpr uint16_t end() const { return static_cast<uint16_t>(start + length - 1); }

    // Chained modifiers, so that a row stays on one line.
    template <typename... S>
    constexpr Field steps(S... s) const {
        static_assert(sizeof...(S) <= kMaxSteps, "too many steps for one field");
        Field f = *this;
        f.recipe = {};
        int i = 0;
        ((f.recipe[i++] = Step(s)), ...);
        return f;
    }
    constexpr Field refuse() const { Field f = *this; f.fit = Fit::Refuse; return f; }
    constexpr Field longer() const { Field f = *this; f.fit = Fit::Longer; return f; }
    constexpr Field as_given() const { Field f = *this; f.fit = Fit::AsGiven; return f; }
    constexpr Field or_default(std::string_view d) const {
        Field f = *this; f.def = d; f.has_def = true; return f;
    }
    // Money written here adds to running total k of the batch and of the file.
    constexpr Field sums_into(uint8_t k) const { Field f = *this; f.tally = k; return f; }
    // Written from running total k of the batch (Src::BatchTotal) or of the file (FileTotal).
    constexpr Field total(Src s, uint8_t k) const {
        Field f = *this; f.src = s; f.tally = k; return f;
    }
    constexpr Field from(Src s) const { Field f = *this; f.src = s; return f; }
    constexpr Field on_bad(OnBad b) const { Field f = *this; f.bad = b; return f; }
    // The value, when the generator gives none, is the column of the same name of the row the
    // record is written from: the generator holds no code for it.
    constexpr Field column() const { Field f = *this; f.from_column = true; return f; }
};

namespace detail {
constexpr Field row(std::string_view name, uint16_t start, uint16_t len, Pic pic, Fit fit) {
    Field f;
    f.name = name;
    f.start = start;
    f.length = len;
    f.pic = pic;
    f.fit = fit;
    return f;
}
}  // namespace detail

// Row makers, one per picture. Numbers are codes, keys and counts: refused when too long.
constexpr Field num(std::string_view name, uint16_t start, uint16_t len) {
    return detail::row(name, start, len, Pic::Num, Fit::Refuse);
}
constexpr Field zero_text(std::string_view name, uint16_t start, uint16_t len) {
    return detail::row(name, start, len, Pic::ZeroText, Fit::Longer);
}
constexpr Field alpha(std::string_view name, uint16_t start, uint16_t len) {
    return detail::row(name, start, len, Pic::Alpha, Fit::Longer);
}
constexpr Field money(std::string_view name, uint16_t start, uint16_t len) {
    return detail::row(name, start, len, Pic::Money, Fit::Longer);
}
constexpr Field date(std::string_view name, uint16_t start, uint16_t len, DateFmt fmt) {
    Field f = detail::row(name, start, len, Pic::Date, Fit::Refuse);
    f.date = fmt;
    return f;
}
// A constant of the layout ("0000", "BRL"); it must fill its field exactly.
constexpr Field constant(std::string_view name, uint16_t start, uint16_t len, std::string_view text) {
    Field f = detail::row(name, start, len, Pic::Const, Fit::Refuse);
    f.src = Src::Default;
    f.def = text;
    f.has_def = true;
    return f;
}
// A filler of blanks, unnamed and never read.
constexpr Field blank(uint16_t start, uint16_t len) {
    Field f = detail::row({}, start, len, Pic::Alpha, Fit::Refuse);
    f.src = Src::Default;
    f.has_def = true;
    return f;
}
// A number the writer computes from what it has written (record counts, batch number).
constexpr Field counter(std::string_view name, uint16_t start, uint16_t len, Src src) {
    return num(name, start, len).from(src);
}

// What a record is to the run's counts.
enum class Role : uint8_t {
    Control,       // file header or trailer, or any control record outside batches
    BatchHeader,   // opens a batch
    Detail,        // one record of an item
    BatchTrailer,  // closes the batch open
};

struct RecordDef {
    std::string_view name;  // as the user reads it in a message: "segmento A"
    uint16_t length = 0;
    Role role = Role::Detail;
    std::span<const Field> fields;

    // The field of that name, nullptr when there is none.
    constexpr const Field* find(std::string_view field_name) const {
        for (const Field& f : fields)
            if (!f.name.empty() && f.name == field_name) return &f;
        return nullptr;
    }
};

// The number of fields of a part of a table: a C array of fields or a std::array of them.
template <class P>
struct FieldCount;
template <size_t N>
struct FieldCount<const Field[N]> : std::integral_constant<size_t, N> {};
template <size_t N>
struct FieldCount<Field[N]> : std::integral_constant<size_t, N> {};
template <size_t N>
struct FieldCount<std::array<Field, N>> : std::integral_constant<size_t, N> {};
template <size_t N>
struct FieldCount<const std::array<Field, N>> : std::integral_constant<size_t, N> {};
template <class P>
inline constexpr size_t field_count_v = FieldCount<std::remove_reference_t<P>>::value;

// Parts of a table joined in order (a shared front and a per-kind rest); the result is checked
// like any table.
template <class... P>
constexpr std::array<Field, (field_count_v<P> + ...)> join(const P&... parts) {
    std::array<Field, (field_count_v<P> + ...)> out{};
    size_t i = 0;
    auto put = [&](const auto& part) {
        for (const Field& f : part) out[i++] = f;
    };
    (put(parts), ...);
    return out;
}

}  // namespace bankfile
