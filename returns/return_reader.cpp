#include "returns/return_reader.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/core/VisibleText.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "bankfile/errors.h"
#include "bankfile/record_reader.h"
#include "returns/ReturnFile.h"
#include "routines/Rotinas.h"

namespace returns {

namespace {

using bankfile::EFileFormat;
using bankfile::FieldRead;
using bankfile::Line;
using bankfile::ReadState;
using bankfile::RecordRead;

constexpr std::string_view kLookupWhere = " where sequencial_item_pagamento = :sequencial ";
constexpr std::string_view kLookupWaiting = "   and (retorno <> 'O' or retorno is null) ";
// An item taken out of its batch by the cancellation: its title and modality as the history
// kept them (the title may have been deleted since).
constexpr std::string_view kRemovedItem[] = {
    "select sequencial_titulo_pagar, id_titulo_pagar_modalidade from veska_fin.historico_cancelamento_pagfor ",
    " where sequencial_item_pagamento = :sequencial ",
    " order by id_historico_canc_pagfor desc ",
};

// The five occurrence codes of a detail, IR1 to IR5.
constexpr std::array<std::string_view, 5> kCodeNames = {"OCORRENCIA_1", "OCORRENCIA_2", "OCORRENCIA_3",
                                                        "OCORRENCIA_4", "OCORRENCIA_5"};

using bankfile::matches;

// Where the frame asks each of its columns' fields (DetailRead::column).
enum Slot : size_t {
    kBanco, kAgencia, kDigitoAgencia, kConta, kDigitoConta, kFornecedor, kSeuNumero, kVencimento, kDataPagamento,
    kValorDocumento, kValorPagamento, kCgc, kTipoDocumento, kFormaPagamento, kNumeroTitulo, kCodigoBanco, kLiquidacao,
    kCode1,  // ... the five codes
    kSlotsUsed = kCode1 + 5,
};
static_assert(kSlotsUsed <= ColumnPlaces::kSlots);

// A key of the layout that it does not use (start 0) marks no line.
bool is(const Line& line, const bankfile::Key& key) { return key.start != 0 && matches(key, line); }

// Whether a line is a detail record of the layout. A layout whose every line after its header
// is a detail tells the file trailer only by the closing check.
bool is_detail(const Line& line, const ReturnLayout& layout) {
    if (layout.header_line && line.number == 1) return false;
    if (layout.detail.start == 0) return !is(line, layout.file_trailer);
    return is(line, layout.detail) || is(line, layout.other_detail);
}
bool is_considered(const Line& line, const ReturnLayout& layout) {
    if (layout.header_line && line.number == 1) return false;
    return layout.detail.start == 0 || is(line, layout.detail) || is(line, layout.other_detail);
}

[[noreturn]] void refuse(int line, const FieldRead& r, const std::string& what) {
    throw EFileFormat(line, std::string(r.field->name), core::quoted_value(r.raw) + " " + what);
}

// A number column: an empty field (or none named) leaves it empty.
Variant number_of(const DetailRead& d, Slot slot, std::string_view name) {
    if (name.empty()) return Variant::Null();
    const FieldRead& r = d.column(slot, name);
    if (r.text.empty()) return Variant::Null();
    if (r.state != ReadState::Ok) refuse(d.line->number, r, "não é um número");
    return Variant::FromInt64(r.number);
}

// or_zero: an amount empty or not a number (or none named) is 0.
Currency amount_of(const DetailRead& d, Slot slot, std::string_view name, bool blank_zero) {
    if (name.empty()) return Currency();
    const FieldRead& r = d.column(slot, name);
    if (r.state != ReadState::Ok) {
        if (blank_zero && r.text.empty()) return Currency();
        refuse(d.line->number, r, "não é um valor");
    }
    return r.amount;
}

// A due date that is no date ("00000000" among them) leaves the column empty.
Variant due_date_of(const DetailRead& d, std::string_view name) {
    if (name.empty()) return Variant::Null();
    const FieldRead& r = d.column(kVencimento, name);
    return r.state == ReadState::Ok ? Variant::FromDate(r.date) : Variant::Null();
}

// A detail whose codes hold one of the layout's scheduling codes and none of its payment
// codes: the bank took the payment for its date, and has neither paid nor refused it.
bool scheduled(const ReturnLayout& layout, const Codes& codes) {
    const auto holds = [&](const std::array<std::string_view, 2>& set) {
        return std::any_of(set.begin(), set.end(), [&](std::string_view code) { return !code.empty() && codes.any(code); });
    };
    return holds(layout.scheduling_codes) && !holds(layout.payment_codes);
}

// A scheduling's situation, dated by its payment-date field when that holds a date.
Verdict scheduling(const DetailRead& d, const SegmentColumns& c) {
    const std::string_view date = c.data_paga.empty() ? c.data_pagamento : c.data_paga;
    return {"OK", !date.empty() && d[date].state == ReadState::Ok, 1};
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
    bool digits = true;
};

Variant forma_value(const Forma& forma) {
    if (forma.text.empty()) return Variant::Null();
    if (!forma.digits)
        throw EFileFormat(forma.line, "MODALIDADE_PAGAMENTO", core::quoted_value(forma.raw) + " não é um número");
    return Variant::FromInt64(std::stoll(forma.text));
}

// A line of a layout whose trailers are told by their type being no detail's: a detail opens the
// file again, any other line past the header closes it; a second file header starts a second
// file, which would answer its payments twice. Blanks alone are no record.
void check_trailer_by_type(const Line& line, const ReturnLayout& layout, int& open_file, int& last_trailer) {
    if (line.number == 1 || line.bytes.find_first_not_of(" \x1a") == std::string::npos) return;
    if (is_detail(line, layout)) {
        open_file = line.number;
        return;
    }
    if (is(line, layout.return_header)) {
        if (open_file != 0)
            throw EFileFormat(open_file, "TIPO_REGISTRO", "registro de detalhe sem trailer de arquivo depois dele");
        throw EFileFormat(line.number, "TIPO_REGISTRO",
                          last_trailer == 0 ? std::string("segundo header de arquivo")
                                            : "registro depois do trailer de arquivo da linha " +
                                                  std::to_string(last_trailer));
    }
    open_file = 0;
    last_trailer = line.number;
}

// The bank a file header names (three digits, not all zeros): a CNAB 240 file header's at 1-3,
// whatever the layout; else the layout's own place. "" when it names none.
std::string_view bank_named(const Line& header, const ReturnLayout& layout) {
    const auto bank_at = [&](size_t at) -> std::string_view {
        if (header.bytes.size() < at + 3) return {};
        const std::string_view b = std::string_view(header.bytes).substr(at, 3);
        const bool digits = std::all_of(b.begin(), b.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
        return digits && b != "000" ? b : std::string_view();
    };
    if (header.bytes.size() == 240 && header.bytes[7] == '0') return bank_at(0);
    return layout.bank_at != 0 ? bank_at(layout.bank_at - 1u) : std::string_view();
}

// The company's agency and account a file header names, their digits without leading zeros;
// none when the layout's header has no such place or it holds no number but zeros.
struct FileAccount {
    std::string agencia, conta;
};
std::optional<FileAccount> account_of(const Line& header, const ReturnLayout& layout) {
    const auto number = [&](const ReturnLayout::Place& at) -> std::optional<std::string> {
        if (at.start == 0 || header.bytes.size() < at.start - 1u + at.length) return std::nullopt;
        const std::string_view f = std::string_view(header.bytes).substr(at.start - 1u, at.length);
        if (!std::all_of(f.begin(), f.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return std::nullopt;
        const size_t first = f.find_first_not_of('0');
        if (first == std::string_view::npos) return std::nullopt;
        return std::string(f.substr(first));
    };
    std::optional<std::string> agencia = number(layout.agency), conta = number(layout.account);
    if (!agencia || !conta) return std::nullopt;
    return FileAccount{std::move(*agencia), std::move(*conta)};
}

// A bank's reader reads its own bank's files: another bank's would be answered by rules that
// are not its bank's.
void check_bank(const Line& header, const ReturnLayout& layout, std::string_view bank) {
    if (bank.empty()) return;
    const std::string_view named = bank_named(header, layout);
    if (named.empty() || named == bank) return;
    throw EFileFormat(header.number, "CODIGO_BANCO",
                      "o arquivo é do banco " + std::string(named) + " e esta é a leitura do banco " +
                          std::string(bank) + "; leia-o com a leitura do banco " + std::string(named));
}

// The first pass over the file: its lines counted, and its details closed by a batch trailer
// and the file by its trailer, since a file cut short would otherwise look like a complete
// answer; a remittance given in its place is refused at its first line (the warning, then the
// silent abort). Returns the number of lines, and keeps the first in `first`.
long count_and_check_closed(const std::string& path, const ReturnLayout& layout, std::string_view bank,
                            std::optional<Line>& first) {
    ReturnFile file(path);
    Line line;
    long lines = 0;
    int open_batch = 0, open_file = 0;
    int batch_header = 0;  // the line of the batch header not yet closed by its trailer
    int file_trailer = 0;  // the line of the file trailer once read
    while (file.next(line)) {
        ++lines;
        if (lines == 1) first = line;
        if (lines == 1 && layout.return_header.start != 0 &&
            (!matches(layout.return_header, line) || line.bytes.size() < layout.return_header_length))
            throw EFileFormat(1, "TIPO_REGISTRO", "a primeira linha não é o header de um arquivo de retorno deste banco");
        if (layout.trailer_by_type) {
            check_trailer_by_type(line, layout, open_file, file_trailer);
            continue;
        }
        // One file per reading: a second file after the trailer (the same file twice, or
        // another) would answer its payments twice. Blanks alone, as some transfers pad, are not
        // a record.
        if (file_trailer != 0 && line.bytes.find_first_not_of(" \x1a") != std::string::npos)
            throw EFileFormat(line.number, "TIPO_REGISTRO",
                              "registro depois do trailer de arquivo da linha " + std::to_string(file_trailer));
        if (is(line, layout.batch_header)) {
            if (batch_header != 0)
                throw EFileFormat(line.number, "TIPO_REGISTRO",
                                  "header de lote antes do trailer do lote aberto na linha " +
                                      std::to_string(batch_header));
            batch_header = line.number;
        }
        if (lines == 1 && layout.remittance_header[0].start != 0 && matches(layout.remittance_header, line)) {
            // Read as a return, a remittance's payments would be reported as answered.
            MessageDlg("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!", mtWarning, {mbOK});
            Abort();
        }

        if (is_detail(line, layout)) {
            if (open_batch == 0 && layout.batch_trailer.start != 0) open_batch = line.number;
            open_file = line.number;
        } else if (is(line, layout.batch_trailer)) {
            open_batch = 0;
            batch_header = 0;
        } else if (is(line, layout.file_trailer)) {
            open_file = 0;
            file_trailer = line.number;
        }
    }
    if (first) check_bank(*first, layout, bank);
    if (open_batch != 0)
        throw EFileFormat(open_batch, "TIPO_REGISTRO", "registro de detalhe sem trailer de lote depois dele");
    if (open_file != 0)
        throw EFileFormat(open_file, "TIPO_REGISTRO", "registro de detalhe sem trailer de arquivo depois dele");
    return lines;
}

// Close and reopen (one row of empty columns), then delete that row.
void empty_result(TRetornoTable& Q) {
    Q.Close();
    Q.Open();
    if (!Q.IsEmpty()) Q.Delete();
}

void discard_result(TRetornoTable& Q) noexcept {
    try {
        if (Q.State() == dsInsert || Q.State() == dsEdit) Q.Cancel();
        empty_result(Q);
    } catch (...) {
        // The failure that brought us here is the one the host must see.
    }
}


// What a row takes from the batch open, beyond its payment kind.
struct BatchRow {
    std::string tipo = "D";               // TIPO: "T" for a batch of transfers
    std::string tipo_documento = "00";    // TIPO_DOCUMENTO
};

// The result table's columns, found once per reading: the table stays open while it is filled.
struct ResultColumns {
    explicit ResultColumns(TRetornoTable& Q)
        : id(Q.FieldByName("ID")), situacao(Q.FieldByName("SITUACAO")), fornecedor(Q.FieldByName("FORNECEDOR")),
          banco(Q.FieldByName("BANCO")), agencia(Q.FieldByName("AGENCIA")),
          digito_agencia(Q.FieldByName("DIGITO_AGENCIA")), conta(Q.FieldByName("CONTA_CORRENTE")),
          digito_conta(Q.FieldByName("DIGITO_CONTA_CORRENTE")), campo_total(Q.FieldByName("CAMPO_TOTAL")),
          numero_pagamento(Q.FieldByName("NUMERO_PAGAMENTO")), valor_documento(Q.FieldByName("VALOR_DOCUMENTO")),
          valor_pagamento(Q.FieldByName("VALOR_PAGAMENTO")), tipo_documento(Q.FieldByName("TIPO_DOCUMENTO")),
          forma_pagamento(Q.FieldByName("FORMA_PAGAMENTO")), vencimento(Q.FieldByName("DATA_VENCIMENTO")),
          data_pagamento(Q.FieldByName("DATA_PAGAMENTO")),
          ir{Q.FieldByName("IR1"), Q.FieldByName("IR2"), Q.FieldByName("IR3"), Q.FieldByName("IR4"),
             Q.FieldByName("IR5")},
          numero_titulo(Q.FieldByName("NUMERO_TITULO")), tipo(Q.FieldByName("TIPO")),
          codigo_banco(Q.FieldByName("CODIGO_BANCO")), modalidade(Q.FieldByName("ID_TITULO_PAGAR_MODALIDADE")),
          agendamento(Q.FieldByName("AGENDAMENTO")), cgc(Q.FieldByName("CGC")), processar(Q.FieldByName("PROCESSAR")) {}

    TField *id, *situacao, *fornecedor, *banco, *agencia, *digito_agencia, *conta, *digito_conta, *campo_total,
        *numero_pagamento, *valor_documento, *valor_pagamento, *tipo_documento, *forma_pagamento, *vencimento,
        *data_pagamento;
    std::array<TField*, 5> ir;
    TField *numero_titulo, *tipo, *codigo_banco, *modalidade, *agendamento, *cgc, *processar;
};

// One matched detail's row, built whole and appended at once: each column holds what setting
// its field would give (a text cut to its width, a number's text read as the field reads a
// typed one), and the combined CAMPO_TOTAL is made of the texts those fields show. A value the
// row cannot take raises and leaves no row.
class ResultRow {
public:
    explicit ResultRow(TRetornoTable& Q)
        : Q_(Q), values_(static_cast<size_t>(Q.FieldCount()), Variant::Null()), given_(values_.size(), 0),
          read_(values_.size()) {}

    // A new row: no column given yet. The values keep their texts' buffers for the next row.
    void start() { std::fill(given_.begin(), given_.end(), 0); }
    void set(TField* f, Variant v) {
        values_[index(f)] = std::move(v);
        given_[index(f)] = 1;
    }
    void set_text(TField* f, std::string_view text) {
        if (f->DataType() == ftString) {
            // "" is null in a field, as the table would make it.
            if (text.empty()) return set(f, Variant::Null());
            values_[index(f)].AssignString(text);
            given_[index(f)] = 1;
            return;
        }
        // The same text as the last row's for this field (a batch's document type, row after
        // row) is the same number.
        Read& last = read_[index(f)];
        if (last.valid && last.text == text) return set(f, last.value);
        // A number given as text is read as the field reads a typed number.
        const std::string t = Trim(std::string(text));
        Variant value = Variant::Null();
        if (!t.empty()) {
            double d = 0;
            if (!TryStrToFloat(t, d))
                throw EConvertError("Valor inválido para o campo '" + f->DisplayLabel + "': " +
                                    core::quoted_value(std::string(text)) + " não é um número.");
            value = f->DataType() == ftCurrency ? Variant(Currency::FromString(t)) : Variant(d);
        }
        last.valid = true;
        last.text.assign(text);
        last.value = value;
        set(f, std::move(value));
    }
    // The text the field shows for the value it was given, as its AsString would. The value
    // takes its field's type here already, as the table would make it.
    std::string shown(TField* f) {
        if (!given_[index(f)]) return "";
        Variant& v = values_[index(f)];
        f->CoerceInPlace(v);
        if (v.IsNullOrEmpty()) return "";
        if (f->DataType() == ftString) return v.StringRef();
        if (f->DataType() == ftDateTime) return DateTimeToStr(v.AsDateTime());
        return f->DisplayFormat.empty() ? FloatToStr(v.AsFloat()) : FormatFloat(f->DisplayFormat, v.AsFloat());
    }
    void append() {
        for (size_t i = 0; i < values_.size(); ++i)
            if (!given_[i] && !values_[i].IsNull()) values_[i] = Variant::Null();
        Q_.AppendRecord(values_);
    }

    // Where a combined text is put together, kept from one row to the next.
    std::string& total_buffer() { return total_; }

private:
    static size_t index(const TField* f) { return static_cast<size_t>(f->Index()); }
    TRetornoTable& Q_;
    std::vector<Variant> values_;
    std::vector<unsigned char> given_;
    // Per number field, the text it was last given as and the number that text read as.
    struct Read {
        bool valid = false;
        std::string text;
        Variant value;
    };
    std::vector<Read> read_;
    std::string total_;
};

// A number column given as text by the reader.
Variant fixed_number(std::string_view text) {
    return text.empty() ? Variant::Null() : Variant::FromInt64(std::stoll(std::string(text)));
}

void append_row(ResultRow& row, const ResultColumns& col, const DetailRead& d, const SegmentColumns& c, long id,
                const Match& m, const Forma& forma, const BatchRow& batch, const Codes& codes, const Verdict& v,
                bool blank_amounts_zero) {
    row.start();
    row.set(col.id, Variant::FromInt64(id));
    if (!c.cgc.empty()) row.set_text(col.cgc, d.column(kCgc, c.cgc).text);
    const Variant banco = c.banco_fixo.empty() ? number_of(d, kBanco, c.banco) : fixed_number(c.banco_fixo);
    row.set(col.banco, banco);
    const bool bank_bill = c.total != CampoTotal::ContaDoBanco ||
                           (!banco.IsNullOrEmpty() && banco.AsInt64() == c.account_bank);
    if (bank_bill) {
        if (!c.agencia.empty()) row.set_text(col.agencia, d.column(kAgencia, c.agencia).text);
        if (!c.digito_agencia.empty()) row.set_text(col.digito_agencia, d.column(kDigitoAgencia, c.digito_agencia).text);
        if (!c.conta.empty()) row.set(col.conta, number_of(d, kConta, c.conta));
        if (!c.digito_conta.empty()) row.set_text(col.digito_conta, d.column(kDigitoConta, c.digito_conta).text);
    }
    row.set_text(col.fornecedor, d.column(kFornecedor, c.fornecedor).text);
    // Each part as its column shows it, joined in one buffer.
    const auto total = [&](std::initializer_list<std::string_view> parts) {
        std::string& t = row.total_buffer();
        t.clear();
        for (std::string_view p : parts) t += p;
        row.set_text(col.campo_total, t);
    };
    const std::string b = row.shown(col.banco), ag = row.shown(col.agencia), cc = row.shown(col.conta);
    switch (bank_bill ? c.total : CampoTotal::Nome) {
        case CampoTotal::Conta:
        case CampoTotal::ContaDoBanco:
            total({b, "/", ag, "-", row.shown(col.digito_agencia), "/", cc, "-", row.shown(col.digito_conta)});
            break;
        case CampoTotal::Nome: total({b, "/", row.shown(col.fornecedor)}); break;
        case CampoTotal::ContaSemDigitos: total({b, "/", ag, "/", cc}); break;
        case CampoTotal::ContaENome:
            total({b, "/", ag, "/", cc, "-", row.shown(col.digito_conta), "/", row.shown(col.fornecedor)});
            break;
        case CampoTotal::Rotulo: total({b, "/", c.rotulo, "/", row.shown(col.fornecedor)}); break;
        case CampoTotal::Nenhum: break;
    }
    row.set_text(col.numero_pagamento, m.numero_pagamento);
    row.set(col.valor_documento, Variant(amount_of(d, kValorDocumento, c.valor_documento, blank_amounts_zero)));
    row.set(col.valor_pagamento, Variant(amount_of(d, kValorPagamento, c.valor_pagamento, blank_amounts_zero)));
    row.set(col.vencimento, due_date_of(d, c.vencimento));
    row.set_text(col.tipo, m.tipo ? *m.tipo : batch.tipo);
    if (!c.tipo_documento.empty())
        row.set(col.tipo_documento, number_of(d, kTipoDocumento, c.tipo_documento));
    else
        row.set_text(col.tipo_documento, batch.tipo_documento);
    if (!c.forma_pagamento.empty())
        row.set(col.forma_pagamento, number_of(d, kFormaPagamento, c.forma_pagamento));
    else if (!c.forma_fixa.empty())
        row.set(col.forma_pagamento, fixed_number(c.forma_fixa));
    else
        row.set(col.forma_pagamento, forma_value(forma));
    for (size_t i = 0; i < codes.ir.size(); ++i) row.set_text(col.ir[i], codes.ir[i]);
    if (m.numero_titulo)
        row.set_text(col.numero_titulo, *m.numero_titulo);
    else if (!c.numero_titulo.empty())
        row.set_text(col.numero_titulo, d.column(kNumeroTitulo, c.numero_titulo).text);
    else
        row.set_text(col.numero_titulo, m.item.titulo.IsNullOrEmpty() ? std::string() : m.item.titulo.AsString());
    row.set(col.modalidade, m.item.modalidade);
    if (!v.situacao.empty()) {
        row.set_text(col.situacao, v.situacao);
        if (v.dated)
            row.set(col.data_pagamento,
                    Variant::FromDate(paid_date_of(d, c.data_paga.empty() ? c.data_pagamento : c.data_paga)));
        if (v.agendamento) row.set(col.agendamento, Variant(*v.agendamento));
    }
    // What the bank did stays in the payment date and the scheduling flag.
    if (m.removido) row.set_text(col.situacao, "REMOVIDO");
    if (!c.liquidacao.empty()) {
        const std::string_view code = d.column(kLiquidacao, c.liquidacao).text;
        const bool liquidado = !code.empty() && (code == c.liquidado[0] || code == c.liquidado[1]);
        row.set(col.processar, Variant::FromInt64(liquidado ? 1 : 0));
    }
    if (!c.codigo_banco_fixo.empty())
        row.set(col.codigo_banco, fixed_number(c.codigo_banco_fixo));
    else if (!c.codigo_banco.empty())
        row.set(col.codigo_banco, number_of(d, kCodigoBanco, c.codigo_banco));
    row.append();
}

}  // namespace

const FieldRead* FieldPlaces::find(const std::vector<FieldRead>& fields, std::string_view name) {
    // The names a reader asks are few and always the same texts: by where the text lies, a few
    // places probed, each hit checked against the record and the name itself.
    const size_t home = static_cast<size_t>((reinterpret_cast<uintptr_t>(name.data()) * 0x9E3779B97F4A7C15u) >> 58);
    Place* free_place = nullptr;
    for (size_t probe = 0; probe < 4; ++probe) {
        Place& p = places_[(home + probe) % places_.size()];
        if (p.name == nullptr) {
            if (free_place == nullptr) free_place = &p;
            continue;
        }
        if (p.name == name.data() && p.index < fields.size() && fields[p.index].field == p.field &&
            p.field->name == name)
            return &fields[p.index];
    }
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].field->name == name) {
            Place& p = free_place != nullptr ? *free_place : places_[home % places_.size()];
            p = Place{name.data(), i, fields[i].field};
            return &fields[i];
        }
    return nullptr;
}

const FieldRead& ColumnPlaces::find(const DetailRead& d, size_t slot, std::string_view name) {
    Place& p = places_[slot];
    if (p.name == name.data() && p.size == name.size()) {
        const std::vector<FieldRead>* fields = !p.extra ? &d.main.fields() : d.extra ? &d.extra->fields() : nullptr;
        if (fields != nullptr && p.index < fields->size() && (*fields)[p.index].field == p.field)
            return (*fields)[p.index];
    }
    const FieldRead& r = d[name];  // raises, naming the record, when it has no such field
    const std::less<const FieldRead*> before;
    const auto within = [&](const std::vector<FieldRead>& fields) {
        return !fields.empty() && !before(&r, &fields.front()) && !before(&fields.back(), &r);
    };
    const bool extra = d.extra && within(d.extra->fields());
    const std::vector<FieldRead>& fields = extra ? d.extra->fields() : d.main.fields();
    if (within(fields)) p = Place{name.data(), name.size(), extra, static_cast<size_t>(&r - fields.data()), r.field};
    return r;
}

const FieldRead& DetailRead::column(size_t slot, std::string_view name) const {
    if (column_places == nullptr || slot >= ColumnPlaces::kSlots) return (*this)[name];
    return column_places->find(*this, slot, name);
}

const FieldRead& DetailRead::operator[](std::string_view name) const {
    if (extra) {
        if (extra_places != nullptr) {
            if (const FieldRead* r = extra_places->find(extra->fields(), name)) return *r;
        } else {
            for (const FieldRead& r : extra->fields())
                if (r.field->name == name) return r;
        }
    }
    if (main_places != nullptr)
        if (const FieldRead* r = main_places->find(main.fields(), name)) return *r;
    return main[name];  // raises, naming the record, when it has no such field
}

std::string DetailRead::text(std::string_view name) const {
    return name.empty() ? std::string() : std::string((*this)[name].text);
}

ItemLookup::ItemLookup(std::span<const std::string_view> lines, std::string_view key, std::string_view modality,
                       std::string_view parameter)
    : q_(std::make_unique<TQuery>(nullptr)), key_(key), modality_(modality), parameter_(parameter) {
    q_->DatabaseName = "Data_Base";
    for (std::string_view l : lines) q_->SQL.Add(std::string(l));
}
ItemLookup::~ItemLookup() = default;
ItemLookup::ItemLookup(ItemLookup&&) noexcept = default;

void ItemLookup::bind(const std::string& parameter, const Variant& value) { q_->ParamByName(parameter)->SetValue(value); }

std::optional<Item> ItemLookup::find(const Variant& number) {
    TQuery& q = *q_;
    if (param_ == nullptr) param_ = q.ParamByName(std::string(parameter_));
    param_->SetValue(number);
    // One row is all a lookup reads: the statement is run again without the query being opened.
    if (!q.LookUp(row_)) return std::nullopt;
    const auto value_of = [&](std::string_view name) { return row_[static_cast<size_t>(q.FieldByName(name)->Index())]; };
    return Item{key_.empty() ? Variant::Null() : value_of(key_),
                modality_.empty() ? Variant::FromInt64(0) : value_of(modality_)};
}

Codes ReturnReader::CodesOf(const DetailRead& d) const {
    Codes codes;
    for (size_t i = 0; i < (setup_.first_code_only ? 1 : codes.ir.size()); ++i) codes.ir[i] = d.column(kCode1 + i, kCodeNames[i]).text;
    return codes;
}

bool Codes::any(std::string_view code) const {
    for (const std::string& c : ir)
        if (c == code) return true;
    return false;
}

TF_Processar_Retorno& screen_of(TF_Processar_Retorno** F_Processar_Retorno) {
    if (F_Processar_Retorno == nullptr || *F_Processar_Retorno == nullptr)
        throw Exception("Tela de processamento do retorno não informada");
    return **F_Processar_Retorno;
}

Variant item_key(std::string_view digits) {
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return Variant::FromInt64(0);
    if (digits.size() - first <= 18) {
        int64_t n = 0;
        for (size_t i = first; i < digits.size(); ++i) n = n * 10 + (digits[i] - '0');
        return Variant::FromInt64(n);
    }
    return Variant(std::strtod(std::string(digits.substr(first)).c_str(), nullptr));
}

namespace {

std::string_view without_blanks(std::string_view s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

ItemNumber item_from_digits(std::string_view seu_numero) {
    const std::string_view field = without_blanks(seu_numero);
    ItemNumber n = item_digits(field);
    n.transfer = !field.empty() && field[0] == 'T';  // a transfer between the company's accounts
    return n;
}

ItemNumber item_digits(std::string_view seu_numero) {
    std::string digits;
    for (char ch : seu_numero)
        if (ch >= '0' && ch <= '9') digits += ch;
    if (digits.empty()) return {};
    Variant key = item_key(digits);
    return {std::move(key), std::move(digits)};
}

ItemNumber item_as_is(std::string_view seu_numero) {
    const std::string_view field = without_blanks(seu_numero);
    const bool digits_only =
        !field.empty() && std::all_of(field.begin(), field.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (!digits_only) return {std::nullopt, std::string(field)};
    return {item_key(field), std::string(field)};
}

ReturnReader::ReturnReader(ReaderSetup setup) : setup_(setup) {
    if (setup_.layout == nullptr) throw EInvalidOperation("Leitor de retorno sem leiaute");
}

void ReturnReader::Started(TF_Processar_Retorno& F) {
    if (setup_.answer != AnswerKind::Payments) return;
    F.TipoRetorno = 0;
    F.Label8->Caption = "Confirmação de Pagamentos";
}

void ReturnReader::Finished(TF_Processar_Retorno& F) {
    if (setup_.answer == AnswerKind::Payments) {
        F.b_processa->SetEnabled(true);
        return;
    }
    F.TipoRetorno = payment_seen_ ? 0 : 1;
    F.b_processa->SetEnabled(payment_seen_ || ProcessesWithoutPayment());
}

void ReturnReader::Read(TF_Processar_Retorno& F) {
    payment_seen_ = false;
    if (setup_.answer == AnswerKind::PaymentSeen) F.TipoRetorno = 1;
    BeforeEmptying(F);
    empty_result(*F.Q_Retorno);
    try {
        const std::string path = F.Edit2->Text();
        std::optional<Line> header;
        const long lines = count_and_check_closed(path, *setup_.layout, setup_.bank, header);
        Started(F);
        if (header) FileHeader(F, *header);
        const db::ReadSnapshot snapshot;  // the lookups of one reading
        Interpret(F, path, lines, header);
    } catch (...) {
        discard_result(*F.Q_Retorno);
        throw;
    }
    F.Q_Retorno->First();
    Finished(F);
}

void ReturnReader::Interpret(TF_Processar_Retorno& F, const std::string& path, long lines,
                             const std::optional<Line>& header) {
    TRetornoTable& Q = *F.Q_Retorno;
    const ReturnLayout& layout = *setup_.layout;
    const ResultColumns columns(Q);
    ResultRow row(Q);
    const std::optional<FileAccount> account = header ? account_of(*header, layout) : std::nullopt;
    const auto with_account = [&](std::span<const std::string_view> lines, std::string_view of_account) {
        std::vector<std::string_view> all(lines.begin(), lines.end());
        if (account) all.push_back(of_account);
        return all;
    };
    const auto bind_account = [&](ItemLookup& lookup) {
        if (!account) return;
        lookup.bind("agencia_arquivo", Variant(account->agencia));
        lookup.bind("conta_arquivo", Variant(account->conta));
    };
    const std::array<std::string_view, 4> shared_lookup = {setup_.lookup_first_line, kLookupWhere, kLookupWaiting,
                                                           kLookupSentItem};
    ItemLookup items(with_account(setup_.lookup_lines.empty() ? std::span<const std::string_view>(shared_lookup)
                                                              : setup_.lookup_lines,
                                  kLookupItemOfAccount),
                     "SEQUENCIAL_TITULO_PAGAR", "ID_TITULO_PAGAR_MODALIDADE");
    bind_account(items);
    ItemLookup removed(kRemovedItem, "SEQUENCIAL_TITULO_PAGAR", "ID_TITULO_PAGAR_MODALIDADE");
    const TransferBatches* transfers = setup_.transfers;
    ItemLookup transfer_items(with_account(transfers ? std::span<const std::string_view>(transfers->lookup)
                                                     : std::span<const std::string_view>(kTransferLookup),
                                           kLookupTransferOfAccount),
                              transfers ? transfers->key_column : "ID_ITEM_PAGAMENTO_TRANSF", std::string_view());
    bind_account(transfer_items);
    BatchRow batch;
    // A file with its headers and trailers never reaches this limit before its end.
    const long limit = lines - 2;
    long considered = 0;
    Forma forma;
    // The places of each kind's fields, found on its first line, and its lines read into the
    // same records line after line.
    struct KindPlaces {
        FieldPlaces main, extra;
        ColumnPlaces columns;
        DetailRead read;
    };
    std::vector<KindPlaces> kind_places(setup_.details.size());
    ReturnFile file(path);
    Line line;
    while (file.next(line)) {
        if (considered >= limit) break;
        if (is(line, layout.batch_header)) {
            const RecordRead header = bankfile::read_record(*layout.batch_header_record, line);
            const FieldRead& r = header[layout.batch_kind_field];
            forma = {line.number, std::string(r.raw), std::string(r.text), r.state == ReadState::Ok};
            if (transfers) {
                batch.tipo_documento = header[transfers->service_field].text;
                batch.tipo = batch.tipo_documento == transfers->service ? "T" : "D";
            }
            continue;
        }
        if (!is_considered(line, layout)) continue;
        const DetailKind* kind = nullptr;
        for (const DetailKind& k : setup_.details)
            if (matches(k.keys, line)) {
                kind = &k;
                break;
            }
        if (kind == nullptr || kind->columns == nullptr) continue;
        const SegmentColumns& c = *kind->columns;

        KindPlaces& places = kind_places[static_cast<size_t>(kind - setup_.details.data())];
        DetailRead& d = places.read;
        d.line = &line;
        bankfile::read_record(*c.record, line, d.main);
        if (c.extra) {
            if (!d.extra) d.extra.emplace();
            bankfile::read_record(*c.extra, line, *d.extra);
        }
        d.main_places = &places.main;
        d.extra_places = &places.extra;
        d.column_places = &places.columns;
        const Codes codes = CodesOf(d);
        if (setup_.answer == AnswerKind::PaymentSeen && codes.any("00")) {
            F.TipoRetorno = 0;
            F.Label8->Caption = "Confirmação de Pagamentos";
            payment_seen_ = true;
        }
        Considered(F, codes);

        std::optional<Match> match;
        std::optional<Variant> named;  // the payment item the detail names by number
        std::string named_numero;      // and its NUMERO_PAGAMENTO
        if (!setup_.item_number) {
            match = Find(F, d, c);
            if (!match) named = NamedItem(d, c);
            if (named) named_numero = named->AsString();
        } else if (!c.seu_numero.empty()) {  // a kind without an item number answers nothing, but counts
            const ItemNumber item_number = setup_.item_number(d.column(kSeuNumero, c.seu_numero).raw);
            const bool transfer_batch = batch.tipo == "T";
            std::optional<Item> item;
            if (item_number.number && !item_number.transfer && !transfer_batch) item = items.find(*item_number.number);
            if (item) {
                match = Match{*item, item_number.numero_pagamento, std::nullopt};
            } else if (item_number.number) {
                // A transfer between the company's accounts: its row names the transfer's key.
                if (std::optional<Item> t = transfer_items.find(*item_number.number)) {
                    match = Match{*t, item_number.numero_pagamento, "T", t->titulo.IsNullOrEmpty() ? std::string() : t->titulo.AsString()};
                } else if (!item_number.transfer && !transfer_batch) {
                    named = item_number.number;
                    named_numero = item_number.numero_pagamento;
                }
            }
        }
        ++considered;
        if (!match && named && named->AsFloat() > 0)
            if (std::optional<Item> item = removed.find(*named))
                match = Match{*item, named_numero, std::nullopt, std::nullopt, true};
        if (!match) continue;

        const Verdict verdict = scheduled(layout, codes) ? scheduling(d, c) : JudgeDetail(F, d, c, codes);
        append_row(row, columns, d, c, considered, *match, forma, batch, codes, verdict, setup_.blank_amounts_zero);
    }
}

}  // namespace returns
