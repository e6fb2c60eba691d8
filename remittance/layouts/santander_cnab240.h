#pragma once
// Santander's CNAB 240 payment remittance (bank 033), as its differences over the CNAB 240 base:
// the bank code is a constant (J-52 alone takes the account's bank), both headers carry the
// Santander agreement zero-filled to 20, the agency digit at 58 and one account digit at 71;
// the file header names the bank as "Banco Santander" with "060" and five zeros after the
// payment's number; the batch header's version follows the kind and it carries zeros as the
// address number. Segment A carries NOSSO_NUMERO, VALOR_BRUTO again and the title's note for the
// bank; segment B the due date, the face value, the item's stored abatement, discount, interest
// and fine, the time and "0183"; segment I (OCT) is the bank's own; J takes the bar code as
// stored and the face value again at 168-182; J, N and O carry the company's identification,
// and every segment N (DARF, GPS, DARF Simples, GARE-SP and the vehicle taxes) is followed by a
// segment B.
//
// What the generator gives, beyond the base's:
// - CODIGO_CONVENIO_SANTANDER, IDENTIFICACAO_EMPRESA: the account's row as the send screen reads it.
// - SEU_NUMERO: SEQUENCIAL_ITEM_PAGAMENTO alone, the number the return file is matched by.
// - VALOR_PAGAMENTO (A, J, O, N): VALOR_BRUTO, the amount that running total 1 sums; segment I
//   writes the face value and the generator adds VALOR_BRUTO to the total itself.
// - The face value F (VALOR_BRUTO - surcharge + discount by rule set B) at B 136-150 and I
//   113-127, at J 100-114 and 168-182; J's discount (115-129) and surcharge (130-144) are the
//   rule set's, so that the face value less the discount plus the surcharge is what J pays.
//   The forms of segment N carry the period typed (EXERCICIO, DDMMAAAA) and a principal, fine,
//   interest and other entities that add up to VALOR_BRUTO (`parcelas_n`).
// - HORA_GERACAO of segment B: the current time as HHMM.
#include <array>
#include <string_view>

#include "bankfile/check.h"
#include "bankfile/derive.h"
#include "bankfile/field.h"
#include "bankfile/layouts/cnab240_base.h"
#include "remittance/layouts/cnab240_tributos_estaduais.h"

namespace remittance::santander {

using namespace bankfile;
using bankfile::Trim;  // the recipe step, not the text routine
namespace base = bankfile::cnab240;

inline constexpr std::string_view kBanco = "033";

// clang-format off
inline constexpr Field kBancoSantander = constant("CODIGO_BANCO", 1, 3, kBanco);

// The agreement code (bank, agency and company, at least 12 characters) at 33-52 of both
// headers, the agency digit and one account digit, each "0" when blank.
#define SANTANDER_EMPRESA                                                                      \
    omit("CODIGO_CONVENIO_PAGAMENTO"),                                                         \
    add(zero_text("CODIGO_CONVENIO_SANTANDER",       33,  20).refuse()),                       \
    replace(zero_text("DIGITO_AGENCIA",              58,   1).steps(Upper).refuse()),          \
    replace(zero_text("DIGITO_CONTA_1",              71,   1).steps(Upper).refuse()),          \
    omit("DIGITO_CONTA_2"),                                                                    \
    add(blank    (                                   72,   1))

inline constexpr Change kFileHeaderChanges[] = {
    replace(kBancoSantander),
    SANTANDER_EMPRESA,
    replace(constant ("NOME_BANCO",                  103,  30, "Banco Santander               ")),
    replace(constant ("VERSAO_LEIAUTE_ARQUIVO",      164,   3, "060")),
    replace(constant ("DENSIDADE_GRAVACAO",          167,   5, "00000")),
    omit("REMESSA_PIX"),
    add(blank    (                                   172,  20)),
};

inline constexpr Change kBatchHeaderChanges[] = {
    replace(kBancoSantander),
    SANTANDER_EMPRESA,
    clear(173),
    add(constant ("NUMERO_ENDERECO_EMPRESA",         173,   5, "00000")),
    omit("INDICATIVO_FORMA_PAGAMENTO"),
    add(blank    (                                   223,   2)),
};
#undef SANTANDER_EMPRESA

inline constexpr Change kSegmentAChanges[] = {
    replace(kBancoSantander),
    omit("DIGITO_AGENCIA_FORNECEDOR"),
    add(blank    (                                    29,   1)),
    clear(135),
    add(zero_text("NOSSO_NUMERO",                    135,  20).refuse().column()),
    omit("VALOR_REAL"),
    add(money    ("VALOR_BRUTO",                     163,  15).column()),
    clear(178),
    add(alpha    ("OBSERVACAO_PAGFOR",               178,  40).steps(First(40)).column()),
    omit("COMP_TIPO_SERVICO"),
    omit("FINALIDADE_DOC"),
    omit("TIPO_CONTA_FAVORECIDO"),
    clear(227),
    add(blank    (                                   218,  12)),
};

// The CEP whole at 118-125; the item's own amounts from 151; the time and "0183" near the end.
inline constexpr Change kSegmentBChanges[] = {
    replace(kBancoSantander),
    replace(num      ("CEP_FORNECEDOR",              118,   8).steps(First(8))),
    omit("COMPLEMENTO_CEP_FORNECEDOR"),
    omit("VALOR_ABATIMENTO"),
    add(money    ("ABATIMENTO",                      151,  15).column()),
    omit("VALOR_DESCONTO"),
    add(money    ("DESCONTO",                        166,  15).column()),
    omit("VALOR_MULTA"),
    add(money    ("MULTA",                           196,  15).column()),
    clear(211),
    add(num      ("HORA_GERACAO",                    211,   4)),   // HHMM
    add(blank    (                                   215,  11)),
    add(constant ("CODIGO_HISTORICO",                226,   4, "0183")),
    replace(constant ("AVISO_FAVORECIDO",            230,   1, "0")),
    omit("CODIGO_UG"),
    add(blank    (                                   231,   2)),
};

// Segment I, payment by OCT. Positions 176-184 have no content the bank's layout settles:
// blanks, so the record keeps its 240 characters.
inline constexpr Field kSegmentIRest[] = {
    blank    (                                    18,  15),
    alpha    ("RAZAO_SOCIAL_EMPRESA",             33,  40).steps(First(40), Upper, NoAccents),
    constant ("IDENTIFICACAO_OCT",                73,  40, "OCT identificada                        "),
    money    ("VALOR_TITULO",                    113,  15),
    date     ("DATA_PAGAMENTO",                  128,   8, DateFmt::DDMMYYYY),
    alpha    ("SEU_NUMERO",                      136,  20).steps(Trim).refuse(),
    zero_text("IDENTIFICACAO_EMPRESA",           156,  20).refuse(),
    blank    (                                   176,   9),
    blank    (                                   185,  46),
    blank    (                                   231,  10),
};
inline constexpr auto kSegmentIBase = join(base::detail_prefix("I"), kSegmentIRest);

// The bar code as stored and the payee's name as stored.
inline constexpr Change kSegmentJChanges[] = {
    replace(kBancoSantander),
    omit("CODIGO_BARRAS"),
    add(zero_text("CODIGO_BARRA_BOLETO",              18,  44).refuse().column()),
    replace(alpha    ("RAZAO_SOCIAL_FAVORECIDO",      62,  30).steps(First(30)).column()),
    omit("QUANTIDADE_MOEDA"),
    add(money    ("VALOR_TITULO_2",                  168,  15)),   // the face value again
    clear(203),
    add(zero_text("IDENTIFICACAO_EMPRESA",           203,  20).refuse()),
    omit("CODIGO_INDICE"),
    add(blank    (                                   223,   2)),
};

inline constexpr Change kSegmentOChanges[] = {
    replace(kBancoSantander),
    omit("CODIGO_BARRAS"),
    add(zero_text("CODIGO_BARRA_BOLETO",              18,  44).refuse().column()),
    omit("RAZAO_SOCIAL_FAVORECIDO"),
    add(alpha    ("NOME_CONTRIBUINTE",                62,  30).steps(First(30)).column()),
    omit("NOSSO_NUMERO"),
    add(zero_text("IDENTIFICACAO_EMPRESA",           143,  20).refuse()),
};

// Segment N, 1-134: the company's identification at 38-57 and the taxpayer's name as stored.
inline constexpr Change kSegmentNFrontChanges[] = {
    replace(kBancoSantander),
    clear(38),
    add(zero_text("IDENTIFICACAO_EMPRESA",            38,  20).refuse()),
    replace(alpha    ("NOME_CONTRIBUINTE",            58,  30).steps(First(30)).column()),
};
inline constexpr auto kSegmentNFront = derived<kSegmentNFrontChanges>(base::kSegmentNFront);

// DARF: the reference zero-filled.
inline constexpr Change kSegmentNDarfChanges[] = {
    replace(zero_text("NUMERO_REFERENCIA_TRIBUTO",   143,  17).refuse().column()),
};
// GPS: the taxpayer's kind by its digits.
inline constexpr Change kSegmentNGpsChanges[] = {
    replace(num      ("TIPO_CONTRIBUINTE",           117,   2).steps(Digits).column()),
};


// Vehicle taxes from 162: the instalment ("5" for licensing and DPVAT), the licensing flag ("1"
// for kind 26, else blank, so that every kind keeps 240 characters) and the new RENAVAM.
inline constexpr Field kSegmentNVeiculoTail[] = {
    alpha    ("NUMERO_PARCELA_NOTIFICACAO",      162,   1).refuse().column(),
    alpha    ("LICENCIAMENTO",                   163,   1).or_default("").refuse(),
    num      ("NOVO_RENAVAM",                    164,  12).steps(Digits).column(),
    blank    (                                   176,  55),
    blank    (                                   231,  10),
};

inline constexpr Change kBancoApenas[] = {
    replace(kBancoSantander),
};

// 30-240 blank: no count of accounts.
inline constexpr Change kFileTrailerChanges[] = {
    replace(kBancoSantander),
    omit("QUANTIDADE_CONTAS"),
    clear(36),
    add(blank    (                                    30, 211)),
};
// clang-format on

inline constexpr auto kFileHeaderFields = derived<kFileHeaderChanges>(base::kFileHeaderFields);
inline constexpr auto kBatchHeaderFields = derived<kBatchHeaderChanges>(base::kBatchHeaderFields);
inline constexpr auto kSegmentAFields = derived<kSegmentAChanges>(base::kSegmentAFields);
inline constexpr auto kSegmentBFields = derived<kSegmentBChanges>(base::kSegmentBFields);
inline constexpr auto kSegmentIFields = derived<kBancoApenas>(kSegmentIBase);
inline constexpr auto kSegmentJFields = derived<kSegmentJChanges>(base::kSegmentJFields);
inline constexpr auto kSegmentOFields = derived<kSegmentOChanges>(base::kSegmentOFields);
inline constexpr auto kSegmentNDarfFields =
    derived<kSegmentNDarfChanges>(join(kSegmentNFront, base::kSegmentNDarfRest));
inline constexpr auto kSegmentNGpsFields =
    derived<kSegmentNGpsChanges>(join(kSegmentNFront, base::kSegmentNGpsRest));
inline constexpr auto kSegmentNSimplesFields = join(kSegmentNFront, base::kSegmentNSimplesRest);
inline constexpr auto kSegmentNGareFields = join(kSegmentNFront, kSegmentNGareRest);
inline constexpr auto kSegmentNVeiculoFields = join(kSegmentNFront, kSegmentNVeiculoFront, kSegmentNVeiculoTail);
inline constexpr auto kBatchTrailerFields = derived<kBancoApenas>(base::kBatchTrailerFields);
inline constexpr auto kFileTrailerFields = derived<kFileTrailerChanges>(base::kFileTrailerFields);

inline constexpr RecordDef kFileHeader{"header de arquivo", 240, Role::Control, kFileHeaderFields};
inline constexpr RecordDef kBatchHeader{"header de lote", 240, Role::BatchHeader, kBatchHeaderFields};
inline constexpr RecordDef kSegmentA{"segmento A", 240, Role::Detail, kSegmentAFields};
inline constexpr RecordDef kSegmentB{"segmento B", 240, Role::Detail, kSegmentBFields};
inline constexpr RecordDef kSegmentI{"segmento I", 240, Role::Detail, kSegmentIFields};
inline constexpr RecordDef kSegmentJ{"segmento J", 240, Role::Detail, kSegmentJFields};
// J-52 is the base's: its bank code is the account's bank, given by the generator.
inline constexpr const RecordDef& kSegmentJ52 = base::kSegmentJ52;
inline constexpr RecordDef kSegmentO{"segmento O", 240, Role::Detail, kSegmentOFields};
inline constexpr RecordDef kSegmentNDarf{"segmento N (DARF)", 240, Role::Detail, kSegmentNDarfFields};
inline constexpr RecordDef kSegmentNGps{"segmento N (GPS)", 240, Role::Detail, kSegmentNGpsFields};
inline constexpr RecordDef kSegmentNSimples{"segmento N (DARF Simples)", 240, Role::Detail, kSegmentNSimplesFields};
inline constexpr RecordDef kSegmentNGare{"segmento N (GARE-SP)", 240, Role::Detail, kSegmentNGareFields};
inline constexpr RecordDef kSegmentNVeiculo{"segmento N (IPVA, licenciamento, DPVAT)", 240, Role::Detail,
                                            kSegmentNVeiculoFields};
inline constexpr RecordDef kBatchTrailer{"trailer de lote", 240, Role::BatchTrailer, kBatchTrailerFields};
inline constexpr RecordDef kFileTrailer{"trailer de arquivo", 240, Role::Control, kFileTrailerFields};

inline constexpr const RecordDef* kRecords[] = {
    &kFileHeader,   &kBatchHeader,  &kSegmentA,        &kSegmentB,     &kSegmentI,
    &kSegmentJ,     &kSegmentJ52,   &kSegmentO,        &kSegmentNDarf, &kSegmentNGps,
    &kSegmentNSimples, &kSegmentNGare, &kSegmentNVeiculo, &kBatchTrailer, &kFileTrailer,
};

static_assert(tables_ok(kRecords));
// The batch trailer sums VALOR_BRUTO: the amount each of A, J, O and N pays, and no other field.
static_assert(kSegmentJ.find("VALOR_PAGAMENTO")->tally == 1 && kSegmentJ.find("VALOR_TITULO")->tally == 0);
static_assert(kSegmentI.find("VALOR_TITULO")->tally == 0 && kSegmentA.find("VALOR_BRUTO")->tally == 0);

// What an item of each payment kind writes; a kind not listed writes nothing (its items are
// refused by the check pass, so no payment is left out of the file unnoticed).
enum class Forma : uint8_t { AB, I, J, N, O };
enum class Tributo : uint8_t { Nenhum, Darf, Gps, DarfSimples, Gare, Veiculo };

struct Modalidade {
    std::string_view codigo;  // MODALIDADE_PAGAMENTO
    Forma forma;
    std::string_view versao;  // the batch header's layout version
    Tributo tributo = Tributo::Nenhum;
};

inline constexpr Modalidade kModalidades[] = {
    {"01", Forma::AB, "031"},                       // crédito em conta corrente
    {"03", Forma::AB, "031"},                       // DOC, TED CIP e TED STR
    {"05", Forma::AB, "031"},                       // crédito em conta poupança
    {"10", Forma::AB, "031"},                       // ordem de pagamento/recibo
    {"20", Forma::AB, "031"},                       // caixa "autenticação"
    {"35", Forma::I,  "030"},                       // ordem de crédito por teleprocessamento (OCT)
    {"30", Forma::J,  "030"},                       // títulos do próprio banco
    {"31", Forma::J,  "030"},                       // títulos de outros bancos
    {"16", Forma::N,  "010", Tributo::Darf},
    {"17", Forma::N,  "010", Tributo::Gps},
    {"18", Forma::N,  "010", Tributo::DarfSimples},
    {"22", Forma::N,  "010", Tributo::Gare},        // GARE-SP ICMS
    {"23", Forma::N,  "010", Tributo::Gare},        // GARE-SP DR
    {"24", Forma::N,  "010", Tributo::Gare},        // GARE-SP ITCMD
    {"25", Forma::N,  "010", Tributo::Veiculo},     // IPVA
    {"26", Forma::N,  "010", Tributo::Veiculo},     // licenciamento
    {"27", Forma::N,  "010", Tributo::Veiculo},     // DPVAT
    {"11", Forma::O,  "010"},                       // contas e tributos com código de barras
};

// The kind of that code (two digits), or nullptr for a kind that writes nothing.
constexpr const Modalidade* modalidade(std::string_view codigo) {
    for (const Modalidade& m : kModalidades)
        if (m.codigo == codigo) return &m;
    return nullptr;
}

// The detail records an item of that form writes: A and B, I, J and J-52, N and B, O.
constexpr int64_t registros_por_item(Forma f) { return f == Forma::I || f == Forma::O ? 1 : 2; }

// Every record above, as bankfile/dump.h prints it, for review against the bank's manual.
std::string dump_all();

}  // namespace remittance::santander
