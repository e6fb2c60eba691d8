// Any text as a bank-slip bar code, a typeable line or a collection code, typed, pasted or
// read by the serial reader: each routine must either give a result that holds together or
// refuse the text with one message and the silent abort. Any other exception, a crash or
// undefined behaviour stops the run.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "modality/bar_codes.h"
#include "platform/core/DateTime.h"
#include "platform/core/Encoding.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Interaction.h"
#include "routines/Rotinas.h"

namespace {

// The person: answers every message with OK and counts them.
class Person : public ui::Interaction {
public:
    int messages = 0;
    TModalResult message_dialog(const ui::DialogRequest&) override {
        ++messages;
        return mrOk;
    }
    void run_modal(TForm&) override { std::abort(); }
    bool file_dialog(ui::FileDialogRequest&) override { std::abort(); }
    bool input_box(ui::InputRequest&) override { std::abort(); }
    void report_preview(const ui::PreviewRequest&) override { std::abort(); }
};

void require(bool condition) {
    if (!condition) std::abort();
}

bool digits_only(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Runs a routine that may refuse: a refusal is one message and the silent abort.
template <class F>
bool accepted(Person& person, F routine) {
    person.messages = 0;
    try {
        routine();
    } catch (const EAbort&) {
        require(person.messages == 1);
        return false;
    }
    require(person.messages == 0);
    return true;
}

void slip_entries(Person& person, const std::string& text) {
    std::string code;
    if (accepted(person, [&] { code = modality::check_slip_entry(text, modality::SlipEntry::BarCode); })) {
        require(digits_only(code) && code.size() == 44 && ValidaCodigoBarras(code));
    }
    std::string line;
    if (accepted(person, [&] { line = modality::check_slip_entry(text, modality::SlipEntry::TypeableLine); })) {
        require(digits_only(line) && line.size() == 47 && ValidaLinhaDigitavel(line));
        std::string converted;
        LinhaDigitavelParaCodBarra(line, converted);
        require(ValidaCodigoBarras(converted));
        // A line is its bar code written the other way.
        require(modality::typeable_line_of_bar_code(converted) == line);
    }
    std::string converted;
    LinhaDigitavelParaCodBarra(text, converted);
    require(Length(converted) <= 44);
    modality::typeable_line_of_bar_code(text);
}

// The cents of a code's value positions (5-15), digit by digit.
long long cents_of(const std::string& code) {
    long long cents = 0;
    for (std::size_t i = 4; i < 15; ++i) cents = cents * 10 + (code[i] - '0');
    return cents;
}

void collection_code(Person& person, const std::string& text, TDateTime issued) {
    TCodBarFEBRABAN r;
    const bool has_date = CodBarraTemVencimento(text, issued);
    if (!accepted(person, [&] { DecompoeCodBarFEBRABAN(text, r, issued); })) {
        require(r.codigoBarra.empty() && r.Valor == 0 && r.DataVencimento == 0);
        return;
    }
    // Only 44 digits are a code: a sign, blank or comma never gives a value.
    require(r.codigoBarra == text && text.size() == 44 && digits_only(text));
    for (const std::string* b : {&r.linhaDigitavelBloco1, &r.linhaDigitavelBloco2, &r.linhaDigitavelBloco3,
                                 &r.linhaDigitavelBloco4})
        require(b->size() == 12 && digits_only(*b));
    require(r.linhaDigitavelBloco1.substr(0, 11) + r.linhaDigitavelBloco2.substr(0, 11) +
                r.linhaDigitavelBloco3.substr(0, 11) + r.linhaDigitavelBloco4.substr(0, 11) ==
            text);
    // The value is the digits' cents, exactly; a reference value (indicator 7 or 9) gives none.
    const long long cents = text[2] == '7' || text[2] == '9' ? 0 : cents_of(text);
    require(r.Valor == static_cast<double>(cents) / 100 && std::llround(r.Valor * 100) == cents);
    require(r.DataVencimento == 0 || r.DataVencimento >= issued);
    if (has_date) require(r.DataVencimento > 0);
}

// The collection entry as typed, pasted or read: what it takes is a 44-digit code whose digits
// are the text's own (a line's without its block digits), never one with a character of the
// text that is no digit nor separator.
void collection_entry(Person& person, const std::string& text) {
    std::string code;
    if (!accepted(person, [&] { code = modality::check_collection_entry(text); })) return;
    require(code.size() == 44 && digits_only(code));
    const std::string digits = modality::without_collection_separators(text);
    require(digits_only(digits) && (digits.size() == 44 || digits.size() == 48));
    if (digits.size() == 44) {
        require(code == digits);
    } else {
        for (int b = 0; b < 4; ++b) require(code.substr(b * 11, 11) == digits.substr(b * 12, 11));
    }
    // Whatever the separators, the value read is the code's own cents; a code whose value
    // indicator (its third digit) is 7 or 9 carries a reference, not reais, and gives no value.
    TCodBarFEBRABAN r;
    const bool reference = code[2] == '7' || code[2] == '9';
    if (accepted(person, [&] { DecompoeCodBarFEBRABAN(code, r, 0); }))
        require(std::llround(r.Valor * 100) == (reference ? 0 : cents_of(code)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static core::Context context = [] {
        core::Context c;
        c.name = "fuzz";
        return c;
    }();
    core::ContextScope scope(context);
    Person person;
    ui::InteractionScope interaction(person);
    // The first byte picks the title's issue date around the codes' dates; the rest is the
    // text, read as the reader's bytes are.
    const TDateTime issued = size > 0 ? EncodeDate(2024, 1, 1) + data[0] * 4 : 0;
    const std::string text = size > 0 ? core::cp1252_to_utf8(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)) : "";
    try {
        slip_entries(person, text);
        collection_code(person, text, issued);
        collection_entry(person, text);
    } catch (...) {
        std::abort();
    }
    return 0;
}
