/*
 * Turns a record definition and its named values into one line of text, and reports the cents to
 * be added to each tally. Values are first checked against the definition, then every field is
 * rendered in definition order and appended. Each field takes its text from a given value, a
 * default or the run's counters, passes through its recipe where its picture uses one, and is
 * padded to its length. A value that does not suit its field throws and no line is returned.
 */
#include "remittance/fixed/Render.h"

#include "platform/core/SysUtils.h"
#include "remittance/fixed/Errors.h"
#include "remittance/fixed/Format.h"
#include "routines/Rotinas.h"

namespace remittance::fixed {

namespace {

std::string field_label(const Field& f) {
    return (f.name.empty() ? std::string("(brancos)") : std::string(f.name)) + " (posições " +
           std::to_string(f.start) + "-" + std::to_string(f.end()) + ")";
}

// Marked noreturn so that text_of and cents_from may end in a refusal without returning a value.
[[noreturn]] void refuse(const RecordDef& rec, const Field& f, const std::string& reason) {
    throw EFieldValue(std::string(rec.name), field_label(f), reason);
}

// Steps run in recipe order, and the order matters: "123" cut to its first 2 and zero-filled to 4
// gives "0012", while filling first and cutting after gives "01". The first None ends the recipe.
std::string apply_steps(const Field& f, std::string text) {
    for (const Step& s : f.recipe) {
        switch (s.op) {
            case Op::None: return text;
            case Op::Trim: text = RetiraEspacos(text); break;
            case Op::Digits: text = ApenasNumeros(text); break;
            case Op::First: text = Copy(text, 1, s.n); break;
            case Op::Upper: text = UpperCase(text); break;  // a-z only
            case Op::NoAccents: text = RemoveAcentos(text); break;
            case Op::ZerosLeft: text = CompletaZerosEsquerda(text, s.n); break;
            case Op::BlanksRight: text = CompletaEspacosDireita(text, s.n); break;
        }
    }
    return text;
}

// An empty text passes, so an empty value in a Num field comes out as all zeros.
bool all_digits(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// Total fields need a tally of 1 or more, since it is used as a 1-based index. Value and Default
// are handled by render_field before it calls this.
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

// Takes texts and whole numbers only. A negative number is refused for Num here, with its own
// message, before the digit check would stumble on the minus sign.
std::string text_of(const RecordDef& rec, const Field& f, const Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* n = std::get_if<int64_t>(&v)) {
        if (*n < 0 && f.pic == Pic::Num)
            refuse(rec, f, "o número " + std::to_string(*n) + " é negativo");
        return std::to_string(*n);
    }
    refuse(rec, f, "recebeu um valor ou uma data onde espera um texto ou um número");
}

// A plain integer is refused, because it does not say whether it counts cents or whole units.
int64_t cents_from(const RecordDef& rec, const Field& f, const Value& v) {
    if (const auto* c = std::get_if<Currency>(&v)) return cents_of(*c);
    if (const auto* c = std::get_if<Cents>(&v)) return c->value;
    refuse(rec, f, "espera um valor monetário");
}

// Nothing is cut here; a text that must be shortened needs a First step in its recipe. Bytes are
// read as unsigned so that those of accented UTF-8 letters, 0x80 and up, are not taken for control
// characters.
std::string fitted(const RecordDef& rec, const Field& f, std::string text) {
    // A line break or other control character inside a value would split or bend the record.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) refuse(rec, f, "o valor contém um caractere de controle");
    int len = Length(text);
    if (len > f.length && f.fit == Fit::Refuse)
        refuse(rec, f, "o valor " + quoted(text) + " tem " + std::to_string(len) +
                           " caracteres e não cabe em " + std::to_string(f.length));
    return text;
}

}  // namespace

std::string render_field(const RecordDef& rec, const Field& f, const Value* value,
                         const RunView& run, int64_t* tallied_cents) {
    // A constant is written exactly as defined, without padding or a length check, so its text
    // must already fill the field.
    if (f.src == Src::Default) return f.pic == Pic::Const ? std::string(f.def)
                                                          : std::string(f.length, ' ');
    if (f.src != Src::Value) {
        int64_t n = computed(f, run);
        // A printed total leaves tallied_cents alone, so it is not added to the totals again.
        if (f.pic == Pic::Money) return cents_text(n, f.length);
        return fitted(rec, f, CompletaZerosEsquerda(std::to_string(n), f.length));
    }
    if (value == nullptr && !f.has_def) refuse(rec, f, "nenhum valor informado");
    switch (f.pic) {
        case Pic::Money: {
            // The check above lets a field with a default through, but a default text never stands
            // in for an amount.
            if (value == nullptr) refuse(rec, f, "nenhum valor informado");
            int64_t cents = cents_from(rec, f, *value);
            if (tallied_cents) *tallied_cents = cents;
            return cents_text(cents, f.length);
        }
        case Pic::Date: {
            const auto* d = value ? std::get_if<DateValue>(value) : nullptr;
            if (d == nullptr) refuse(rec, f, "espera uma data");
            return fitted(rec, f, format_date(d->value, f.date));
        }
        case Pic::Num: {
            std::string text = apply_steps(f, value ? text_of(rec, f, *value) : std::string(f.def));
            if (!all_digits(text)) refuse(rec, f, quoted(text) + " não é numérico");
            return fitted(rec, f, CompletaZerosEsquerda(text, f.length));
        }
        // Zero-filled like Num but without the digit check, so letters are allowed: "AB1" in 5
        // positions gives "00AB1".
        case Pic::ZeroText: {
            std::string text = apply_steps(f, value ? text_of(rec, f, *value) : std::string(f.def));
            return fitted(rec, f, CompletaZerosEsquerda(text, f.length));
        }
        case Pic::Alpha: {
            std::string text = apply_steps(f, value ? text_of(rec, f, *value) : std::string(f.def));
            return fitted(rec, f, CompletaEspacosDireita(text, f.length));
        }
        case Pic::Const: break;
    }
    return std::string(f.def);
}

Rendered render(const RecordDef& rec, const Values& values, const RunView& run) {
    // Names are checked before any field is rendered, so a misspelt or computed field name is
    // refused rather than silently ignored.
    for (const auto& [name, value] : values.items()) {
        const Field* f = rec.find(name);
        if (f == nullptr)
            throw EFieldValue(std::string(rec.name), name, "o registro não tem esse campo");
        if (f->src != Src::Value)
            refuse(rec, *f, "o valor deste campo é calculado na gravação e não pode ser informado");
    }
    Rendered out;
    out.line.reserve(rec.length);
    // Fields are simply joined, and their start positions serve only the messages; the definition
    // must therefore list them in order, with fillers for the gaps.
    for (const Field& f : rec.fields) {
        int64_t cents = 0;
        const Value* value = f.name.empty() ? nullptr : values.find(f.name);
        out.line += render_field(rec, f, value, run, &cents);
        // For a given value, tally names the total it feeds; for a computed field, the total it
        // prints. Several fields may feed one tally, and fields other than money add 0.
        if (f.tally != 0 && f.src == Src::Value) out.tallied[f.tally - 1] += cents;
    }
    return out;
}

}  // namespace remittance::fixed
