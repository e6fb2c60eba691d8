/*
 * Renders record tables as aligned text, one line per field, for comparison with a bank's manual.
 * dump builds each line from the position, length, name, picture_of and source_of, then appends
 * notes on fit, running totals and column values, and last the steps from recipe_of. dump_all
 * strings several records together with a blank line after each. Nothing here checks a table; it
 * prints what the fields hold.
 */
#include "bankfile/dump.h"

namespace bankfile {

namespace {

const char* date_name(DateFmt f) {
    switch (f) {
        case DateFmt::DDMMYYYY: return "DDMMYYYY";
        case DateFmt::YYYYMMDD: return "YYYYMMDD";
        case DateFmt::DDMMYY: return "DDMMYY";
        case DateFmt::YYMMDD: return "YYMMDD";
        case DateFmt::HHMMSS: return "HHMMSS";
        // A field without a format falls through to the empty text below.
        case DateFmt::None: break;
    }
    return "";
}

const char* role_name(Role r) {
    switch (r) {
        case Role::Control: return "controle";
        case Role::BatchHeader: return "header de lote";
        case Role::Detail: return "detalhe";
        case Role::BatchTrailer: return "trailer de lote";
    }
    return "";
}

// The tally number appears only for totals, where it tells which running sum is printed; a default
// is shown only when the field has one.
std::string source_of(const Field& f) {
    std::string k = std::to_string(f.tally);
    switch (f.src) {
        case Src::Value: return f.has_def ? "valor (padrão '" + std::string(f.def) + "')" : "valor";
        case Src::Default: return f.pic == Pic::Const ? "constante" : "brancos";
        case Src::BatchNumber: return "número do lote";
        case Src::BatchSeq: return "sequência no lote";
        case Src::BatchRecords: return "registros do lote";
        case Src::BatchCount: return "lotes do arquivo";
        case Src::FileRecords: return "registros do arquivo";
        case Src::FileDetails: return "detalhes do arquivo";
        case Src::BatchTotal: return "total " + k + " do lote";
        case Src::FileTotal: return "total " + k + " do arquivo";
    }
    return "";
}

// Never cuts: a text longer than its column pushes the rest of the line to the right.
std::string pad(std::string s, size_t n) {
    if (s.size() < n) s.append(n - s.size(), ' ');
    return s;
}

}  // namespace

std::string picture_of(const Field& f) {
    std::string n = std::to_string(f.length);
    switch (f.pic) {
        case Pic::Num: return "9(" + n + ")";
        case Pic::ZeroText: return "0X(" + n + ")";
        case Pic::Alpha: return "X(" + n + ")";
        // The length includes the two digits of cents, so a field of 15 prints as 9(13)V9(2).
        case Pic::Money: return "9(" + std::to_string(f.length - 2) + ")V9(2)";
        case Pic::Date: return date_name(f.date);
        case Pic::Const: return "\"" + std::string(f.def) + "\"";
    }
    return "";
}

std::string recipe_of(const Field& f) {
    std::string out;
    for (const Step& s : f.recipe) {
        std::string step;
        switch (s.op) {
            // Steps are packed from the front, so the first empty slot ends the recipe. A field
            // without steps gives an empty text, which dump uses to leave out the brackets.
            case Op::None: return out;
            case Op::Trim: step = "trim"; break;
            case Op::Digits: step = "digits"; break;
            case Op::First: step = "first " + std::to_string(s.n); break;
            case Op::Upper: step = "upper"; break;
            case Op::NoAccents: step = "no accents"; break;
            case Op::ZerosLeft: step = "zeros left " + std::to_string(s.n); break;
            case Op::BlanksRight: step = "blanks right " + std::to_string(s.n); break;
        }
        out += out.empty() ? step : ", " + step;
    }
    return out;
}

std::string dump(const RecordDef& rec) {
    std::string out = std::string(rec.name) + " (" + std::to_string(rec.length) + ", " +
                      role_name(rec.role) + ")\n";
    for (const Field& f : rec.fields) {
        // A field of one position prints as "8", a wider one as "1-3".
        std::string pos = std::to_string(f.start) + (f.length > 1 ? "-" + std::to_string(f.end()) : "");
        // The blank added to the picture keeps it apart from the source even when the picture
        // fills its 14 columns.
        std::string line = "  " + pad(pos, 8) +
                           pad(std::to_string(f.length), 5) +
                           pad(f.name.empty() ? "(brancos)" : std::string(f.name), 32) +
                           pad(picture_of(f) + " ", 14) + source_of(f);
        // date() makes its fields refuse by default, so the note would only be noise on dates.
        if (f.src == Src::Value && f.fit == Fit::Refuse && f.pic != Pic::Date) line += "  recusa se não couber";
        if (f.src == Src::Value && f.fit == Fit::AsGiven) line += "  escrito como vier, sem completar";
        // On a total the tally is the sum being read, which source_of has already named; only a
        // given amount adds to it.
        if (f.tally != 0 && f.src == Src::Value) line += "  soma no total " + std::to_string(f.tally);
        if (f.from_column) line += "  da coluna";
        std::string recipe = recipe_of(f);
        if (!recipe.empty()) line += "  [" + recipe + "]";
        out += line + "\n";
    }
    return out;
}

std::string dump_all(std::span<const RecordDef* const> records) {
    std::string out;
    for (const RecordDef* rec : records) out += dump(*rec) + "\n";
    return out;
}

}  // namespace bankfile
