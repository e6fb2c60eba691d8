#pragma once
// Segment W of an FGTS payment, as the layouts that send its tax data write it over the CNAB 240
// base: the tax code, the taxpayer's kind and registration, the FGTS id, then the Conectividade
// Social seal and its digit moved after them. Each bank puts its own code in front.
#include "bankfile/derive.h"
#include "bankfile/field.h"
#include "bankfile/layouts/cnab240_base.h"

namespace remittance {

// clang-format off
inline constexpr bankfile::Change kSegmentWFgtsChanges[] = {
    bankfile::clear(190),
    bankfile::add(bankfile::alpha    ("CODIGO_RECEITA_TRIBUTO",      179,   6).refuse().column()),
    bankfile::add(bankfile::alpha    ("TIPO_CONTRIBUINTE",           185,   2).refuse().column()),
    bankfile::add(bankfile::alpha    ("ID_CONTRIBUINTE",             187,  14).refuse()),   // letters and digits only
    bankfile::add(bankfile::alpha    ("ID_FGTS",                     201,  16).refuse().column()),
    bankfile::replace(bankfile::num  ("NUMERO_LACRE_CONECT_SOCIAL",  217,   9).column()),
    bankfile::replace(bankfile::num  ("DIGITO_LACRE_CONECT_SOCIAL",  226,   2).column()),
    bankfile::add(bankfile::blank    (                               228,   3)),
};
// clang-format on

inline constexpr auto kSegmentWFgtsFields = bankfile::derived<kSegmentWFgtsChanges>(bankfile::cnab240::kSegmentWFields);

}  // namespace remittance
