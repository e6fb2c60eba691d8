#pragma once
// Bradesco's Pag-For return (bank 237, 500 positions): the bank's answer to a Pag-For
// remittance, one file header, one detail per answered item and one trailer, no batches. Every
// line after the header is a detail, the last line of the file being the trailer.
//
// The header tells the kind of answer at 68 (1: a scheduling confirmation); a remittance holds
// "0" at 106, which the bank's answer never does. A detail is the remittance's detail with the
// bank's part filled in: the payment date at 266-273 and five occurrence codes at 279-288.
// Positions the reader does not read are fillers. Tests tie each position to the remittance's
// tables.
#include "bankfile/check.h"
#include "bankfile/field.h"
#include "returns/layouts/return_fields.h"
#include "returns/return_layout.h"

namespace returns::pagfor {

using namespace bankfile;
using namespace returns::fields;

// clang-format off
inline constexpr Field kHeaderFields[] = {
    blank    (                                     1,  67),
    r_alpha  ("TIPO_RETORNO",                     68,   1),   // 1: scheduling confirmation
    blank    (                                    69, 432),
};

inline constexpr Field kDetalheFields[] = {
    blank    (                                     1,   2),
    r_alpha  ("DOCUMENTO_FAVORECIDO",              3,  15),
    r_alpha  ("NOME_FAVORECIDO",                  18,  30),
    blank    (                                    48,  48),
    r_num    ("BANCO_FAVORECIDO",                 96,   3),
    r_alpha  ("AGENCIA_FAVORECIDO",               99,   5),   // text: leading zeros stay
    r_alpha  ("DIGITO_AGENCIA_FAVORECIDO",       104,   1),
    r_num    ("CONTA_FAVORECIDO",                105,  13),
    r_alpha  ("DIGITO_CONTA_FAVORECIDO",         118,   2),
    r_alpha  ("NUMERO_PAGAMENTO",                120,  16),   // TIPO and item, or a tracking code
    blank    (                                   136,  30),
    r_date   ("DATA_VENCIMENTO",                 166, DateFmt::YYYYMMDD),
    blank    (                                   174,  21),
    r_money  ("VALOR_DOCUMENTO",                 195,  10),
    r_money  ("VALOR_PAGAMENTO",                 205,  15),
    blank    (                                   220,  30),
    r_num    ("TIPO_DOCUMENTO_PAGFOR",           250,   2),
    blank    (                                   252,  12),
    r_num    ("MODALIDADE_PAGAMENTO",            264,   2),
    r_date   ("DATA_PAGAMENTO",                  266, DateFmt::YYYYMMDD),
    blank    (                                   274,   5),
    r_alpha  ("OCORRENCIA_1",                    279,   2),
    r_alpha  ("OCORRENCIA_2",                    281,   2),
    r_alpha  ("OCORRENCIA_3",                    283,   2),
    r_alpha  ("OCORRENCIA_4",                    285,   2),
    r_alpha  ("OCORRENCIA_5",                    287,   2),
    blank    (                                   289, 127),
    r_alpha  ("NUMERO_TITULO",                   416,  35),   // as the remittance sent it
    blank    (                                   451,  50),
};

// The payment number's two parts over the same line: the item's TIPO letter and its number.
inline constexpr Field kNumeroItemFields[] = {
    blank    (                                     1, 119),
    r_alpha  ("TIPO_ITEM",                       120,   1),
    r_alpha  ("NUMERO_ITEM",                     121,  15),
    blank    (                                   136, 365),
};
// clang-format on

inline constexpr RecordDef kHeader{"header de arquivo", 500, Role::Control, kHeaderFields};
inline constexpr RecordDef kDetalhe{"detalhe", 500, Role::Detail, kDetalheFields};
inline constexpr RecordDef kNumeroItem{"detalhe (número do item)", 500, Role::Detail, kNumeroItemFields};

inline constexpr const RecordDef* kRecords[] = {&kHeader, &kDetalhe, &kNumeroItem};
static_assert(tables_ok(kRecords));

// Every line after the header is a detail; the trailer ("9" at 1) closes the file. A remittance
// holds "0" at 106. The header names no bank: Pag-For is Bradesco's alone.
inline constexpr ReturnLayout kReturnLayout{.detail = {},
                                            .file_trailer = {1, "9"},
                                            .remittance_header = {{{106, "0"}}},
                                            .header_line = true,
                                            // "BW" and "HF": paid; "BD" and "HA": scheduled.
                                            .payment_codes = {"BW", "HF"},
                                            .scheduling_codes = {"BD", "HA"}};

}  // namespace returns::pagfor
