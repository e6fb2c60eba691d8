#pragma once
// The texts that the cheque printing screen puts on the cheque forms, on their back side and in
// the plain-text copies, apart from where they go: kept here as plain functions so that the
// screen only places them.
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

namespace banking {

// The amount in words as the cheque and its copy print them: all in capitals, the accented
// letters too, since the printer drops the accents and a lower-case letter would be left in
// the middle of a word ("MILHaO").
std::string cheque_words(const std::string& words);

// How the cheque screens show and print money, in the library's settings: "1.234,50".
inline constexpr const char* kChequeMoneyFormat = "###,###,##0.00";

// The amount as the cheque prints it.
std::string cheque_amount(Currency valor);

// The amount in words on the cheque's two lines. `words` is the amount in words already upper-
// cased; `amount` the amount as cheque_amount writes it; with `amount_first` (the company's
// IMPRIMIR_VALOR_EXTENSO other than 0) the amount in figures stands in front of the words. The
// words are walked position by position over the room of the two lines; where they end, the
// rest of the line is filled with "*" and closed with ")", and a second line that the words did
// not reach is "(" + "*" + ")". Words that run past the second line are not closed: `fits`
// is false, and such a cheque is not printed.
struct WordsLines {
    std::string line1;
    std::string line2;
    bool fits = false;
};
WordsLines cheque_words_lines(const std::string& words, const std::string& amount, bool amount_first);

// The payee followed by "*" up to 55 characters (none when it is that long already).
std::string cheque_payee(const std::string& nominal);
// City + ", " + the two-digit day + four blanks + the month's name, of the movement's date.
std::string cheque_city_date(const std::string& cidade, TDateTime data);
std::string cheque_year(TDateTime data);

// The back side of one cheque: the caption and the list of the titles that it pays. Each title
// is its species + "-" + its bank number, or its own number when the bank's is "." or "-".
struct VersoTitulo {
    std::string especie;
    std::string numero;
    std::string numero_banco;
};
std::string verso_titles(const std::vector<VersoTitulo>& titulos);
// Where each piece of a back side goes, relative to the cheque's first line and column.
struct PlacedText {
    int line;    // added to the first line
    int column;  // added to the cheque's column
    std::string text;
};
std::vector<PlacedText> verso_texts(const std::string& titles);

// One line of a cheque's copy: a title it pays, or the commitment of a cheque that pays none.
struct CopiaLinha {
    std::string especie;
    std::string numero_titulo;  // as the copy query pads it
    std::string razao_social;   // as the copy query pads it
    Currency valor_liquido;
};
// What a copy's header shows.
struct CopiaCheque {
    std::string nome_banco;
    std::string agencia;
    TDateTime data = 0;
    std::string documento;
    Currency valor;
    std::string words;  // the amount in words, upper-cased
    std::string nominal;
};
// The lines of the copy numbered `copy`: a header of 12 lines, up to 14 title lines per part
// (each further part after a continuation header), padded with empty lines to 34 per part.
std::vector<std::string> copy_lines(const CopiaCheque& cheque, const std::vector<CopiaLinha>& linhas, int copy);

}  // namespace banking
