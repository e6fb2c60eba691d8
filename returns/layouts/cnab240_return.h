#pragma once
// CNAB 240 payment return: the records the return readers read. A return file is the bank's
// answer to a CNAB 240 remittance, the same records with the bank's occurrence codes filled
// in, so every position that the remittance wrote is asserted below to be where the remittance
// tables of bankfile/layouts/cnab240_base.h put it. Positions the readers do not read are
// fillers: a bank may put anything there.
//
// Every field is read as it stands (OnBad::Empty). Which bad value refuses the file depends on
// the reader and on whether the detail answered an item (a detail that answers nothing is never
// converted), so the readers raise a field's fault themselves when they use its value.
//
// Every detail record: the file's bank at 1-3, record type "3" at 8, segment at 14, five
// occurrence codes at 231-240. Itaú sends its own segments A, O and N (kItau* below).
#include <string_view>

#include "bankfile/check.h"
#include "bankfile/dispatch.h"
#include "bankfile/field.h"
#include "bankfile/layouts/cnab240_base.h"
#include "returns/layouts/return_fields.h"
#include "returns/return_layout.h"

namespace returns::cnab240 {

using namespace bankfile;

// Field makers of a return record: read as found (see above).
using fields::r_alpha;
using fields::r_money;
using fields::r_num;
constexpr Field r_date(std::string_view name, uint16_t start) { return fields::r_date(name, start, DateFmt::DDMMYYYY); }

// clang-format off
// The five occurrence codes that close every detail record.
inline constexpr Field kCodeFields[] = {
    r_alpha  ("OCORRENCIA_1",                    231,   2),
    r_alpha  ("OCORRENCIA_2",                    233,   2),
    r_alpha  ("OCORRENCIA_3",                    235,   2),
    r_alpha  ("OCORRENCIA_4",                    237,   2),
    r_alpha  ("OCORRENCIA_5",                    239,   2),
};

inline constexpr Field kBatchHeaderFields[] = {
    blank    (                                     1,  11),
    r_num    ("MODALIDADE_PAGAMENTO",             12,   2),   // forma de lançamento of the batch
    blank    (                                    14, 227),
};

inline constexpr Field kSegmentAFront[] = {
    r_num    ("CODIGO_BANCO",                      1,   3),
    blank    (                                     4,  17),
    r_num    ("CODIGO_BANCO_FORNECEDOR",          21,   3),
    r_alpha  ("CODIGO_AGENCIA_FORNECEDOR",        24,   5),   // text: leading zeros stay
    r_alpha  ("DIGITO_AGENCIA_FORNECEDOR",        29,   1),
    r_num    ("CONTA_CORRENTE",                   30,  12),
    r_alpha  ("DIGITO_CONTA_CORRENTE_1",          42,   1),
    blank    (                                    43,   1),
    r_alpha  ("RAZAO_SOCIAL_FAVORECIDO",          44,  30),
    r_alpha  ("SEU_NUMERO",                       74,  20),
    r_date   ("DATA_PAGAMENTO",                   94),        // the date scheduled
    blank    (                                   102,  18),
    r_money  ("VALOR_PAGAMENTO",                 120,  15),   // the amount scheduled
    blank    (                                   135,  20),
    r_date   ("DATA_REAL",                       155),        // the date effected
    r_money  ("VALOR_REAL",                      163,  15),   // the amount effected
    blank    (                                   178,  53),
};

inline constexpr Field kSegmentJFront[] = {
    r_num    ("CODIGO_BANCO",                      1,   3),
    blank    (                                     4,  14),
    r_num    ("BANCO_CODIGO_BARRAS",              18,   3),   // the bill's bank: its bar code's first three
    blank    (                                    21,  41),
    r_alpha  ("RAZAO_SOCIAL_FAVORECIDO",          62,  30),
    r_date   ("DATA_VENCIMENTO",                  92),
    r_money  ("VALOR_TITULO",                    100,  15),
    blank    (                                   115,  30),
    r_date   ("DATA_PAGAMENTO",                  145),
    r_money  ("VALOR_PAGAMENTO",                 153,  15),
    blank    (                                   168,  15),
    r_alpha  ("SEU_NUMERO",                      183,  20),
    blank    (                                   203,  28),
};

// Segment O; a bill of the bank itself carries its agency and account inside the bar code.
inline constexpr Field kSegmentOFront[] = {
    r_num    ("CODIGO_BANCO",                      1,   3),
    blank    (                                     4,  14),
    r_num    ("BANCO_CODIGO_BARRAS",              18,   3),
    blank    (                                    21,  17),
    r_alpha  ("AGENCIA_CODIGO_BARRAS",            38,   4),
    r_num    ("CONTA_CODIGO_BARRAS",              42,   7),
    blank    (                                    49,  13),
    r_alpha  ("RAZAO_SOCIAL_FAVORECIDO",          62,  30),
    r_date   ("DATA_VENCIMENTO",                  92),
    r_date   ("DATA_PAGAMENTO",                  100),
    r_money  ("VALOR_PAGAMENTO",                 108,  15),
    r_alpha  ("SEU_NUMERO",                      123,  20),
    blank    (                                   143,  88),
};

// Segment N, positions shared by every tax: the due date is not sent, the payment date stands for it.
inline constexpr Field kSegmentNFront[] = {
    r_num    ("CODIGO_BANCO",                      1,   3),
    blank    (                                     4,  14),
    r_alpha  ("SEU_NUMERO",                       18,  20),
    blank    (                                    38,  20),
    r_alpha  ("NOME_CONTRIBUINTE",                58,  30),
    r_date   ("DATA_PAGAMENTO",                   88),
    r_money  ("VALOR_PAGAMENTO",                  96,  15),
    blank    (                                   111, 120),
};

// Itaú's own segment O.
inline constexpr Field kItauSegmentOFront[] = {
    r_num    ("CODIGO_BANCO",                      1,   3),
    blank    (                                     4,  14),
    r_num    ("BANCO_CODIGO_BARRAS",              18,   3),
    blank    (                                    21,  17),
    r_alpha  ("AGENCIA_CODIGO_BARRAS",            38,   4),
    r_num    ("CONTA_CODIGO_BARRAS",              42,   7),
    blank    (                                    49,  17),
    r_alpha  ("RAZAO_SOCIAL_FAVORECIDO",          66,  30),
    r_date   ("DATA_VENCIMENTO",                  96),
    blank    (                                   104,  18),
    r_money  ("VALOR_PAGAMENTO",                 122,  15),
    r_date   ("DATA_PAGAMENTO",                  137),
    blank    (                                   145,  30),
    r_alpha  ("SEU_NUMERO",                      175,  20),
    blank    (                                   195,  36),
};

// Itaú's own segment A: the account digit takes 42-43, read with blanks trimmed, since Itaú
// leaves 42 blank before a one-character digit (a two-character digit of another bank fills
// both).
inline constexpr Field kItauSegmentAFront[] = {
    r_num    ("CODIGO_BANCO",                      1,   3),
    blank    (                                     4,  17),
    r_num    ("CODIGO_BANCO_FORNECEDOR",          21,   3),
    r_alpha  ("CODIGO_AGENCIA_FORNECEDOR",        24,   5),
    r_alpha  ("DIGITO_AGENCIA_FORNECEDOR",        29,   1),
    r_num    ("CONTA_CORRENTE",                   30,  12),
    r_alpha  ("DIGITO_CONTA_CORRENTE",            42,   2),
    r_alpha  ("RAZAO_SOCIAL_FAVORECIDO",          44,  30),
    r_alpha  ("SEU_NUMERO",                       74,  20),
    r_date   ("DATA_PAGAMENTO",                   94),
    blank    (                                   102,  18),
    r_money  ("VALOR_PAGAMENTO",                 120,  15),
    blank    (                                   135,  20),
    r_date   ("DATA_REAL",                       155),
    r_money  ("VALOR_REAL",                      163,  15),
    blank    (                                   178,  53),
};

// Itaú's own segment N, one form per tax (18-19), read where Itaú's remittance writes it:
// 14-digit amounts, the principal (the vehicle taxes' tax value) and the total paid, the due
// date where the form has one, and the payment date. Every form ends with the contributor's
// name at 166-195, the company's number of the payment at 196-215 and the occurrence codes
// (kCodeFields). Tests tie each position to the remittance's tables.
inline constexpr Field kItauNFim[] = {
    r_alpha  ("NOME_CONTRIBUINTE",               166,  30),
    r_alpha  ("SEU_NUMERO",                      196,  20),
    blank    (                                   216,  15),
    r_alpha  ("OCORRENCIA_1",                    231,   2),
    r_alpha  ("OCORRENCIA_2",                    233,   2),
    r_alpha  ("OCORRENCIA_3",                    235,   2),
    r_alpha  ("OCORRENCIA_4",                    237,   2),
    r_alpha  ("OCORRENCIA_5",                    239,   2),
};
// GPS (01): principal 44-57, surcharge 58-71, adjustment 72-85, total 86-99, payment date 100.
inline constexpr Field kItauNGpsFront[] = {
    r_num    ("CODIGO_BANCO",                      1,   3),
    blank    (                                     4,  40),
    r_money  ("VALOR_PRINCIPAL",                  44,  14),
    r_money  ("VALOR_ACRESCIMO",                  58,  14),
    blank    (                                    72,  14),
    r_money  ("VALOR_ARRECADADO",                 86,  14),
    r_date   ("DATA_PAGAMENTO",                  100),
    blank    (                                   108,  58),
};
// DARF (02) and DARF Simples (03): principal 64-77, then the fine and interest or the
// surcharge up to 105, total 106-119, due date 120, payment date 128.
inline constexpr Field kItauNDarfFront[] = {
    r_num    ("CODIGO_BANCO",                      1,   3),
    blank    (                                     4,  60),
    r_money  ("VALOR_PRINCIPAL",                  64,  14),
    blank    (                                    78,  28),
    r_money  ("VALOR_ARRECADADO",                106,  14),
    r_date   ("DATA_VENCIMENTO",                 120),
    r_date   ("DATA_PAGAMENTO",                  128),
    blank    (                                   136,  30),
};
// GARE (05): principal 83-96, interest and fine up to 124, total 125-138, due date 139,
// payment date 147.
inline constexpr Field kItauNGareFront[] = {
    r_num    ("CODIGO_BANCO",                      1,   3),
    blank    (                                     4,  79),
    r_money  ("VALOR_PRINCIPAL",                  83,  14),
    blank    (                                    97,  28),
    r_money  ("VALOR_ARRECADADO",                125,  14),
    r_date   ("DATA_VENCIMENTO",                 139),
    r_date   ("DATA_PAGAMENTO",                  147),
    blank    (                                   155,  11),
};
// IPVA (07) and DPVAT (08): tax value 67-80, discount 81-94, total 95-108, due date 109,
// payment date 117.
inline constexpr Field kItauNVeiculoFront[] = {
    r_num    ("CODIGO_BANCO",                      1,   3),
    blank    (                                     4,  63),
    r_money  ("VALOR_PRINCIPAL",                  67,  14),
    r_money  ("VALOR_DESCONTO",                   81,  14),
    r_money  ("VALOR_ARRECADADO",                 95,  14),
    r_date   ("DATA_VENCIMENTO",                 109),
    r_date   ("DATA_PAGAMENTO",                  117),
    blank    (                                   125,  41),
};
// HSBC's own records, read where the HSBC remittance writes them: the file header's kind of
// answer at 181, the batch header's service type, segment A's 16-character seu número and its
// 13-digit amount at 122-134, segment J's amount at 155-167. Tests tie each position to the
// remittance's tables.
inline constexpr Field kHsbcFileHeaderFields[] = {
    blank    (                                     1, 180),
    r_alpha  ("TIPO_RETORNO",                    181,   1),   // 1: a consistency file
    blank    (                                   182,  59),
};
inline constexpr Field kHsbcBatchHeaderFields[] = {
    blank    (                                     1,   9),
    r_alpha  ("FINALIDADE_DOC",                   10,   2),   // the service type; "50": transfers
    r_num    ("MODALIDADE_PAGAMENTO",             12,   2),
    blank    (                                    14, 227),
};
inline constexpr Field kHsbcSegmentAFront[] = {
    r_num    ("CODIGO_BANCO",                      1,   3),
    blank    (                                     4,  17),
    r_num    ("CODIGO_BANCO_FORNECEDOR",          21,   3),
    r_alpha  ("CODIGO_AGENCIA_FORNECEDOR",        24,   5),
    blank    (                                    29,   1),
    r_num    ("CONTA_CORRENTE_HSBC",              30,  12),
    r_alpha  ("DIGITO_CONTA_CORRENTE_HSBC",       42,   1),
    blank    (                                    43,   1),
    r_alpha  ("RAZAO_SOCIAL_FAVORECIDO",          44,  30),
    r_alpha  ("SEU_NUMERO",                       74,  16),
    blank    (                                    90,   4),
    r_date   ("DATA_VENCIMENTO",                  94),        // the date scheduled
    blank    (                                   102,  20),
    r_money  ("VALOR_PAGAMENTO",                 122,  13),
    blank    (                                   135,  96),
};
inline constexpr Field kHsbcSegmentJFront[] = {
    r_num    ("CODIGO_BANCO",                      1,   3),
    blank    (                                     4,  14),
    r_num    ("CODIGO_BANCO_FORNECEDOR",          18,   3),   // the bill's bank
    blank    (                                    21,  41),
    r_alpha  ("RAZAO_SOCIAL_FAVORECIDO",          62,  30),
    r_date   ("DATA_VENCIMENTO",                  92),
    blank    (                                   100,  45),
    r_date   ("DATA_PAGAMENTO",                  145),
    blank    (                                   153,   2),
    r_money  ("VALOR_PAGAMENTO",                 155,  13),
    blank    (                                   168,  15),
    r_alpha  ("SEU_NUMERO",                      183,  20),
    blank    (                                   203,  28),
};
// Santander's segment I, a credit order by teleprocessing (OCT): the name at 33-72 (where the
// Santander remittance sends the company's), the amount, the payment date and the company's
// number of the payment. Santander's other segments are the shared records above. Tests tie
// each position to the remittance's tables.
inline constexpr Field kSantanderSegmentIFront[] = {
    r_num    ("CODIGO_BANCO",                      1,   3),
    blank    (                                     4,  29),
    r_alpha  ("RAZAO_SOCIAL_FAVORECIDO",          33,  40),
    blank    (                                    73,  40),
    r_money  ("VALOR_PAGAMENTO",                 113,  15),
    r_date   ("DATA_PAGAMENTO",                  128),
    r_alpha  ("SEU_NUMERO",                      136,  20),
    blank    (                                   156,  75),
};
// clang-format on

inline constexpr auto kSegmentAFields = join(kSegmentAFront, kCodeFields);
inline constexpr auto kSegmentJFields = join(kSegmentJFront, kCodeFields);
inline constexpr auto kSegmentOFields = join(kSegmentOFront, kCodeFields);
inline constexpr auto kSegmentNFields = join(kSegmentNFront, kCodeFields);
inline constexpr auto kItauSegmentOFields = join(kItauSegmentOFront, kCodeFields);
inline constexpr auto kItauSegmentAFields = join(kItauSegmentAFront, kCodeFields);
inline constexpr auto kItauSegmentNGpsFields = join(kItauNGpsFront, kItauNFim);
inline constexpr auto kItauSegmentNDarfFields = join(kItauNDarfFront, kItauNFim);
inline constexpr auto kItauSegmentNGareFields = join(kItauNGareFront, kItauNFim);
inline constexpr auto kItauSegmentNVeiculoFields = join(kItauNVeiculoFront, kItauNFim);
inline constexpr auto kHsbcSegmentAFields = join(kHsbcSegmentAFront, kCodeFields);
inline constexpr auto kHsbcSegmentJFields = join(kHsbcSegmentJFront, kCodeFields);
inline constexpr auto kSantanderSegmentIFields = join(kSantanderSegmentIFront, kCodeFields);

inline constexpr RecordDef kBatchHeader{"header de lote", 240, Role::BatchHeader, kBatchHeaderFields};
inline constexpr RecordDef kSegmentA{"segmento A", 240, Role::Detail, kSegmentAFields};
inline constexpr RecordDef kSegmentJ{"segmento J", 240, Role::Detail, kSegmentJFields};
inline constexpr RecordDef kSegmentO{"segmento O", 240, Role::Detail, kSegmentOFields};
inline constexpr RecordDef kSegmentN{"segmento N", 240, Role::Detail, kSegmentNFields};
inline constexpr RecordDef kItauSegmentO{"segmento O (Itaú)", 240, Role::Detail, kItauSegmentOFields};
inline constexpr RecordDef kItauSegmentA{"segmento A (Itaú)", 240, Role::Detail, kItauSegmentAFields};
inline constexpr RecordDef kItauSegmentNGps{"segmento N (Itaú, GPS)", 240, Role::Detail, kItauSegmentNGpsFields};
inline constexpr RecordDef kItauSegmentNDarf{"segmento N (Itaú, DARF)", 240, Role::Detail, kItauSegmentNDarfFields};
inline constexpr RecordDef kItauSegmentNGare{"segmento N (Itaú, GARE)", 240, Role::Detail, kItauSegmentNGareFields};
inline constexpr RecordDef kItauSegmentNVeiculo{"segmento N (Itaú, IPVA/DPVAT)", 240, Role::Detail,
                                                kItauSegmentNVeiculoFields};

inline constexpr RecordDef kHsbcFileHeader{"header de arquivo (HSBC)", 240, Role::Control, kHsbcFileHeaderFields};
inline constexpr RecordDef kHsbcBatchHeader{"header de lote (HSBC)", 240, Role::BatchHeader, kHsbcBatchHeaderFields};
inline constexpr RecordDef kHsbcSegmentA{"segmento A (HSBC)", 240, Role::Detail, kHsbcSegmentAFields};
inline constexpr RecordDef kHsbcSegmentJ{"segmento J (HSBC)", 240, Role::Detail, kHsbcSegmentJFields};
inline constexpr RecordDef kSantanderSegmentI{"segmento I (Santander)", 240, Role::Detail, kSantanderSegmentIFields};

static_assert(table_ok(kHsbcFileHeader));
static_assert(table_ok(kHsbcBatchHeader));
static_assert(table_ok(kHsbcSegmentA));
static_assert(table_ok(kHsbcSegmentJ));
static_assert(table_ok(kSantanderSegmentI));
static_assert(table_ok(kBatchHeader));
static_assert(table_ok(kSegmentA));
static_assert(table_ok(kSegmentJ));
static_assert(table_ok(kSegmentO));
static_assert(table_ok(kSegmentN));
static_assert(table_ok(kItauSegmentO));
static_assert(table_ok(kItauSegmentA));
static_assert(table_ok(kItauSegmentNGps));
static_assert(table_ok(kItauSegmentNDarf));
static_assert(table_ok(kItauSegmentNGare));
static_assert(table_ok(kItauSegmentNVeiculo));

// Whether a field of a return record lies exactly where a field of the remittance lies (or,
// with `whole` false, starts where it starts). Written without pointers to the fields, which
// some compilers' sanitizer builds cannot compare while evaluating constants.
consteval bool same_place(const RecordDef& ret, std::string_view name, const RecordDef& rem,
                          std::string_view rem_name, bool whole = true) {
    for (const Field& a : ret.fields)
        if (a.name == name)
            for (const Field& b : rem.fields)
                if (b.name == rem_name) return a.start == b.start && (!whole || a.length == b.length);
    return false;
}
consteval bool same_place(const RecordDef& ret, const RecordDef& rem, std::string_view name) {
    return same_place(ret, name, rem, name);
}
consteval bool starts_at(const RecordDef& ret, std::string_view name, const RecordDef& rem,
                         std::string_view rem_name) {
    return same_place(ret, name, rem, rem_name, false);
}

namespace rem = bankfile::cnab240;
static_assert(same_place(kBatchHeader, rem::kBatchHeader, "MODALIDADE_PAGAMENTO"));
static_assert(same_place(kSegmentA, rem::kSegmentA, "CODIGO_BANCO_FORNECEDOR"));
static_assert(same_place(kSegmentA, rem::kSegmentA, "CODIGO_AGENCIA_FORNECEDOR"));
static_assert(same_place(kSegmentA, rem::kSegmentA, "DIGITO_AGENCIA_FORNECEDOR"));
static_assert(same_place(kSegmentA, rem::kSegmentA, "CONTA_CORRENTE"));
static_assert(same_place(kSegmentA, rem::kSegmentA, "DIGITO_CONTA_CORRENTE_1"));
static_assert(same_place(kSegmentA, rem::kSegmentA, "RAZAO_SOCIAL_FAVORECIDO"));
static_assert(same_place(kSegmentA, rem::kSegmentA, "SEU_NUMERO"));
static_assert(same_place(kSegmentA, rem::kSegmentA, "DATA_PAGAMENTO"));
static_assert(same_place(kSegmentA, rem::kSegmentA, "VALOR_PAGAMENTO"));
static_assert(same_place(kSegmentA, rem::kSegmentA, "DATA_REAL"));
static_assert(same_place(kSegmentA, rem::kSegmentA, "VALOR_REAL"));
static_assert(starts_at(kSegmentJ, "BANCO_CODIGO_BARRAS", rem::kSegmentJ, "CODIGO_BARRAS"));
static_assert(same_place(kSegmentJ, rem::kSegmentJ, "RAZAO_SOCIAL_FAVORECIDO"));
static_assert(same_place(kSegmentJ, rem::kSegmentJ, "DATA_VENCIMENTO"));
static_assert(same_place(kSegmentJ, rem::kSegmentJ, "VALOR_TITULO"));
static_assert(same_place(kSegmentJ, rem::kSegmentJ, "DATA_PAGAMENTO"));
static_assert(same_place(kSegmentJ, rem::kSegmentJ, "VALOR_PAGAMENTO"));
static_assert(same_place(kSegmentJ, rem::kSegmentJ, "SEU_NUMERO"));
static_assert(starts_at(kSegmentO, "BANCO_CODIGO_BARRAS", rem::kSegmentO, "CODIGO_BARRAS"));
static_assert(same_place(kSegmentO, rem::kSegmentO, "RAZAO_SOCIAL_FAVORECIDO"));
static_assert(same_place(kSegmentO, rem::kSegmentO, "DATA_VENCIMENTO"));
static_assert(same_place(kSegmentO, rem::kSegmentO, "DATA_PAGAMENTO"));
static_assert(same_place(kSegmentO, rem::kSegmentO, "VALOR_PAGAMENTO"));
static_assert(same_place(kSegmentO, rem::kSegmentO, "SEU_NUMERO"));
static_assert(same_place(kSegmentN, rem::kSegmentNDarf, "SEU_NUMERO"));
static_assert(same_place(kSegmentN, rem::kSegmentNDarf, "NOME_CONTRIBUINTE"));
static_assert(same_place(kSegmentN, rem::kSegmentNDarf, "DATA_PAGAMENTO"));
static_assert(same_place(kSegmentN, rem::kSegmentNDarf, "VALOR_PAGAMENTO"));

// Lines by record type (position 8) and segment (14). J-52, the optional payer and payee
// record, also has segment J: a blank at 15 and "52" at 18-19 tell it apart.
inline constexpr Key kBatchHeaderKey{8, "1"};
inline constexpr Key kDetailKey{8, "3"};
inline constexpr Key kBatchTrailerKey{8, "5"};
inline constexpr Key kFileTrailerKey{8, "9"};

// Every record above, for review and for the stored dump the tests compare.
inline constexpr const RecordDef* kRecords[] = {&kBatchHeader,  &kSegmentA,     &kSegmentJ,
                                                &kSegmentO,     &kSegmentN,     &kItauSegmentO,
                                                &kItauSegmentA, &kItauSegmentNGps, &kItauSegmentNDarf,
                                                &kItauSegmentNGare, &kItauSegmentNVeiculo,
                                                &kHsbcFileHeader, &kHsbcBatchHeader, &kHsbcSegmentA,
                                                &kHsbcSegmentJ, &kSantanderSegmentI};

// The frame reads a batch's payment kind from its header (12-13), for FORMA_PAGAMENTO. A
// remittance's file header holds "1" at 143 (a return's "2").
// "00": credit or debit effected; "BD": inclusion effected, the payment scheduled.
inline constexpr ReturnLayout kReturnLayout{.detail = kDetailKey,
                                            .batch_header = kBatchHeaderKey,
                                            .batch_header_record = &kBatchHeader,
                                            .batch_kind_field = "MODALIDADE_PAGAMENTO",
                                            .batch_trailer = kBatchTrailerKey,
                                            .file_trailer = kFileTrailerKey,
                                            .remittance_header = {{{8, "0"}, {143, "1"}}},
                                            .payment_codes = {"00"},
                                            .scheduling_codes = {"BD"},
                                            .bank_at = 1,
                                            .agency = {53, 5},
                                            .account = {59, 12}};
// HSBC's batch header also gives the service type.
inline constexpr ReturnLayout kHsbcReturnLayout = [] {
    ReturnLayout l = kReturnLayout;
    l.batch_header_record = &kHsbcBatchHeader;
    return l;
}();

}  // namespace returns::cnab240
