/*
 * Text and number helpers that share no state: they pad, trim and strip accents, name months,
 * split dates, and compute or verify modulo 10 and 11 check digits. Strings are taken as UTF-8.
 * Functions that look only for digits or blanks walk the bytes, since those characters are one
 * byte each and never occur inside a longer sequence; replacement, accent removal and the
 * validators decode to code points first. In the two validators a wrong length answers false,
 * while a character that is not a digit raises EConvertError, so callers must be ready for both.
 */
#include "routines/Rotinas.h"

#include <array>

#include "platform/core/Encoding.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/core/VisibleText.h"

namespace {

constexpr char kBlank = ' ';

// Only ASCII digits count, which is what makes the subtraction of U'0' in valor_do_digito give 0
// to 9.
bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The accent map: every entry gives exactly one character, so lengths never change.
char32_t sem_acento(char32_t c) {
    // The ranges are Latin-1 code points, so the argument must be a decoded character, not a UTF-8
    // byte. A ligature inside a range gives one letter too: 0xC6 becomes A.
    if (c >= 0xC0 && c <= 0xC6) return U'A';
    if (c >= 0xE0 && c <= 0xE6) return U'a';
    if (c >= 0xC8 && c <= 0xCB) return U'E';
    if (c >= 0xE8 && c <= 0xEB) return U'e';
    if (c >= 0xCC && c <= 0xCF) return U'I';
    if (c >= 0xEC && c <= 0xEF) return U'i';
    if (c >= 0xD2 && c <= 0xD6) return U'O';
    if (c >= 0xF2 && c <= 0xF6) return U'o';
    if (c >= 0xD9 && c <= 0xDB) return U'U';
    if (c >= 0xF9 && c <= 0xFB) return U'u';
    if (c >= 0xBC && c <= 0xBF) return U' ';
    switch (c) {
        case 0xA6: case 0xAA: return U'a';
        case 0xC7: return U'C';
        case 0xE7: case 0xA2: return U'c';
        case 0xA1: return U'I';
        case 0xD0: return U'D';
        case 0xD1: return U'N';
        case 0xF1: return U'n';
        case 0xD8: return U'O';
        case 0xF8: case 0xA7: case 0xB0: case 0xBA: return U'o';
        case 0xB5: return U'u';
        case 0xDD: case 0x178: return U'Y';
        case 0xFD: case 0xFF: case 0xA5: return U'y';
        case 0xDF: return U'b';
        case 0xB2: return U'2';
        case 0xB3: return U'3';
        case 0x152: return U'R';  // kept as the forms have always printed it
        case 0x153: case 0x160: return U'S';
        case 0x17D: return U'Z';
        case 0x17E: return U'z';
        case 0x192: return U'f';
        case U'"': case U'\'': case 0xA3: case 0xA4: case 0xA9: case 0xAC: case 0xB1: case 0xB6:
        case 0xDE: case 0xFE: case 0xF7: case 0x201D: case 0x2020: case 0x2021:
            return U' ';
        default: return c;
    }
}

// Punctuation is dropped first, then the number is padded: "01310-100" with 8 digits becomes
// 1310100 and then "01310100". A text without digits gives all zeros.
std::string com_zeros(const std::string& texto, int digitos) {
    const std::string numeros = ApenasNumeros(texto);
    std::size_t primeiro = numeros.find_first_not_of('0');
    // The digits read as a whole number: leading zeros are not part of it, and zero is "0".
    const std::string numero = primeiro == std::string::npos ? std::string("0") : numeros.substr(primeiro);
    // A number longer than the width comes back whole, never cut. Returning here also keeps the
    // unsigned subtraction below from wrapping round.
    if (static_cast<int>(numero.size()) >= digitos) return numero;
    return std::string(static_cast<std::size_t>(digitos) - numero.size(), '0') + numero;
}

// The strict integer conversion of one character, as the check-digit routines make it.
int valor_do_digito(char32_t c) {
    if (is_digit(c)) return static_cast<int>(c - U'0');
    std::string texto;
    core::utf8_append(texto, c);
    throw EConvertError(core::quoted_value(texto) + " is not a valid integer value");
}

// Positions 1..N of a code, each the value of its character; positions past the end stay 0.
template <std::size_t N>
std::array<int, N + 1> tabela_de_digitos(const std::u32string& codigo) {
    // One extra element lets the index be the position as the layouts count it, from 1; element 0
    // is unused.
    std::array<int, N + 1> d{};
    for (std::size_t i = 0; i < codigo.size() && i < N; ++i) d[i + 1] = valor_do_digito(codigo[i]);
    return d;
}

// Modulo-10 digit of one field of a typeable line: weights 2, 1, 2, ... from its last position,
// a two-digit product counted as the sum of its digits.
int digito_do_campo(const std::array<int, 48>& d, int primeira, int ultima) {
    // The weight starts again at 2 for each field, at its right end, so fields of 9 and of 10
    // positions are both weighed correctly.
    int soma = 0;
    int peso = 2;
    for (int i = ultima; i >= primeira; --i) {
        const int produto = d[static_cast<std::size_t>(i)] * peso;
        soma += produto / 10 + produto % 10;
        peso = peso == 2 ? 1 : 2;
    }
    // For the field 001900000 the sum is 9 x 1 + 1 x 2 = 11, so the digit is 10 - 1 = 9. A sum
    // that is a multiple of 10 gives 0, since 10 would not fit one position.
    return soma % 10 == 0 ? 0 : 10 - soma % 10;
}

}  // namespace

std::string ApenasNumeros(const std::string& Texto) {
    std::string out;
    for (char c : Texto)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string RetiraEspacosDireita(const std::string& Texto) {
    // Only the space character is trimmed; tabs and line breaks stay. A text of nothing but spaces
    // gives an empty string.
    const std::size_t fim = Texto.find_last_not_of(kBlank);
    return fim == std::string::npos ? std::string() : Texto.substr(0, fim + 1);
}

std::string RetiraEspacosEsquerda(const std::string& Texto) {
    const std::size_t inicio = Texto.find_first_not_of(kBlank);
    return inicio == std::string::npos ? std::string() : Texto.substr(inicio);
}

std::string RetiraEspacos(const std::string& Texto) {
    return RetiraEspacosEsquerda(RetiraEspacosDireita(Texto));
}

std::string RepeteCaractere(char32_t Caractere, int Quantidade) {
    std::string out;
    // A zero or negative quantity gives an empty string. The left-padding functions rely on it: a
    // text already wider than asked is returned uncut.
    for (int i = 0; i < Quantidade; ++i) core::utf8_append(out, Caractere);
    return out;
}

std::string Espacos(int Quantidade) { return RepeteCaractere(U' ', Quantidade); }

std::string EspacosEsquerda(const std::string& Texto, int Tamanho) {
    const std::string t = RetiraEspacos(Texto);
    return RepeteCaractere(U' ', Tamanho - Length(t)) + t;
}

std::string ZerosEsquerda(const std::string& Texto, int Tamanho) {
    const std::string t = RetiraEspacos(Texto);
    return RepeteCaractere(U'0', Tamanho - Length(t)) + t;
}

std::string RemoveAcentos(const std::string& Texto) {
    // Plain ASCII needs no decoding: each byte is its own character.
    if (core::is_ascii(Texto)) {
        std::string out = Texto;
        // Within ASCII the map changes only the two quote characters, which become blanks.
        for (char& c : out) c = static_cast<char>(sem_acento(static_cast<unsigned char>(c)));
        return out;
    }
    // The number of characters is kept, but the byte length can shrink: an accented letter of two
    // bytes becomes one.
    std::u32string cps = core::utf8_decode(Texto);
    for (char32_t& c : cps) c = sem_acento(c);
    return core::utf8_encode(cps);
}

// A 14-digit number gains one leading zero here, because the width is 15.
std::string CNPJComZeros(const std::string& Texto) { return com_zeros(Texto, 15); }

std::string CEPComZeros(const std::string& Texto) { return com_zeros(Texto, 8); }

std::string SubstituiCaractere(const std::string& Texto, char32_t De, char32_t Para) {
    std::u32string cps = core::utf8_decode(Texto);
    for (char32_t& c : cps)
        if (c == De) c = Para;
    return core::utf8_encode(cps);
}

std::string MesPorExtenso(int Mes) {
    static constexpr std::array<const char*, 12> kMeses{
        "Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (Mes < 1 || Mes > 12) return "";
    return kMeses[static_cast<std::size_t>(Mes - 1)];
}

TDataHoraDecomposta DecompoeDataHora(TDateTime DataHora) {
    // DecodeDateTime fills int variables, so the parts are received here and then narrowed to the
    // 16-bit fields of the result.
    int ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0, ms = 0;
    DecodeDateTime(DataHora, ano, mes, dia, hora, minuto, segundo, ms);
    TDataHoraDecomposta r;
    r.Ano = static_cast<uint16_t>(ano);
    r.Mes = static_cast<uint16_t>(mes);
    r.Dia = static_cast<uint16_t>(dia);
    r.Hora = static_cast<uint16_t>(hora);
    r.Minuto = static_cast<uint16_t>(minuto);
    r.Segundo = static_cast<uint16_t>(segundo);
    r.Milissegundo = static_cast<uint16_t>(ms);
    return r;
}

bool ValidaCodigoBarras(const std::string& CodBarra) {
    const std::u32string codigo = core::utf8_decode(CodBarra);
    // Position 5 must exist to be checked, and a bar code has 44 positions at most.
    if (codigo.size() < 5 || codigo.size() > 44) return false;
    const auto d = tabela_de_digitos<44>(codigo);
    // Weights 2..9 from the right over the 43 positions without the check digit.
    int soma = 0;
    int peso = 2;
    // The walk starts at position 44 even for a shorter code, whose missing positions on the right
    // count as 0 but still use up their weights.
    for (int i = 44; i >= 1; --i) {
        // Position 5 is skipped before the weight moves, so the cycle runs on across it: position
        // 6 has weight 8 and position 4 has weight 9.
        if (i == 5) continue;
        soma += d[static_cast<std::size_t>(i)] * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit one position, so they become 1.
    // The digit is thus 1 to 9, and a code with 0 in position 5 is never valid. A remainder of 3
    // gives 8.
    const int digito = (resto == 0 || resto == 1 || resto == 10) ? 1 : 11 - resto;
    return digito == d[5];
}

bool ValidaLinhaDigitavel(const std::string& Linha) {
    const std::u32string linha = core::utf8_decode(Linha);
    // Position 32 holds the last field digit checked; a typeable line has 47 positions at most.
    if (linha.size() < 32 || linha.size() > 47) return false;
    // The whole line is converted, so a dot or space anywhere in it raises the error; callers must
    // pass digits only.
    const auto d = tabela_de_digitos<47>(linha);
    // Three fields are verified, each against the position right after it: 1 to 9 by 10, 11 to 20
    // by 21, 22 to 31 by 32. Positions from 33 on take no part in the answer.
    return digito_do_campo(d, 1, 9) == d[10] && digito_do_campo(d, 11, 20) == d[21] &&
           digito_do_campo(d, 22, 31) == d[32];
}

std::string DigitoAgenciaConta(const std::string& Numero) {
    static constexpr std::array<int, 7> kPesos{2, 7, 6, 5, 4, 3, 2};
    // Padding to seven positions lines the number up with the weights from the right. A longer
    // number is not cut by it, which is why the size is tested next.
    const std::u32string n = core::utf8_decode(ZerosEsquerda(Numero, 7));
    if (n.size() > kPesos.size())
        throw EConvertError("Agência ou conta " + core::quoted_value(Numero) + " tem mais de 7 dígitos.");
    int soma = 0;
    for (std::size_t k = 0; k < kPesos.size(); ++k) soma += valor_do_digito(n[k]) * kPesos[k];
    const int resto = soma % 11;
    // For "1234", padded to 0001234, the sum is 5 + 8 + 9 + 8 = 30, the remainder 8 and the digit
    // "3". Remainders 0 and 1 both give "0".
    return resto <= 1 ? std::string("0") : IntToStr(11 - resto);
}

int CalculaDigitoModulo(const std::string& Numero, int Modulo) {
    // An unsupported modulus gives 0, which a caller cannot tell from a computed digit 0.
    if (Modulo != 10 && Modulo != 11) return 0;
    int soma = 0;
    int peso = 2;
    for (auto it = Numero.rbegin(); it != Numero.rend(); ++it) {
        if (*it < '0' || *it > '9') continue;  // skipped without moving the weight
        const int produto = peso * (*it - '0');
        soma += Modulo == 10 ? produto / 10 + produto % 10 : produto;
        ++peso;
        // Modulo 10 alternates the weights 2 and 1; modulo 11 below cycles from 2 to 9.
        if (Modulo == 10 && peso > 2) peso = 1;
        if (Modulo == 11 && peso > 9) peso = 2;
    }
    const int resto = soma <= 0 ? 0 : soma % Modulo;
    if (resto == 0) return 0;
    if (Modulo == 10) return 10 - resto;
    // "1234" gives 4 in modulo 10 (sum 16) and 3 in modulo 11 (sum 30). Here remainders 0 and 1
    // give 0, whereas ValidaCodigoBarras turns them into 1, so this function cannot stand in for
    // that rule.
    return resto == 1 ? 0 : 11 - resto;
}
