#pragma once
// Segment N's state-tax data, as the layouts that write GARE-SP, DARJ and the vehicle taxes over
// the CNAB 240 base share them: from 135 the GARE form whole and the vehicle form up to the plate
// (each bank writes its own fields from 162 on); from 133 the DARJ form, which has no tax code.
// Their principal, fine and interest (the other entities with it) add up to the amount paid.
#include "bankfile/field.h"

namespace remittance {

// clang-format off
// GARE-SP (ICMS, DR, ITCMD).
inline constexpr bankfile::Field kSegmentNGareRest[] = {
    bankfile::date     ("DATA_VENCIMENTO",             135,   8, bankfile::DateFmt::DDMMYYYY),
    bankfile::num      ("INSCRICAO_ESTADUAL_TRIBUTO",  143,  12).steps(bankfile::Digits).column(),
    bankfile::num      ("CODIGO_DIVIDA_ATIVA",         155,  13).steps(bankfile::Digits).column(),
    bankfile::num      ("EXERCICIO",                   168,   6).column(),
    bankfile::num      ("NUMERO_PARCELA_NOTIFICACAO",  174,  13).steps(bankfile::Digits).column(),
    bankfile::money    ("VALOR_PRINCIPAL",             187,  15),
    bankfile::money    ("VALOR_MORA",                  202,  14),    // the interest and the other entities
    bankfile::money    ("VALOR_MULTA",                 216,  14),
    bankfile::blank    (                               230,   1),
    bankfile::blank    (                               231,  10),
};

// DARJ (21): the state registration and the document of origin, the amounts, due date and year.
inline constexpr bankfile::Field kSegmentNDarjRest[] = {
    bankfile::num      ("INSCRICAO_ESTADUAL_TRIBUTO",  133,   8).steps(bankfile::NoAccents, bankfile::Digits).column(),
    bankfile::num      ("NUMERO_TITULO",               141,  16).steps(bankfile::NoAccents, bankfile::Digits).column(),   // document of origin
    bankfile::money    ("VALOR_PRINCIPAL",             157,  15),
    bankfile::constant ("VALOR_ATUALIZACAO",           172,  15, "000000000000000"),
    bankfile::money    ("VALOR_MORA",                  187,  15),    // the interest and the other entities
    bankfile::money    ("VALOR_MULTA",                 202,  15),
    bankfile::date     ("DATA_VENCIMENTO",             217,   8, bankfile::DateFmt::DDMMYYYY),
    bankfile::num      ("EXERCICIO",                   225,   6).column(),
    bankfile::blank    (                               231,  10),
};

// IPVA, licensing and DPVAT, 135-161.
inline constexpr bankfile::Field kSegmentNVeiculoFront[] = {
    bankfile::num      ("EXERCICIO",                   135,   4).column(),
    bankfile::num      ("RENAVAM",                     139,   9).steps(bankfile::Digits).column(),
    bankfile::alpha    ("UNIDADE_FEDERATIVA",          148,   2).refuse().column(),
    bankfile::num      ("CODIGO_MUNICIPIO",            150,   5).steps(bankfile::Digits).column(),
    bankfile::num      ("PLACA",                       155,   7).steps(bankfile::Digits).column(),   // ABC1234: 0001234
};
// clang-format on

}  // namespace remittance
