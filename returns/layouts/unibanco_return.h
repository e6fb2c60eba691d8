#pragma once
// Unibanco's payment return (bank 409): a layout of the bank's own, not the remittance's, of
// lines of at least 500 positions. The first line is skipped; details are of record type "1" (a
// slip of Unibanco itself) or "2" (every other payment, in sub-types by position 65); every
// other line (trailers, of whatever type) is passed over, closing the details before it.
//
// Type 2 comes in three forms: sub-types 0, 1, 2, 3, 4, 7 and 8 (a credit or a slip of another
// bank), sub-type 9, and sub-type 6 (a tax, DARF or GPS by position 334); any other sub-type
// answers nothing. Each form reads the payee, the single amount (both values), the item number
// (the lookup key), the date that gates the situation, the liquidation code at 376-377 and five
// codes at positions of its own.
#include "bankfile/check.h"
#include "bankfile/field.h"
#include "returns/layouts/return_fields.h"
#include "returns/return_layout.h"

namespace returns::unibanco {

using namespace bankfile;
using namespace returns::fields;

// clang-format off
// Type 1: a slip of Unibanco itself. Its amounts are 13 digits in centavos.
inline constexpr Field kTipo1Fields[] = {
    blank    (                                     1, 164),
    r_alpha  ("NOME_FAVORECIDO",                 165,  30),
    r_alpha  ("AGENCIA_FAVORECIDO",              195,   4),
    r_num    ("CONTA_FAVORECIDO",                199,   6),
    r_alpha  ("DIGITO_CONTA_FAVORECIDO",         205,   1),
    blank    (                                   206,   9),
    r_num    ("BANCO_FAVORECIDO",                215,   3),
    blank    (                                   218,  55),
    r_alpha  ("NUMERO_ITEM",                     273,  10),
    blank    (                                   283,  93),
    r_alpha  ("LIQUIDACAO",                      376,   2),   // "17" or "22": liquidated
    r_date   ("DATA_PAGAMENTO",                  378, DateFmt::DDMMYY),
    blank    (                                   384,  15),
    r_date   ("DATA_VENCIMENTO",                 399, DateFmt::DDMMYY),
    r_money  ("VALOR_DOCUMENTO",                 405,  13),
    blank    (                                   418,  70),
    r_money  ("VALOR_PAGAMENTO",                 488,  13),
};

// Type 2, sub-types 0, 1, 2, 3, 4, 7 and 8.
inline constexpr Field kTipo2Fields[] = {
    blank    (                                     1,  43),
    r_num    ("BANCO_FAVORECIDO",                 44,   4),
    r_alpha  ("AGENCIA_FAVORECIDO",               48,   4),
    r_num    ("CONTA_FAVORECIDO",                 52,  10),
    blank    (                                    62,   4),
    r_money  ("VALOR_PAGAMENTO",                  66,  13),
    r_alpha  ("NUMERO_ITEM",                      79,  15),
    blank    (                                    94,  12),
    r_alpha  ("NOME_FAVORECIDO",                 106,  30),
    blank    (                                   136, 117),
    r_date   ("DATA_VENCIMENTO",                 253, DateFmt::DDMMYY),
    blank    (                                   259,  65),
    r_alpha  ("DIGITO_AGENCIA_FAVORECIDO",       324,   1),
    r_alpha  ("DIGITO_CONTA_FAVORECIDO",         325,   1),
    blank    (                                   326,  25),
    r_date   ("DATA_PAGAMENTO",                  351, DateFmt::DDMMYY),
    blank    (                                   357,  19),
    r_alpha  ("LIQUIDACAO",                      376,   2),   // "52": liquidated
    blank    (                                   378,   6),
    r_alpha  ("OCORRENCIA_1",                    384,   2),
    r_alpha  ("OCORRENCIA_2",                    386,   2),
    r_alpha  ("OCORRENCIA_3",                    388,   2),
    blank    (                                   390,  10),
    r_alpha  ("OCORRENCIA_4",                    400,   2),
    r_alpha  ("OCORRENCIA_5",                    402,   2),
    blank    (                                   404,  97),
};

// Type 2, sub-type 9: the bank and the payee only.
inline constexpr Field kTipo2Sub9Fields[] = {
    blank    (                                     1,  43),
    r_num    ("BANCO_FAVORECIDO",                 44,   4),
    blank    (                                    48,  18),
    r_money  ("VALOR_PAGAMENTO",                  66,  13),
    blank    (                                    79,  21),
    r_date   ("DATA_PAGAMENTO",                  100, DateFmt::DDMMYY),
    r_alpha  ("NOME_FAVORECIDO",                 106,  30),
    blank    (                                   136,  95),
    r_alpha  ("NUMERO_ITEM",                     231,  15),
    blank    (                                   246,   7),
    r_date   ("DATA_VENCIMENTO",                 253, DateFmt::DDMMYY),
    blank    (                                   259, 117),
    r_alpha  ("LIQUIDACAO",                      376,   2),
    r_alpha  ("OCORRENCIA_1",                    378,   2),
    r_alpha  ("OCORRENCIA_2",                    380,   2),
    blank    (                                   382,   1),
    r_alpha  ("OCORRENCIA_3",                    383,   2),
    r_alpha  ("OCORRENCIA_4",                    385,   2),
    r_alpha  ("OCORRENCIA_5",                    387,   2),
    blank    (                                   389, 112),
};

// Type 2, sub-type 6: a tax. Its one date, YYMMDD, is both the due date and the one that gates
// the situation.
inline constexpr Field kTipo2Sub6Fields[] = {
    blank    (                                     1,   1),
    r_alpha  ("AGENCIA_FAVORECIDO",                2,   4),
    r_num    ("CONTA_FAVORECIDO",                  6,   6),
    r_alpha  ("DIGITO_CONTA_FAVORECIDO",          12,   1),
    r_alpha  ("NOME_FAVORECIDO",                  13,  30),
    blank    (                                    43,  23),
    r_money  ("VALOR_PAGAMENTO",                  66,  13),
    blank    (                                    79, 255),
    r_alpha  ("TRIBUTO",                         334,   1),   // "1" DARF, "2" GPS
    blank    (                                   335,  16),
    r_date   ("DATA_TRIBUTO",                    351, DateFmt::YYMMDD),
    r_alpha  ("NUMERO_ITEM",                     357,  11),
    blank    (                                   368,   8),
    r_alpha  ("LIQUIDACAO",                      376,   2),
    blank    (                                   378,   6),
    r_alpha  ("OCORRENCIA_1",                    384,   2),
    r_alpha  ("OCORRENCIA_2",                    386,   2),
    r_alpha  ("OCORRENCIA_3",                    388,   2),
    blank    (                                   390,  10),
    r_alpha  ("OCORRENCIA_4",                    400,   2),
    r_alpha  ("OCORRENCIA_5",                    402,   2),
    blank    (                                   404,  97),
};

// Any other sub-type: nothing is read of it.
inline constexpr Field kOutroFields[] = {
    blank    (                                     1, 500),
};
// clang-format on

inline constexpr RecordDef kTipo1{"detalhe tipo 1", 500, Role::Detail, kTipo1Fields};
inline constexpr RecordDef kTipo2{"detalhe tipo 2", 500, Role::Detail, kTipo2Fields};
inline constexpr RecordDef kTipo2Sub9{"detalhe tipo 2 (subtipo 9)", 500, Role::Detail, kTipo2Sub9Fields};
inline constexpr RecordDef kTipo2Sub6{"detalhe tipo 2 (subtipo 6, tributo)", 500, Role::Detail, kTipo2Sub6Fields};
inline constexpr RecordDef kOutro{"detalhe tipo 2 (outro subtipo)", 500, Role::Detail, kOutroFields};

inline constexpr const RecordDef* kRecords[] = {&kTipo1, &kTipo2, &kTipo2Sub9, &kTipo2Sub6, &kOutro};
static_assert(tables_ok(kRecords));

// A file whose first line is no header of 500 positions (another bank's return, a CNAB 240
// remittance) is not read as an empty return. The bank's trailers are told by their type
// being no detail's, never by one type assumed.
inline constexpr ReturnLayout kReturnLayout{.detail = {1, "1"},
                                            .file_trailer = {},
                                            .header_line = true,
                                            .other_detail = {1, "2"},
                                            .return_header = {1, "0"},
                                            .return_header_length = 500,
                                            .trailer_by_type = true,
                                            .bank_at = 67};

}  // namespace returns::unibanco
