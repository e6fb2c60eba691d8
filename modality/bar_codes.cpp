/*
 * Checks and converts payment bar codes: the 44-digit code and 47-digit typeable line of a bank
 * slip, and the 44-digit code and 48-digit line of a collection document (bills and taxes).
 * Entered text is stripped of separators, then tested for digits and length, then for check digits
 * where the entry calls for them. A refusal shows a message and aborts, so it never comes back as
 * a return value. The collection functions share one modulus, chosen by the code's third digit.
 * The rest looks up a bank's default code type and locks or unlocks the fields of its collection
 * page.
 */
#include "modality/bar_codes.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/core/DateTime.h"
#include "platform/core/Encoding.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DBTables.h"
#include "platform/ui/Component.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxEdits.h"
#include "routines/Rotinas.h"

namespace {

constexpr const char* kLineBreak = "\r\n";

// Abort raises the silent exception, so the user sees this one message and the caller's remaining
// steps are skipped.
[[noreturn]] void refuse_code(const std::string& mensagem) {
    MessageDlg(mensagem, mtError, {mbOK});
    Abort();
}

// The character at a position as a digit; anything else (a missing position included) is 0.
int digit_at(const std::string& texto, int posicao) {
    // Copy counts from 1 and gives an empty string past the end, hence the size test before c[0].
    const std::string c = Copy(texto, posicao, 1);
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9' ? c[0] - '0' : 0;
}

constexpr const char* kWrongDigitCount = "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
constexpr const char* kDigitMismatch = "Atenção! Dígito Verificador não confere!";

// True for an empty text too, so callers test the length as well.
bool only_digits(const std::string& texto) {
    for (char c : texto)
        if (c < '0' || c > '9') return false;
    return true;
}

// The blanks a text copied from a page, a PDF or a spreadsheet may carry between its groups.
bool print_blank(char32_t c) {
    switch (c) {
        case U' ': case U'\t': case U'\r': case U'\n': case U'\v': case U'\f':
        case U'\u00A0': case U'\u1680': case U'\u202F': case U'\u205F': case U'\u3000': case U'\uFEFF':
            return true;
        default: return c >= U'\u2000' && c <= U'\u200B';  // en quad .. zero-width space, thin space included
    }
}

// The due date of a collection code: the first 8 digits of its free field as yyyymmdd, when they
// form a date not earlier than the title's issue date; 0 otherwise.
TDateTime due_date_of_code(const std::string& codigo, TDateTime data_emissao) {
    // The free field starts later when the second digit is 6, because the company is then
    // identified by 8 digits (16-23) instead of 4 (16-19). Both variants end at 44: 24 + 21 - 1
    // and 20 + 25 - 1.
    const std::string livre = digit_at(codigo, 2) == 6 ? Copy(codigo, 24, 21) : Copy(codigo, 20, 25);
    // A free field starting with 20240315 gives "15/03/2024".
    const std::string candidata = Copy(livre, 7, 2) + "/" + Copy(livre, 5, 2) + "/" + Copy(livre, 1, 4);
    TDateTime data = 0;
    if (!TryStrToDate(candidata, data)) return 0;
    if (data_emissao > data) return 0;
    return data;
}

// The two families of edits keep the flag in different places. A name that is not found gives a
// null pointer, which fails both casts and ends in the exception, so a misspelt field cannot
// silently keep its old state.
void set_read_only(TComponent& editor, const char* nome, bool valor) {
    TComponent* c = editor.FindComponent(nome);
    if (auto* edit = dynamic_cast<TCustomEdit*>(c)) {
        edit->ReadOnly = valor;
    } else if (auto* cx = dynamic_cast<TcxCustomEdit*>(c)) {
        cx->Properties.ReadOnly = valor;
    } else {
        throw EInvalidOperation(editor.Name + ": o campo '" + std::string(nome) +
                                "' da página de Contas e Tributos não existe ou não é uma edição.");
    }
}

// Only FindComponent ties these names to the page's controls: a control renamed on the form must
// be renamed here too.
constexpr std::array<modality::CollectionPageEdits, 5> kCollectionPageEdits{{
    {33, "edtCodBarraSantanderCtaTriComCodigoBarra",
     {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
      "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
     "edtDataVencimentoSantanderCtaTriComCodigoBarra", "edtValorSantanderCtaTriComCodigoBarra"},
    {41, "EdtCodBarraBanrisulCtaTriComCodigoBarra",
     {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
      "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
     "edtDataVencimentoBanrisulCtaTriComCodigoBarra", "edtValorBanrisulCtaTriComCodigoBarra"},
    {237, "edtCodBarraBradescoCtaTriComCodigoBarra",
     {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
      "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
     "edtDataVencimentoCtaTriComCodigoBarra", "edtValorCtaTriComCodigoBarra"},
    {637, "EdtCodBarraSofisaCtaTriComCodigoBarra",
     {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
      "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
     "EdtDataVencimentoSofisaCtaTriComCodigoBarra", "edtValorSofisaCtaTriComCodigoBarra"},
    {756, "EdtCodBarraSicoobCtaTriComCodigoBarra",
     {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
      "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
     "EdtDataVencimentoSicoobCtaTriComCodigoBarra", "edtValorSicoobCtaTriComCodigoBarra"},
}};

}  // namespace

// Expects a line of 47 digits without separators and checks nothing itself. The check digits of
// the three fields, at 10, 21 and 32, are left out; the general digit at 33 moves to position 5 of
// the code, before the 14 digits from 34 on. The pieces add up to 3 + 1 + 1 + 14 + 5 + 10 + 10 =
// 44. The code is also returned, so the call can stand inside an expression.
std::string LinhaDigitavelParaCodBarra(const std::string& Linha, std::string& CodBarra) {
    CodBarra = Copy(Linha, 1, 3) + Copy(Linha, 4, 1) + Copy(Linha, 33, 1) + Copy(Linha, 34, 14) +
               Copy(Linha, 5, 5) + Copy(Linha, 11, 10) + Copy(Linha, 22, 10);
    return CodBarra;
}

// Resultado is cleared first and filled only at the end from a local record, so a refused code
// leaves it empty rather than half filled.
void DecompoeCodBarFEBRABAN(const std::string& CodBarra, TCodBarFEBRABAN& Resultado, TDateTime DataEmissao) {
    Resultado = TCodBarFEBRABAN{};
    // Digits only: a sign, comma or blank read as part of the value would store another amount.
    if (CodBarra.size() != 44 || !only_digits(CodBarra)) refuse_code(kWrongDigitCount);

    TCodBarFEBRABAN r;
    r.codigoBarra = CodBarra;
    // Four blocks of 11 cover the 44 digits: 1-11, 12-22, 23-33 and 34-44. Their own check digits
    // are added only after the general digit has been confirmed.
    r.linhaDigitavelBloco1 = Copy(CodBarra, 1, 11);
    r.linhaDigitavelBloco2 = Copy(CodBarra, 12, 11);
    r.linhaDigitavelBloco3 = Copy(CodBarra, 23, 11);
    r.linhaDigitavelBloco4 = Copy(CodBarra, 34, 11);
    // Value indicators 7 and 9 carry a reference (a quantity or an index), never reais.
    if (!modality::collection_reference_value(CodBarra))
        r.Valor = static_cast<double>(modality::collection_cents(CodBarra)) / 100;
    r.DataVencimento = due_date_of_code(CodBarra, DataEmissao);

    const int modulo = modality::collection_modulus(CodBarra);
    // The general digit at position 4 is computed over the other 43 digits, 1-3 and 5-44, so it
    // must be left out of its own sum.
    if (CalculaDigitoModulo(Copy(CodBarra, 1, 3) + Copy(CodBarra, 5, 40), modulo) != digit_at(CodBarra, 4))
        refuse_code(kDigitMismatch);

    for (std::string* bloco : {&r.linhaDigitavelBloco1, &r.linhaDigitavelBloco2, &r.linhaDigitavelBloco3,
                               &r.linhaDigitavelBloco4})
        *bloco += IntToStr(CalculaDigitoModulo(*bloco, modulo));
    Resultado = r;
}

// A code of another length simply has no due date; unlike the decomposition, this shows no
// message.
bool CodBarraTemVencimento(const std::string& CodBarra, TDateTime DataEmissao) {
    if (Length(CodBarra) != 44) return false;
    return due_date_of_code(CodBarra, DataEmissao) > 0;
}

// Mode "B" opens the bar code and locks the four blocks; any other mode does the reverse. The
// value stays locked in both. A bank without an entry in the page table is left untouched.
void AlternaEntradaCodBarra(TComponent& Editor, int CodigoBanco, const std::string& CodBarra, TDateTime DataEmissao,
                            const std::string& Modo) {
    const modality::CollectionPageEdits* pagina = modality::collection_page_edits(CodigoBanco);
    if (!pagina) return;
    const bool por_codigo = Modo == "B";
    set_read_only(Editor, pagina->bar_code, !por_codigo);
    for (const char* bloco : pagina->blocks) set_read_only(Editor, bloco, por_codigo);
    // A due date taken from the code cannot be overtyped; otherwise the user types it.
    set_read_only(Editor, pagina->due_date, CodBarraTemVencimento(CodBarra, DataEmissao));
    set_read_only(Editor, pagina->value, true);
}

// Gives 0 when the bank has no default type. The query has no owner, so the unique_ptr frees it,
// also when opening it fails.
double TipoCodBarPadrao(double CodigoBanco) {
    auto q = std::make_unique<TQuery>(nullptr);
    q->DatabaseName = "Data_Base";
    q->SQL.Add("SELECT ID_TIPO_CODBAR FROM VESKA_FIN.TIPO_CODBAR");
    q->SQL.Add(" WHERE CODIGO_BANCO = :CODIGO_BANCO AND CODIGO_BARRA_PADRAO = 1");
    q->ParamByName("CODIGO_BANCO")->SetAsFloat(CodigoBanco);
    q->Open();
    if (q->IsEmpty()) return 0;
    return q->FieldByName("ID_TIPO_CODBAR")->AsFloat();
}

namespace modality {

// The pointer leads into a constant table and stays valid; nullptr means the bank has no such
// page.
const CollectionPageEdits* collection_page_edits(int bank) {
    for (const auto& pagina : kCollectionPageEdits)
        if (pagina.bank == bank) return &pagina;
    return nullptr;
}

// The reverse of LinhaDigitavelParaCodBarra for a 44-digit code: fields of 9, 10 and 10 digits,
// each with its modulo 10 digit, then the general digit and the last 14, 47 in all.
std::string typeable_line_of_bar_code(const std::string& bar_code) {
    auto campo = [](const std::string& digitos) {
        // An empty field stays empty, so a code that is too short gets no check digit computed
        // over nothing.
        return digitos.empty() ? digitos : digitos + IntToStr(CalculaDigitoModulo(digitos, 10));
    };
    const std::string campo1 = Copy(bar_code, 1, 4) + Copy(bar_code, 20, 5);
    return campo(campo1) + campo(Copy(bar_code, 25, 10)) + campo(Copy(bar_code, 35, 10)) + Copy(bar_code, 5, 1) +
           Copy(bar_code, 6, 14);
}

// Decoding first lets a blank of several bytes, such as the no-break space, be compared as one
// character. Hyphens are kept, so a slip entry containing one is refused later.
std::string without_print_separators(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : core::utf8_decode(text))
        if (c != U'.' && !print_blank(c)) core::utf8_append(out, c);
    return out;
}

// Also drops the hyphen before a block's check digit: "84670000001-7" becomes "846700000017". A
// hyphen anywhere else is kept, so that check_collection_entry refuses the text.
std::string without_collection_separators(const std::string& text) {
    const std::string digits = without_print_separators(text);
    std::string out;
    out.reserve(digits.size());
    int in_block = 0;  // digits of the current 12-digit block
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        const bool next_is_digit = i + 1 < digits.size() && digits[i + 1] >= '0' && digits[i + 1] <= '9';
        // Skipping leaves the count at 11; the check digit then makes it 12, which wraps to 0 for
        // the next block.
        if (c == '-' && in_block == 11 && next_is_digit) continue;
        out += c;
        in_block = c >= '0' && c <= '9' ? (in_block + 1) % 12 : 0;
    }
    return out;
}

// Tests characters, then length, then check digits, so the validation routines receive only digits
// in the right number. The result is the cleaned entry in the form it was typed: a line stays a
// line of 47 digits.
std::string check_slip_entry(const std::string& text, SlipEntry entry) {
    const bool linha = entry == SlipEntry::TypeableLine;
    const std::string incorreta = linha ? "Atenção! Linha Digitável Incorreta!" : "Atenção! Código de Barra Incorreto!";
    const std::string digitos = without_print_separators(text);
    // The check-digit routines convert every position strictly: anything else is no code.
    for (char c : digitos)
        if (c < '0' || c > '9') refuse_code(incorreta);

    if (linha) {
        if (digitos.size() != 47) refuse_code("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
        std::string codigo;
        // The general digit at 33 belongs to the bar code: a line is only right when its code is.
        if (!ValidaLinhaDigitavel(digitos) || !ValidaCodigoBarras(LinhaDigitavelParaCodBarra(digitos, codigo)))
            refuse_code(incorreta + kLineBreak + "Dac´s da Linha Digitável não conferem!");
    } else {
        if (digitos.size() != 44) refuse_code(kWrongDigitCount);
        if (!ValidaCodigoBarras(digitos))
            refuse_code(incorreta + kLineBreak + "Dígito verificador do Código de Barras não confere!");
    }
    return digitos;
}

// Returns the 44-digit code for either form of entry. For a line the four block digits are checked
// here; the general digit at 4 is left to DecompoeCodBarFEBRABAN.
std::string check_collection_entry(const std::string& text) {
    const std::string digitos = without_collection_separators(text);
    if (!only_digits(digitos) || (digitos.size() != 44 && digitos.size() != 48)) refuse_code(kWrongDigitCount);
    if (digitos.size() == 44) return digitos;
    // A typeable line: each block is 11 digits of the code and their check digit.
    const int modulo = collection_modulus(digitos);
    std::string codigo;
    for (int bloco = 0; bloco < 4; ++bloco) {
        // Block 1, for example, takes the 11 digits from offset 12 and compares the digit at
        // offset 23. Four blocks of 11 rebuild the 44 digits.
        const std::string onze = digitos.substr(static_cast<std::size_t>(bloco) * 12, 11);
        if (CalculaDigitoModulo(onze, modulo) != digitos[static_cast<std::size_t>(bloco) * 12 + 11] - '0')
            refuse_code(kDigitMismatch);
        codigo += onze;
    }
    return codigo;
}

// Works on a code and on a typeable line alike, since the third digit lies in the first block of
// both. Any indicator other than 6 or 7 gives modulo 11.
int collection_modulus(const std::string& code) {
    const int indicador = digit_at(code, 3);
    return indicador == 6 || indicador == 7 ? 10 : 11;
}

bool collection_reference_value(const std::string& code) {
    return code.size() >= 3 && (code[2] == '7' || code[2] == '9');
}

// Reads the 11 digits at 5-15: "00000012345" gives 12345, which is R$ 123.45. The min keeps substr
// from throwing on a code shorter than 4, which gives 0. The number is money only when
// collection_reference_value is false.
long long collection_cents(const std::string& code) {
    long long cents = 0;
    for (char c : code.substr(std::min<std::size_t>(4, code.size()), 11)) {
        if (c < '0' || c > '9') throw EConvertError("O valor do código de barras " + code + " não é feito de dígitos.");
        cents = cents * 10 + (c - '0');
    }
    return cents;
}

}  // namespace modality
