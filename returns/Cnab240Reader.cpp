/*
 * Turns a CNAB 240 return file into rows of the host's Q_Retorno table. Read empties the table,
 * loads the lines, has check_closed confirm the trailers, and passes them to Interpret. There a
 * batch header sets the payment form for the details after it, and each recognised detail is
 * looked up in the database by its item number; a match is judged and appended as a row. setup_
 * supplies the detail kinds, the item number rule and the start of the lookup query. An error
 * while loading or interpreting discards the rows and is raised again, so a partial result is not
 * kept.
 */
#include "returns/Cnab240Reader.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "remittance/fixed/Errors.h"
#include "remittance/fixed/RecordReader.h"
#include "returns/layouts/cnab240_return.h"
#include "routines/Rotinas.h"

namespace returns {

namespace {

using fixed::EFileFormat;
using fixed::FieldRead;
using fixed::Line;
using fixed::ReadState;
using fixed::RecordRead;

constexpr std::string_view kLookupWhere = " where sequencial_item_pagamento = :sequencial ";
// The null test is needed because retorno <> 'O' is not true for a null, which would drop the
// items still without an answer.
constexpr std::string_view kLookupWaiting = "   and (retorno <> 'O' or retorno is null) ";

// All keys must match. Positions count from 1, so a key at 14 is compared from bytes[13]; start 0
// marks an unused slot, and a line too short for a key does not match.
bool matches(const std::array<fixed::Key, 4>& keys, const Line& line) {
    for (const fixed::Key& k : keys) {
        if (k.start == 0) continue;
        const size_t from = static_cast<size_t>(k.start - 1);
        if (from + k.text.size() > line.bytes.size() ||
            std::string_view(line.bytes).substr(from, k.text.size()) != k.text)
            return false;
    }
    return true;
}

// The single key fills the first slot of the array; the remaining ones have start 0 and are
// skipped.
bool is(const Line& line, const fixed::Key& key) { return matches({key}, line); }

// A detail line read through its record (and the extra record of its layout, if any).
struct DetailRead {
    const Line* line = nullptr;
    RecordRead main;
    std::optional<RecordRead> extra;

    // A field in the extra record takes precedence over one of the same name in the main record.
    const FieldRead& operator[](std::string_view name) const {
        if (extra)
            for (const FieldRead& r : extra->fields())
                if (r.field->name == name) return r;
        return main[name];
    }
};

[[noreturn]] void refuse(int line, const FieldRead& r, const std::string& what) {
    throw EFileFormat(line, std::string(r.field->name), "'" + r.raw + "' " + what);
}

// A number column: an empty field leaves it empty.
Variant number_of(const DetailRead& d, std::string_view name) {
    const FieldRead& r = d[name];
    // Tested before the state, so that a blank column becomes null instead of being refused.
    if (r.text.empty()) return Variant::Null();
    if (r.state != ReadState::Ok) refuse(d.line->number, r, "não é um número");
    return Variant::FromInt64(r.number);
}

Currency amount_of(const DetailRead& d, std::string_view name) {
    const FieldRead& r = d[name];
    // Unlike number_of, there is no way out for a blank here: whatever was not read as an amount
    // stops the whole file.
    if (r.state != ReadState::Ok) refuse(d.line->number, r, "não é um valor");
    return r.amount;
}

// A due date that is no date ("00000000" among them) leaves the column empty.
Variant due_date_of(const DetailRead& d, std::string_view name) {
    const FieldRead& r = d[name];
    return r.state == ReadState::Ok ? Variant::FromDate(r.date) : Variant::Null();
}

TDateTime paid_date_of(const DetailRead& d, std::string_view name) {
    const FieldRead& r = d[name];
    if (r.state != ReadState::Ok) refuse(d.line->number, r, "não é uma data de pagamento válida");
    return r.date;
}

// The forma de lançamento of the batch open, with the line that gave it.
struct Forma {
    int line = 0;
    std::string raw, text;
    // True with an empty text until a batch header is seen, so forma_value gives null for a detail
    // that comes before one.
    bool digits = true;
};

Variant forma_value(const Forma& forma) {
    if (forma.text.empty()) return Variant::Null();
    // The check waits until a row needs the value, so a bad code in a batch without matched items
    // raises nothing. The error names the header's line, not the detail's.
    if (!forma.digits)
        throw EFileFormat(forma.line, "MODALIDADE_PAGAMENTO", "'" + forma.raw + "' não é um número");
    return Variant::FromInt64(std::stoll(forma.text));
}

// Details must be closed by a batch trailer and the file by its trailer: a file cut short
// would otherwise look like a complete answer.
void check_closed(const std::vector<Line>& lines) {
    int open_batch = 0, open_file = 0;
    for (const Line& line : lines) {
        if (is(line, cnab240::kDetailKey)) {
            if (open_batch == 0) open_batch = line.number;
            open_file = line.number;
        } else if (is(line, cnab240::kBatchTrailerKey)) {
            open_batch = 0;
        } else if (is(line, cnab240::kFileTrailerKey)) {
            open_file = 0;
        }
    }
    if (open_batch != 0)
        throw EFileFormat(open_batch, "TIPO_REGISTRO", "registro de detalhe sem trailer de lote depois dele");
    if (open_file != 0)
        throw EFileFormat(open_file, "TIPO_REGISTRO", "registro de detalhe sem trailer de arquivo depois dele");
}

// Close and reopen (one row of empty columns), then delete that row.
void empty_result(TRetornoTable& Q) {
    Q.Close();
    Q.Open();
    if (!Q.IsEmpty()) Q.Delete();
}

void discard_result(TRetornoTable& Q) noexcept {
    try {
        // append_row can raise between Append and Post, which leaves a row half entered; it is
        // cancelled before the table is closed.
        if (Q.State() == dsInsert || Q.State() == dsEdit) Q.Cancel();
        empty_result(Q);
    } catch (...) {
        // The failure that brought us here is the one the host must see.
    }
}

struct Item {
    Variant titulo;
    Variant modalidade;
};

// The waiting item of that number; a database error is raised, never taken for "no item".
std::optional<Item> lookup(std::string_view first_line, const Variant& number) {
    auto q = std::make_unique<TQuery>(nullptr);
    q->DatabaseName = "Data_Base";
    q->SQL.Add(std::string(first_line));
    q->SQL.Add(std::string(kLookupWhere));
    q->SQL.Add(std::string(kLookupWaiting));
    q->ParamByName("sequencial")->SetValue(number);
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    return Item{q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value(),
                q->FieldByName("ID_TITULO_PAGAR_MODALIDADE")->Value()};
}

void set(TRetornoTable& Q, const char* column, const Variant& v) { Q.FieldByName(column)->SetValue(v); }
void set(TRetornoTable& Q, const char* column, const std::string& text) {
    Q.FieldByName(column)->SetAsString(text);
}
// Reads a column back as the table holds it, so CAMPO_TOTAL is built from the stored values and
// must be set after them.
std::string held(TRetornoTable& Q, const char* column) { return Q.FieldByName(column)->AsString(); }

// One row for a matched detail, its columns set in the order the host's table lists them. A
// value the row cannot take raises before the row is posted.
void append_row(TRetornoTable& Q, const DetailRead& d, const SegmentColumns& c, long id,
                const std::string& numero_pagamento, const Item& item, const Forma& forma, const Codes& codes,
                const Verdict& v) {
    Q.Append();
    set(Q, "ID", Variant::FromInt64(id));
    const Variant banco = number_of(d, c.banco);
    set(Q, "BANCO", banco);
    // Conta always takes the account form, ContaDoBanco only when the detail's bank is
    // account_bank, and the rest give bank and supplier. Bank 1, agency 1234-5 and account 678-9
    // give "1/1234-5/678-9".
    bool account_form = c.total == CampoTotal::Conta;
    if (c.total == CampoTotal::ContaDoBanco)
        account_form = !banco.IsNullOrEmpty() && banco.AsInt64() == c.account_bank;
    if (account_form) {
        if (!c.agencia.empty()) set(Q, "AGENCIA", d[c.agencia].text);
        if (!c.digito_agencia.empty()) set(Q, "DIGITO_AGENCIA", d[c.digito_agencia].text);
        if (!c.conta.empty()) set(Q, "CONTA_CORRENTE", number_of(d, c.conta));
        if (!c.digito_conta.empty()) set(Q, "DIGITO_CONTA_CORRENTE", d[c.digito_conta].text);
    }
    set(Q, "FORNECEDOR", d[c.fornecedor].text);
    set(Q, "CAMPO_TOTAL",
        account_form ? held(Q, "BANCO") + "/" + held(Q, "AGENCIA") + "-" + held(Q, "DIGITO_AGENCIA") + "/" +
                           held(Q, "CONTA_CORRENTE") + "-" + held(Q, "DIGITO_CONTA_CORRENTE")
                     : held(Q, "BANCO") + "/" + held(Q, "FORNECEDOR"));
    set(Q, "NUMERO_PAGAMENTO", numero_pagamento);
    set(Q, "VALOR_DOCUMENTO", Variant(amount_of(d, c.valor_documento)));
    set(Q, "VALOR_PAGAMENTO", Variant(amount_of(d, c.valor_pagamento)));
    set(Q, "DATA_VENCIMENTO", due_date_of(d, c.vencimento));
    set(Q, "TIPO", std::string("D"));
    set(Q, "TIPO_DOCUMENTO", std::string("00"));
    set(Q, "FORMA_PAGAMENTO", forma_value(forma));
    for (size_t i = 0; i < codes.ir.size(); ++i)
        set(Q, ("IR" + std::to_string(i + 1)).c_str(), codes.ir[i]);
    set(Q, "NUMERO_TITULO", item.titulo.IsNullOrEmpty() ? std::string() : item.titulo.AsString());
    set(Q, "ID_TITULO_PAGAR_MODALIDADE", item.modalidade);
    // Without a situation, SITUACAO, DATA_PAGAMENTO and AGENDAMENTO are not set at all.
    if (!v.situacao.empty()) {
        set(Q, "SITUACAO", v.situacao);
        // The payment date is parsed only for a dated verdict, so an unreadable date on a rejected
        // detail does not stop the file.
        if (v.dated) set(Q, "DATA_PAGAMENTO", Variant::FromDate(paid_date_of(d, c.data_pagamento)));
        if (v.agendamento) set(Q, "AGENDAMENTO", Variant(*v.agendamento));
    }
    set(Q, "CODIGO_BANCO", number_of(d, "CODIGO_BANCO"));
    Q.Post();
}

}  // namespace

bool Codes::any(std::string_view code) const {
    for (const std::string& c : ir)
        if (c == code) return true;
    return false;
}

// The host passes the address of its form pointer, so both levels are tested before use.
TF_Processar_Retorno& screen_of(TF_Processar_Retorno** F_Processar_Retorno) {
    if (F_Processar_Retorno == nullptr || *F_Processar_Retorno == nullptr)
        throw Exception("Tela de processamento do retorno não informada");
    return **F_Processar_Retorno;
}

// Leading zeros are dropped, so "000123" gives 123; zeros alone, or an empty string, give 0.
Variant item_key(const std::string& digits) {
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return Variant::FromInt64(0);
    const std::string significant = digits.substr(first);
    // 18 digits always fit in an int64_t, so std::stoll cannot overflow. A longer number becomes a
    // double, which may not keep all its digits.
    if (significant.size() <= 18) return Variant::FromInt64(std::stoll(significant));
    return Variant(std::strtod(significant.c_str(), nullptr));
}

// An empty result makes Interpret skip the lookup. The text returned keeps the leading zeros that
// item_key drops from the number.
ItemNumber item_from_digits(const std::string& seu_numero) {
    const std::string field = RetiraEspacos(seu_numero);
    if (!field.empty() && field[0] == 'T') return {};  // a transfer between the company's accounts
    const std::string digits = ApenasNumeros(field);
    if (digits.empty()) return {};
    return {item_key(digits), digits};
}

// Stricter than item_from_digits: a field that ApenasNumeros would alter gets no number, though
// its text is still returned.
ItemNumber item_as_is(const std::string& seu_numero) {
    const std::string field = RetiraEspacos(seu_numero);
    if (field.empty() || ApenasNumeros(field) != field) return {std::nullopt, field};
    return {item_key(field), field};
}

void Cnab240Reader::Started(TF_Processar_Retorno& F) {
    F.TipoRetorno = 0;
    F.Label8->Caption = "Confirmação de Pagamentos";
}

// Called only after Interpret has completed, so a failed read does not enable the button.
void Cnab240Reader::Finished(TF_Processar_Retorno& F) { F.b_processa->SetEnabled(true); }

void Cnab240Reader::Read(TF_Processar_Retorno& F) {
    // Runs outside the try block: an error here reaches the host with the table not yet emptied.
    BeforeEmptying(F);
    empty_result(*F.Q_Retorno);
    try {
        const std::vector<Line> lines = fixed::read_lines(F.Edit2->Text());
        // Comes before Started, so a file cut short is refused without changing the screen's
        // caption.
        check_closed(lines);
        Started(F);
        Interpret(F, lines);
    } catch (...) {
        discard_result(*F.Q_Retorno);
        throw;
    }
    // Appending leaves the cursor on the last row; this takes it back to the top.
    F.Q_Retorno->First();
    Finished(F);
}

void Cnab240Reader::Interpret(TF_Processar_Retorno& F, const std::vector<Line>& lines) {
    TRetornoTable& Q = *F.Q_Retorno;
    // A file with its headers and trailers never reaches this limit before its end.
    const long limit = static_cast<long>(lines.size()) - 2;
    // Counts the details that reached the lookup, not lines. A file of ten lines allows eight; one
    // of two lines or fewer has a limit of zero or less, and the loop ends at once.
    long considered = 0;
    Forma forma;
    for (const Line& line : lines) {
        if (considered >= limit) break;
        if (is(line, cnab240::kBatchHeaderKey)) {
            const RecordRead header = fixed::read_record(cnab240::kBatchHeader, line);
            const FieldRead& r = header["MODALIDADE_PAGAMENTO"];
            forma = {line.number, r.raw, r.text, r.state == ReadState::Ok};
            continue;
        }
        if (!is(line, cnab240::kDetailKey)) continue;
        const DetailKind* kind = nullptr;
        // The first kind that matches wins, so the order of setup_.details matters. A kind without
        // columns recognises a segment only to skip it.
        for (const DetailKind& k : setup_.details)
            if (matches(k.keys, line)) {
                kind = &k;
                break;
            }
        if (kind == nullptr || kind->columns == nullptr) continue;
        const SegmentColumns& c = *kind->columns;

        DetailRead d{&line, fixed::read_record(*c.record, line), std::nullopt};
        if (c.extra) d.extra = fixed::read_record(*c.extra, line);
        Codes codes;
        for (size_t i = 0; i < codes.ir.size(); ++i)
            codes.ir[i] = d["OCORRENCIA_" + std::to_string(i + 1)].text;
        // Called for details that turn out to have no waiting item too, since it comes before the
        // lookup.
        Considered(F, codes);

        const ItemNumber item_number = setup_.item_number(d[c.seu_numero].raw);
        std::optional<Item> item;
        if (item_number.number) item = lookup(setup_.lookup_first_line, *item_number.number);
        // Raised whether or not an item was found, and used as the row's ID: if the second of
        // three details has no item, the rows get IDs 1 and 3.
        ++considered;
        if (!item) continue;

        const Verdict verdict = Judge(F, codes, d[c.data_pagamento].text);
        append_row(Q, d, c, considered, item_number.numero_pagamento, *item, forma, codes, verdict);
    }
}

}  // namespace returns
