/*
 * Judges a finished remittance file by its lines and the generator's counters, and collects the
 * texts that say why it is refused. Bank and layout are first reduced to a Kind, which then picks
 * the line length, the header and trailer columns and the count rule. Problems of length, trailer,
 * count and total add up in one list, while a header problem returns at once with what was found
 * so far.
 */
#include "remittance/file_check.h"

#include "platform/core/SysUtils.h"
#include "bankfile/format.h"

namespace remittance {

namespace {

// Bank 237 counts as its own layout only for these two; with any other it is any other bank.
enum class Kind { Brasil, Bradesco500, Cnab240Checked, Cnab240Plain, Unibanco, Citibank, Other };

// The order of the tests decides. Banks 1, 341, 356, 399, 33, 756 and 409 are settled whatever the
// layout, so 409 with CNAB 240 is still Unibanco; 745 comes after the layout test, so with CNAB
// 240 it is Cnab240Plain.
Kind kind_of(int bank, const std::string& layout) {
    if (bank == 1) return Kind::Brasil;
    if (bank == 237 && layout == "CNAB 500") return Kind::Bradesco500;
    if (bank == 237 && layout == "CNAB 240") return Kind::Cnab240Checked;
    if (bank == 341 || bank == 356 || bank == 399) return Kind::Cnab240Checked;
    if (bank == 33 || bank == 756) return Kind::Cnab240Plain;
    if (bank == 409) return Kind::Unibanco;
    if (layout == "CNAB 240") return Kind::Cnab240Plain;
    if (bank == 745) return Kind::Citibank;
    return Kind::Other;
}

// The text at a 1-based position, as Copy gives it: shorter, or empty, past the line's end.
std::string at(std::string_view line, int start, int count) {
    const size_t from = static_cast<size_t>(start - 1);
    // substr throws when its offset lies beyond the end, so such a position returns empty here; a
    // count that runs over the end is merely cut.
    if (start < 1 || count <= 0 || from >= line.size()) return {};
    return std::string(line.substr(from, static_cast<size_t>(count)));
}
// A line shorter than 8 columns gives an empty text, which StrToInt refuses with EConvertError.
int type_of(std::string_view line) { return StrToInt(at(line, 8, 1)); }

const char* const kTryAgain = "Tente gerá-lo novamente!";
const std::string kMissingTrailer =
    "Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!";
const std::string kMissingLines = "Faltando linhas no arquivo, tente gerá-lo novamente!";
std::string trailer_at(int64_t line) {
    return "Problemas com o registro Trailler(linha " + std::to_string(line) +
           ")! Tente gerá-lo novamente!";
}

}  // namespace

int expected_line_length(int bank, const std::string& layout, std::string_view line) {
    switch (kind_of(bank, layout)) {
        case Kind::Brasil:
        case Kind::Cnab240Checked:
        case Kind::Cnab240Plain: return 240;
        case Kind::Bradesco500: return 500;
        case Kind::Unibanco: return 320;
        case Kind::Citibank:
            if (line.starts_with("PAY")) return 600;
            if (line.starts_with("TRL")) return 100;
            return -1;
        case Kind::Other: break;
    }
    // Only Kind::Other gets this far. CNAB 240 is absent from the list because kind_of never
    // leaves that layout in Other.
    if (layout == "CNAB 320") return 320;
    if (layout == "CNAB 400") return 400;
    if (layout == "CNAB 500") return 500;
    if (layout == "CNAB 600") return 600;
    return 0;
}

std::vector<std::string_view> line_views(std::string_view bytes) {
    std::vector<std::string_view> lines;
    // 242 is a 240-column line plus CR and LF; it only sizes the reservation.
    lines.reserve(bytes.size() / 242 + 1);
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t nl = bytes.find('\n', pos);
        const size_t end = nl == std::string_view::npos ? bytes.size() : nl;
        size_t stop = end;
        // The CR goes only when an LF follows it: a last line without LF keeps its CR, which then
        // counts in its length.
        if (nl != std::string_view::npos && stop > pos && bytes[stop - 1] == '\r') --stop;
        lines.push_back(bytes.substr(pos, stop - pos));
        // Stepping past an LF that was the last byte ends the loop, so a closing line end adds no
        // empty line.
        pos = nl == std::string_view::npos ? bytes.size() : nl + 1;
    }
    return lines;
}

std::vector<std::string> check_remittance_file(const std::vector<bankfile::Line>& lines, int bank,
                                               const std::string& layout, const FileCheckCounts& counts) {
    std::vector<std::string_view> views;
    views.reserve(lines.size());
    for (const bankfile::Line& l : lines) views.push_back(l.bytes);
    return check_remittance_file(views, bank, layout, counts);
}

std::vector<std::string> check_remittance_file(std::span<const std::string_view> lines, int bank,
                                               const std::string& layout, const FileCheckCounts& counts) {
    std::vector<std::string> messages;
    const Kind kind = kind_of(bank, layout);
    const int64_t total_lines = static_cast<int64_t>(lines.size());
    auto line = [&](size_t i) -> std::string_view { return i < lines.size() ? lines[i] : std::string_view(); };

    // Lengths: the first wrong line only; the later checks still run.
    for (size_t i = 0; i < lines.size(); ++i) {
        // Asked for each line because Citibank's length depends on how the line begins; -1 leaves
        // the line unmeasured.
        const int expected = expected_line_length(bank, layout, lines[i]);
        if (expected >= 0 && static_cast<int>(lines[i].size()) != expected) {
            messages.push_back("Arquivo com erro na linha " + std::to_string(i + 1) + " (Tamanho inválido).\r" +
                               kTryAgain);
            break;
        }
    }

    // Headers: a failure ends the check. Lines read so far, for the trailer below.
    size_t read = 1;
    if (kind == Kind::Brasil || kind == Kind::Cnab240Checked) {
        // Compared as numbers, so "001" matches bank 1. An empty file has no columns to read and
        // ends in EConvertError, not in a message.
        if (StrToInt(at(line(0), 1, 3)) != bank || type_of(line(0)) != 0) {
            messages.push_back("Problemas com o Header do arquivo, tente gerá-lo novamente!");
            return messages;
        }
        // Two lines are now spoken for, so the batch header is never taken for the trailer: a file
        // of two lines has none.
        read = 2;
        if (StrToInt(at(line(1), 1, 3)) != bank || type_of(line(1)) != 1) {
            messages.push_back("Problemas com o Header do Lote, tente gerá-lo novamente!");
            return messages;
        }
    } else if (kind == Kind::Bradesco500) {
        if (StrToInt(at(line(0), 1, 1)) != 0 || StrToInt(at(line(0), 495, 6)) != 1) {
            messages.push_back("Problemas com o Header do arquivo, tente gerá-lo novamente!");
            return messages;
        }
    } else if (kind == Kind::Unibanco) {
        if (StrToInt(at(line(0), 1, 1)) != 0 || StrToInt(at(line(0), 315, 6)) != 1) {
            messages.push_back(
                "Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!");
            return messages;
        }
    }

    // Trailer: the last line after those the header read; none left counts as type 0.
    const bool has_last = total_lines > static_cast<int64_t>(read);
    const std::string_view last = has_last ? lines.back() : std::string_view();
    const int64_t last_number = std::max<int64_t>(total_lines, 1);
    switch (kind) {
        case Kind::Brasil:
            // has_last is tested first, since type_of on the empty view would raise an error
            // instead of adding the message.
            if (!has_last || type_of(last) != 9) messages.push_back(kMissingTrailer);
            break;
        case Kind::Cnab240Checked:
            if (!has_last || type_of(last) != 9) {
                messages.push_back(bank == 399 ? kMissingTrailer : trailer_at(last_number));
            }
            break;
        case Kind::Bradesco500:
            // Once the type 9 trailer is there, its columns 495 to 500 must equal the number of
            // lines, header and trailer included: 000010 in a file of ten.
            if (!has_last || StrToInt(at(last, 1, 1)) != 9) messages.push_back(kMissingTrailer);
            else if (StrToInt64(at(last, 495, 6)) != total_lines) messages.push_back(kMissingLines);
            break;
        case Kind::Unibanco:
            if (!has_last || StrToInt(at(last, 1, 1)) != 9) messages.push_back(trailer_at(last_number));
            else if (StrToInt64(at(last, 315, 6)) != total_lines) messages.push_back(kMissingLines);
            break;
        // The number in columns 4 to 18 of the TRL line leaves one line out: a file of 10 lines
        // must state 9.
        case Kind::Citibank: {
            // The header read line 1 without examining it: a one-line file has no trailer.
            if (!has_last || !last.starts_with("TRL")) messages.push_back(trailer_at(last_number));
            else if (StrToInt64(at(last, 4, 15)) + 1 != total_lines) messages.push_back(kMissingLines);
            break;
        }
        case Kind::Cnab240Plain:
        case Kind::Other: break;
    }

    // Count of details.
    const std::string titles =
        "A quantidade de títulos que deveriam ser enviados ao banco,\rnão confere com a "
        "quantidade gerada!";
    // Control records are taken off the records counted: 12 records with 4 of control leave 8,
    // which QtdeDetalhes must match.
    const int64_t written = counts.QtdeRegistros - counts.QtdeRegistrosControle;
    if (kind == Kind::Brasil && written != counts.QtdeDetalhes)
        messages.push_back("A quantidade de títulos/lançamentos que deveriam ser enviados ao "
                           "banco,\rnão confere com a quantidade gerada!");
    if (kind == Kind::Cnab240Checked && written != counts.QtdeDetalhes) messages.push_back(titles);
    // Counted from the lines themselves, less header and trailer: 10 lines mean 8 details.
    if (kind == Kind::Bradesco500 && total_lines - 2 != counts.QtdeDetalhes) messages.push_back(titles);
    if (kind == Kind::Unibanco &&
        counts.QtdeRegistros + counts.QtdeRegistrosControle != counts.QtdeDetalhes)
        messages.push_back(titles);

    // Total, for every bank, compared as the two-decimal texts they show.
    if (bankfile::cents_of(counts.ValorTotalGerado) != bankfile::cents_of(counts.ValorTotalPagar))
        messages.push_back("O Valor Total a Pagar não confere com a soma \rdos valores de "
                           "pagamento de cada título!");
    return messages;
}

}  // namespace remittance
