/*
 * Lays out cheque texts as plain strings, without touching the printer or the database. The amount
 * in words is spread over two lines by two walks over one row of character positions, the second
 * taking over where the first stopped. The functions for the back side and for the copies cut
 * their text into lines of fixed width, and the callers place or write the result.
 */
#include "banking/cheque_text.h"

#include "platform/core/SysUtils.h"
#include "routines/Rotinas.h"

namespace banking {

std::string cheque_words(const std::string& words) { return AnsiUpperCase(words); }

std::string cheque_amount(Currency valor) { return FormatFloat(kChequeMoneyFormat, valor.ToDouble()); }

namespace {

// Walks the positions a..b (1-based) of the words with the fill limit f; p and the gap count
// carry over to the caller.
struct Walk {
    std::string text;
    int p = 0;
    bool closed = false;
};

// Positions inside the words are copied. The first position past their end yields nothing, the
// second fills up with asterisks and closes the bracket. With 9 characters, b = 55 and f = 55,
// position 10 is passed over, position 11 adds 55 - 11 = 44 asterisks and ")", and p ends at 57.
// Words that end less than two positions before b leave the walk open.
Walk walk(const std::string& words, int a, int b, int f) {
    Walk w;
    w.p = a;
    int gaps = 0;
    const int size = Length(words);
    while (w.p <= b && gaps <= 1) {
        if (w.p <= size) {
            w.text += Copy(words, w.p, 1);
            gaps = 0;
            ++w.p;
        } else if (gaps == 0) {
            gaps = 1;
            ++w.p;
        } else {
            if (w.p + 1 <= f) {
                w.text += RepeteCaractere(U'*', f - w.p);
                w.p = f + 1;
            }
            w.text += ")";
            gaps = 2;
            ++w.p;
            w.closed = true;
        }
    }
    return w;
}

}  // namespace

// The amount takes room from the first line: with 8 characters the start "(1.234,56)(" is 11 long
// and end1 is 52 - 8 = 44, 55 columns together. The second line then begins at position 45.
WordsLines cheque_words_lines(const std::string& words, const std::string& amount, bool amount_first) {
    const int lv = Length(amount);
    const std::string start = amount_first ? "(" + amount + ")(" : "(";
    const int end1 = amount_first ? 52 - lv : 55;
    const int start2 = end1 + 1;
    const int fill2 = amount_first ? 107 - lv : 110;
    const int closing = amount_first ? 111 - lv : 111;

    WordsLines out;
    Walk first = walk(words, 1, end1, end1);
    out.line1 = start + first.text;
    if (first.closed) {
        // The words ended on line one, so line two is only a barred line: after the walk that
        // ended with p = 57 and no leading amount it holds 111 - 57 = 54 asterisks.
        out.line2 = "(" + RepeteCaractere(U'*', closing - first.p) + ")";
        out.fits = true;
    } else {
        // The cut falls at a fixed position, even inside a word. Words of more than 108 characters
        // never reach the closing bracket, and fits then tells the caller so.
        const Walk second = walk(words, start2, 110, fill2);
        out.line2 = second.text;
        out.fits = second.closed;
    }
    return out;
}

// Fills the name up to 55 columns: a payee of 20 characters gets 35 asterisks.
std::string cheque_payee(const std::string& nominal) { return nominal + RepeteCaractere(U'*', 55 - Length(nominal)); }

std::string cheque_city_date(const std::string& cidade, TDateTime data) {
    int year = 0, month = 0, day = 0;
    DecodeDate(data, year, month, day);
    return cidade + ", " + FormatDateTime("dd", data) + "    " + MesPorExtenso(month);
}

std::string cheque_year(TDateTime data) { return FormatDateTime("yyyy", data); }

std::string verso_titles(const std::vector<VersoTitulo>& titulos) {
    std::string out;
    for (const VersoTitulo& t : titulos) {
        // A bank number of "." or "-" is only a placeholder, so the title's own number is used:
        // species DUP with number 123 gives "DUP-123", but "DUP-987" when the bank number is 987.
        const bool own = t.numero_banco == "." || t.numero_banco == "-";
        if (!out.empty()) out += ", ";
        out += t.especie + "-" + (own ? t.numero : t.numero_banco);
    }
    return out;
}

std::vector<PlacedText> verso_texts(const std::string& titles) {
    std::vector<PlacedText> out = {{0, 0, "Este cheque destina-se ao pagamento de: "}, {0, 41, Copy(titles, 1, 20)}};
    const int size = Length(titles);
    for (int line = 1, from = 21; line <= 5 && from <= size; ++line, from += 60)
        out.push_back({line, 0, Copy(titles, from, 60)});
    return out;
}

namespace {

std::string right(const std::string& text, int width) { return Espacos(width - Length(text)) + text; }

}  // namespace

std::vector<std::string> copy_lines(const CopiaCheque& cheque, const std::vector<CopiaLinha>& linhas, int copy) {
    const std::string banco = Espacos(12) + Copy(cheque.nome_banco, 1, 40);
    const std::string agencia = Espacos(12) + cheque.agencia + Espacos(44) + FormatDateTime("dd/mm/yyyy", cheque.data);
    const std::string nominal = Espacos(29) + Copy(cheque.nominal, 1, 45);
    const std::string regua = Espacos(5) + RepeteCaractere(U'=', 69);
    const std::string numero = std::to_string(copy);

    int part = 1;
    // The third argument of Copy is a count: the first line takes 65 characters of the words, the
    // second up to 100 more from the 66th on.
    std::vector<std::string> out = {Espacos(46) + "Copia: " + numero + "/1",
                                    banco,
                                    agencia,
                                    "",
                                    "",
                                    Espacos(8) + right(cheque.documento, 10) + Espacos(30) +
                                        FormatFloat("#,###,##0.00", cheque.valor.ToDouble()),
                                    "",
                                    Espacos(7) + Copy(cheque.words, 1, 65),
                                    Espacos(7) + Copy(cheque.words, 66, 100),
                                    "",
                                    nominal,
                                    regua};
    int in_part = 0;  // title lines since the last header
    for (size_t i = 0; i < linhas.size(); ++i) {
        // Checked before a line is added, so exactly 14 titles stay in one part and the 15th opens
        // the next, headed "Copia: 5/2" for copy 5.
        if (in_part == 14) {
            ++part;
            out.insert(out.end(), 4, "");
            out.push_back(Espacos(7) + "CONTINUA NA PROXIMA COPIA");
            out.insert(out.end(), 3, "");
            out.push_back(Espacos(7) + "CONTINUACAO DA COPIA ANTERIOR" + Espacos(9) + "Copia: " + numero + "/" +
                          std::to_string(part));
            out.push_back(banco);
            out.push_back(agencia);
            out.insert(out.end(), 8, "");
            out.push_back(nominal);
            out.push_back(regua);
            in_part = 0;
        }
        const CopiaLinha& l = linhas[i];
        out.push_back(Espacos(3) + right(l.especie, 5) + " " + right(l.numero_titulo, 8) + " " + l.razao_social + " " +
                      right(FormatFloat("#,###,##0.00", l.valor_liquido.ToDouble()), 12));
        ++in_part;
    }
    // Pads the last part to 34 lines: a heading of 12 plus 22 in a first part, or 13 plus 21 in a
    // continued one. Three titles in a second part give 13 + 3 + 18. As in_part is at most 14, the
    // count cannot go negative.
    out.insert(out.end(), static_cast<size_t>((part == 1 ? 22 : 21) - in_part), "");
    return out;
}

}  // namespace banking
