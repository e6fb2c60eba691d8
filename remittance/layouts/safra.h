#pragma once
// Safra's payment remittance (bank 422): records of 400 characters, a header, one detail per
// item and a trailer. The detail shares positions 1-142 and 395-400; 143-394 come in three forms
// by the item's kind: account credit, DOC or TED (T); cheque (Q); slip and every other kind (B).
//
// What the generator gives:
// - the header's DATA_GERACAO (today) and NUMERO_PAGAMENTO (Q_Pagamento); its other values are the
//   paying account's columns (Q_Parametro) of the same name.
// - in every detail the paying account's TIPO_INSCRICAO_EMPRESA, CNPJ_EMPRESA,
//   IDENTIFICACAO_EMPRESA and CODIGO_AGENCIA (again as CODIGO_AGENCIA_PAGADORA at 186-192 of
//   forms T and B, zeros in form Q); NUMERO_EMPRESA (TIPO and the item's number);
//   DOCUMENTO_FAVORECIDO (the CNPJ or CPF as registered: its digits, zero-filled to 14),
//   NOME_FAVORECIDO and, in form T, TIPO_PESSOA_FAVORECIDO ("1" a person,
//   "2" a company), each the named payee's when RAZAO_SOCIAL_FAVORECIDO is filled, else the
//   supplier's; NUMERO_TITULO without its first "-" and first "/"; VALOR_DOCUMENTO (VALOR_BRUTO,
//   or for form B's kinds VALOR_BRUTO - surcharge + discount).
// - in form B: NOSSO_NUMERO from its 16th character, CODIGO_BANCO_DESCONTO (the payee's bank
//   again), DESCONTO and ACRESCIMO (rule set B), which running totals 3 and 2 sum for the trailer.
// - VALOR_BRUTO adds to running total 1: the trailer writes it twice and the file check totals it.
// Every other value is the item query's column of the same name (column()).
//
// Names are cut to their fields; codes, keys, the kind, documents, agencies and accounts longer
// than their field (beyond leading zeros) are refused and the item goes to the rejection log.
#include <string>
#include <string_view>

#include "bankfile/check.h"
#include "bankfile/field.h"

namespace remittance::safra {

using namespace bankfile;

inline constexpr std::string_view kBanco = "422";

// clang-format off
inline constexpr Field kHeaderFields[] = {
    //       name                              start len
    constant ("TIPO_REGISTRO",                     1,   1, "0"),
    constant ("CODIGO_REMESSA",                    2,   1, "1"),
    constant ("LITERAL_REMESSA",                   3,   7, "REMESSA"),
    constant ("CODIGO_SERVICO",                   10,   2, "11"),
    constant ("LITERAL_SERVICO",                  12,  15, "PAGTOS FORNECED"),
    num      ("IDENTIFICACAO_EMPRESA",            27,   8).column(),
    constant ("CONSTANTE_35",                     35,   1, "S"),
    blank    (                                    36,   2),
    num      ("CODIGO_AGENCIA",                   38,   7).column(),
    blank    (                                    45,   2),
    alpha    ("RAZAO_SOCIAL_EMPRESA",             47,  30).steps(First(30), Upper, NoAccents).column(),
    num      ("CODIGO_BANCO",                     77,   3).column(),
    alpha    ("BANCO",                            80,  15).steps(First(15), Upper, NoAccents).column(),
    date     ("DATA_GERACAO",                     95,   6, DateFmt::DDMMYY),
    blank    (                                   101, 287),
    constant ("CONSTANTE_388",                   388,   1, "S"),
    num      ("NUMERO_PAGAMENTO",                389,   6),
    counter  ("NUMERO_REGISTRO",                 395,   6, Src::FileRecords),
};

// Positions 1-142 of every detail.
inline constexpr Field kDetalheInicio[] = {
    constant ("TIPO_REGISTRO",                     1,   1, "1"),
    num      ("TIPO_INSCRICAO_EMPRESA",            2,   2),
    num      ("CNPJ_EMPRESA",                      4,  14).steps(Digits),
    num      ("IDENTIFICACAO_EMPRESA",            18,   8),
    blank    (                                    26,   3),
    num      ("CODIGO_AGENCIA",                   29,   7),
    blank    (                                    36,   2),
    alpha    ("NUMERO_EMPRESA",                   38,  25).refuse(),
    num      ("DOCUMENTO_FAVORECIDO",             63,  14).steps(Digits),
    alpha    ("TIPO_DOCUMENTO",                   77,   3).steps(Upper, NoAccents).refuse().column(),
    alpha    ("NUMERO_TITULO",                    80,  10),
    constant ("CONSTANTE_90",                     90,   1, "1"),
    blank    (                                    91,  16),
};
inline constexpr Field kDetalheMeio[] = {
    constant ("CONSTANTE_108",                   108,   1, "C"),
    num      ("INDICATIVO_FORMA_PAGAMENTO",      109,   2).column(),
    num      ("SEQUENCIAL_TITULO_PAGAR",         111,  10).column(),
    date     ("DATA_VENCIMENTO_SEM_FORMATO",     121,   6, DateFmt::DDMMYY).column(),
    money    ("VALOR_DOCUMENTO",                 127,  13),
    alpha    ("MODALIDADE_PAGAMENTO",            140,   3).refuse().column(),
};
// Position 107: the payee's kind of person in form T, a blank in the others.
inline constexpr Field kPessoa[] = {
    alpha    ("TIPO_PESSOA_FAVORECIDO",          107,   1).refuse(),
};
inline constexpr Field kSemPessoa[] = {
    blank    (                                   107,   1),
};

// Form T: account credit, DOC and TED.
inline constexpr Field kCreditoFields[] = {
    num      ("CODIGO_BANCO_FORNECEDOR",         143,   3).column(),
    num      ("CODIGO_AGENCIA_FORNECEDOR",       146,   7).column(),
    constant ("ZEROS_153",                       153,   3, "000"),
    num      ("CONTA_CORRENTE",                  156,  10).column(),
    blank    (                                   166,  20),
    num      ("CODIGO_AGENCIA_PAGADORA",         186,   7),
    blank    (                                   193,  16),
    num      ("CODIGO_ISPB",                     209,   8).column(),
    blank    (                                   217,  31),
    constant ("ZEROS_248",                       248,  16, "0000000000000000"),
    alpha    ("NOME_FAVORECIDO",                 264,  30).steps(First(30), Upper, NoAccents),
    blank    (                                   294,  54),
    constant ("ZEROS_348",                       348,  13, "0000000000000"),
    date     ("DATA_PAGAMENTO_SEM_FORMATO",      361,   6, DateFmt::DDMMYY).column(),
    money    ("VALOR_BRUTO",                     367,  13).sums_into(1).column(),
    constant ("MOEDA",                           380,   4, "R$  "),
    blank    (                                   384,   8),
    alpha    ("DIGITO_AGENCIA_FORNECEDOR",       392,   1).refuse().column(),
    blank    (                                   393,   2),
};

// Form Q: a cheque, without the payee's bank.
inline constexpr Field kChequeFields[] = {
    constant ("ZEROS_143",                       143,  23, "00000000000000000000000"),
    blank    (                                   166,  20),
    constant ("ZEROS_186",                       186,   7, "0000000"),
    blank    (                                   193,  55),
    constant ("ZEROS_248",                       248,  16, "0000000000000000"),
    alpha    ("NOME_FAVORECIDO",                 264,  30).steps(First(30), Upper, NoAccents),
    blank    (                                   294,  54),
    constant ("ZEROS_348",                       348,  13, "0000000000000"),
    date     ("DATA_PAGAMENTO_SEM_FORMATO",      361,   6, DateFmt::DDMMYY).column(),
    money    ("VALOR_BRUTO",                     367,  13).sums_into(1).column(),
    constant ("MOEDA",                           380,   4, "R$  "),
    blank    (                                   384,  11),
};

// Form B: a slip, and every kind that is neither of the others.
inline constexpr Field kBoletoFields[] = {
    num      ("CODIGO_BANCO_FORNECEDOR",         143,   3).column(),
    constant ("ZEROS_146",                       146,   7, "0000000"),
    constant ("ZEROS_153",                       153,   3, "000"),
    constant ("ZEROS_156",                       156,  10, "0000000000"),
    blank    (                                   166,  20),
    num      ("CODIGO_AGENCIA_PAGADORA",         186,   7),
    zero_text("NOSSO_NUMERO",                    193,  16).refuse(),
    blank    (                                   209,  39),
    num      ("CODIGO_BANCO_DESCONTO",           248,   3),
    money    ("DESCONTO",                        251,  13).sums_into(3),
    alpha    ("NOME_FAVORECIDO",                 264,  30).steps(First(30), Upper, NoAccents),
    blank    (                                   294,  10),
    zero_text("CODIGO_BARRA_BOLETO",             304,  44).refuse().column(),
    money    ("ACRESCIMO",                       348,  13).sums_into(2),
    date     ("DATA_PAGAMENTO_SEM_FORMATO",      361,   6, DateFmt::DDMMYY).column(),
    money    ("VALOR_BRUTO",                     367,  13).sums_into(1).column(),
    constant ("MOEDA",                           380,   4, "R$  "),
    blank    (                                   384,  11),
};

// Positions 395-400 of every detail.
inline constexpr Field kDetalheFim[] = {
    counter  ("NUMERO_REGISTRO",                 395,   6, Src::FileRecords),
};

inline constexpr Field kTrailerFields[] = {
    constant ("TIPO_REGISTRO",                     1,   1, "9"),
    blank    (                                     2, 123),
    money    ("VALOR_TOTAL_GERADO",              125,  15).total(Src::FileTotal, 1),
    blank    (                                   140, 109),
    money    ("TOTAL_ACRESCIMOS",                249,  15).total(Src::FileTotal, 2),
    blank    (                                   264,  82),
    money    ("TOTAL_DESCONTOS",                 346,  15).total(Src::FileTotal, 3),
    blank    (                                   361,   4),
    money    ("VALOR_TOTAL_GERADO_CONFERENCIA",  365,  15).total(Src::FileTotal, 1),
    blank    (                                   380,  15),
    counter  ("NUMERO_REGISTRO",                 395,   6, Src::FileRecords),
};
// clang-format on

inline constexpr auto kCreditoDetalhe = join(kDetalheInicio, kPessoa, kDetalheMeio, kCreditoFields, kDetalheFim);
inline constexpr auto kChequeDetalhe = join(kDetalheInicio, kSemPessoa, kDetalheMeio, kChequeFields, kDetalheFim);
inline constexpr auto kBoletoDetalhe = join(kDetalheInicio, kSemPessoa, kDetalheMeio, kBoletoFields, kDetalheFim);

inline constexpr RecordDef kHeader{"header", 400, Role::Control, kHeaderFields};
inline constexpr RecordDef kCredito{"detalhe (crédito em conta, DOC ou TED)", 400, Role::Detail, kCreditoDetalhe};
inline constexpr RecordDef kCheque{"detalhe (cheque)", 400, Role::Detail, kChequeDetalhe};
inline constexpr RecordDef kBoleto{"detalhe (boleto)", 400, Role::Detail, kBoletoDetalhe};
inline constexpr RecordDef kTrailer{"trailer", 400, Role::Control, kTrailerFields};

inline constexpr const RecordDef* kRecords[] = {&kHeader, &kCredito, &kCheque, &kBoleto, &kTrailer};
static_assert(tables_ok(kRecords));

// The form of an item's detail is chosen by containment: a kind found inside "CC, DOC, TED" is
// form T, else one found inside "CHQ" is form Q, else form B. An empty kind is found in neither.
enum class Forma : uint8_t { Credito, Cheque, Boleto };

constexpr bool contida(std::string_view kind, std::string_view texto) {
    return !kind.empty() && texto.find(kind) != std::string_view::npos;
}
constexpr Forma forma(std::string_view kind) {
    if (contida(kind, "CC, DOC, TED")) return Forma::Credito;
    if (contida(kind, "CHQ")) return Forma::Cheque;
    return Forma::Boleto;
}
// The amount at 127-139 is the gross value for these kinds, the document value for the others.
constexpr bool paga_valor_bruto(std::string_view kind) { return contida(kind, "CC, DOC, TED, CHQ"); }

constexpr const RecordDef& registro(Forma f) {
    switch (f) {
        case Forma::Credito: return kCredito;
        case Forma::Cheque: return kCheque;
        case Forma::Boleto: break;
    }
    return kBoleto;
}

// What an item of each payment kind writes: one detail, whatever the kind (no kind writes
// nothing), in the form the kind chooses. A kind not listed has no records: the check pass
// refuses it.
struct Modalidade {
    std::string_view codigo;  // MODALIDADE_PAGAMENTO
    Forma forma;
    bool sem_valor_documento_zera = false;  // VALOR_DOCUMENTO 0: no surcharge, no discount
};

inline constexpr Modalidade kModalidades[] = {
    {"CC", Forma::Credito},   // account credit
    {"DOC", Forma::Credito},  // DOC
    {"TED", Forma::Credito},  // TED
    {"CHQ", Forma::Cheque},   // cheque
    {"COB", Forma::Boleto, true},  // slip of another bank
    {"CAB", Forma::Boleto, true},  // slip of Safra
};
inline constexpr Modalidade kOutra{"", Forma::Boleto};

constexpr const Modalidade& modalidade(std::string_view codigo) {
    for (const Modalidade& m : kModalidades)
        if (m.codigo == codigo) return m;
    return kOutra;
}

// The table says what the containment rule chooses.
constexpr bool tabela_confere() {
    for (const Modalidade& m : kModalidades)
        if (forma(m.codigo) != m.forma) return false;
    return forma("") == Forma::Boleto;
}
static_assert(tabela_confere());

// Every record above, as bankfile/dump.h prints it, for review against the bank's manual.
std::string dump_all();

}  // namespace remittance::safra
