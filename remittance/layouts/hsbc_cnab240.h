#pragma once
// HSBC's CNAB 240 payment remittance (bank 399, layout version "020"), as its differences over
// the CNAB 240 base: the company is always identified by CNPJ with its six-digit identification
// and the HSBC forms of its account and digit, the file header fixes density "01600" and the
// texts "CPG" and "Y2K", amounts are 13 digits with blanks around them, the item number has no
// TIPO letter, the detail records of one item share one sequence number, segment J carries the
// bar code's parts as stored (no J-52), and kind 34 adds a segment D of social-security data.
//
// What the generator gives, beyond the base's:
// - NUMERO_REGISTRO of every detail: the item's sequence inside its batch (1 for the batch's
//   first item), the same for the A, B and D of one item.
// - CNPJ_EMPRESA and CNPJ_FAVORECIDO: CNPJComZeros (15 digits, the field drops the first zero).
// - IDENTIFICACAO_EMPRESA, NUMERO_CONTA_HSBC and DIGITO_CONTA_HSBC from the paying account.
// - SEU_NUMERO: SEQUENCIAL_ITEM_PAGAMENTO alone.
// - VALOR_PAGAMENTO of A, D and J: what the batch pays, VALOR_BRUTO (a late slip with its
//   surcharge); VALOR_TITULO of J: the face value (VALOR_BRUTO - surcharge + discount), beside
//   J's VALOR_DESCONTO and VALOR_ACRESCIMO, both written when the slip has both. A's and
//   J's VALOR_PAGAMENTO are what a batch trailer sums.
// - DIGITO_CODIGO_BARRA of J only when stored: a slip without it is refused, not written short.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bankfile/check.h"
#include "bankfile/derive.h"
#include "bankfile/field.h"
#include "bankfile/layouts/cnab240_base.h"

namespace remittance::hsbc {

using namespace bankfile;
using bankfile::Trim;  // the recipe step, not the text routine
namespace base = bankfile::cnab240;

inline constexpr std::string_view kBanco = "399";
inline constexpr std::string_view kVersao = "020";

// The first N fields of a record, which must end at `end`: a detail's common start (bank,
// batch, record type and number) in front of a segment of HSBC's own.
template <size_t N, class Base>
consteval std::array<Field, N> leading(const Base& base, uint16_t end) {
    std::array<Field, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = base[i];
    if (out[N - 1].end() != end) throw "the leading fields do not end where the segment starts";
    return out;
}

// clang-format off
inline constexpr Field kBancoHsbc = constant("CODIGO_BANCO", 1, 3, kBanco);
// The item's sequence, given by the generator: one number for every detail of the item.
inline constexpr Field kSequenciaItem = num("NUMERO_REGISTRO", 9, 5);

// The company at 18-72 of both headers: CNPJ always, the identification, the HSBC account.
#define HSBC_EMPRESA(digito)                                                          \
    replace(constant ("TIPO_INSCRICAO_EMPRESA",          18,   1, "2")),              \
    omit("CODIGO_CONVENIO_PAGAMENTO"),                                                \
    add(num      ("IDENTIFICACAO_EMPRESA",               33,   6)),                   \
    add(blank    (                                       39,  14)),                   \
    omit("DIGITO_AGENCIA"),                                                           \
    add(blank    (                                       58,   1)),                   \
    omit("NUMERO_CONTA"),                                                             \
    add(num      ("NUMERO_CONTA_HSBC",                   59,  12)),                   \
    omit("DIGITO_CONTA_1"),                                                           \
    add(digito),                                                                      \
    omit("DIGITO_CONTA_2"),                                                           \
    add(blank    (                                       72,   1))

inline constexpr Change kFileHeaderChanges[] = {
    replace(kBancoHsbc),
    HSBC_EMPRESA(alpha("DIGITO_CONTA_HSBC", 71, 1).steps(Upper).refuse()),
    replace(constant ("VERSAO_LEIAUTE_ARQUIVO",         164,   3, kVersao)),
    replace(constant ("DENSIDADE_GRAVACAO",             167,   5, "01600")),
    omit("REMESSA_PIX"),
    add(constant ("SISTEMA",                            172,   3, "CPG")),
    add(constant ("ANO_2000",                           175,   3, "Y2K")),
    add(blank    (                                      178,   3)),
    add(blank    (                                      181,  11)),
};

inline constexpr Change kBatchHeaderChanges[] = {
    replace(kBancoHsbc),
    replace(constant ("VERSAO_LEIAUTE_LOTE",             14,   3, kVersao)),
    HSBC_EMPRESA(alpha("DIGITO_CONTA_HSBC", 71, 1).steps(Upper).refuse()),
    replace(constant ("INDICATIVO_FORMA_PAGAMENTO",     223,   1, "N")),
    add(blank    (                                      224,   1)),
};
#undef HSBC_EMPRESA

inline constexpr Change kSegmentAChanges[] = {
    replace(kBancoHsbc),
    replace(kSequenciaItem),
    replace(alpha    ("CODIGO_COMPENSACAO",              18,   3).steps(Upper, NoAccents).refuse().column()),
    omit("DIGITO_AGENCIA_FORNECEDOR"),
    add(blank    (                                       29,   1)),
    omit("CONTA_CORRENTE"),
    add(num      ("CONTA_CORRENTE_HSBC",                 30,  12)),
    omit("DIGITO_CONTA_CORRENTE_1"),
    add(alpha    ("DIGITO_CONTA_CORRENTE_HSBC",          42,   1).refuse()),
    omit("DIGITO_CONTA_CORRENTE_2"),
    add(blank    (                                       43,   1)),
    replace(alpha    ("SEU_NUMERO",                      74,  16).steps(Trim).refuse()),
    add(blank    (                                       90,   4)),
    omit("DATA_PAGAMENTO"),
    add(date     ("DATA_VENCIMENTO",                     94,   8, DateFmt::DDMMYYYY)),
    replace(constant ("MOEDA",                          102,   3, "R$ ")),
    omit("QUANTIDADE_MOEDA"),
    add(blank    (                                      105,  17)),
    replace(money    ("VALOR_PAGAMENTO",                122,  13).sums_into(1)),   // VALOR_BRUTO
    clear(135),
    omit("DATA_REAL"),
    omit("VALOR_REAL"),
    add(constant ("INDICATIVO_N",                       135,   1, "N")),
    add(blank    (                                      136,  30)),
    add(blank    (                                      166,  12)),
    omit("COMP_TIPO_SERVICO"),
    omit("FINALIDADE_DOC"),
    omit("TIPO_CONTA_FAVORECIDO"),
    clear(227),
    add(blank    (                                      218,  12)),
};

inline constexpr Change kSegmentBChanges[] = {
    replace(kBancoHsbc),
    replace(kSequenciaItem),
    // The CEP as stored: its first five characters, then characters 7-9 (12345-678).
    replace(alpha    ("CEP_FORNECEDOR",                 118,   5).steps(First(5), Upper)),
    replace(alpha    ("COMPLEMENTO_CEP_FORNECEDOR",     123,   3).steps(Upper).refuse()),
    replace(alpha    ("UF_FORNECEDOR",                  126,   2).steps(Upper).refuse().column()),
    omit("DATA_VENCIMENTO"),
    omit("VALOR_DOCUMENTO"),
    omit("VALOR_ABATIMENTO"),
    omit("VALOR_DESCONTO"),
    omit("VALOR_MORA"),
    omit("VALOR_MULTA"),
    clear(211),
    omit("AVISO_FAVORECIDO"),
    omit("CODIGO_UG"),
    clear(233),
    add(blank    (                                      128, 113)),
};

inline constexpr Change kSegmentJChanges[] = {
    replace(kBancoHsbc),
    replace(kSequenciaItem),
    // The bar code's parts as stored: bank, currency 9, digit, factor, value, free field.
    omit("CODIGO_BARRAS"),
    add(num      ("CODIGO_BANCO_FORNECEDOR",             18,   3).column()),
    add(constant ("CODIGO_MOEDA",                        21,   1, "9")),
    add(alpha    ("DIGITO_CODIGO_BARRA",                 22,   1).refuse()),
    add(num      ("FATOR_VENCIMENTO",                    23,   4).column()),
    add(money    ("VALOR_DOCUMENTO_BARRAS",              27,  10)),
    add(alpha    ("CAMPO_LIVRE",                         37,  25).steps(NoAccents, Upper).refuse().column()),
    // DDMMYYYY as the item query gives it for this bank.
    replace(num      ("DATA_VENCIMENTO",                 92,   8).column()),
    replace(money    ("VALOR_TITULO",                   102,  13)),   // the face value
    add(blank    (                                      100,   2)),
    replace(money    ("VALOR_DESCONTO",                 117,  13)),
    add(blank    (                                      115,   2)),
    replace(money    ("VALOR_ACRESCIMO",                132,  13)),
    add(blank    (                                      130,   2)),
    replace(money    ("VALOR_PAGAMENTO",                155,  13).sums_into(1)),   // VALOR_BRUTO
    add(blank    (                                      153,   2)),
    replace(constant ("QUANTIDADE_MOEDA",               170,  13, "0000000000000")),
    add(blank    (                                      168,   2)),
    replace(alpha    ("SEU_NUMERO",                     183,  20).steps(Upper, NoAccents).refuse()),
    omit("CODIGO_INDICE"),
    clear(225),
    add(blank    (                                      223,   2)),
    add(constant ("INDICATIVO_N",                       225,   1, "N")),
    add(blank    (                                      226,   5)),
};

// Segment D, after the B of a kind-34 item: the social-security payment.
inline constexpr Field kSegmentDRest[] = {
    constant ("SEGMENTO",                                14,   1, "D"),
    blank    (                                           15,  25),
    num      ("CNPJ_FAVORECIDO",                         40,  14).steps(Digits),
    num      ("CODIGO_PARAMETRO_PAG_INSS",               54,   4).column(),
    num      ("COMPETENCIA",                             58,   6),   // MMYYYY of the due date
    money    ("VALOR_PAGAMENTO",                         64,  15),
    constant ("VALOR_OUTRAS_ENTIDADES",                  79,  15, "000000000000000"),
    money    ("VALOR_ACRESCIMO",                         94,  15),
    blank    (                                          109, 132),
};

inline constexpr Change kBatchTrailerChanges[] = {
    replace(kBancoHsbc),
    replace(money    ("SOMATORIA_VALORES",               27,  15).total(Src::BatchTotal, 1)),
    add(blank    (                                       24,   3)),
    omit("QUANTIDADE_MOEDA"),
    omit("NUMERO_AVISO_DEBITO"),
    clear(66),
    clear(231),
    add(blank    (                                       42, 199)),
};
// A slip batch's trailer: fifteen zeros at 43-57.
inline constexpr Change kBatchTrailerBoletoChanges[] = {
    replace(kBancoHsbc),
    replace(money    ("SOMATORIA_VALORES",               27,  15).total(Src::BatchTotal, 1)),
    add(blank    (                                       24,   3)),
    replace(constant ("QUANTIDADE_MOEDA",                43,  15, "000000000000000")),
    add(blank    (                                       42,   1)),
    omit("NUMERO_AVISO_DEBITO"),
    clear(66),
    clear(231),
    add(blank    (                                       58, 183)),
};

inline constexpr Change kFileTrailerChanges[] = {
    replace(kBancoHsbc),
    omit("QUANTIDADE_CONTAS"),
    clear(36),
    add(blank    (                                       30, 211)),
};
// clang-format on

inline constexpr auto kFileHeaderFields = derived<kFileHeaderChanges>(base::kFileHeaderFields);
inline constexpr auto kBatchHeaderFields = derived<kBatchHeaderChanges>(base::kBatchHeaderFields);
inline constexpr auto kSegmentAFields = derived<kSegmentAChanges>(base::kSegmentAFields);
inline constexpr auto kSegmentBFields = derived<kSegmentBChanges>(base::kSegmentBFields);
inline constexpr auto kSegmentJFields = derived<kSegmentJChanges>(base::kSegmentJFields);
inline constexpr auto kSegmentDFields = join(leading<4>(kSegmentAFields, 13), kSegmentDRest);
inline constexpr auto kBatchTrailerFields = derived<kBatchTrailerChanges>(base::kBatchTrailerFields);
inline constexpr auto kBatchTrailerBoletoFields =
    derived<kBatchTrailerBoletoChanges>(base::kBatchTrailerFields);
inline constexpr auto kFileTrailerFields = derived<kFileTrailerChanges>(base::kFileTrailerFields);

inline constexpr RecordDef kFileHeader{"header de arquivo", 240, Role::Control, kFileHeaderFields};
inline constexpr RecordDef kBatchHeader{"header de lote", 240, Role::BatchHeader, kBatchHeaderFields};
inline constexpr RecordDef kSegmentA{"segmento A", 240, Role::Detail, kSegmentAFields};
inline constexpr RecordDef kSegmentB{"segmento B", 240, Role::Detail, kSegmentBFields};
inline constexpr RecordDef kSegmentD{"segmento D", 240, Role::Detail, kSegmentDFields};
inline constexpr RecordDef kSegmentJ{"segmento J", 240, Role::Detail, kSegmentJFields};
inline constexpr RecordDef kBatchTrailer{"trailer de lote", 240, Role::BatchTrailer, kBatchTrailerFields};
inline constexpr RecordDef kBatchTrailerBoleto{"trailer de lote (títulos)", 240, Role::BatchTrailer,
                                               kBatchTrailerBoletoFields};
inline constexpr RecordDef kFileTrailer{"trailer de arquivo", 240, Role::Control, kFileTrailerFields};

inline constexpr const RecordDef* kRecords[] = {
    &kFileHeader, &kBatchHeader,  &kSegmentA,           &kSegmentB,    &kSegmentD,
    &kSegmentJ,   &kBatchTrailer, &kBatchTrailerBoleto, &kFileTrailer,
};

static_assert(table_ok(kFileHeader));
static_assert(table_ok(kBatchHeader));
static_assert(table_ok(kSegmentA));
static_assert(table_ok(kSegmentB));
static_assert(table_ok(kSegmentD));
static_assert(table_ok(kSegmentJ));
static_assert(table_ok(kBatchTrailer));
static_assert(table_ok(kBatchTrailerBoleto));
static_assert(table_ok(kFileTrailer));
// The 13-digit amounts the batch trailers sum: the paid value of A, the face value of J; D's
// amounts repeat A's and are not summed again.
static_assert(kSegmentA.find("VALOR_PAGAMENTO")->length == 13 && kSegmentA.find("VALOR_PAGAMENTO")->tally == 1);
static_assert(kSegmentJ.find("VALOR_TITULO")->tally == 0 && kSegmentJ.find("VALOR_PAGAMENTO")->tally == 1);
static_assert(kSegmentD.find("VALOR_PAGAMENTO")->tally == 0);
// A, B and D of one item carry the number the generator gives, not the writer's detail count.
static_assert(kSegmentA.find("NUMERO_REGISTRO")->src == Src::Value &&
              kSegmentB.find("NUMERO_REGISTRO")->src == Src::Value &&
              kSegmentD.find("NUMERO_REGISTRO")->src == Src::Value &&
              kSegmentJ.find("NUMERO_REGISTRO")->src == Src::Value);

// What an item of each payment kind writes, and its batch's service type. A kind not listed (a
// bill or a tax with its bar code) has no records here: the check pass refuses its items.
enum class Forma : uint8_t { AB, ABD, J };

struct Modalidade {
    std::string_view codigo;       // MODALIDADE_PAGAMENTO
    Forma forma;
    std::string_view tipo_servico;  // the batch header's 10-11; empty: FINALIDADE_DOC
};

inline constexpr Modalidade kModalidades[] = {
    {"01", Forma::AB, ""},    // crédito em conta corrente
    {"02", Forma::AB, ""},    // crédito administrativo
    {"03", Forma::AB, ""},    // DOC
    {"05", Forma::AB, ""},    // crédito em conta poupança
    {"07", Forma::AB, ""},    // cheque salário
    {"30", Forma::J, "01"},   // títulos no HSBC
    {"31", Forma::J, "01"},   // títulos em outros bancos
    {"34", Forma::ABD, ""},   // INSS: segment D with the social-security data
};
inline constexpr Modalidade kCredito{"", Forma::AB, ""};

// The kind of that code; one not listed, refused before, reads as a credit.
constexpr const Modalidade& modalidade(std::string_view codigo) {
    for (const Modalidade& m : kModalidades)
        if (m.codigo == codigo) return m;
    return kCredito;
}

// The detail records an item of that kind writes.
constexpr int registros(Forma f) { return f == Forma::J ? 1 : f == Forma::ABD ? 3 : 2; }

// Every record above, as bankfile/dump.h prints it, for review against the bank's manual.
std::string dump_all();

}  // namespace remittance::hsbc
