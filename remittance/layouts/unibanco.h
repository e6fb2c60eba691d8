#pragma once
// Unibanco's accounts-payable remittance (bank 409): records of 320 characters, one file header
// ("0"), one detail per item in the layout its payment kind chooses (nine layouts) and one file
// trailer ("9"); no batches. Every record ends with its sequence number in the file at 315-320.
//
// Every detail but that of kind 30 begins with "2" and the paying account, carries at 33-50 the
// payee block (what the control number is computed from), at 51-67 the compensation and
// finality codes and the amount paid, and at 263-280 the control number; the tax kinds (05,
// 06, 07) share 68-128.
//
// What the generator gives:
// - CONTA_EMPRESA (and CONTA_EMPRESA_2, _3 in kind 30): the paying account as 11 characters
//   (agency 4, account 6, digit 1: Q_Parametro, each zero-filled; longer is refused); in the header,
//   DATA_GERACAO (today); RAZAO_SOCIAL_EMPRESA is Q_Parametro's column.
// - DATA_GERACAO and DATA_PAGAMENTO (the batch's date) in every detail.
// - VALOR_PAGAMENTO (55-67, kind 30's 142-154): the amount paid, VALOR_BRUTO, the amount the
//   batch approved (a late credit is paid with its fine); it feeds running total 1, which the
//   trailer writes and the file check compares with the batch's total. The DARFs' VALOR_PRINCIPAL
//   (137), MULTA (150) and VALOR_MORA (163): the fine and interest charged (none for a title on
//   time, rule set B) and the principal what VALOR_BRUTO leaves of them, so that they add up to
//   the amount paid; the GPS's VALOR_PRINCIPAL (135) is VALOR_BRUTO less the surcharge plus the
//   discount, which it writes beside it. ACRESCIMO and DESCONTO: the surcharge and the discount.
// - CODIGO_COMPENSACAO (53): the item's compensation code ("5" DOC, "7" TED, "8" special TED),
//   "7" for a transfer between the company's accounts, which goes by TED.
// - NUMERO_CONTROLE: (payee block + the amount at 55-67 in cents) x the compensation digit at
//   53, the payee block being 33-50 as written, blanks read as zeros.
// - Kinds 01 and 04: CEP_SUFIXO and CEP_PREFIXO (again as CEP_PREFIXO_CONFERENCIA at 307 in kind
//   01), from CEPComZeros of CEP_FORNECEDOR; kind 01: CONTA_FAVORECIDO and
//   DIGITO_CONTA_FAVORECIDO as the account digit's length chooses, NOME_AGENCIA ("AGENCIA " and
//   the payee's bank name). TIPO_FAVORECIDO ("01" a person, "02" a company) in 01, 02 and 04;
//   CODIGO_FINALIDADE (codigo_finalidade) in 02; CODIGO_OCT (codigo_oct) and the item number
//   again as SEQUENCIAL_ITEM_CONFERENCIA in 03; CODIGO_BANCO_BOLETO (the payee's bank again) in
//   31; PERCENTUAL_RECEITA (the document value's share of VALOR_RECEITA_BRUTA_ACUMULADA) in 05;
//   TIPO_INSCRICAO_CONTRIBUINTE (tipo_inscricao_contribuinte) in 06.
// - The trailer's QTD_PAGAMENTOS (Q_Arquivo's item count).
// Every other value is the item query's column of the same name (column()).
//
// Names, addresses and towns are cut where the layout says ("first N"); item numbers, codes,
// documents, the control number and counts are never cut: one longer than its field (beyond
// leading zeros) is refused and the item goes to the rejection log.
#include <string>
#include <string_view>

#include "bankfile/check.h"
#include "bankfile/field.h"

namespace remittance::unibanco {

using namespace bankfile;
using bankfile::Trim;  // the recipe step, not the text routine

inline constexpr std::string_view kBanco = "409";

// clang-format off
inline constexpr Field kHeaderFields[] = {
    //       name                              start len
    constant ("TIPO_REGISTRO",                     1,   1, "0"),
    constant ("CODIGO_REMESSA",                    2,   1, "1"),
    constant ("LITERAL_REMESSA",                   3,   7, "REMESSA"),
    constant ("CODIGO_SERVICO",                   10,   2, "08"),
    constant ("LITERAL_SERVICO",                  12,  14, "CONTAS A PAGAR"),
    zero_text("CONTA_EMPRESA",                    26,  11).refuse(),
    alpha    ("RAZAO_SOCIAL_EMPRESA",             37,  30).steps(First(30), Upper, NoAccents).column(),
    constant ("BANCO",                            67,  18, "409UNIBANCO       "),
    date     ("DATA_GERACAO",                     85,   6, DateFmt::DDMMYY),
    blank    (                                    91, 224),
    counter  ("NUMERO_REGISTRO",                 315,   6, Src::FileRecords),
};

// 1-12 of every detail but kind 30's.
inline constexpr Field kInicio[] = {
    constant ("TIPO_REGISTRO",                     1,   1, "2"),
    zero_text("CONTA_EMPRESA",                     2,  11).refuse(),
};

// 51-67: the compensation (DOC, TED) and finality codes' first characters, the amount paid.
inline constexpr Field kCodigosValor[] = {
    constant ("CONSTANTE_51",                     51,   1, "4"),
    constant ("CONSTANTE_52",                     52,   1, "0"),
    zero_text("CODIGO_COMPENSACAO",               53,   1).refuse(),
    zero_text("FINALIDADE_DOC",                   54,   1).refuse().column(),
    money    ("VALOR_PAGAMENTO",                  55,  13).sums_into(1),
};
// Kind 03 writes no finality.
inline constexpr Field kCodigosValorOct[] = {
    constant ("CONSTANTE_51",                     51,   1, "4"),
    constant ("CONSTANTE_52",                     52,   1, "0"),
    zero_text("CODIGO_COMPENSACAO",               53,   1).refuse(),
    constant ("FINALIDADE_DOC",                   54,   1, "0"),
    money    ("VALOR_PAGAMENTO",                  55,  13).sums_into(1),
};

// 68-124 of the credits, orders and slips (kinds 01 to 04 and 31).
inline constexpr Field kItemFavorecido[] = {
    num      ("SEQUENCIAL_ITEM_PAGAMENTO",        68,  15).steps(Trim).column(),
    date     ("DATA_GERACAO",                     83,   6, DateFmt::DDMMYY),
    date     ("DATA_PAGAMENTO",                   89,   6, DateFmt::DDMMYY),
    alpha    ("RAZAO_SOCIAL_FAVORECIDO",          95,  30).steps(First(30), Upper, NoAccents).column(),
};

// The supplier's address, 125-176 of kinds 01 and 04.
inline constexpr Field kEndereco[] = {
    alpha    ("ENDERECO_FORNECEDOR",             125,  30).steps(First(30), Upper, NoAccents).column(),
    alpha    ("CIDADE_FORNECEDOR",               155,  15).steps(First(15), Upper, NoAccents).column(),
    alpha    ("UF_FORNECEDOR",                   170,   2).steps(First(2), Upper, NoAccents).column(),
    num      ("CEP_PREFIXO",                     172,   5).steps(First(5)),   // of the 8 digits
};

// The title's number at 220-234 and the constants to 262 of kinds 01 and 02.
inline constexpr Field kTituloCredito[] = {
    alpha    ("NUMERO_TITULO",                   220,  15).steps(Upper, NoAccents, First(15)).column(),
    constant ("CONSTANTE_235",                   235,   2, "14"),
    blank    (                                   237,  11),
    constant ("ZEROS_248",                       248,  11, "00000000000"),
    constant ("CONSTANTE_259",                   259,   2, "01"),
    constant ("CONSTANTE_261",                   261,   1, "0"),
    blank    (                                   262,   1),
};

// 263-280 of every detail but kind 30's.
inline constexpr Field kControle[] = {
    num      ("NUMERO_CONTROLE",                 263,  18),
};

// The payee's kind of person and document, 281-296 of kinds 01, 02 and 04.
inline constexpr Field kDocumentoFavorecido[] = {
    num      ("TIPO_FAVORECIDO",                 281,   2),
    num      ("CNPJ_FAVORECIDO",                 283,  14).steps(Digits).column(),
};

// 315-320 of every detail.
inline constexpr Field kFim[] = {
    counter  ("NUMERO_REGISTRO",                 315,   6, Src::FileRecords),
};

// Kind 01: credit to an account at another bank (DOC or TED).
inline constexpr Field kCreditoOutrosFields[] = {
    blank    (                                    13,  17),
    alpha    ("CEP_SUFIXO",                       30,   3),
    num      ("CODIGO_BANCO_FORNECEDOR",          33,   4).column(),
    num      ("CODIGO_AGENCIA_FORNECEDOR",        37,   4).column(),
    zero_text("CONTA_FAVORECIDO",                 41,  10).refuse(),
};
inline constexpr Field kCreditoOutrosMeio[] = {
    blank    (                                   177,  20),
    alpha    ("NOME_AGENCIA",                    197,  20).steps(Upper, NoAccents, First(20)),
    constant ("ZEROS_217",                       217,   3, "000"),
};
inline constexpr Field kCreditoOutrosFim[] = {
    blank    (                                   297,  10),
    num      ("CEP_PREFIXO_CONFERENCIA",         307,   5).steps(First(5)),   // of the 8 digits
    blank    (                                   312,   1),
    alpha    ("DIGITO_AGENCIA_FORNECEDOR",       313,   1).steps(Upper, NoAccents).refuse().column(),
    alpha    ("DIGITO_CONTA_FAVORECIDO",         314,   1).steps(Upper, NoAccents),
};

// Kinds 02 and 03: the payee's bank, agency and account at 13-50.
inline constexpr Field kContaUnibanco[] = {
    blank    (                                    13,  20),
    num      ("CODIGO_BANCO_FORNECEDOR",          33,   4).column(),
    num      ("CODIGO_AGENCIA_FORNECEDOR",        37,   4).column(),
    zero_text("CONTA_CORRENTE",                   41,  10).refuse().column(),
};

// Kind 02: credit to an account at Unibanco.
inline constexpr Field kCreditoUnibancoMeio[] = {
    blank    (                                   125,  95),
};
inline constexpr Field kCreditoUnibancoFim[] = {
    blank    (                                   297,  10),
    alpha    ("CODIGO_FINALIDADE",               307,   5),
    blank    (                                   312,   2),
    alpha    ("DIGITO_CONTA_CORRENTE",           314,   1).steps(Upper, NoAccents).refuse().column(),
};

// Kind 03: OCT (credit order by teleprocessing) / special collection.
inline constexpr Field kOctFields[] = {
    blank    (                                   125,  95),
    num      ("NUMERO_TITULO_BANCO",             220,  15).steps(Digits).column(),
    constant ("CONSTANTE_235",                   235,   2, "14"),
    num      ("CODIGO_OCT",                      237,   5),
    date     ("DATA_VENCIMENTO_ORIGINAL",        242,   6, DateFmt::DDMMYY).column(),
    constant ("ZEROS_248",                       248,  11, "00000000000"),
    constant ("CONSTANTE_259",                   259,   2, "01"),
    blank    (                                   261,   2),
};
inline constexpr Field kOctFim[] = {
    num      ("SEQUENCIAL_ITEM_CONFERENCIA",     281,  20),
    blank    (                                   301,  13),
    alpha    ("DIGITO_CONTA_CORRENTE",           314,   1).steps(Upper, NoAccents).refuse().column(),
};

// Kind 04: payment order / cashier's cheque, to the payee's agency.
inline constexpr Field kOrdemFields[] = {
    blank    (                                    13,  17),
    alpha    ("CEP_SUFIXO",                       30,   3),
    num      ("CODIGO_BANCO_FORNECEDOR",          33,   4).column(),
    num      ("CODIGO_AGENCIA_FORNECEDOR",        37,   4).column(),
    constant ("ZEROS_41",                         41,  10, "0000000000"),
};
inline constexpr Field kOrdemMeio[] = {
    blank    (                                   177,  43),
    alpha    ("NUMERO_TITULO",                   220,  15).steps(Upper, NoAccents, First(15)).column(),
    constant ("CONSTANTE_235",                   235,   2, "14"),
    blank    (                                   237,  11),
    constant ("ZEROS_248",                       248,  11, "00000000000"),
    constant ("CONSTANTE_259",                   259,   2, "01"),
    blank    (                                   261,   2),
};
inline constexpr Field kOrdemFim[] = {
    blank    (                                   297,  18),
};

// Kind 31: a slip of another bank, by its bar code's parts.
inline constexpr Field kBoletoOutrosFields[] = {
    blank    (                                    13,  20),
    num      ("CODIGO_BANCO_FORNECEDOR",          33,   4).column(),
    blank    (                                    37,  14),
};
inline constexpr Field kBoletoOutrosMeio[] = {
    num      ("CODIGO_BANCO_BOLETO",             125,   3),
    constant ("MOEDA",                           128,   1, "9"),
    zero_text("DIGITO_CODIGO_BARRA",             129,   1).refuse().column(),
    num      ("FATOR_VENCIMENTO",                130,   4).column(),
    money    ("VALOR_DOCUMENTO",                 134,  10).column(),
    alpha    ("CAMPO_LIVRE",                     144,  25).steps(NoAccents, Upper).refuse().column(),
    blank    (                                   169,  28),
    alpha    ("NOSSO_NUMERO",                    197,  20).refuse().column(),
    blank    (                                   217,   3),
    alpha    ("NUMERO_TITULO",                   220,  15).steps(First(15), NoAccents, Upper).column(),
    constant ("CONSTANTE_235",                   235,   2, "14"),
    blank    (                                   237,   5),
    date     ("DATA_VENCIMENTO_SEM_FORMATO",     242,   6, DateFmt::DDMMYY).column(),
    constant ("ZEROS_248",                       248,  11, "00000000000"),
    constant ("CONSTANTE_259",                   259,   2, "01"),
    blank    (                                   261,   2),
};
inline constexpr Field kBoletoOutrosFim[] = {
    num      ("CODIGO_AGENCIA_FORNECEDOR",       281,   5).column(),
    zero_text("CONTA_CORRENTE",                  286,  15).refuse().column(),
    blank    (                                   301,  14),
};

// Kind 30: a slip of Unibanco itself, a layout of its own.
inline constexpr Field kBoletoUnibancoFields[] = {
    constant ("TIPO_REGISTRO",                     1,   1, "1"),
    zero_text("CONTA_EMPRESA",                     2,  11).refuse(),
    zero_text("CONTA_EMPRESA_2",                  13,  11).refuse(),
    zero_text("CONTA_EMPRESA_3",                  24,  11).refuse(),
    constant ("CONSTANTE_35",                     35,   2, "01"),
    blank    (                                    37,   7),
    num      ("SEQUENCIAL_ITEM_PAGAMENTO",        44,  25).steps(Trim).column(),
    constant ("CONSTANTE_69",                     69,   2, "14"),
    constant ("CONSTANTE_71",                     71,   2, "01"),
    zero_text("NOSSO_NUMERO",                     73,  11).refuse().column(),
    date     ("DATA_PAGAMENTO",                   84,   6, DateFmt::DDMMYY),
    money    ("VALOR_DOCUMENTO",                  90,  13).column(),
    money    ("VALOR_MORA",                      103,  13).column(),
    constant ("ZEROS_116",                       116,  13, "0000000000000"),
    money    ("DESCONTO",                        129,  13),
    money    ("VALOR_PAGAMENTO",                 142,  13).sums_into(1),
    money    ("ACRESCIMO",                       155,  13),
    blank    (                                   168, 147),
};

// 69-128 of the tax kinds 05, 06 and 07 (68 is each kind's own).
inline constexpr Field kContribuinte[] = {
    num      ("ID_CONTRIBUINTE",                  69,  14).steps(Digits).column(),
    date     ("DATA_GERACAO",                     83,   6, DateFmt::DDMMYY),
    date     ("DATA_PAGAMENTO",                   89,   6, DateFmt::DDMMYY),
    alpha    ("NOME_CONTRIBUINTE",                95,  30).steps(First(30), Upper, NoAccents).column(),
    alpha    ("CODIGO_RECEITA_TRIBUTO",          125,   4).refuse().column(),
};

// Kind 05: DARF Simples.
inline constexpr Field kDarfSimplesFields[] = {
    blank    (                                    13,  20),
    money    ("VALOR_RECEITA_BRUTA_ACUMULADA",    33,  13).column(),
    num      ("PERCENTUAL_RECEITA",               46,   5),
};
inline constexpr Field kDarfSimples68[] = {
    constant ("TIPO_INSCRICAO_CONTRIBUINTE",      68,   1, "2"),
};

// Kind 06: DARF Normal.
inline constexpr Field kDarfNormalFields[] = {
    blank    (                                    13,  20),
    zero_text("NUMERO_REFERENCIA_TRIBUTO",        33,  17).refuse().column(),
    blank    (                                    50,   1),
};
inline constexpr Field kDarfNormal68[] = {
    num      ("TIPO_INSCRICAO_CONTRIBUINTE",      68,   1),
};

// 129-237 of kinds 05 and 06.
inline constexpr Field kDarfValores[] = {
    zero_text("EXERCICIO",                       129,   8).refuse().column(),
    money    ("VALOR_PRINCIPAL",                 137,  13),
    money    ("MULTA",                           150,  13),
    money    ("VALOR_MORA",                      163,  13),
    blank    (                                   176,  59),
    constant ("CONSTANTE_235",                   235,   2, "14"),
    constant ("CONSTANTE_237",                   237,   1, "1"),
};
inline constexpr Field kDarfSimplesVencimento[] = {
    blank    (                                   238,  10),
};
inline constexpr Field kDarfNormalVencimento[] = {
    blank    (                                   238,   2),
    date     ("DATA_VENCIMENTO_SEM_FORMATO",     240,   8, DateFmt::YYYYMMDD).column(),
};

// Kind 07: GPS.
inline constexpr Field kGpsFields[] = {
    blank    (                                    13,  20),
    blank    (                                    33,  18),
};
inline constexpr Field kGps68[] = {
    zero_text("TIPO_DOCUMENTO",                   68,   1).refuse().column(),
};
inline constexpr Field kGpsValores[] = {
    zero_text("EXERCICIO",                       129,   6).refuse().column(),
    money    ("VALOR_PRINCIPAL",                 135,  13),  // the INSS less the discount plus the surcharge: paid
    money    ("DESCONTO",                        148,  13),
    money    ("ACRESCIMO",                       161,  13),
    blank    (                                   174,  61),
    constant ("CONSTANTE_235",                   235,   2, "14"),
    constant ("CONSTANTE_237",                   237,   1, "2"),
    blank    (                                   238,  10),
};

// 248-262 and 281-314 of the tax kinds (263-280 between them is the control number).
inline constexpr Field kTributoItem[] = {
    num      ("SEQUENCIAL_ITEM_PAGAMENTO",       248,  11).column(),
    constant ("CONSTANTE_259",                   259,   2, "01"),
    blank    (                                   261,   2),
};
inline constexpr Field kTributoFim[] = {
    blank    (                                   281,  34),
};

inline constexpr Field kTrailerFields[] = {
    constant ("TIPO_REGISTRO",                     1,   1, "9"),
    num      ("QTD_PAGAMENTOS",                    2,   6),
    money    ("VALOR_TOTAL_GERADO",                8,  13).total(Src::FileTotal, 1),
    counter  ("QTDE_REGISTROS",                   21,   6, Src::FileRecords),
    blank    (                                    27, 288),
    counter  ("NUMERO_REGISTRO",                 315,   6, Src::FileRecords),
};
// clang-format on

inline constexpr auto kCreditoOutrosDetalhe =
    join(kInicio, kCreditoOutrosFields, kCodigosValor, kItemFavorecido, kEndereco, kCreditoOutrosMeio,
         kTituloCredito, kControle, kDocumentoFavorecido, kCreditoOutrosFim, kFim);
inline constexpr auto kCreditoUnibancoDetalhe =
    join(kInicio, kContaUnibanco, kCodigosValor, kItemFavorecido, kCreditoUnibancoMeio, kTituloCredito,
         kControle, kDocumentoFavorecido, kCreditoUnibancoFim, kFim);
inline constexpr auto kOctDetalhe =
    join(kInicio, kContaUnibanco, kCodigosValorOct, kItemFavorecido, kOctFields, kControle, kOctFim, kFim);
inline constexpr auto kOrdemDetalhe = join(kInicio, kOrdemFields, kCodigosValor, kItemFavorecido, kEndereco,
                                           kOrdemMeio, kControle, kDocumentoFavorecido, kOrdemFim, kFim);
inline constexpr auto kBoletoOutrosDetalhe = join(kInicio, kBoletoOutrosFields, kCodigosValor, kItemFavorecido,
                                                  kBoletoOutrosMeio, kControle, kBoletoOutrosFim, kFim);
inline constexpr auto kBoletoUnibancoDetalhe = join(kBoletoUnibancoFields, kFim);
inline constexpr auto kDarfSimplesDetalhe =
    join(kInicio, kDarfSimplesFields, kCodigosValor, kDarfSimples68, kContribuinte, kDarfValores,
         kDarfSimplesVencimento, kTributoItem, kControle, kTributoFim, kFim);
inline constexpr auto kDarfNormalDetalhe =
    join(kInicio, kDarfNormalFields, kCodigosValor, kDarfNormal68, kContribuinte, kDarfValores,
         kDarfNormalVencimento, kTributoItem, kControle, kTributoFim, kFim);
inline constexpr auto kGpsDetalhe = join(kInicio, kGpsFields, kCodigosValor, kGps68, kContribuinte, kGpsValores,
                                         kTributoItem, kControle, kTributoFim, kFim);

inline constexpr RecordDef kHeader{"header", 320, Role::Control, kHeaderFields};
inline constexpr RecordDef kCreditoOutros{"detalhe 01 (crédito em conta de outro banco)", 320, Role::Detail,
                                          kCreditoOutrosDetalhe};
inline constexpr RecordDef kCreditoUnibanco{"detalhe 02 (crédito em conta do Unibanco)", 320, Role::Detail,
                                            kCreditoUnibancoDetalhe};
inline constexpr RecordDef kOct{"detalhe 03 (OCT / cobrança especial)", 320, Role::Detail, kOctDetalhe};
inline constexpr RecordDef kOrdem{"detalhe 04 (ordem de pagamento / cheque administrativo)", 320, Role::Detail,
                                  kOrdemDetalhe};
inline constexpr RecordDef kBoletoUnibanco{"detalhe 30 (título do próprio banco)", 320, Role::Detail,
                                           kBoletoUnibancoDetalhe};
inline constexpr RecordDef kBoletoOutros{"detalhe 31 (título de outro banco)", 320, Role::Detail,
                                         kBoletoOutrosDetalhe};
inline constexpr RecordDef kDarfSimples{"detalhe 05 (DARF Simples)", 320, Role::Detail, kDarfSimplesDetalhe};
inline constexpr RecordDef kDarfNormal{"detalhe 06 (DARF Normal)", 320, Role::Detail, kDarfNormalDetalhe};
inline constexpr RecordDef kGps{"detalhe 07 (GPS)", 320, Role::Detail, kGpsDetalhe};
inline constexpr RecordDef kTrailer{"trailer", 320, Role::Control, kTrailerFields};

inline constexpr const RecordDef* kRecords[] = {&kHeader,        &kCreditoOutros, &kCreditoUnibanco, &kOct,
                                                &kOrdem,         &kBoletoUnibanco, &kBoletoOutros,   &kDarfSimples,
                                                &kDarfNormal,    &kGps,            &kTrailer};
static_assert(tables_ok(kRecords));

// The payee block the control number is computed from, in every detail that has one.
inline constexpr uint16_t kBlocoInicio = 33, kBlocoFim = 50;

// The number at 237-241 of kind 03: the collection of Unibanco itself or of another bank.
constexpr std::string_view codigo_oct(bool banco_unibanco) { return banco_unibanco ? "77445" : "77500"; }

// The code at 307-311 of kind 02 by the item's FINALIDADE_DOC; blanks for any other finality.
constexpr std::string_view codigo_finalidade(std::string_view finalidade) {
    if (finalidade == "1") return "00610";
    if (finalidade == "2") return "00636";
    if (finalidade == "3") return "00617";
    if (finalidade == "4") return "00606";
    return "";
}

// The contributor's registration at 68 of kind 06 by TIPO_CONTRIBUINTE.
constexpr std::string_view tipo_inscricao_contribuinte(std::string_view tipo) {
    if (tipo == "1") return "2";
    if (tipo == "2") return "1";
    return "0";
}

// What an item of each payment kind writes: one detail of the kind's layout. No kind writes
// nothing; an item of a kind not listed is a rejection (the layout has no record for it).
struct Modalidade {
    std::string_view codigo;  // MODALIDADE_PAGAMENTO, two digits
    const RecordDef* registro;
    bool favorecido_unibanco = false;  // the payee's bank must be 409
};

inline constexpr Modalidade kModalidades[] = {
    {"01", &kCreditoOutros},           // credit to an account at another bank (DOC or TED)
    {"02", &kCreditoUnibanco, true},   // credit to an account at Unibanco
    {"03", &kOct, true},               // OCT / special collection
    {"04", &kOrdem, true},             // payment order / cashier's cheque
    {"30", &kBoletoUnibanco},          // slip of Unibanco itself
    {"31", &kBoletoOutros},            // slip of another bank
    {"05", &kDarfSimples},             // DARF Simples
    {"06", &kDarfNormal},              // DARF Normal
    {"07", &kGps},                     // GPS
};

// nullptr for a kind the layout has no record for.
constexpr const Modalidade* modalidade(std::string_view codigo) {
    for (const Modalidade& m : kModalidades)
        if (m.codigo == codigo) return &m;
    return nullptr;
}

// Every record above, as bankfile/dump.h prints it, for review against the bank's manual.
std::string dump_all();

}  // namespace remittance::unibanco
