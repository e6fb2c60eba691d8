#pragma once
// The bar-code routines of the payment-modality editor: the bank slip (44-digit bar code,
// 47-digit typeable line) and the collection document of public services and taxes (44-digit
// bar code, 48-digit line of four 12-digit blocks).
//
// The editor's own operations of the same names read the modality row and the title being
// edited; these routines take what they read as arguments (the title's issue date, the row's
// bank), so that the editor's methods only pass them on. Positions are 1-based and count
// characters (code points).
//
// Bank-slip bar code: bank 1-3, currency 4, general digit 5 (modulo 11), due-date factor and
// value 6-19 (moved as one block), free field 20-44.
// Typeable line: bar code 1-4 and free field 1-5 (line 1-9), field digit 10; free field 6-15
// (11-20), field digit 21; free field 16-25 (22-31), field digit 32; general digit 33;
// factor and value 34-47.
// Collection bar code: product 1, segment 2, value indicator 3 ("6"/"7": modulo 10, else
// modulo 11), general digit 4, value in cents 5-15, company 16-19 (segment 6: 16-23), free
// field 20-44 (segment 6: 24-44), whose first 8 digits may be the due date as yyyymmdd.
#include <string>

#include "platform/core/DateTime.h"

class TComponent;

// One decomposed collection code.
struct TCodBarFEBRABAN {
    std::string codigoBarra;           // the code exactly as passed in
    std::string linhaDigitavelBloco1;  // 11 digits of the code and their check digit
    std::string linhaDigitavelBloco2;
    std::string linhaDigitavelBloco3;
    std::string linhaDigitavelBloco4;
    TDateTime DataVencimento = 0;  // 0: the code carries no due date
    double Valor = 0;              // currency units
};

// The 44-digit bar code of a 47-digit typeable line: line 1-4, 33, 34-47, 5-9, 11-20, 22-31.
// Nothing is checked; a shorter line gives a shorter code. Also returned.
std::string LinhaDigitavelParaCodBarra(const std::string& Linha, std::string& CodBarra);

// Decomposes a collection bar code (DataEmissao: the issue date of the title being edited; a
// due date earlier than it is not the code's). Anything but exactly 44 digits (a sign, blank,
// comma or letter anywhere, a digit more or less): the error "Atenção! Quantidade de dígitos do
// Código de Barra Incorreta!" and the silent abort, before anything is read from it; a general
// digit that does not agree: "Atenção! Dígito Verificador não confere!" and the silent abort.
// The value is the cents of positions 5-15, read as an integer; a date that cannot be read
// stays 0.
void DecompoeCodBarFEBRABAN(const std::string& CodBarra, TCodBarFEBRABAN& Resultado, TDateTime DataEmissao);

// Whether a collection code of exactly 44 characters carries a due date (on or after
// DataEmissao). Shows nothing, never aborts.
bool CodBarraTemVencimento(const std::string& CodBarra, TDateTime DataEmissao);

// The collection page's entry form of the modality's bank (CodigoBanco): Modo "B" lets the
// bar-code edit take input and makes the four block edits read-only, any other Modo the
// reverse; the due-date edit is read-only exactly when CodBarra (the row's
// CODIGO_BARRA_BOLETO) carries its due date; the value edit is read-only. Editor is the form
// owning the edits (found by their names); a bank without a collection page changes nothing.
void AlternaEntradaCodBarra(TComponent& Editor, int CodigoBanco, const std::string& CodBarra, TDateTime DataEmissao,
                            const std::string& Modo);

// The bank's default bar-code type (ID_TIPO_CODBAR of VESKA_FIN.TIPO_CODBAR with
// CODIGO_BARRA_PADRAO = 1), 0 when it has none. Database errors pass to the caller.
double TipoCodBarPadrao(double CodigoBanco);

namespace modality {

// The edits of a bank's page "Contas e Tributos com Código de Barras".
struct CollectionPageEdits {
    int bank;
    const char* bar_code;
    const char* blocks[4];
    const char* due_date;
    const char* value;
};

// The page of the bank, nullptr when the bank has none (33, 41, 237, 637 and 756 have one).
const CollectionPageEdits* collection_page_edits(int bank);

// The 47-digit typeable line of a 44-digit bank-slip bar code, with the three modulo-10 field
// digits computed. The code is taken as it stands (not checked); a shorter code gives a
// shorter line.
std::string typeable_line_of_bar_code(const std::string& bar_code);

// The two entry forms of a bank slip.
enum class SlipEntry { BarCode, TypeableLine };

// The text of a slip entry as its checks read it: the dots and blanks that a printed slip
// shows between its groups are removed, blanks being any the text was copied with (space, tab,
// line break, no-break space, thin space and the other Unicode spaces).
std::string without_print_separators(const std::string& text);

// The same for a collection code, line or block, whose print also shows each block as "11-D":
// a hyphen is removed where it stands between a block's 11 digits and its check digit. Any
// other hyphen (a minus sign) stays, for the checks to refuse.
std::string without_collection_separators(const std::string& text);

// Checks a bank-slip bar code or typeable line as typed, pasted or read, and returns it
// without print separators. Refused, with the entry's error dialog and the silent abort:
// another character that is not a digit; a code of other than 44 digits or a line of other
// than 47; a general digit (field digits) that does not agree; for a line, also a general
// digit at 33 that does not agree with the bar code the line converts to.
std::string check_slip_entry(const std::string& text, SlipEntry entry);

// Checks a collection entry as typed, pasted or read into the bar-code edit and returns its
// 44-digit bar code: the code itself, or the code of a 48-digit typeable line whose four block
// digits agree. Print separators are removed first. Anything else (another count of digits, or
// any other character) is refused with "Atenção! Quantidade de dígitos do Código de Barra
// Incorreta!", a block digit that does not agree with "Atenção! Dígito Verificador não
// confere!", each an error dialog followed by the silent abort. The general digit is left to
// DecompoeCodBarFEBRABAN.
std::string check_collection_entry(const std::string& text);

// The modulus of a collection code or line by its value indicator (position 3): 10 for "6" or
// "7", otherwise 11.
int collection_modulus(const std::string& code);

// The value of a collection code in cents: positions 5-15 read as an integer (digits only).
long long collection_cents(const std::string& code);

// Whether positions 5-15 of a collection code hold a reference value (a quantity or an index)
// rather than an amount in reais: value indicator (position 3) "7" or "9".
bool collection_reference_value(const std::string& code);

}  // namespace modality
