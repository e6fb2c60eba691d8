#pragma once
// The flow every return reader follows, whatever its record length: empty the host's result
// table, read the file once to count its lines and check that it is closed, then again to
// interpret it: note the payment kind of each batch opened, pass over what is not a considered
// detail, look each considered detail up among the remittance items
// still waiting for their answer, and append one row per matched detail. A detail naming an item
// that was taken out of its batch since (the cancellation history keeps its number) is a row too,
// "REMOVIDO", so that the bank's answer to a payment order it still held is never passed over. The
// readers differ in which segments they consider and where each column comes from (tables of
// SegmentColumns), in how the seu número gives the item number, in the situation rule and in
// what they tell the screen; each reader's unit states its own.
//
// What ties a reader to its layout is its ReturnLayout (which lines are details, which open and
// close batches and the file) and its DetailKind tables; CNAB 240's is cnab240::kReturnLayout.
//
// A file that does not read as its layout is refused (bankfile::EFileFormat, naming
// the line and the field) and the result table is left empty: a considered detail shorter than
// its record, detail records with no batch or file trailer after them, a value of a matched
// detail that the row cannot take (an amount or a number that is not one, an accepted detail
// without a valid payment date). Any other failure (the file cannot be read, a database error
// while matching) also leaves the table empty and reaches the host. So does a line longer than
// any record (EFileFormat naming it, the line never held whole) and a remittance given in place
// of a return, which the layout tells by its file header: the warning, then the silent abort.
// A file whose header names another bank than the reader's (or a CNAB 240 file header given to
// a reader of a bank's own layout) is refused at its first line, naming both banks.
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/api/F_Processar_Retorno.h"
#include "platform/core/Variant.h"
#include "platform/db/Query.h"
#include "bankfile/dispatch.h"
#include "bankfile/field.h"
#include "bankfile/record_reader.h"
#include "returns/return_layout.h"

namespace returns {


// How CAMPO_TOTAL is formed. The agency and account columns named are set, except for
// ContaDoBanco when BANCO is not account_bank.
enum class CampoTotal : uint8_t {
    Conta,         // BANCO/AGENCIA-DIGITO_AGENCIA/CONTA_CORRENTE-DIGITO_CONTA_CORRENTE
    Nome,          // BANCO/FORNECEDOR
    ContaDoBanco,  // Conta, without check digits, when BANCO is account_bank; else Nome
    ContaSemDigitos,  // BANCO/AGENCIA/CONTA_CORRENTE
    ContaENome,    // BANCO/AGENCIA/CONTA_CORRENTE-DIGITO_CONTA_CORRENTE/FORNECEDOR
    Rotulo,        // BANCO/label/FORNECEDOR
    Nenhum,        // CAMPO_TOTAL not set
};

// Which field of a detail record feeds each result column; an empty name leaves it unset.
struct SegmentColumns {
    const bankfile::RecordDef* record = nullptr;
    const bankfile::RecordDef* extra = nullptr;  // a second record over the same line, when the layout needs one
    std::string_view banco{};
    std::string_view agencia{};
    std::string_view digito_agencia{};
    std::string_view conta{};
    std::string_view digito_conta{};
    std::string_view fornecedor{};
    std::string_view seu_numero{};
    std::string_view vencimento{};
    std::string_view data_pagamento{};
    std::string_view valor_documento{};
    std::string_view valor_pagamento{};
    CampoTotal total = CampoTotal::Conta;
    int account_bank = 0;  // ContaDoBanco: the bank whose bills carry agency and account
    // Layouts of the banks' own: columns the line gives in place of the batch's or the item's,
    // and those a CNAB 240 record alone has. An empty name leaves the column to the frame.
    std::string_view cgc{};
    std::string_view tipo_documento{};
    std::string_view forma_pagamento{};
    std::string_view numero_titulo{};          // in place of the item's title key
    std::string_view codigo_banco = "CODIGO_BANCO";  // empty: CODIGO_BANCO not set
    std::string_view codigo_banco_fixo{};      // CODIGO_BANCO as this number, in place of a field
    std::string_view banco_fixo{};             // BANCO as this number, in place of a field
    std::string_view forma_fixa{};             // FORMA_PAGAMENTO as this number
    std::string_view rotulo{};                 // CampoTotal::Rotulo
    // DATA_PAGAMENTO from this field, where it is not the field that gates the situation.
    std::string_view data_paga{};
    // PROCESSAR: 1 when this field holds one of `liquidado`, else 0; empty: not set.
    std::string_view liquidacao{};
    std::array<std::string_view, 2> liquidado{};
};

// A kind of detail line by its keys (record type, segment, sub-keys); columns nullptr: a record
// that the reader passes over.
struct DetailKind {
    std::array<bankfile::Key, 4> keys{};
    const SegmentColumns* columns = nullptr;
};

// Where the fields a reader names lie among a record's fields as read: the same names are asked
// line after line, so each is searched once per kind of detail, not once per line.
class FieldPlaces {
public:
    // The field of that name among `fields`, nullptr when there is none.
    const bankfile::FieldRead* find(const std::vector<bankfile::FieldRead>& fields, std::string_view name);

private:
    struct Place {
        const char* name = nullptr;  // where the caller's text lies
        size_t index = 0;
        const bankfile::Field* field = nullptr;  // of the record's table, checked on every hit
    };
    std::array<Place, 64> places_{};
};

struct DetailRead;

// The same for the frame's own columns, each asked at a place of its own: a hit costs a
// comparison, not a search.
class ColumnPlaces {
public:
    static constexpr size_t kSlots = 32;
    const bankfile::FieldRead& find(const DetailRead& d, size_t slot, std::string_view name);

private:
    struct Place {
        const char* name = nullptr;
        size_t size = 0;
        bool extra = false;  // among the extra record's fields
        size_t index = 0;
        const bankfile::Field* field = nullptr;
    };
    std::array<Place, kSlots> places_{};
};

// A detail line read through its record (and the extra record of its layout, if any); a field
// of the extra record hides the main record's of the same name.
struct DetailRead {
    const bankfile::Line* line = nullptr;
    bankfile::RecordRead main;
    std::optional<bankfile::RecordRead> extra;
    // The places of the kind's fields, kept by the reading (none: searched each time).
    FieldPlaces* main_places = nullptr;
    FieldPlaces* extra_places = nullptr;
    ColumnPlaces* column_places = nullptr;

    const bankfile::FieldRead& operator[](std::string_view name) const;
    // The same for a name the frame always asks at `slot` (below ColumnPlaces::kSlots).
    const bankfile::FieldRead& column(size_t slot, std::string_view name) const;
    // The field trimmed; "" for an empty name.
    std::string text(std::string_view name) const;
};

struct Item {
    Variant titulo;
    Variant modalidade;
};

// The last line of every item lookup: an item answers only while its batch was sent ('E'); one
// of a batch never sent (or whose sending was undone) is no item the bank can answer.
inline constexpr std::string_view kLookupSentItem =
    "   and exists (select 1 from veska_fin.pagamento_eletronico lote"
    " where lote.sequencial_pagamento = veska_fin.item_pagamento_eletronico.sequencial_pagamento"
    " and lote.situacao = 'E') ";
inline constexpr std::string_view kLookupSentTransfer =
    "   and exists (select 1 from veska_fin.pagamento_eletronico lote"
    " where lote.sequencial_pagamento = veska_fin.item_pagamento_transferencia.sequencial_pagamento"
    " and lote.situacao = 'E') ";
// Added to the lookups of a file whose header names the company's account: the item's batch
// is paid from that agency and account (parameters :agencia_arquivo and :conta_arquivo, their
// digits without leading zeros).
inline constexpr std::string_view kLookupItemOfAccount =
    "   and exists (select 1 from veska_fin.pagamento_eletronico lote, veska_fin.conta_corrente conta,"
    " veska_fin.agencia agencia"
    " where lote.sequencial_pagamento = veska_fin.item_pagamento_eletronico.sequencial_pagamento"
    " and conta.sequencial_conta_corrente = lote.sequencial_conta_corrente"
    " and agencia.sequencial_agencia = conta.sequencial_agencia"
    " and ltrim(agencia.codigo_agencia, '0') = :agencia_arquivo and ltrim(conta.numero_conta, '0') = :conta_arquivo) ";
inline constexpr std::string_view kLookupTransferOfAccount =
    "   and exists (select 1 from veska_fin.pagamento_eletronico lote, veska_fin.conta_corrente conta,"
    " veska_fin.agencia agencia"
    " where lote.sequencial_pagamento = veska_fin.item_pagamento_transferencia.sequencial_pagamento"
    " and conta.sequencial_conta_corrente = lote.sequencial_conta_corrente"
    " and agencia.sequencial_agencia = conta.sequencial_agencia"
    " and ltrim(agencia.codigo_agencia, '0') = :agencia_arquivo and ltrim(conta.numero_conta, '0') = :conta_arquivo) ";

// The waiting item of a number, by a statement of the reader (parameter :sequencial, or the
// parameter named); a database error is raised, never taken for "no item". The statement is
// built once per reading and run again for every detail. A lookup without a key or a modality
// column gives an empty key or modality 0.
class ItemLookup {
public:
    ItemLookup(std::span<const std::string_view> lines, std::string_view key, std::string_view modality,
               std::string_view parameter = "sequencial");
    ~ItemLookup();
    ItemLookup(ItemLookup&&) noexcept;
    std::optional<Item> find(const Variant& number);
    // A parameter of the statement that stays for every run.
    void bind(const std::string& parameter, const Variant& value);

private:
    std::unique_ptr<TQuery> q_;
    std::string_view key_, modality_, parameter_;
    TParam* param_ = nullptr;  // found on the first run: the statement's text never changes
    std::vector<Variant> row_;  // the row found, its list kept
};

// What a reader's own lookup found for a considered detail.
struct Match {
    Item item;
    std::string numero_pagamento;     // NUMERO_PAGAMENTO of the row
    std::optional<std::string> tipo;  // TIPO, in place of the batch's
    // NUMERO_TITULO in place of the line's field: a transfer's key, by which the host records its
    // answer.
    std::optional<std::string> numero_titulo = std::nullopt;
    // The item was taken out of its batch (the cancellation history names it): the row's
    // SITUACAO is "REMOVIDO", its title and modality the history's.
    bool removido = false;
};

// The item number a seu número gives; no lookup when `number` is empty.
struct ItemNumber {
    std::optional<Variant> number;
    std::string numero_pagamento;  // NUMERO_PAGAMENTO of the row
    bool transfer = false;         // the number is a transfer's, never a title item's
};
using ItemNumberRule = ItemNumber (*)(std::string_view seu_numero);

// The five occurrence codes of a detail, trimmed.
struct Codes {
    std::array<std::string, 5> ir;
    bool any(std::string_view code) const;
};

// The situation of a matched detail. An empty situacao sets none of SITUACAO, DATA_PAGAMENTO
// and AGENDAMENTO.
struct Verdict {
    std::string situacao;
    bool dated = false;                // DATA_PAGAMENTO from the payment-date field
    std::optional<int> agendamento;    // unset: the new row's value stays
};

// The transfer lookup of every reader that has no TransferBatches of its own (parameter
// :sequencial, the transfer's key): a transfer between the company's accounts waiting in a batch
// sent.
inline constexpr std::string_view kTransferLookup[] = {
    "Select rownum, id_item_pagamento_transf from veska_fin.item_pagamento_transferencia ",
    " where id_item_pagamento_transf = :sequencial ",
    "   and (retorno <> 'O' or retorno is null) ",
    kLookupSentTransfer,
};

// Batches that answer transfers between the company's own accounts instead of payment items:
// those whose batch header holds `service` in its field `service_field` (trimmed). Every row
// then carries its batch's service type as TIPO_DOCUMENTO and TIPO "T" (a transfer batch) or
// "D"; a transfer's detail is looked up by the statement of `lookup` (parameter :sequencial)
// and its row names the transfer's key (`key_column`) as NUMERO_TITULO, modality 0.
struct TransferBatches {
    std::string_view service_field;
    std::string_view service;
    std::array<std::string_view, 4> lookup;
    std::string_view key_column;
};

// What the reading tells the screen of the kind of answer the file is.
enum class AnswerKind : uint8_t {
    // A confirmation of the payments: once the file is read, TipoRetorno 0 and Label8
    // "Confirmação de Pagamentos"; b_processa enabled at the end.
    Payments,
    // Told by the payments it holds: TipoRetorno 1 before the table is emptied (a file refused
    // or unread stays 1); each considered detail carrying "00" among its codes, matched or not,
    // sets TipoRetorno 0 and "Confirmação de Pagamentos" before its lookup. At the end, after a
    // payment: TipoRetorno 0 and b_processa enabled; without one: TipoRetorno 1 and b_processa
    // as ProcessesWithoutPayment says.
    PaymentSeen,
};

struct ReaderSetup {
    std::string_view lookup_first_line = {};  // the item lookup's first line, naming the reader
    std::span<const DetailKind> details;
    // nullptr: the reader finds the item itself (Find). A number that is no title item's
    // waiting answers the transfer of that key (the company's transfers and payment items are
    // numbered from one sequence), as one the rule marks a transfer's.
    ItemNumberRule item_number;
    const ReturnLayout* layout = nullptr;
    const TransferBatches* transfers = nullptr;  // none: every batch answers payment items
    bool first_code_only = false;  // only IR1 is read: IR2 to IR5 stay empty
    AnswerKind answer = AnswerKind::Payments;
    // The item lookup written whole by the reader (parameter :sequencial), in place of its
    // first line and the shared rest.
    std::span<const std::string_view> lookup_lines = {};
    // An amount left blank counts as 0; one that holds anything but a number refuses the file.
    bool blank_amounts_zero = false;
    // The bank whose files the reader reads (three digits): a file whose header names another is
    // refused before any row. Empty: any bank's (the generic reader).
    std::string_view bank = {};
};

class ReturnReader {
public:
    // EInvalidOperation when the setup names no layout.
    explicit ReturnReader(ReaderSetup setup);
    virtual ~ReturnReader() = default;

    // Reads the file named by the screen's Edit2 into its Q_Retorno.
    void Read(TF_Processar_Retorno& F);

protected:
    virtual void BeforeEmptying(TF_Processar_Retorno& /*F*/) {}
    // After the file was read: TipoRetorno 0, "Confirmação de Pagamentos" (AnswerKind::Payments).
    virtual void Started(TF_Processar_Retorno& F);
    // Then, when the file has a line, its first line (the file header), before any row.
    virtual void FileHeader(TF_Processar_Retorno& /*F*/, const bankfile::Line& /*header*/) {}
    // Every considered detail, matched or not, before its lookup (after the answer kind's step).
    virtual void Considered(TF_Processar_Retorno& /*F*/, const Codes& /*codes*/) {}
    // payment_date: the payment-date field, trimmed ("" when the detail has none).
    virtual Verdict Judge(TF_Processar_Retorno& /*F*/, const Codes& /*codes*/, const std::string& /*payment_date*/) {
        return {};
    }
    // The situation of a matched detail: Judge, unless the reader needs more of the line.
    virtual Verdict JudgeDetail(TF_Processar_Retorno& F, const DetailRead& d, const SegmentColumns& c,
                                const Codes& codes) {
        return Judge(F, codes, d.text(c.data_pagamento));
    }
    // The five codes of a detail: its fields OCORRENCIA_1 to OCORRENCIA_5, trimmed.
    virtual Codes CodesOf(const DetailRead& d) const;
    // The item a considered detail answers, for a reader without an item number rule.
    virtual std::optional<Match> Find(TF_Processar_Retorno& /*F*/, const DetailRead& /*d*/,
                                      const SegmentColumns& /*c*/) {
        return std::nullopt;
    }
    // The payment item a considered detail names by its number, for a reader without an item
    // number rule (none for a transfer or a detail that names no item by number).
    virtual std::optional<Variant> NamedItem(const DetailRead& /*d*/, const SegmentColumns& /*c*/) {
        return std::nullopt;
    }
    // After the table moved to its first row: the answer kind's end.
    virtual void Finished(TF_Processar_Retorno& F);
    // AnswerKind::PaymentSeen: whether a file without a payment leaves something to process.
    virtual bool ProcessesWithoutPayment() const { return false; }

private:
    // The second pass: `lines` is the count of the first, `header` its first line.
    void Interpret(TF_Processar_Retorno& F, const std::string& path, long lines, const std::optional<bankfile::Line>& header);
    ReaderSetup setup_;
    bool payment_seen_ = false;  // AnswerKind::PaymentSeen: a considered detail carried "00"
};

// The screen behind the host's reference; Exception when the host passed none.
TF_Processar_Retorno& screen_of(TF_Processar_Retorno** F_Processar_Retorno);

// Item numbers: the digits of the field (the item's TIPO letter before them dropped), a field
// that begins with "T" answering the transfer of those digits; the digits of the field
// whatever stands before them (a layout whose remittance writes no TIPO letter); and the field
// as it stands, any character but a digit leaving the detail unmatched. A field without a digit
// leaves the detail unmatched.
ItemNumber item_from_digits(std::string_view seu_numero);
ItemNumber item_digits(std::string_view seu_numero);
ItemNumber item_as_is(std::string_view seu_numero);
// A text of digits as the number the lookup binds: exact as an integer up to 18 digits; 0 for
// a text without any.
Variant item_key(std::string_view digits);

}  // namespace returns
