#pragma once
// Bradesco's Pag-For remittance (bank 237, layout "CNAB 500"): records of 500 characters, one
// file header ("0"), one detail ("1") per item and one file trailer ("9"); no batches.
//
// The detail's complementary information at 374-413 depends on the payment kind: blanks, the
// cheque's instruction, the DOC/TED identification, a slip's bar-code parts or a tracked slip's
// parts; each written as its differences over the plain detail.
//
// What the generator gives:
// - Header: IDENTIFICACAO_EMPRESA and RAZAO_SOCIAL_EMPRESA (Q_Parametro), CNPJ_EMPRESA through
//   CNPJComZeros, NUMERO_PAGAMENTO (Q_Pagamento), DATA_GERACAO and HORA_GERACAO (now).
// - Detail: the payee (TIPO_FAVORECIDO, DOCUMENTO_FAVORECIDO, NOME_FAVORECIDO,
//   ENDERECO_FAVORECIDO, CEP_FAVORECIDO: the named payee's or the supplier's), the bank, agency
//   and account the kind writes (BANCO_FAVORECIDO ... DIGITO_CONTA_FAVORECIDO, CARTEIRA,
//   NOSSO_NUMERO, FATOR_VENCIMENTO), NUMERO_PAGAMENTO (the tracking code of kind 30, else TIPO
//   and SEQUENCIAL_ITEM_PAGAMENTO: what the return finds the item by), DATA_LIMITE_DESCONTO,
//   the amounts (VALOR_DOCUMENTO, VALOR_PAGAMENTO = VALOR_BRUTO, VALOR_DESCONTO and
//   VALOR_ACRESCIMO by rule set B, both written when a title has both: the document value less
//   the discount plus the surcharge is the payment value), TIPO_DOCUMENTO_PAGFOR,
//   NUMERO_DOCUMENTO, DATA_PAGAMENTO_ARQUIVO (Q_Pagamento), TIPO_MOVIMENTO, CODIGO_LANCAMENTO, TIPO_CONTA and CONTA_COMPLEMENTAR
//   (Q_Parametro).
// - Running total 1 is the payment values written at 205-219: the trailer writes it, and it is
//   what the file check totals.
// Every other value is the item query's column of the same name (column()).
//
// The title number is written whole when longer than its field: the record then comes out
// longer than 500 and the file check reports its line. Codes, documents, counts and the payee's
// agency and account (numbers: "0912 " or "12.345-6" is none, and longer only by leading zeros
// they lose them) are refused instead, and the item goes to the rejection log.
#include <string>
#include <string_view>

#include "bankfile/check.h"
#include "bankfile/derive.h"
#include "bankfile/field.h"

namespace remittance::bradesco {

using namespace bankfile;
using bankfile::Trim;  // the recipe step, not the text routine

inline constexpr std::string_view kBanco = "237";

// clang-format off
inline constexpr Field kHeaderFields[] = {
    //       name                              start len
    constant ("TIPO_REGISTRO",                     1,   1, "0"),
    num      ("IDENTIFICACAO_EMPRESA",             2,   8),
    constant ("TIPO_INSCRICAO_EMPRESA",           10,   1, "2"),
    num      ("CNPJ_EMPRESA",                     11,  15),
    alpha    ("RAZAO_SOCIAL_EMPRESA",             26,  40).steps(First(40), Upper, NoAccents),
    constant ("TIPO_SERVICO",                     66,   2, "20"),
    constant ("ORIGEM_ARQUIVO",                   68,   1, "1"),
    num      ("NUMERO_PAGAMENTO",                 69,   5),
    constant ("NUMERO_RETORNO",                   74,   5, "00000"),
    date     ("DATA_GERACAO",                     79,   8, DateFmt::YYYYMMDD),
    date     ("HORA_GERACAO",                     87,   6, DateFmt::HHMMSS),
    blank    (                                    93,   5),
    blank    (                                    98,   3),
    blank    (                                   101,   5),
    constant ("ZERO_106",                        106,   1, "0"),
    blank    (                                   107,  74),
    blank    (                                   181,  80),
    blank    (                                   261, 234),
    counter  ("NUMERO_REGISTRO",                 495,   6, Src::FileRecords),
};

inline constexpr Field kDetalheFields[] = {
    constant ("TIPO_REGISTRO",                     1,   1, "1"),
    num      ("TIPO_FAVORECIDO",                   2,   1),
    num      ("DOCUMENTO_FAVORECIDO",              3,  15),
    alpha    ("NOME_FAVORECIDO",                  18,  30).steps(First(30), Upper, NoAccents),
    alpha    ("ENDERECO_FAVORECIDO",              48,  40).steps(NoAccents, First(40), Upper),
    num      ("CEP_FAVORECIDO",                   88,   8),
    num      ("BANCO_FAVORECIDO",                 96,   3),
    num      ("AGENCIA_FAVORECIDO",               99,   5),
    alpha    ("DIGITO_AGENCIA_FAVORECIDO",       104,   1),
    num      ("CONTA_FAVORECIDO",                105,  13),
    alpha    ("DIGITO_CONTA_FAVORECIDO",         118,   2).steps(Trim).refuse(),
    alpha    ("NUMERO_PAGAMENTO",                120,  16).steps(Trim).refuse(),
    num      ("CARTEIRA",                        136,   3),
    num      ("NOSSO_NUMERO",                    139,  12),
    blank    (                                   151,  15),
    zero_text("DATA_VENCIMENTO",                 166,   8).refuse().column(),
    zero_text("DATA_EMISSAO",                    174,   8).refuse().column(),
    zero_text("DATA_LIMITE_DESCONTO",            182,   8).refuse(),
    constant ("ZERO_190",                        190,   1, "0"),
    num      ("FATOR_VENCIMENTO",                191,   4),
    money    ("VALOR_DOCUMENTO",                 195,  10),
    money    ("VALOR_PAGAMENTO",                 205,  15).sums_into(1),
    money    ("VALOR_DESCONTO",                  220,  15),
    money    ("VALOR_ACRESCIMO",                 235,  15),
    num      ("TIPO_DOCUMENTO_PAGFOR",           250,   2),
    zero_text("NUMERO_DOCUMENTO",                252,  10),
    blank    (                                   262,   2),
    num      ("MODALIDADE_PAGAMENTO",            264,   2).steps(Trim).column(),
    zero_text("DATA_PAGAMENTO_ARQUIVO",          266,   8).refuse(),
    blank    (                                   274,   3),
    constant ("SITUACAO_AGENDAMENTO",            277,   2, "01"),
    blank    (                                   279,  10),
    num      ("TIPO_MOVIMENTO",                  289,   1),
    constant ("CODIGO_MOVIMENTO",                290,   2, "00"),
    alpha    ("HORA_CONSULTA_SALDO",             292,   4).refuse().column(),
    blank    (                                   296,  15),
    blank    (                                   311,  15),
    blank    (                                   326,   6),
    blank    (                                   332,  40),
    blank    (                                   372,   1),
    blank    (                                   373,   1),
    blank    (                                   374,  40),
    constant ("ZEROS_414",                       414,   2, "00"),
    alpha    ("NUMERO_TITULO",                   416,  35).steps(NoAccents, Trim).column(),
    blank    (                                   451,  22),
    num      ("CODIGO_LANCAMENTO",               473,   5),
    blank    (                                   478,   1),
    num      ("TIPO_CONTA",                      479,   1),
    num      ("CONTA_COMPLEMENTAR",              480,   7),
    blank    (                                   487,   8),
    counter  ("NUMERO_REGISTRO",                 495,   6, Src::FileRecords),
};

// Cheque or payment order: the instruction to the bank.
inline constexpr Change kDetalheOrdemChanges[] = {
    clear(374),
    add(alpha        ("INSTRUCAO",                   374,  40).steps(NoAccents, First(40), Upper).column()),
};

// DOC and TED: the identification, the finality and the account type.
inline constexpr Change kDetalheDocTedChanges[] = {
    clear(374),
    add(alpha        ("CAMPO_LIVRE",                 374,   1).steps(First(1), NoAccents, Upper).column()),
    add(constant     ("ZEROS_375",                   375,   6, "000000")),
    add(zero_text    ("FINALIDADE_DOC",              381,   2).steps(Trim).refuse().column()),
    add(zero_text    ("TIPO_CONTA_TITULO_PAGAR",     383,   2).steps(Trim).refuse().column()),
    add(blank        (                               385,  29)),
};

// A slip of another beneficiary: its bar code's free field, check digit and currency.
inline constexpr Change kDetalheBoletoChanges[] = {
    clear(374),
    add(alpha        ("CAMPO_LIVRE",                 374,  25).steps(Upper).refuse().column()),
    add(alpha        ("DIGITO_CODIGO_BARRA",         399,   1).refuse().column()),
    add(alpha        ("CODIGO_INDICE",               400,   1).refuse().column()),
    add(blank        (                               401,  13)),
};

// A tracked slip of another bank: its bar code's parts and the payer's answer to the debt.
inline constexpr Change kDetalheRastreadoChanges[] = {
    clear(374),
    add(alpha        ("CAMPO_LIVRE",                 374,  25).steps(NoAccents, Upper).refuse().column()),
    add(alpha        ("DIGITO_CODIGO_BARRA",         399,   1).refuse().column()),
    add(alpha        ("MOEDA",                       400,   1).refuse().column()),
    add(alpha        ("RECONHECIMENTO_DIVIDA",       401,   2).refuse().column()),
    add(alpha        ("CODIGO_MOTIVO_ALEGACAO",      403,   4).refuse().column()),
    add(blank        (                               407,   7)),
};

inline constexpr Field kTrailerFields[] = {
    constant ("TIPO_REGISTRO",                     1,   1, "9"),
    counter  ("QTD_REGISTROS",                     2,   6, Src::FileRecords),
    money    ("VALOR_TOTAL_GERADO",                8,  17).total(Src::FileTotal, 1),
    blank    (                                    25, 470),
    counter  ("NUMERO_REGISTRO",                 495,   6, Src::FileRecords),
};
// clang-format on

inline constexpr auto kDetalheOrdemFields = derived<kDetalheOrdemChanges>(kDetalheFields);
inline constexpr auto kDetalheDocTedFields = derived<kDetalheDocTedChanges>(kDetalheFields);
inline constexpr auto kDetalheBoletoFields = derived<kDetalheBoletoChanges>(kDetalheFields);
inline constexpr auto kDetalheRastreadoFields = derived<kDetalheRastreadoChanges>(kDetalheFields);

inline constexpr RecordDef kHeader{"Header de arquivo", 500, Role::Control, kHeaderFields};
inline constexpr RecordDef kDetalhe{"Detalhe", 500, Role::Detail, kDetalheFields};
inline constexpr RecordDef kDetalheOrdem{"Detalhe (cheque / ordem de pagamento)", 500, Role::Detail,
                                         kDetalheOrdemFields};
inline constexpr RecordDef kDetalheDocTed{"Detalhe (DOC / TED)", 500, Role::Detail, kDetalheDocTedFields};
inline constexpr RecordDef kDetalheBoleto{"Detalhe (boleto de terceiro)", 500, Role::Detail, kDetalheBoletoFields};
inline constexpr RecordDef kDetalheRastreado{"Detalhe (rastreamento de título)", 500, Role::Detail,
                                             kDetalheRastreadoFields};
inline constexpr RecordDef kTrailer{"Trailer de arquivo", 500, Role::Control, kTrailerFields};

inline constexpr const RecordDef* kRecords[] = {&kHeader,        &kDetalhe,          &kDetalheOrdem, &kDetalheDocTed,
                                                &kDetalheBoleto, &kDetalheRastreado, &kTrailer};
static_assert(tables_ok(kRecords));

// What an item of each payment kind writes, one detail whatever its kind: the payee's bank at
// 96-98, which of the agency and account at 99-119, its complementary information at 374-413,
// and whether it carries the account type at 479. A kind not listed has no records: the check
// pass refuses it.
enum class Banco : uint8_t { Nenhum, Bradesco, Fornecedor };
enum class Conta : uint8_t {
    Nenhuma,           // zeros, blanks for the account's digit
    Agencia,           // the agency and its digit (zero-filled) only
    Completa,          // agency, account and their digits
    CompletaBradesco,  // the same when the payee's bank is Bradesco, else nothing
};
enum class Complemento : uint8_t {
    Brancos,
    Instrucao,           // the cheque's instruction
    DocTed,              // DOC/TED identification, finality and account type
    Boleto,              // the slip's free field, check digit and currency
    RastreadoOutroBanco, // a tracked slip of another bank: its parts; at Bradesco: blanks
};

struct Modalidade {
    std::string_view codigo;  // MODALIDADE_PAGAMENTO
    Banco banco = Banco::Nenhum;
    Conta conta = Conta::Nenhuma;
    Complemento complemento = Complemento::Brancos;
    bool tipo_conta = false;   // TIPO_CONTA at 479
    bool boleto = false;       // wallet, our number and due factor; the slip's document value
    bool rastreado = false;    // the tracking code as payment number; movement type 5
};

inline constexpr Modalidade kModalidades[] = {
    {"01", Banco::Bradesco, Conta::Completa, Complemento::Brancos, true},      // credit in current account
    {"02", Banco::Bradesco, Conta::Agencia, Complemento::Instrucao},           // cheque / payment order
    {"03", Banco::Fornecedor, Conta::Completa, Complemento::DocTed},           // DOC
    {"05", Banco::Bradesco, Conta::Completa, Complemento::Brancos, true},      // real-time credit
    {"07", Banco::Fornecedor, Conta::Completa, Complemento::DocTed},           // TED CIP
    {"08", Banco::Fornecedor, Conta::Completa, Complemento::DocTed},           // TED STR
    {"30", Banco::Fornecedor, Conta::Nenhuma, Complemento::RastreadoOutroBanco, false, false, true},  // DDA
    {"31", Banco::Fornecedor, Conta::CompletaBradesco, Complemento::Boleto, false, true},  // slip of another beneficiary
};
inline constexpr Modalidade kOutra{};

constexpr const Modalidade& modalidade(std::string_view codigo) {
    for (const Modalidade& m : kModalidades)
        if (m.codigo == codigo) return m;
    return kOutra;
}

// The detail an item of the kind writes; bradesco: the payee's bank is Bradesco.
constexpr const RecordDef& detalhe(const Modalidade& m, bool bradesco) {
    switch (m.complemento) {
        case Complemento::Instrucao: return kDetalheOrdem;
        case Complemento::DocTed: return kDetalheDocTed;
        case Complemento::Boleto: return kDetalheBoleto;
        case Complemento::RastreadoOutroBanco: return bradesco ? kDetalhe : kDetalheRastreado;
        case Complemento::Brancos: break;
    }
    return kDetalhe;
}

// Every record above, as bankfile/dump.h prints it, for review against the bank's manual.
std::string dump_all();

}  // namespace remittance::bradesco
