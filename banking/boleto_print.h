#pragma once
// What the five boleto printers share: a form is a table of texts at line and column (or
// right-aligned to a last column), read from the host's dataset of receivable titles, one
// title per page of the host's text printer; each printed title gets its boleto number and
// SITUACAO 'I', committed at once, before the printer dialog is shown.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/textprint/RDprint.h"

class TDataSet;

namespace banking {

// The title being printed: its row of the host's dataset and its boleto number.
struct BoletoTitle {
    TDataSet& row;
    long long numero_boleto;
    std::string text(const char* column) const;  // the field's text (dates dd/mm/yyyy)
    double number(const char* column) const;
    // invoice_line() of the title, read once for the page.
    const std::string& invoice() const;
    mutable std::optional<std::string> invoice_ = std::nullopt;
};

// One entry of a form: the text (nothing printed when it gives none) at (line, column), or,
// with `last_column`, right-aligned so that its last character falls there.
struct BoletoText {
    int line;
    int column;
    std::function<std::optional<std::string>(const BoletoTitle&)> content;
    std::optional<textprint::Font> font = std::nullopt;  // the printer's default font when none
    int last_column = 0;
};

// The page settings a form makes before the job opens; none: the printer as the host set it.
struct BoletoPage {
    int lines;
    int columns;
    textprint::Pitch pitch;
    std::optional<bool> eighth_inch;  // none: as configured
};

struct BoletoForm {
    std::optional<BoletoPage> page;
    std::vector<BoletoText> texts;
};

void print_boletos(TDataSet* DataSet, TRDprint* RDprint, const BoletoForm& form);

// Amounts in the library's number format: "value" (two decimals, thousands), "currency".
std::string as_value(double v);
std::string as_currency(double v);
// A whole number in the number format (thousands separators, no decimals).
std::string as_number(long long v);

// The invoice numbers of a title for its slip: "Nota Fiscal: " and the OBSERVACAO2 of its
// notes joined by "/", when the configuration's CODIGO_COOPERATIVA is above 0 and the title has
// notes; "" otherwise.
std::string invoice_line(double sequencial_titulo_receber);

// Shorthands for a form's entries.
std::function<std::optional<std::string>(const BoletoTitle&)> field(const char* column);
inline textprint::Font bold12() { return {textprint::Pitch::Cpi12, true}; }
inline textprint::Font pitch(textprint::Pitch p) { return {p, false}; }

}  // namespace banking
