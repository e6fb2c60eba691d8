#pragma once
// Rotinas: stateless text and check-digit routines shared by the whole library. Texts are UTF-8
// and every count or position is in characters (code points), 1-based. A blank is U+0020 only:
// tabs and other control characters are never trimmed or padded here.
#include <cstdint>
#include <string>

#include "platform/core/DateTime.h"

// Parts of a date-time, as DecompoeDataHora returns them.
struct TDataHoraDecomposta {
    uint16_t Ano = 0;
    uint16_t Mes = 0;
    uint16_t Dia = 0;
    uint16_t Hora = 0;
    uint16_t Minuto = 0;
    uint16_t Segundo = 0;
    uint16_t Milissegundo = 0;
};

// --- Cleaning and fixed-width formatting -------------------------------------------------------

std::string ApenasNumeros(const std::string& Texto);          // '0'..'9' only, in order
std::string RetiraEspacosDireita(const std::string& Texto);   // trailing blanks removed
std::string RetiraEspacosEsquerda(const std::string& Texto);  // leading blanks removed
std::string RetiraEspacos(const std::string& Texto);          // both ends
std::string RepeteCaractere(char32_t Caractere, int Quantidade);  // "" when Quantidade <= 0
std::string Espacos(int Quantidade);                              // "" when Quantidade <= 0

// The text without surrounding blanks, right-aligned in Tamanho characters by blanks (zeros).
// A longer text is not cut.
std::string EspacosEsquerda(const std::string& Texto, int Tamanho);
std::string ZerosEsquerda(const std::string& Texto, int Tamanho);

// Every character through the accent map, one character for one; others are kept.
std::string RemoveAcentos(const std::string& Texto);

// The digits of Texto as a whole number with at least 15 (8) digits, zeros on the left;
// a longer number keeps all its digits. Exact for any number of digits.
std::string CNPJComZeros(const std::string& Texto);
std::string CEPComZeros(const std::string& Texto);

std::string SubstituiCaractere(const std::string& Texto, char32_t De, char32_t Para);

// --- Dates ---------------------------------------------------------------------------------------

std::string MesPorExtenso(int Mes);  // "Janeiro" .. "Dezembro"; "" outside 1..12
TDataHoraDecomposta DecompoeDataHora(TDateTime DataHora);

// --- Check digits --------------------------------------------------------------------------------

// Position 5 of a 44-position bank-slip bar code against its modulo-11 general digit. Missing
// positions of a shorter text count 0; a text shorter than 5 or longer than 44 is not a bar code
// (False). A character that is not a digit raises EConvertError.
bool ValidaCodigoBarras(const std::string& CodBarra);

// Positions 10, 21 and 32 of a 47-position typeable line against the modulo-10 digits of its
// three fields. Missing positions count 0; a text shorter than 32 or longer than 47 gives False.
// A character that is not a digit raises EConvertError.
bool ValidaLinhaDigitavel(const std::string& Linha);

// Modulo-11 digit ("0".."9") of an agency or account number of up to 7 digits (weights
// 2,7,6,5,4,3,2 after zero-filling to 7). A non-digit, or more than 7 characters, raises EConvertError.
std::string DigitoAgenciaConta(const std::string& Numero);

// Modulo-10 (weights 2,1,.. and digit sums) or modulo-11 (weights 2..9) digit of the digits of
// Numero, from the right; non-digits are skipped. Any other Modulo gives 0. Never fails.
int CalculaDigitoModulo(const std::string& Numero, int Modulo);
