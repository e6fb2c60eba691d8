#pragma once
// The dot-matrix text printer component. A job is opened (Abrir), texts are placed at line and
// column on its pages (Imp, ImpF), pages are added (Novapagina), and the job is finished
// (Fechar): its pages, rendered for an Epson-compatible printer (accents as Table says) with the
// printer's control codes for pitch, bold and line spacing, each page ending with a form feed,
// go to the printer port (textprint/PrinterPort.h). Setup shows the printer dialog through the
// Interaction seam; a job whose dialog was declined outputs nothing.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/textprint/Charset.h"
#include "platform/textprint/PrinterPort.h"

namespace textprint {
// A character's width in 1/120 inch: the printer's 17 and 20 pitches are condensed pica and
// condensed elite (120/7 and 20 characters per inch).
int width_of(Pitch pitch);
}  // namespace textprint

class TRDprint : public TComponent {
public:
    explicit TRDprint(TComponent* AOwner) : TComponent(AOwner) {}

    // Page settings, read when texts are placed and when the job is output.
    int Columns = 80;  // characters of the default pitch per line
    int Lines = 66;    // lines per page
    textprint::Pitch DefaultPitch = textprint::Pitch::Cpi10;
    bool EighthInchSpacing = false;  // 8 lines per inch; 6 when off
    int Copies = 1;                  // as the printer dialog leaves it
    std::string Title = "RDprint";   // the job's name at the port
    // Accents transliterated (the setting), or a table of the printer selected before the
    // first text.
    textprint::CharacterTable Table = textprint::CharacterTable::Transliterated;

    // Opens a new job with one empty page; a job left open (after an error) is dropped.
    void Abrir();
    // The printer dialog; true when confirmed (Copies as chosen). Declining it means the open
    // job, when there is one, outputs nothing.
    bool Setup();
    // Text at a line and column of the current page (from 1), in the default font.
    // EInvalidOperation without an open job, on a line outside the page or a column below 1;
    // what lies past the right edge is not printed.
    void Imp(int line, int column, const std::string& text);
    void ImpF(int line, int column, const std::string& text, textprint::Font font);
    void Novapagina();
    // Finishes the job: sends it to the port (unless its dialog was declined or it holds no
    // text) and closes it. Nothing happens without an open job.
    void Fechar();

    bool Aberto() const { return open_; }
    // The pages of the open job, or of the last one finished.
    const std::vector<textprint::TextPage>& Pages() const { return pages_; }
    // A page as text: one line per printed line, each text from its column, one character a
    // column whatever its pitch, a later text over an earlier one; lines end in "\n".
    std::string PageText(int page) const;

    // The bytes the port receives for these pages and settings (the job's copies included).
    std::string Render() const;

private:
    void place(int line, int column, const std::string& text, textprint::Font font);

    bool open_ = false;
    bool declined_ = false;
    std::vector<textprint::TextPage> pages_;
};
