/*
 * Collects texts placed on pages and renders them as an Epson-style byte stream. Abrir starts the
 * page list, the placing methods fill its last page, and Fechar renders the pages and hands them
 * to the current port sink. Positions are computed in 1/120 inch so that texts of different
 * pitches can share a line. The pages outlive Fechar and stay readable until the next Abrir.
 */
#include "platform/textprint/RDprint.h"

#include <algorithm>

#include "platform/core/Encoding.h"
#include "platform/textprint/Charset.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Interaction.h"

using textprint::Font;
using textprint::Pitch;
using textprint::PlacedText;
using textprint::width_of;

namespace {

constexpr char ESC = 27;

// Each code sets both the base pitch (P or M) and condensed printing (15 on, 18 off), so the
// result does not depend on the pitch in force before.
std::string pitch_code(Pitch pitch) {
    switch (pitch) {
        case Pitch::Cpi10: return {ESC, 'P', 18};
        case Pitch::Cpi12: return {ESC, 'M', 18};
        case Pitch::Cpi17: return {ESC, 'P', 15};
        case Pitch::Cpi20: return {ESC, 'M', 15};
    }
    return {};
}

// The text in the job's character table. Bytes below the blank would be printer commands:
// data never commands the printer.
std::string printable(const std::string& text, textprint::CharacterTable table) {
    // Filtering follows encoding, so it sees the very bytes to be sent. Replacing a byte by one
    // blank keeps the length, and with it the column arithmetic.
    std::string bytes = textprint::encode(text, table);
    for (char& c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) c = ' ';
    }
    return bytes;
}

// One line of a page: each text moved to its column (blanks of the default pitch where the
// head is on that pitch's grid, the absolute position command elsewhere), cut at the page's
// right edge, its pitch and bold switched on around it.
std::string render_line(std::vector<const PlacedText*> texts, Pitch default_pitch, int columns,
                        textprint::CharacterTable table) {
    // Stable, so texts at the same column keep the order in which they were placed and overprint
    // in that order.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const PlacedText* a, const PlacedText* b) { return a->column < b->column; });
    const int unit = width_of(default_pitch);
    const int right_edge = columns * unit;
    std::string out;
    int head = 0;  // in 1/120 inch from the left margin
    for (const PlacedText* t : texts) {
        const int target = (t->column - 1) * unit;
        // Besides skipping invisible text, this keeps right_edge - target positive for the
        // unsigned conversion below.
        if (target >= right_edge) continue;
        // At 10 cpi a column is 12 units. With the head at 36 and a text at column 6, target is 60
        // and two blanks close the gap. After three 17 cpi characters the head is at 21, off the
        // grid, so the absolute command is sent with n = 30. It also serves for moving back over
        // earlier text.
        if (target > head && head % unit == 0) {
            out.append(static_cast<size_t>((target - head) / unit), ' ');
        } else if (target != head) {
            const int n = (target + 1) / 2;  // the command counts 1/60 inch
            out += {ESC, '$', static_cast<char>(n % 256), static_cast<char>(n / 256)};
        }
        const Pitch pitch = t->font.pitch;
        const int w = width_of(pitch);
        std::string bytes = printable(t->text, table);
        // Counts whole characters that still fit. With 80 columns at 10 cpi the edge is 960; from
        // column 79 (936) the 24 units left hold two 10 cpi characters or three at 17 cpi.
        const auto fit = static_cast<size_t>((right_edge - target) / w);
        if (bytes.size() > fit) bytes.resize(fit);
        if (t->font.bold) out += {ESC, 'E'};
        if (pitch != default_pitch) out += pitch_code(pitch);
        out += bytes;
        // Back to the default pitch at once, because the blanks before the next text are counted
        // in that width.
        if (pitch != default_pitch) out += pitch_code(default_pitch);
        if (t->font.bold) out += {ESC, 'F'};
        // Uses the length after the cut, so head matches what was really printed.
        head = target + static_cast<int>(bytes.size()) * w;
    }
    return out;
}

[[noreturn]] void refuse(const std::string& why) { throw EInvalidOperation("Impressora de texto: " + why); }

}  // namespace

int textprint::width_of(Pitch pitch) {
    switch (pitch) {
        case Pitch::Cpi10: return 12;
        case Pitch::Cpi12: return 10;
        case Pitch::Cpi17: return 7;
        case Pitch::Cpi20: return 6;
    }
    return 12;
}

void TRDprint::Abrir() {
    open_ = true;
    declined_ = false;
    // The first page exists from the start, so place can rely on pages_.back() while a job is
    // open.
    pages_.assign(1, {});
}

bool TRDprint::Setup() {
    ui::PrintDialogRequest request;
    request.copies = Copies;
    const bool confirmed = ui::interaction().print_dialog(request);
    if (confirmed) {
        Copies = std::max(1, request.copies);
    } else if (open_) {
        // Recorded just for an open job. Abrir clears the mark, so a dialog declined beforehand
        // does not silence the job opened next.
        declined_ = true;
    }
    return confirmed;
}

void TRDprint::place(int line, int column, const std::string& text, Font font) {
    if (!open_) refuse("não há trabalho de impressão aberto para imprimir \"" + text + "\"");
    if (line < 1 || line > Lines)
        refuse("a linha " + IntToStr(line) + " está fora da página de " + IntToStr(Lines) + " linhas (\"" + text + "\")");
    // Past the right edge is still on the page model; the printer prints nothing there.
    if (column < 1)
        refuse("a coluna " + IntToStr(column) + " está fora da página (linha " + IntToStr(line) + ", \"" + text + "\")");
    pages_.back().texts.push_back({line, column, text, font});
}

void TRDprint::Imp(int line, int column, const std::string& text) {
    place(line, column, text, Font{DefaultPitch, false});
}

void TRDprint::ImpF(int line, int column, const std::string& text, Font font) { place(line, column, text, font); }

void TRDprint::Novapagina() {
    if (!open_) refuse("não há trabalho de impressão aberto para uma nova página");
    pages_.emplace_back();
}

void TRDprint::Fechar() {
    if (!open_) return;
    // Closed before rendering and sending: if the sink throws, the job is already finished and a
    // second Fechar does nothing.
    open_ = false;
    const bool has_text = std::any_of(pages_.begin(), pages_.end(), [](const auto& p) { return !p.texts.empty(); });
    if (declined_ || !has_text) return;
    textprint::PortOutput output;
    output.name = Title;
    output.bytes = Render();
    output.pages = pages_;
    output.copies = Copies;
    textprint::port_sink().send(output);
}

std::string TRDprint::Render() const {
    // The reset comes first because it would undo the settings that follow. Line spacing precedes
    // the page length, which the printer measures in the current spacing.
    std::string job{ESC, '@'};
    job += EighthInchSpacing ? std::string{ESC, '0'} : std::string{ESC, '2'};
    // The length travels as one byte. Outside 1 to 127 no command is sent, and the printer keeps
    // its own page length.
    if (Lines >= 1 && Lines <= 127) job += {ESC, 'C', static_cast<char>(Lines)};
    job += pitch_code(DefaultPitch);
    job += textprint::select_table(Table);
    std::string pages;
    for (const auto& page : pages_) {
        // Rows below the last text are left to the form feed; empty rows above it still need their
        // line break. A page without texts is a lone form feed.
        int last = 0;
        for (const auto& t : page.texts) last = std::max(last, t.line);
        for (int line = 1; line <= last; ++line) {
            std::vector<const PlacedText*> on_line;
            for (const auto& t : page.texts)
                if (t.line == line) on_line.push_back(&t);
            pages += render_line(on_line, DefaultPitch, Columns, Table);
            pages += "\r\n";
        }
        pages += '\f';
    }
    // The setup commands go out once and the pages are repeated whole, giving copies in the order
    // 1, 2, 1, 2. A count below 1 still prints one.
    for (int copy = 0; copy < std::max(1, Copies); ++copy) job += pages;
    return job;
}

std::string TRDprint::PageText(int page) const {
    if (page < 1 || page > static_cast<int>(pages_.size()))
        refuse("não há página " + IntToStr(page) + " (o trabalho tem " + IntToStr(static_cast<int64_t>(pages_.size())) + ")");
    std::vector<std::u32string> lines;
    for (const auto& t : pages_[static_cast<size_t>(page - 1)].texts) {
        // Rows grow on demand, as texts may arrive in any line order.
        if (static_cast<int>(lines.size()) < t.line) lines.resize(static_cast<size_t>(t.line));
        std::u32string& row = lines[static_cast<size_t>(t.line - 1)];
        // Decoded so that a column is a code point, not a byte. "ab" at column 4 starts at index 3
        // and widens the row to 5, with blanks before it.
        const std::u32string text = core::utf8_decode(t.text);
        const auto start = static_cast<size_t>(t.column - 1);
        if (row.size() < start + text.size()) row.resize(start + text.size(), U' ');
        std::copy(text.begin(), text.end(), row.begin() + static_cast<std::ptrdiff_t>(start));
    }
    std::string out;
    for (const auto& row : lines) out += core::utf8_encode(row) + "\n";
    return out;
}
