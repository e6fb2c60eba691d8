#pragma once
// Safra's payment return (bank 422, 400 positions): the bank's answer to a Safra remittance, a
// header, one line per answered item and a trailer, no batches. Every line after the header is
// a detail, the last line of the file being the trailer.
//
// A detail keeps what the remittance sent at 1-106 (the item's TIPO letter at 38 and its
// number at 39-62, the payee's document at 63-76, the title number at 80-89) and gives the bank's
// answer after it: the payment kind at 108 ("C", "L", "K"; "A" answers no item), the occurrence
// at 109-110 with further codes at 166-273, and by kind the payee's bank data, the amounts and
// the payment date, at positions that overlap from one kind to another: each kind has a record
// of its own over the shared front. A remittance holds "1" at 2 of its header.
#include "bankfile/check.h"
#include "bankfile/field.h"
#include "returns/layouts/return_fields.h"
#include "returns/return_layout.h"

namespace returns::safra {

using namespace bankfile;
using namespace returns::fields;

// clang-format off
inline constexpr Field kHeaderFields[] = {
    blank    (                                     1,   1),
    r_alpha  ("CODIGO_REMESSA",                    2,   1),   // 1: a remittance
    blank    (                                     3, 398),
};

// What every detail shares.
inline constexpr Field kDetalheFields[] = {
    blank    (                                     1,  37),
    r_alpha  ("TIPO_ITEM",                        38,   1),   // "T": a transfer
    r_alpha  ("NUMERO_ITEM",                      39,  24),
    r_alpha  ("DOCUMENTO_FAVORECIDO",             63,  14),
    blank    (                                    77,   3),
    r_alpha  ("NUMERO_TITULO",                    80,  10),
    blank    (                                    90,  18),
    r_alpha  ("FORMA_PAGAMENTO",                 108,   1),
    r_alpha  ("OCORRENCIA",                      109,   2),
    blank    (                                   111,  36),
    r_date   ("DATA_VENCIMENTO",                 147, DateFmt::DDMMYY),
    blank    (                                   153, 143),
    r_alpha  ("NOME_FAVORECIDO",                 296,  30),
    blank    (                                   326,  75),
};

// The key of a transfer's item, and the further occurrence codes, over the same line.
inline constexpr Field kTransferenciaFields[] = {
    blank    (                                     1, 120),
    r_alpha  ("ID_ITEM_PAGAMENTO_TRANSF",        121,  15),
    blank    (                                   136, 265),
};
inline constexpr Field kOcorrenciasFields[] = {
    blank    (                                     1, 165),
    r_alpha  ("OCORRENCIA_2",                    166,   3),
    r_alpha  ("OCORRENCIAS",                     169, 105),   // three characters each
    blank    (                                   274, 127),
};

// Kind "C": a credit, its one value, no payment date.
inline constexpr Field kCreditoFields[] = {
    blank    (                                     1, 126),
    r_num    ("BANCO_FAVORECIDO",                127,   3),
    blank    (                                   130,  23),
    r_money  ("VALOR_DOCUMENTO",                 153,  13),
    blank    (                                   166, 180),
    r_alpha  ("AGENCIA_FAVORECIDO",              346,   7),
    r_num    ("CONTA_FAVORECIDO",                353,  10),
    blank    (                                   363,  38),
};
// Kind "L": the document's value and the value paid, the payee's bank data, the payment date.
inline constexpr Field kLiquidacaoFields[] = {
    blank    (                                     1, 152),
    r_money  ("VALOR_DOCUMENTO",                 153,  13),
    blank    (                                   166,  52),
    r_money  ("VALOR_PAGAMENTO",                 218,  13),
    blank    (                                   231,  16),
    r_num    ("BANCO_FAVORECIDO",                247,   3),
    r_alpha  ("AGENCIA_FAVORECIDO",              250,   7),
    blank    (                                   257,   3),
    r_num    ("CONTA_FAVORECIDO",                260,  10),
    blank    (                                   270, 115),
    r_date   ("DATA_PAGAMENTO",                  385, DateFmt::DDMMYY),
    blank    (                                   391,  10),
};
// Kind "K": one value, the payment date.
inline constexpr Field kBoletoFields[] = {
    blank    (                                     1, 357),
    r_money  ("VALOR_DOCUMENTO",                 358,  13),
    r_date   ("DATA_PAGAMENTO",                  371, DateFmt::DDMMYY),
    blank    (                                   377,  24),
};
// clang-format on

inline constexpr RecordDef kHeader{"header de arquivo", 400, Role::Control, kHeaderFields};
inline constexpr RecordDef kDetalhe{"detalhe", 400, Role::Detail, kDetalheFields};
inline constexpr RecordDef kTransferencia{"detalhe (transferência)", 400, Role::Detail, kTransferenciaFields};
inline constexpr RecordDef kOcorrencias{"detalhe (ocorrências)", 400, Role::Detail, kOcorrenciasFields};
inline constexpr RecordDef kCredito{"detalhe (forma C)", 400, Role::Detail, kCreditoFields};
inline constexpr RecordDef kLiquidacao{"detalhe (forma L)", 400, Role::Detail, kLiquidacaoFields};
inline constexpr RecordDef kBoleto{"detalhe (forma K)", 400, Role::Detail, kBoletoFields};

inline constexpr const RecordDef* kRecords[] = {&kHeader,  &kDetalhe,    &kTransferencia, &kOcorrencias,
                                                &kCredito, &kLiquidacao, &kBoleto};
static_assert(tables_ok(kRecords));

inline constexpr ReturnLayout kReturnLayout{.detail = {},
                                            .file_trailer = {1, "9"},
                                            .remittance_header = {{{2, "1"}}},
                                            .header_line = true,
                                            .bank_at = 77};

}  // namespace returns::safra
