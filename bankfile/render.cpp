#include "bankfile/render.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/Encoding.h"
#include "platform/core/SysUtils.h"
#include "bankfile/errors.h"
#include "bankfile/format.h"
#include "routines/Rotinas.h"

namespace bankfile {

namespace {

std::string field_label(const Field& f) {
    return (f.name.empty() ? std::string("(brancos)") : std::string(f.name)) + " (posições " +
           std::to_string(f.start) + "-" + std::to_string(f.end()) + ")";
}

[[noreturn]] void refuse(const RecordDef& rec, const Field& f, const std::string& reason) {
    throw EFieldValue(std::string(rec.name), field_label(f), reason);
}

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset of the character at the 0-based index, counted as the shared routines count
// (a byte that is not a UTF-8 continuation starts a character); the size when past the end.
size_t char_offset(std::string_view s, int index) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (is_continuation(s[i])) continue;
        if (n == index) return i;
        ++n;
    }
    return s.size();
}

int char_count(std::string_view s) {
    int n = 0;
    for (char c : s) n += is_continuation(c) ? 0 : 1;
    return n;
}

// RetiraEspacos and ApenasNumeros in place, as the recipe's steps run them.
void trim_blanks(std::string& text) {
    const size_t last = text.find_last_not_of(' ');
    if (last == std::string::npos) return text.clear();
    text.resize(last + 1);
    text.erase(0, text.find_first_not_of(' '));
}

void keep_digits(std::string& text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c < '0' || c > '9'; }), text.end());
}

void upper_case(std::string& text) {  // a-z only
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
}

// A value's text worked by its field's recipe, each step giving what its shared routine gives
// (RetiraEspacos, ApenasNumeros, Copy, UpperCase, RemoveAcentos, CompletaZerosEsquerda,
// CompletaEspacosDireita) without a new string per step. Every text field of every record
// passes here.
//
// While the steps only cut the text, trim its blanks or change single bytes of it (upper case,
// the quotes the accent map blanks), it stays the text given, seen through a view, with those
// byte changes pending: a text that needs no more goes straight into the record (most names
// do). The first step that needs the text itself copies it into `room`, the changes made.
class WorkedText {
public:
    // `ascii`: the text given is printable ASCII, so that each character is a byte and every
    // step keeps it printable ASCII (the accent map turns only its quotes into blanks).
    WorkedText(std::string_view given, bool ascii, std::string& room) : view_(given), room_(room), ascii_(ascii) {}

    void run(const Field& f) {
        for (const Step& s : f.recipe) {
            switch (s.op) {
                case Op::None: return;
                case Op::Trim: trim(); break;
                case Op::Digits: keep_digits(own()); break;
                case Op::First: first(s.n); break;
                case Op::Upper: upper(); break;
                case Op::NoAccents: no_accents(); break;
                case Op::ZerosLeft: pad_to(s.n, '0', true); break;
                case Op::BlanksRight: pad_to(s.n, ' ', false); break;
            }
        }
    }

    // False while the text is still the one given, seen with its pending changes.
    bool copied() const { return owned_; }
    size_t size() const { return owned_ ? room_.size() : view_.size(); }

    // The text, copied into the room (once) with its pending changes made.
    std::string& own() {
        if (owned_) return room_;
        room_.assign(view_);
        owned_ = true;
        if (upper_ || quotes_)
            for (char& c : room_) c = mapped(c);
        upper_ = quotes_ = false;
        return room_;
    }

    // The text not copied, its pending changes made as it goes, at the end of `line` and then
    // `blanks` blanks.
    void put(std::string& line, size_t blanks) const {
        const size_t at = line.size();
        line.append(view_.size() + blanks, ' ');
        char* out = line.data() + at;
        for (const char c : view_) *out++ = mapped(c);
    }

private:
    char mapped(char c) const {
        if (upper_ && c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
        if (quotes_ && (c == '"' || c == '\'')) return ' ';
        return c;
    }
    size_t offset(std::string_view t, int index) const {
        return ascii_ ? std::min(t.size(), static_cast<size_t>(index)) : char_offset(t, index);
    }
    int count(std::string_view t) const { return ascii_ ? static_cast<int>(t.size()) : char_count(t); }

    void trim() {
        // The blanks the accent map leaves are the trim's too.
        if (owned_ || quotes_) return trim_blanks(own());
        const size_t last = view_.find_last_not_of(' ');
        if (last == std::string_view::npos) {
            view_ = {};
            return;
        }
        view_ = view_.substr(0, last + 1);
        view_.remove_prefix(view_.find_first_not_of(' '));
    }
    // Copy(text, 1, n): n characters from the first one (stray continuation bytes before it go).
    void first(int n) {
        if (owned_) {
            room_.erase(0, offset(room_, 0));
            room_.resize(offset(room_, n));
            return;
        }
        view_.remove_prefix(offset(view_, 0));
        view_ = view_.substr(0, offset(view_, n));
    }
    void upper() {
        upper_ran_ = true;
        if (owned_) upper_case(room_);
        else upper_ = true;
    }
    void no_accents() {
        // Plain ASCII keeps its letters; the accent map turns only its quotes into blanks.
        if (ascii_ || core::is_ascii(owned_ ? std::string_view(room_) : view_)) {
            if (!owned_) {
                quotes_ = true;
                return;
            }
            for (char& c : room_)
                if (c == '"' || c == '\'') c = ' ';
            return;
        }
        std::string& t = own();
        t = RemoveAcentos(t);
        // After upper-casing every a-z left came from an accented letter.
        if (upper_ran_) upper_case(t);
    }
    void pad_to(int width, char fill, bool left) {
        std::string& t = own();
        const int missing = width - count(t);
        if (missing <= 0) return;
        if (left) t.insert(0, static_cast<size_t>(missing), fill);
        else t.append(static_cast<size_t>(missing), fill);
    }

    std::string_view view_;  // the text while not copied
    std::string& room_;      // the text once copied
    const bool ascii_;
    bool owned_ = false;
    bool upper_ = false, quotes_ = false;  // changes pending on the text not copied
    bool upper_ran_ = false;               // an Upper step ran: a letter that then loses its accent takes the capital
};

bool all_digits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string quoted(std::string_view s) {
    std::string q;
    q.reserve(s.size() + 2);
    q.append(1, '\'').append(s).append(1, '\'');
    return q;
}

int64_t computed(const Field& f, const RunView& run) {
    switch (f.src) {
        case Src::BatchNumber: return run.batch_number;
        case Src::BatchSeq: return run.batch_seq;
        case Src::BatchRecords: return run.batch_records;
        case Src::BatchCount: return run.batch_count;
        case Src::FileRecords: return run.file_records;
        case Src::FileDetails: return run.file_details;
        case Src::BatchTotal: return run.batch_totals[f.tally - 1];
        case Src::FileTotal: return run.file_totals[f.tally - 1];
        case Src::Value:
        case Src::Default: break;
    }
    return 0;
}

int64_t cents_from(const RecordDef& rec, const Field& f, const Value& v) {
    if (const auto* c = std::get_if<Currency>(&v)) return cents_of(*c);
    if (const auto* c = std::get_if<Cents>(&v)) return c->value;
    refuse(rec, f, "espera um valor monetário");
}

enum class Pad : uint8_t { None, ZerosLeft, BlanksRight };

// Whether every byte is printable ASCII (0x20-0x7E), eight bytes at a time: most values are,
// and then each byte is one character and none is a control character.
bool printable_ascii(std::string_view s) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    const char* p = s.data();
    size_t n = s.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        // With no high bit set, a byte below 0x20 borrows into its own high bit, and so does a
        // byte equal to 0x7F once xored with 0x7F.
        const uint64_t del = w ^ (kOnes * 0x7F);
        if (((w | ((w - kOnes * 0x20) & ~w) | ((del - kOnes) & ~del)) & kHigh) != 0) return false;
    }
    for (; n > 0; ++p, --n) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c >= 0x7F) return false;
    }
    return true;
}

// Writes a text of `len` characters that holds no control character, checked against its
// field's width and padded to it.
[[noreturn, gnu::noinline]] void refuse_too_long(const RecordDef& rec, const Field& f, std::string_view text, int len) {
    EFieldValue e(std::string(rec.name), field_label(f),
                  "o valor " + quoted(text) + " tem " + std::to_string(len) + " caracteres e não cabe em " +
                      std::to_string(f.length));
    e.TooLong = f.src == Src::Value;  // a count the writer keeps is its checks' to refuse
    throw e;
}

void put_counted(std::string& line, const RecordDef& rec, const Field& f, std::string_view text, int len,
                 Pad pad) {
    if (len > f.length && f.fit == Fit::Refuse) refuse_too_long(rec, f, text, len);
    const size_t missing =
        pad != Pad::None && f.fit != Fit::AsGiven && len < f.length ? static_cast<size_t>(f.length - len) : 0;
    if (missing == 0) {
        line += text;
        return;
    }
    // The padding and the text in one piece: the padding first, the text over its place.
    const size_t at = line.size();
    line.append(text.size() + missing, pad == Pad::ZerosLeft ? '0' : ' ');
    if (!text.empty()) std::memcpy(line.data() + at + (pad == Pad::ZerosLeft ? missing : 0), text.data(), text.size());
}

// Checks the text against its field and writes it to the line, padded to the field's width.
// Padding adds neither a control character nor length past the field, so checking the text
// before it is checking what is written.
void put_fitted(std::string& line, const RecordDef& rec, const Field& f, std::string_view text,
                Pad pad) {
    // A line break or other control character inside a value would split or bend the record.
    if (printable_ascii(text)) return put_counted(line, rec, f, text, static_cast<int>(text.size()), pad);
    int len = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) refuse(rec, f, "o valor contém um caractere de controle");
        if (!is_continuation(ch)) ++len;
    }
    put_counted(line, rec, f, text, len, pad);
}

// A numeric field's text once its steps ran: digits only, and longer only by leading zeros (an
// agency "07307" in four digits), which are dropped since nothing is lost without them.
void put_number(std::string& line, const RecordDef& rec, const Field& f, std::string_view t) {
    const size_t width = f.length;
    if (t.size() <= width && f.fit != Fit::AsGiven) {
        // Mostly a number that fits: the zeros, then its digits checked as they are copied.
        const size_t at = line.size();
        line.append(width, '0');
        char* out = line.data() + at + (width - t.size());
        bool digits = true;
        for (const char c : t) {
            digits &= c >= '0' && c <= '9';
            *out++ = c;
        }
        if (digits) return;
        line.resize(at);
    }
    if (!all_digits(t)) refuse(rec, f, quoted(t) + " não é numérico");
    if (t.size() > static_cast<size_t>(f.length)) {
        const size_t zeros = std::min(t.find_first_not_of('0'), t.size());
        t.remove_prefix(std::min(zeros, t.size() - static_cast<size_t>(f.length)));
    }
    put_counted(line, rec, f, t, static_cast<int>(t.size()), Pad::ZerosLeft);
}

// Zeros on the left are padding here too: a value longer only by them loses nothing. `ascii`:
// the text is printable ASCII.
void put_zero_text(std::string& line, const RecordDef& rec, const Field& f, std::string& text, bool ascii) {
    if (f.fit == Fit::Refuse && text.size() > static_cast<size_t>(f.length)) text = without_extra_zeros(text, f.length);
    if (ascii) return put_counted(line, rec, f, text, static_cast<int>(text.size()), Pad::ZerosLeft);
    put_fitted(line, rec, f, text, Pad::ZerosLeft);
}

// A text for a text field (Num, ZeroText, Alpha), written in place when the field has no
// steps, else worked by them in `room`, or straight into the line where they only cut it,
// trim it and change single bytes.
void put_text_field(std::string& line, std::string& room, const RecordDef& rec, const Field& f,
                    std::string_view given) {
    const bool plain = f.recipe[0].op == Op::None;
    if (plain && f.pic == Pic::Num) return put_number(line, rec, f, given);
    if (plain && f.pic == Pic::Alpha) return put_fitted(line, rec, f, given, Pad::BlanksRight);
    const bool ascii = printable_ascii(given);
    WorkedText worked(given, ascii, room);
    worked.run(f);
    // A text its field refuses is told as worked, by the general way.
    if (ascii && f.pic == Pic::Alpha && !worked.copied() && (worked.size() <= f.length || f.fit != Fit::Refuse))
        return worked.put(line, f.fit != Fit::AsGiven && worked.size() < f.length ? f.length - worked.size() : 0);
    std::string& text = worked.own();
    if (f.pic == Pic::Num) return put_number(line, rec, f, text);
    if (f.pic == Pic::ZeroText) return put_zero_text(line, rec, f, text, ascii);
    if (ascii) return put_counted(line, rec, f, text, static_cast<int>(text.size()), Pad::BlanksRight);
    put_fitted(line, rec, f, text, Pad::BlanksRight);
}

bool is_text_pic(Pic pic) { return pic == Pic::Num || pic == Pic::ZeroText || pic == Pic::Alpha; }

// The decimal digits of n.
int digit_count(uint64_t n) {
    int d = 1;
    for (; n >= 10; n /= 10) ++d;
    return d;
}

// Cents of at most `width` digits, zero-filled to it (append_cents of an amount that fits).
void put_cents(std::string& line, uint64_t cents, size_t width) {
    const size_t at = line.size();
    line.append(width, '0');
    for (char* p = line.data() + at + width; cents != 0; cents /= 10) *--p = static_cast<char>('0' + cents % 10);
}

// Writes one field at the end of the line; `text` is room for the value's text, reused from
// field to field.
void put_field(std::string& line, std::string& text, const RecordDef& rec, const Field& f,
               const Value* value, const RunView& run, int64_t* tallied_cents) {
    if (f.src == Src::Default) {
        if (f.pic == Pic::Const) line += f.def;
        else line.append(f.length, ' ');
        return;
    }
    char digits[24];  // a number's text: 24 characters hold any 64-bit number
    if (f.src != Src::Value) {
        int64_t n = computed(f, run);
        if (f.pic == Pic::Money) return append_cents(line, n, f.length);
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        return put_counted(line, rec, f, std::string_view(digits, static_cast<size_t>(end - digits)),
                           static_cast<int>(end - digits), Pad::ZerosLeft);
    }
    if (value == nullptr && !f.has_def) refuse(rec, f, "nenhum valor informado");
    switch (f.pic) {
        case Pic::Money: {
            if (value == nullptr) refuse(rec, f, "nenhum valor informado");
            int64_t cents = cents_from(rec, f, *value);
            // A minus sign or a digit past the field would lengthen the record and pay another
            // amount than the one given.
            if (cents < 0) refuse(rec, f, "o valor " + std::to_string(cents) + " (em centavos) é negativo");
            if (digit_count(static_cast<uint64_t>(cents)) > f.length) {
                // Too long for its field, as a text past its width is: told also beside other
                // faults of the item, so that the person mends them all at once.
                EFieldValue e(std::string(rec.name), field_label(f),
                              "o valor " + std::to_string(cents) + " (em centavos) tem mais dígitos que os " +
                                  std::to_string(f.length) + " do campo");
                e.TooLong = true;
                throw e;
            }
            if (tallied_cents) *tallied_cents = cents;
            return put_cents(line, static_cast<uint64_t>(cents), f.length);
        }
        case Pic::Date: {
            const auto* d = value ? std::get_if<DateValue>(value) : nullptr;
            if (d == nullptr) refuse(rec, f, "espera uma data");
            text.clear();
            append_date(text, d->value, f.date);  // digits, or a minus before a year's
            return put_counted(line, rec, f, text, static_cast<int>(text.size()), Pad::None);
        }
        case Pic::Num:
        case Pic::ZeroText:
        case Pic::Alpha: {
            // The value's text (or the field's default).
            std::string_view given = f.def;
            if (value == nullptr) {
            } else if (const auto* s = std::get_if<std::string>(value)) {
                given = *s;
            } else if (const auto* n = std::get_if<int64_t>(value)) {
                if (*n < 0 && f.pic == Pic::Num)
                    refuse(rec, f, "o número " + std::to_string(*n) + " é negativo");
                const auto end = std::to_chars(digits, digits + sizeof digits, *n).ptr;
                given = std::string_view(digits, static_cast<size_t>(end - digits));
            } else {
                refuse(rec, f, "recebeu um valor ou uma data onde espera um texto ou um número");
            }
            return put_text_field(line, text, rec, f, given);
        }
        case Pic::Const: break;
    }
    line += f.def;
}

}  // namespace

std::string render_field(const RecordDef& rec, const Field& f, const Value* value,
                         const RunView& run, int64_t* tallied_cents) {
    std::string line, text;
    put_field(line, text, rec, f, value, run, tallied_cents);
    return line;
}

namespace {

bool plan_fits(const RenderPlan& plan, const Values& values) {
    if (plan.value_of.empty() || plan.name_ends.size() != values.size()) return false;
    uint32_t from = 0;
    for (size_t vi = 0; vi < values.size(); ++vi) {
        const std::string_view planned(plan.names.data() + from, plan.name_ends[vi] - from);
        if (values.name(vi) != planned) return false;
        from = plan.name_ends[vi];
    }
    return true;
}

// Each field's value, and each value's first field of that name. The search for a field's
// value starts after the value found last: generators give values in the table's order, so
// most fields find theirs at the first look.
void make_plan(RenderPlan& plan, const RecordDef& rec, const Values& values) {
    const size_t nfields = rec.fields.size();
    const size_t nvalues = values.size();
    std::vector<int32_t> value_of(nfields, -1), field_of(nvalues, -1);
    size_t next = 0;
    for (size_t fi = 0; fi < nfields; ++fi) {
        const std::string_view name = rec.fields[fi].name;
        if (name.empty() || !values.may_have(name)) continue;
        for (size_t k = 0, vi = next; k < nvalues; ++k, vi = vi + 1 == nvalues ? 0 : vi + 1) {
            if (values.name(vi) != name) continue;
            value_of[fi] = static_cast<int32_t>(vi);
            if (field_of[vi] == -1) field_of[vi] = static_cast<int32_t>(fi);
            next = vi + 1 == nvalues ? 0 : vi + 1;
            break;
        }
    }
    for (size_t vi = 0; vi < nvalues; ++vi) {
        if (field_of[vi] == -1)
            throw EFieldValue(std::string(rec.name), std::string(values.name(vi)), "o registro não tem esse campo");
        const Field& f = rec.fields[static_cast<size_t>(field_of[vi])];
        if (f.src != Src::Value)
            refuse(rec, f, "o valor deste campo é calculado na gravação e não pode ser informado");
    }
    // Kept only once the values were found fit: a plan always stands for values that are.
    plan.names.clear();
    plan.name_ends.clear();
    for (size_t vi = 0; vi < nvalues; ++vi) {
        plan.names += values.name(vi);
        plan.name_ends.push_back(static_cast<uint32_t>(plan.names.size()));
    }
    plan.value_of = std::move(value_of);
    if (plan.value_of.empty()) plan.value_of.push_back(-1);  // a record of no fields: still planned
    plan.source = nullptr;
}

void find_columns(RenderPlan& plan, const RecordDef& rec, const ColumnSource* row) {
    plan.source = row;
    plan.columns.assign(rec.fields.size(), ColumnSource::kNoColumn);
    if (row == nullptr) return;
    for (size_t fi = 0; fi < rec.fields.size(); ++fi)
        if (rec.fields[fi].from_column) plan.columns[fi] = row->find_column(rec.fields[fi].name);
}

// The runs of fields that write the same whatever the values (constants and blanks, none read
// from a column), each kept as the text it writes.
void find_fixed_runs(RenderPlan& plan, const RecordDef& rec) {
    const size_t nfields = rec.fields.size();
    plan.fixed_for = rec.fields.data();
    plan.fixed_end.assign(nfields, 0);
    plan.fixed_at.assign(nfields, 0);
    plan.fixed_len.assign(nfields, 0);
    plan.fixed.clear();
    auto fixed = [&](size_t fi) { return rec.fields[fi].src == Src::Default && !rec.fields[fi].from_column; };
    for (size_t fi = 0; fi < nfields;) {
        if (!fixed(fi)) { ++fi; continue; }
        const size_t first = fi;
        plan.fixed_at[first] = static_cast<uint32_t>(plan.fixed.size());
        for (; fi < nfields && fixed(fi); ++fi) {
            const Field& f = rec.fields[fi];
            if (f.pic == Pic::Const) plan.fixed += f.def;
            else plan.fixed.append(f.length, ' ');
        }
        plan.fixed_end[first] = static_cast<uint16_t>(fi);
        plan.fixed_len[first] = static_cast<uint32_t>(plan.fixed.size()) - plan.fixed_at[first];
    }
}

// Every field in turn, each given the value `value_at(field index)` (nullptr: none given).
// `kept` gives a field's text as written before from the same value (nullptr: none), and `keep`
// is told each field written from its value, not from a column.
template <class ValueAt, class Kept, class Keep>
void render_fields(std::string& line, std::array<int64_t, kTallies>& tallied, RenderPlan& plan, const RecordDef& rec,
                   const ValueAt& value_at, const Kept& kept, const Keep& keep, const RunView& run,
                   const ColumnSource* row) {
    const size_t nfields = rec.fields.size();
    if (plan.source != row || plan.columns.size() != nfields) find_columns(plan, rec, row);
    if (plan.fixed_for != rec.fields.data() || plan.fixed_end.size() != nfields) find_fixed_runs(plan, rec);

    // The record goes after what `line` holds; a record refused, or any failure, leaves it so.
    const size_t start = line.size();
    if (start == 0) line.reserve(rec.length + 2u);  // room for the line end the writer adds
    struct Undo {
        std::string& line;
        size_t start;
        bool done = false;
        ~Undo() {
            if (!done) line.resize(start);
        }
    } undo{line, start};
    tallied = {};
    std::string& text = plan.text;
    Value& from_row = plan.from_row;
    // Every field is tried, so that each value the record refuses is told, not only the first.
    std::vector<EFieldValue> refused;
    for (size_t fi = 0; fi < nfields;) {
        if (const size_t end = plan.fixed_end[fi]; end != 0) {
            line.append(plan.fixed.data() + plan.fixed_at[fi], plan.fixed_len[fi]);
            fi = end;
            continue;
        }
        const Field& f = rec.fields[fi];
        int64_t cents = 0;
        const Value* value = value_at(fi);
        const size_t from = line.size();
        bool own = f.src == Src::Value;  // written from the field's own value (or default)
        try {
            if (value == nullptr && f.from_column && row != nullptr) {
                own = false;
                const int column = plan.columns[fi];
                std::string_view t;
                if (column != ColumnSource::kNoColumn && is_text_pic(f.pic) &&
                    row->column_text_at(column, f.name, plan.column_room, t)) {
                    put_text_field(line, text, rec, f, t);
                } else {
                    if (column != ColumnSource::kNoColumn) row->column_at(column, f.name, f.pic, from_row);
                    else from_row = row->column(f.name, f.pic);
                    put_field(line, text, rec, f, &from_row, run, &cents);
                }
            } else if (const auto* k = own ? kept(fi) : nullptr) {
                line += k->text;
                cents = k->cents;
            } else {
                put_field(line, text, rec, f, value, run, &cents);
                if (own) keep(fi, std::string_view(line).substr(from), cents);
            }
        } catch (EFieldValue& e) {
            line.resize(from);
            refused.push_back(std::move(e));
            ++fi;
            continue;
        }
        if (f.tally != 0 && f.src == Src::Value) tallied[f.tally - 1] += cents;
        ++fi;
    }
    if (refused.size() == 1) throw refused.front();
    if (!refused.empty()) throw EFieldValues(std::move(refused));
    undo.done = true;
}

}  // namespace

void render_into(std::string& line, std::array<int64_t, kTallies>& tallied, RenderPlan& plan, const RecordDef& rec,
                 const Values& values, const RunView& run, const ColumnSource* row) {
    if (!plan_fits(plan, values)) make_plan(plan, rec, values);
    const size_t nfields = rec.fields.size();
    const bool planned = plan.value_of.size() == nfields;
    render_fields(
        line, tallied, plan, rec,
        [&](size_t fi) -> const Value* {
            const int32_t vi = planned ? plan.value_of[fi] : -1;
            return vi < 0 ? nullptr : &values.value(static_cast<size_t>(vi));
        },
        [](size_t) -> const RecordValues::Written* { return nullptr; }, [](size_t, std::string_view, int64_t) {}, run,
        row);
}

void render_into(std::string& line, std::array<int64_t, kTallies>& tallied, RenderPlan& plan,
                 const RecordValues& values, const RunView& run, const ColumnSource* row) {
    render_fields(
        line, tallied, plan, values.record(), [&](size_t fi) { return values.of_field(fi); },
        [&](size_t fi) { return values.written(fi); },
        [&](size_t fi, std::string_view text, int64_t cents) { values.keep_written(fi, text, cents); }, run, row);
}

Rendered render(const RecordDef& rec, const Values& values, const RunView& run, const ColumnSource* row) {
    Rendered out;
    RenderPlan plan;
    render_into(out.line, out.tallied, plan, rec, values, run, row);
    return out;
}

}  // namespace bankfile
