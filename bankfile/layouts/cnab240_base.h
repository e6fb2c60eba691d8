#pragma once
// CNAB 240 payment remittance, the records every bank shares: file header, batch header,
// detail segments A, B, J, J-52, O, W and N (three forms), batch trailer and file trailer.
// 240 characters a record. The bank layouts are differences over these tables.
//
// What the generator gives, and in what form:
// - CODIGO_BANCO and the other codes as digits; codes, keys and document numbers are never cut:
//   one that does not fit its field is refused (the item goes to the rejection log).
// - DIGITO_CONTA_1 and _2 (and _CORRENTE_1/_2): the first and the second character of the digit.
// - TIPO_INSCRICAO_*: 1 for a person ("F"), 2 otherwise.
// - SEU_NUMERO: the item's TIPO letter and its SEQUENCIAL_ITEM_PAGAMENTO ("D12345").
// - CEP_FORNECEDOR: CEPComZeros of the supplier's CEP; COMPLEMENTO_CEP_FORNECEDOR its
//   characters 6 to 8.
// - Amounts as Currency; dates as dates. LOTE, NUMERO_REGISTRO and the trailers' counts and
//   sums are the writer's own.
// - Running total 1 is the amount paid: the trailer of each batch sums it over the details.
// - A field marked column() takes, when the generator gives no value, the item query's column of
//   the same name (the generators write an item's records from Q_Arquivo's current row).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "bankfile/check.h"
#include "bankfile/derive.h"
#include "bankfile/dispatch.h"
#include "bankfile/field.h"

namespace bankfile::cnab240 {

using namespace bankfile;

// Positions 1-14 of every detail segment: bank, batch, record type 3, the record's number in its
// batch and the segment's letter.
constexpr std::array<Field, 5> segment_key(std::string_view segment) {
    return {num("CODIGO_BANCO", 1, 3), counter("LOTE", 4, 4, Src::BatchNumber), constant("TIPO_REGISTRO", 8, 1, "3"),
            counter("NUMERO_REGISTRO", 9, 5, Src::BatchSeq), constant("SEGMENTO", 14, 1, segment)};
}
// Positions 1-17 of the detail segments that carry a movement and an instruction (A, J, O, N);
// B, J-52 and W put their own fields at 15-17 after the key.
constexpr std::array<Field, 7> detail_prefix(std::string_view segment) {
    return join(segment_key(segment), std::array<Field, 2>{constant("TIPO_MOVIMENTO", 15, 1, "0"),
                                                           constant("CODIGO_INSTRUCAO", 16, 2, "00")});
}

// clang-format off
inline constexpr Field kFileHeaderFront[] = {
    //       name                              start len
    num      ("CODIGO_BANCO",                      1,   3),
    constant ("LOTE",                              4,   4, "0000"),
    constant ("TIPO_REGISTRO",                     8,   1, "0"),
    blank    (                                     9,   9),
};
// The paying company and its account, 18-102 of both headers. A longer agreement code is written
// whole in the file header (the file check refuses the 241-long header); the batch header takes
// its first nine characters.
inline constexpr Field kEmpresa[] = {
    num      ("TIPO_INSCRICAO_EMPRESA",           18,   1),
    num      ("CNPJ_EMPRESA",                     19,  14).steps(Digits),
    alpha    ("CODIGO_CONVENIO_PAGAMENTO",        33,  20),
    num      ("CODIGO_AGENCIA",                   53,   5),
    alpha    ("DIGITO_AGENCIA",                   58,   1).refuse(),
    num      ("NUMERO_CONTA",                     59,  12),
    alpha    ("DIGITO_CONTA_1",                   71,   1).steps(Upper).refuse(),
    alpha    ("DIGITO_CONTA_2",                   72,   1).steps(Upper).refuse(),
    alpha    ("RAZAO_SOCIAL_EMPRESA",             73,  30).steps(First(30), Upper, NoAccents),
};
inline constexpr Field kFileHeaderRest[] = {
    alpha    ("NOME_BANCO",                      103,  30).steps(First(30), Upper, NoAccents),
    blank    (                                   133,  10),
    constant ("CODIGO_REMESSA",                  143,   1, "1"),
    date     ("DATA_GERACAO",                    144,   8, DateFmt::DDMMYYYY),
    date     ("HORA_GERACAO",                    152,   6, DateFmt::HHMMSS),
    num      ("NUMERO_PAGAMENTO",                158,   6),
    num      ("VERSAO_LEIAUTE_ARQUIVO",          164,   3),
    num      ("DENSIDADE_GRAVACAO",              167,   5),
    alpha    ("REMESSA_PIX",                     172,  20).or_default(""),   // "PIX" for a PIX remittance
    blank    (                                   192,  20),
    blank    (                                   212,  29),
};

inline constexpr Field kBatchHeaderFront[] = {
    num      ("CODIGO_BANCO",                      1,   3),
    counter  ("LOTE",                              4,   4, Src::BatchNumber),
    constant ("TIPO_REGISTRO",                     8,   1, "1"),
    constant ("TIPO_OPERACAO",                     9,   1, "C"),
    num      ("FINALIDADE_DOC",                   10,   2),
    num      ("MODALIDADE_PAGAMENTO",             12,   2),
    alpha    ("VERSAO_LEIAUTE_LOTE",              14,   3).refuse(),  // blank for a kind the layout has none for
    blank    (                                    17,   1),
};
inline constexpr Field kBatchHeaderRest[] = {
    blank    (                                   103,  40),
    alpha    ("ENDERECO_EMPRESA",                143,  30).steps(First(30), Upper, NoAccents),
    blank    (                                   173,   5),
    blank    (                                   178,  15),
    alpha    ("CIDADE_EMPRESA",                  193,  20).steps(First(20), Upper, NoAccents),
    num      ("CEP_EMPRESA",                     213,   5),
    num      ("COMPLEMENTO_CEP_EMPRESA",         218,   3),
    alpha    ("UF_EMPRESA",                      221,   2).steps(First(2), Upper, NoAccents),
    alpha    ("INDICATIVO_FORMA_PAGAMENTO",      223,   2).or_default(""),   // "01" for the credit kinds
    blank    (                                   225,  16),
};

inline constexpr Field kSegmentARest[] = {
    num      ("CODIGO_COMPENSACAO",               18,   3).column(),
    num      ("CODIGO_BANCO_FORNECEDOR",          21,   3).column(),
    num      ("CODIGO_AGENCIA_FORNECEDOR",        24,   5).column(),
    alpha    ("DIGITO_AGENCIA_FORNECEDOR",        29,   1).refuse(),
    num      ("CONTA_CORRENTE",                   30,  12).column(),
    alpha    ("DIGITO_CONTA_CORRENTE_1",          42,   1).refuse(),
    alpha    ("DIGITO_CONTA_CORRENTE_2",          43,   1).refuse(),
    alpha    ("RAZAO_SOCIAL_FAVORECIDO",          44,  30).steps(First(30), Upper, NoAccents).column(),
    alpha    ("SEU_NUMERO",                       74,  20).steps(Trim).refuse(),
    date     ("DATA_PAGAMENTO",                   94,   8, DateFmt::DDMMYYYY),
    constant ("MOEDA",                           102,   3, "BRL"),
    constant ("QUANTIDADE_MOEDA",                105,  15, "000000000000000"),
    money    ("VALOR_PAGAMENTO",                 120,  15).sums_into(1),
    blank    (                                   135,  20),
    constant ("DATA_REAL",                       155,   8, "00000000"),
    constant ("VALOR_REAL",                      163,  15, "000000000000000"),
    blank    (                                   178,  40),
    num      ("COMP_TIPO_SERVICO",               218,   2).column(),
    num      ("FINALIDADE_DOC",                  220,   5).column(),
    alpha    ("TIPO_CONTA_FAVORECIDO",           225,   2).or_default("").refuse(),  // "CC"/"PP" for TED
    blank    (                                   227,   3),
    constant ("AVISO_FAVORECIDO",                230,   1, "0"),
    blank    (                                   231,  10),
};

inline constexpr Field kSegmentBRest[] = {
    blank    (                                    15,   3),
    num      ("TIPO_INSCRICAO_FAVORECIDO",        18,   1),
    num      ("CNPJ_FAVORECIDO",                  19,  14).steps(Digits).column(),
    alpha    ("ENDERECO_FORNECEDOR",              33,  30).steps(NoAccents, First(30), Upper).column(),
    blank    (                                    63,   5),
    blank    (                                    68,  15),
    alpha    ("BAIRRO_FORNECEDOR",                83,  15).steps(NoAccents, First(15), Upper).column(),
    alpha    ("CIDADE_FORNECEDOR",                98,  20).steps(NoAccents, First(20), Upper).column(),
    // The CEP is split, not cut: its first five digits here, the rest in the next field.
    num      ("CEP_FORNECEDOR",                  118,   5).steps(First(5)),
    alpha    ("COMPLEMENTO_CEP_FORNECEDOR",      123,   3).refuse(),
    alpha    ("UF_FORNECEDOR",                   126,   2).steps(Upper).column(),
    date     ("DATA_VENCIMENTO",                 128,   8, DateFmt::DDMMYYYY),
    money    ("VALOR_DOCUMENTO",                 136,  15),
    money    ("VALOR_ABATIMENTO",                151,  15),
    money    ("VALOR_DESCONTO",                  166,  15),
    money    ("VALOR_MORA",                      181,  15).column(),
    constant ("VALOR_MULTA",                     196,  15, "000000000000000"),
    blank    (                                   211,  15),
    constant ("AVISO_FAVORECIDO",                226,   1, "0"),
    constant ("CODIGO_UG",                       227,   6, "000000"),
    blank    (                                   233,   8),
};

inline constexpr Field kSegmentJRest[] = {
    // Zero-filled as the layout says, though its free field may hold letters; a longer code
    // (a free field past its 25 characters) would pay another slip, and is refused.
    zero_text("CODIGO_BARRAS",                    18,  44).steps(NoAccents, Upper).refuse(),
    alpha    ("RAZAO_SOCIAL_FAVORECIDO",          62,  30).steps(First(30), Upper, NoAccents).column(),
    date     ("DATA_VENCIMENTO",                  92,   8, DateFmt::DDMMYYYY),
    money    ("VALOR_TITULO",                    100,  15),
    money    ("VALOR_DESCONTO",                  115,  15),
    money    ("VALOR_ACRESCIMO",                 130,  15),
    date     ("DATA_PAGAMENTO",                  145,   8, DateFmt::DDMMYYYY),
    money    ("VALOR_PAGAMENTO",                 153,  15).sums_into(1),
    constant ("QUANTIDADE_MOEDA",                168,  15, "000000000000000"),
    alpha    ("SEU_NUMERO",                      183,  20).steps(Trim).refuse(),
    blank    (                                   203,  20),
    num      ("CODIGO_INDICE",                   223,   2).column(),
    blank    (                                   225,   6),
    blank    (                                   231,  10),
};

inline constexpr Field kSegmentJ52Rest[] = {
    blank    (                                    15,   1),   // blank, unlike J: how readers tell J-52 apart
    constant ("CODIGO_INSTRUCAO",                 16,   2, "00"),
    constant ("IDENTIFICACAO_REGISTRO",           18,   2, "52"),
    num      ("TIPO_INSCRICAO_PAGADOR",           20,   1),
    num      ("CNPJ_CPF_PAGADOR",                 21,  15).steps(Digits).column(),
    alpha    ("RAZAO_SOCIAL_PAGADOR",             36,  40).steps(NoAccents, First(40), Upper).column(),
    num      ("TIPO_INSCRICAO_FAVORECIDO",        76,   1),
    num      ("CNPJ_FAVORECIDO",                  77,  15).steps(Digits).column(),
    alpha    ("RAZAO_SOCIAL_FAVORECIDO",          92,  40).steps(NoAccents, First(40), Upper).column(),
    num      ("TIPO_INSCRICAO_SACADOR",          132,   1),
    num      ("CNPJ_CPF_SACADOR",                133,  15).steps(Digits).column(),
    alpha    ("RAZAO_SOCIAL_SACADOR",            148,  40).steps(NoAccents, First(40), Upper).column(),
    blank    (                                   188,  53),
};

inline constexpr Field kSegmentORest[] = {
    alpha    ("CODIGO_BARRAS",                    18,  44).steps(NoAccents, Upper).refuse(),
    alpha    ("RAZAO_SOCIAL_FAVORECIDO",          62,  30).steps(First(30), Upper, NoAccents).column(),
    date     ("DATA_VENCIMENTO",                  92,   8, DateFmt::DDMMYYYY),
    date     ("DATA_PAGAMENTO",                  100,   8, DateFmt::DDMMYYYY),
    money    ("VALOR_PAGAMENTO",                 108,  15).sums_into(1),
    alpha    ("SEU_NUMERO",                      123,  20).steps(Trim).refuse(),
    alpha    ("NOSSO_NUMERO",                    143,  20).refuse().column(),
    blank    (                                   163,  68),
    blank    (                                   231,  10),
};

inline constexpr Field kSegmentWRest[] = {
    constant ("NUMERO_COMPLEMENTO",               15,   1, "1"),
    constant ("USO_INFORMACOES",                  16,   1, "1"),
    blank    (                                    17,  80),
    blank    (                                    97,  80),
    constant ("IDENTIFICADOR_TRIBUTO",           177,   2, "01"),
    num      ("NUMERO_LACRE_CONECT_SOCIAL",      179,   9).column(),
    num      ("DIGITO_LACRE_CONECT_SOCIAL",      188,   2).column(),
    blank    (                                   190,  41),
    blank    (                                   231,  10),
};

// Segment N: positions 1-134 shared (after the prefix, kSegmentNShared), 135-240 by the tax.
inline constexpr Field kSegmentNShared[] = {
    alpha    ("SEU_NUMERO",                       18,  20).steps(Trim).refuse(),
    blank    (                                    38,  20),
    alpha    ("NOME_CONTRIBUINTE",                58,  30).steps(First(30), Upper, NoAccents).column(),
    date     ("DATA_PAGAMENTO",                   88,   8, DateFmt::DDMMYYYY),
    money    ("VALOR_PAGAMENTO",                  96,  15).sums_into(1),
    alpha    ("CODIGO_RECEITA_TRIBUTO",          111,   6).refuse().column(),
    num      ("TIPO_CONTRIBUINTE",               117,   2).column(),
    num      ("ID_CONTRIBUINTE",                 119,  14).steps(Digits).column(),
    alpha    ("MODALIDADE_PAGAMENTO",            133,   2).refuse(),
};

inline constexpr Field kSegmentNDarfRest[] = {
    num      ("EXERCICIO",                       135,   8).column(),   // period of assessment
    alpha    ("NUMERO_REFERENCIA_TRIBUTO",       143,  17).refuse().column(),
    money    ("VALOR_PRINCIPAL",                 160,  15),
    money    ("VALOR_MULTA",                     175,  15),
    money    ("VALOR_JUROS",                     190,  15),    // the interest and the other entities
    date     ("DATA_VENCIMENTO",                 205,   8, DateFmt::DDMMYYYY),
    blank    (                                   213,  18),
    blank    (                                   231,  10),
};

inline constexpr Field kSegmentNGpsRest[] = {
    num      ("EXERCICIO",                       135,   6).column(),   // month and year of competence
    money    ("VALOR_PRINCIPAL",                 141,  15),
    money    ("VALOR_OUTRAS_ENTIDADES",          156,  15).column(),
    money    ("VALOR_ATUALIZACAO",               171,  15),    // the fine and interest of a late one
    blank    (                                   186,  45),
    blank    (                                   231,  10),
};

inline constexpr Field kSegmentNSimplesRest[] = {
    num      ("EXERCICIO",                       135,   8).column(),
    money    ("VALOR_RECEITA_BRUTA_ACUMULADA",   143,  15).column(),
    num      ("PERCENTUAL_RECEITA",              158,   7),    // VALOR_BRUTO / receita * 10000, rounded
    money    ("VALOR_PRINCIPAL",                 165,  15),
    money    ("VALOR_MULTA",                     180,  15),
    money    ("VALOR_JUROS",                     195,  15),
    blank    (                                   210,  21),
    blank    (                                   231,  10),
};

inline constexpr auto kSegmentNFront = join(detail_prefix("N"), kSegmentNShared);
inline constexpr auto kSegmentNDarfFields = join(kSegmentNFront, kSegmentNDarfRest);
inline constexpr auto kSegmentNGpsFields = join(kSegmentNFront, kSegmentNGpsRest);
inline constexpr auto kSegmentNSimplesFields = join(kSegmentNFront, kSegmentNSimplesRest);

inline constexpr Field kBatchTrailerFields[] = {
    num      ("CODIGO_BANCO",                      1,   3),
    counter  ("LOTE",                              4,   4, Src::BatchNumber),
    constant ("TIPO_REGISTRO",                     8,   1, "5"),
    blank    (                                     9,   9),
    counter  ("QUANTIDADE_REGISTROS",             18,   6, Src::BatchRecords),
    money    ("SOMATORIA_VALORES",                24,  18).total(Src::BatchTotal, 1),
    constant ("QUANTIDADE_MOEDA",                 42,  18, "000000000000000000"),
    constant ("NUMERO_AVISO_DEBITO",              60,   6, "000000"),
    blank    (                                    66, 165),
    blank    (                                   231,  10),
};

inline constexpr Field kFileTrailerFields[] = {
    num      ("CODIGO_BANCO",                      1,   3),
    constant ("LOTE",                              4,   4, "9999"),
    constant ("TIPO_REGISTRO",                     8,   1, "9"),
    blank    (                                     9,   9),
    counter  ("QUANTIDADE_LOTES",                 18,   6, Src::BatchCount),
    counter  ("QUANTIDADE_REGISTROS",             24,   6, Src::FileRecords),
    constant ("QUANTIDADE_CONTAS",                30,   6, "000000"),
    blank    (                                    36, 205),
};
// clang-format on

// The batch header's agreement code: nine places zero-filled, then blanks. The writer gives a
// code of at most nine (a longer one without its extra leading zeros, anything else refused:
// convenio_lote), so nothing is cut here.
inline constexpr Change kConvenioLote[] = {
    replace(alpha("CODIGO_CONVENIO_PAGAMENTO", 33, 20).steps(ZerosLeft(9))),
};
inline constexpr auto kFileHeaderFields = join(kFileHeaderFront, kEmpresa, kFileHeaderRest);
inline constexpr auto kBatchHeaderFields = join(kBatchHeaderFront, derived<kConvenioLote>(kEmpresa), kBatchHeaderRest);
inline constexpr auto kSegmentAFields = join(detail_prefix("A"), kSegmentARest);
inline constexpr auto kSegmentBFields = join(segment_key("B"), kSegmentBRest);
inline constexpr auto kSegmentJFields = join(detail_prefix("J"), kSegmentJRest);
inline constexpr auto kSegmentJ52Fields = join(segment_key("J"), kSegmentJ52Rest);
inline constexpr auto kSegmentOFields = join(detail_prefix("O"), kSegmentORest);
inline constexpr auto kSegmentWFields = join(segment_key("W"), kSegmentWRest);

inline constexpr RecordDef kFileHeader{"header de arquivo", 240, Role::Control, kFileHeaderFields};
inline constexpr RecordDef kBatchHeader{"header de lote", 240, Role::BatchHeader, kBatchHeaderFields};
inline constexpr RecordDef kSegmentA{"segmento A", 240, Role::Detail, kSegmentAFields};
inline constexpr RecordDef kSegmentB{"segmento B", 240, Role::Detail, kSegmentBFields};
inline constexpr RecordDef kSegmentJ{"segmento J", 240, Role::Detail, kSegmentJFields};
inline constexpr RecordDef kSegmentJ52{"segmento J-52", 240, Role::Detail, kSegmentJ52Fields};
inline constexpr RecordDef kSegmentO{"segmento O", 240, Role::Detail, kSegmentOFields};
inline constexpr RecordDef kSegmentW{"segmento W", 240, Role::Detail, kSegmentWFields};
inline constexpr RecordDef kSegmentNDarf{"segmento N (DARF)", 240, Role::Detail, kSegmentNDarfFields};
inline constexpr RecordDef kSegmentNGps{"segmento N (GPS)", 240, Role::Detail, kSegmentNGpsFields};
inline constexpr RecordDef kSegmentNSimples{"segmento N (DARF Simples)", 240, Role::Detail,
                                            kSegmentNSimplesFields};
inline constexpr RecordDef kBatchTrailer{"trailer de lote", 240, Role::BatchTrailer, kBatchTrailerFields};
inline constexpr RecordDef kFileTrailer{"trailer de arquivo", 240, Role::Control, kFileTrailerFields};

inline constexpr const RecordDef* kRecords[] = {
    &kFileHeader, &kBatchHeader, &kSegmentA,     &kSegmentB,    &kSegmentJ,
    &kSegmentJ52, &kSegmentO,    &kSegmentW,     &kSegmentNDarf, &kSegmentNGps,
    &kSegmentNSimples, &kBatchTrailer, &kFileTrailer,
};

static_assert(tables_ok(kRecords));

// Reading a remittance back: record type at 8, segment at 14; J-52 by its blank at 15 and "52"
// at 18-19 (tried before J, whose bar code may start with 52), N's forms by the tax at 133-134.
inline constexpr Route kRoutes[] = {
    {{Key{8, "0"}}, &kFileHeader},
    {{Key{8, "1"}}, &kBatchHeader},
    {{Key{8, "3"}, Key{14, "A"}}, &kSegmentA},
    {{Key{8, "3"}, Key{14, "B"}}, &kSegmentB},
    {{Key{8, "3"}, Key{14, "J"}, Key{15, " "}, Key{18, "52"}}, &kSegmentJ52},
    {{Key{8, "3"}, Key{14, "J"}}, &kSegmentJ},
    {{Key{8, "3"}, Key{14, "O"}}, &kSegmentO},
    {{Key{8, "3"}, Key{14, "W"}}, &kSegmentW},
    {{Key{8, "3"}, Key{14, "N"}, Key{133, "16"}}, &kSegmentNDarf},
    {{Key{8, "3"}, Key{14, "N"}, Key{133, "17"}}, &kSegmentNGps},
    {{Key{8, "3"}, Key{14, "N"}, Key{133, "18"}}, &kSegmentNSimples},
    {{Key{8, "5"}}, &kBatchTrailer},
    {{Key{8, "9"}}, &kFileTrailer},
};

// Every record above, as the dump of fixed/Dump.h prints it, for review against the manual.
std::string dump_all();

// The agreement code as the batch header's nine places take it: a longer code without its extra
// leading zeros ("0000453401" is "000453401"). EFieldValue when it is longer still: cut, it
// would name another agreement.
std::string convenio_lote(const std::string& codigo);

// A detail's record number inside its batch (positions 9-13) has five digits, so a batch holds
// at most this many detail records; one more would need a sixth digit.
inline constexpr int64_t kMaxBatchDetails = 99999;
static_assert(kSegmentA.find("NUMERO_REGISTRO")->length == 5);

// The detail records that each batch of a payment will hold, counted before anything is
// written, so that an item that would take its batch past kMaxBatchDetails is refused with its
// reason instead of ending the file half written.
class BatchRoom {
public:
    BatchRoom() = default;
    // A copy counts on from the same numbers, with its own note of the batch counted last.
    BatchRoom(const BatchRoom& o) : details_(o.details_), refused_(o.refused_) {}
    BatchRoom& operator=(const BatchRoom& o) {
        details_ = o.details_;
        refused_ = o.refused_;
        last_ = nullptr;
        return *this;
    }
    // Counts `details` more records in the batch `batch`; false (nothing counted) when they do
    // not fit.
    bool take(const std::string& batch, int64_t details);
    // The same, with the rejection text for the first item that does not fit in its batch (the
    // batch of payment kind `kind`); nothing for the items after it, whose batch is refused
    // already.
    std::optional<std::string> refuse(const std::string& batch, const std::string& kind, int64_t details);

private:
    std::map<std::string, int64_t> details_;
    std::pair<const std::string, int64_t>* last_ = nullptr;  // the batch counted last
    std::set<std::string> refused_;
};

}  // namespace bankfile::cnab240
