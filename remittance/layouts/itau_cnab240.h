#pragma once
// Itaú's CNAB 240 payment remittance (bank 341): file header, batch header, segments A, B, J,
// J-52, O and N, the segment B that follows a tax, the three forms of the batch trailer and the
// file trailer. 240 characters a record.
//
// Where Itaú differs from the shared CNAB 240 records: the bank code is a constant, the file
// header carries "080" and the bank's name and no agreement code, the account digit is one
// character, segment A has its own account block for payees at Itaú and the PIX block, segment
// B carries the PIX key or the payee's e-mail, the company's reference of a payment is the bare
// item number, segments O and N follow Itaú's bill and tax positions and every N is followed by
// a segment B.
//
// The headers, J-52 and the trailers are written as their differences over the CNAB 240 records
// (bankfile/derive.h). Segments A, B, J, O and N share only their prefix with the base (most of
// their positions are Itaú's own), so they are Itaú's prefix joined with their own parts.
//
// What the generator gives:
// - Codes, keys and document numbers as text; one that does not fit its field is refused (the
//   item goes to the rejection log before anything is written), never cut.
// - SEU_NUMERO: SEQUENCIAL_ITEM_PAGAMENTO alone, without the item's TIPO letter.
// - TIPO_INSCRICAO_*: 1 for a person ("F"), 2 otherwise.
// - A field marked column() takes, when the generator gives no value, the item query's column of
//   the same name: the generator holds no code for it.
// - Amounts as Currency, dates as dates. LOTE, NUMERO_REGISTRO and the trailers' counts and sums
//   are the writer's own.
// - Running totals: 1 the amounts paid as the records carry them (A 120, J 153, O 122, N's
//   total collected; a PIX QR code payment, which writes its amount in A and J, counts its A),
//   which the batch trailers sum and the file check compares with the batch's total; 2 the
//   surcharge of a tax and 3 the discount of an IPVA, added once per item written
//   (RecordWriter::add_to_total).
#include <array>
#include <string>
#include <string_view>

#include "bankfile/check.h"
#include "bankfile/derive.h"
#include "bankfile/field.h"
#include "bankfile/layouts/cnab240_base.h"

namespace remittance::itau {

using namespace bankfile;
using bankfile::Trim;  // the recipe step, not the text routine

inline constexpr int kTotalPagamentos = 1;  // running total of the amounts paid (VALOR_BRUTO)
inline constexpr int kTotalAcrescimos = 2;  // of the surcharges of the taxes (segment N)
inline constexpr int kTotalDescontos = 3;   // of the discounts of IPVA items (kind 25)

inline constexpr Field kBanco = constant("CODIGO_BANCO", 1, 3, "341");

// Positions 1-17 of segments A, J, J-52, O and N: the CNAB 240 prefix, with Itaú's code and one
// movement field of three zeros.
inline constexpr Change kPrefixo[] = {
    replace(kBanco),
    replace(constant("TIPO_MOVIMENTO", 15, 3, "000")),
    omit("CODIGO_INSTRUCAO"),
};
consteval auto prefixo(std::string_view segmento) { return derived<kPrefixo>(bankfile::cnab240::detail_prefix(segmento)); }
// Positions 1-14 of segment B, which has no movement: the CNAB 240 key with Itaú's code.
inline constexpr Change kChave[] = {replace(kBanco)};
consteval auto chave(std::string_view segmento) { return derived<kChave>(bankfile::cnab240::segment_key(segmento)); }

// clang-format off

// Both headers, as differences over the CNAB 240 headers. The paying company, 18-102: no
// agreement code, no agency digit and the account's digit in one character.
inline constexpr Change kEmpresa[] = {
    omit("CODIGO_CONVENIO_PAGAMENTO"),
    add(blank    (                                33,  20)),
    omit("DIGITO_AGENCIA"),
    add(blank    (                                58,   1)),
    omit("DIGITO_CONTA_1"),
    omit("DIGITO_CONTA_2"),
    add(blank    (                                71,   1)),
    add(alpha    ("DIGITO_CONTA",                 72,   1).steps(Upper, ZerosLeft(1)).refuse()),
};

// The file header carries the layout's version at 15-17 and zeros for the remittance's number.
inline constexpr Change kFileHeaderChanges[] = {
    replace(kBanco),
    clear(9),
    add(blank    (                                 9,   6)),
    replace(constant ("VERSAO_LEIAUTE_ARQUIVO",   15,   3, "080")),
    replace(constant ("NOME_BANCO",              103,  30, "BANCO ITAU SA                 ")),
    omit("NUMERO_PAGAMENTO"),
    add(constant ("ZEROS",                       158,   9, "000000000")),
    replace(constant ("DENSIDADE_GRAVACAO",      167,   5, "00000")),
    omit("REMESSA_PIX"),
    clear(192),
    clear(212),
    add(blank    (                               172,  69)),
};

// The batch header: version "040" for every kind, zeros for the company's address number and no
// payment form.
inline constexpr Change kBatchHeaderChanges[] = {
    replace(kBanco),
    replace(constant ("VERSAO_LEIAUTE_LOTE",      14,   3, "040")),
    clear(103),
    add(blank    (                               103,  30)),
    add(blank    (                               133,  10)),
    clear(173),
    add(constant ("NUMERO_ENDERECO_EMPRESA",     173,   5, "00000")),
    omit("INDICATIVO_FORMA_PAGAMENTO"),
    clear(225),
    add(blank    (                               223,   8)),
    add(blank    (                               231,  10)),
};

// Positions 18-43 of segment A: the payee's bank and account, in one of four forms.
// A PIX transfer names no account: the key travels in segment B.
inline constexpr Field kContaPix[] = {
    constant ("CAMARA",                           18,   3, "009"),
    blank    (                                    21,  23),
};
// A payee at Itaú: four-digit agency, five-digit account and a one-character digit.
inline constexpr Field kContaItau[] = {
    constant ("CAMARA",                           18,   3, "000"),
    num      ("CODIGO_BANCO_FORNECEDOR",          21,   3).column(),
    constant ("ZERO_AGENCIA",                     24,   1, "0"),
    num      ("CODIGO_AGENCIA_FORNECEDOR",        25,   4).column(),
    blank    (                                    29,   1),
    constant ("ZEROS_CONTA",                      30,   7, "0000000"),
    num      ("CONTA_CORRENTE",                   37,   5).column(),
    blank    (                                    42,   1),
    alpha    ("DIGITO_CONTA_CORRENTE",            43,   1).refuse(),
};
// A cheque or a payment order at an Itaú agency (kinds 02 and 10): no account.
inline constexpr Change kSemConta[] = {
    replace(constant ("ZEROS_CONTA",              30,  12, "000000000000")),
    omit("CONTA_CORRENTE"),
    replace(constant ("DIGITO_CONTA_CORRENTE",    43,   1, "0")),
};
// A payee at another bank. The digit takes both positions: a two-character digit as it is, a
// one-character digit after a blank.
inline constexpr Field kContaOutroBanco[] = {
    constant ("CAMARA",                           18,   3, "000"),
    num      ("CODIGO_BANCO_FORNECEDOR",          21,   3).column(),
    num      ("CODIGO_AGENCIA_FORNECEDOR",        24,   5).column(),
    blank    (                                    29,   1),
    num      ("CONTA_CORRENTE",                   30,  12).column(),
    alpha    ("DIGITO_CONTA_CORRENTE",            42,   2).refuse(),
};

inline constexpr Field kSegmentARest[] = {
    alpha    ("RAZAO_SOCIAL_FAVORECIDO",          44,  30).steps(First(30), Upper, NoAccents).column(),
    alpha    ("SEU_NUMERO",                       74,  20).steps(Trim).refuse(),
    date     ("DATA_PAGAMENTO",                   94,   8, DateFmt::DDMMYYYY),
    constant ("MOEDA",                           102,   3, "009"),
    // PIX: the payee bank's ISPB and "04"; zeros for the other kinds.
    num      ("CODIGO_ISPB",                     105,   8).or_default(""),
    num      ("IDENTIFICACAO_PIX",               113,   2).or_default(""),
    constant ("ZEROS_PIX",                       115,   5, "00000"),
    money    ("VALOR_PAGAMENTO",                 120,  15).sums_into(kTotalPagamentos),
    blank    (                                   135,  15),
    blank    (                                   150,   5),
    constant ("DATA_REAL",                       155,   8, "00000000"),
    constant ("VALOR_REAL",                      163,  15, "000000000000000"),
    blank    (                                   178,  18),
    blank    (                                   196,   2),
    constant ("NUMERO_DOCUMENTO",                198,   6, "000000"),
    num      ("CNPJ_FAVORECIDO",                 204,  14).steps(Digits).column(),
    blank    (                                   218,   2),
    blank    (                                   220,   5),
    blank    (                                   225,   5),
    constant ("AVISO_FAVORECIDO",                230,   1, "0"),
    blank    (                                   231,  10),
};

// Positions 33-127 of segment B, also of the segment B of taxes: the payee's address.
inline constexpr Field kEnderecoFavorecido[] = {
    alpha    ("ENDERECO_FORNECEDOR",              33,  30).steps(NoAccents, First(30), Upper).column(),
    blank    (                                    63,   5),
    blank    (                                    68,  15),
    alpha    ("BAIRRO_FORNECEDOR",                83,  15).steps(NoAccents, First(15), Upper).column(),
    alpha    ("CIDADE_FORNECEDOR",                98,  20).steps(NoAccents, First(20), Upper).column(),
    num      ("CEP_FORNECEDOR",                  118,   8),    // CEPComZeros of the CEP
    alpha    ("UF_FORNECEDOR",                   126,   2).steps(Upper).column(),
};

inline constexpr Field kFavorecidoB[] = {
    alpha    ("TIPO_CHAVE",                       15,   3).or_default("").refuse(),  // PIX transfer only
    num      ("TIPO_INSCRICAO_FAVORECIDO",        18,   1),
    num      ("CNPJ_FAVORECIDO",                  19,  14).steps(Digits).column(),
};
inline constexpr Field kEmailB[] = {
    alpha    ("EMAIL_FORNECEDOR",                128, 100).steps(NoAccents, First(100), Upper).column(),
    blank    (                                   228,   3),
    blank    (                                   231,  10),
};
// A PIX key is a key: never cut.
inline constexpr Field kChavePixB[] = {
    alpha    ("CHAVE_PIX",                       128, 100).steps(Upper).refuse().column(),
    blank    (                                   228,   3),
    blank    (                                   231,  10),
};

inline constexpr Field kTributoB[] = {
    blank    (                                    15,  18),
};
inline constexpr Field kGareB[] = {
    alpha    ("FONE_FORNECEDOR",                 128,  11).steps(Digits, First(11)).column(),
    money    ("VALOR_ACRESCIMO",                 139,  14),
    money    ("VALOR_HONORARIO",                 153,  14).column(),
    blank    (                                   167,  74),
};
inline constexpr Field kOutrosTributosB[] = {
    blank    (                                   128,  39),
    blank    (                                   167,  74),
};

// Segment J, positions 18-61: the bar code rebuilt from the slip's stored parts, or zeros for
// a PIX QR code payment.
inline constexpr Field kCodigoBarrasJ[] = {
    num      ("CODIGO_BANCO_FORNECEDOR",          18,   3).column(),
    constant ("CODIGO_MOEDA",                     21,   1, "9"),
    num      ("DIGITO_CODIGO_BARRA",              22,   1).column(),
    num      ("FATOR_VENCIMENTO",                 23,   4).column(),
    money    ("VALOR_DOCUMENTO",                  27,  10).column(),
    alpha    ("CAMPO_LIVRE",                      37,  25).steps(NoAccents, Upper).refuse().column(),
};
inline constexpr Field kSemCodigoBarrasJ[] = {
    constant ("CODIGO_BARRAS",                    18,  44, "00000000000000000000000000000000000000000000"),
};
inline constexpr Field kSegmentJRest[] = {
    alpha    ("RAZAO_SOCIAL_FAVORECIDO",          62,  30).steps(First(30), Upper, NoAccents).column(),
    date     ("DATA_VENCIMENTO",                  92,   8, DateFmt::DDMMYYYY),
    money    ("VALOR_TITULO",                    100,  15),   // the nominal value
    money    ("VALOR_DESCONTO",                  115,  15),
    money    ("VALOR_ACRESCIMO",                 130,  15),   // the rule set's surcharge
    date     ("DATA_PAGAMENTO",                  145,   8, DateFmt::DDMMYYYY),
    money    ("VALOR_PAGAMENTO",                 153,  15).sums_into(kTotalPagamentos),   // VALOR_BRUTO, the amount paid
    constant ("QUANTIDADE_MOEDA",                168,  15, "000000000000000"),
    alpha    ("SEU_NUMERO",                      183,  20).steps(Upper, NoAccents).refuse(),
    blank    (                                   203,  13),
    blank    (                                   216,  15),
    blank    (                                   231,  10),
};

// Segment J-52 is the CNAB 240 one with Itaú's prefix, and in its PIX form the QR code and the
// key where the drawer would be, as they are: neither cut nor changed.
inline constexpr Change kSegmentJ52Changes[] = {
    replace(kBanco),
    clear(15),
    omit("CODIGO_INSTRUCAO"),
    add(constant ("TIPO_MOVIMENTO",               15,   3, "000")),
};
inline constexpr Change kSegmentJ52PixChanges[] = {
    omit("TIPO_INSCRICAO_SACADOR"),
    omit("CNPJ_CPF_SACADOR"),
    omit("RAZAO_SOCIAL_SACADOR"),
    clear(188),
    add(alpha    ("PIX_QRCODE",                  132,  77).refuse().column()),
    add(alpha    ("CHAVE_PIX",                   209,  32).refuse().column()),
};

inline constexpr Field kSegmentORest[] = {
    alpha    ("LINHA_DIGITAVEL_BOLETO",           18,  48).refuse().column(),
    alpha    ("NOME_CONTRIBUINTE",                66,  30).steps(First(30)).column(),
    date     ("DATA_VENCIMENTO",                  96,   8, DateFmt::DDMMYYYY),
    constant ("MOEDA",                           104,   3, "REA"),
    money    ("VALOR_PREVISTO",                  107,  15),
    money    ("VALOR_PAGAMENTO",                 122,  15).sums_into(kTotalPagamentos),
    date     ("DATA_PAGAMENTO",                  137,   8, DateFmt::DDMMYYYY),
    constant ("VALOR_PAGO",                      145,  15, "000000000000000"),
    blank    (                                   160,  15),
    alpha    ("SEU_NUMERO",                      175,  20).steps(Trim).refuse(),
    blank    (                                   195,  21),
    blank    (                                   216,  15),
    blank    (                                   231,  10),
};

// Segment N: 18-19 the tax, 20-195 by the tax, then the item number.
inline constexpr Field kTributoN[] = {
    num      ("IDENTIFICACAO_TRIBUTO",            18,   2),
};
inline constexpr Field kFimN[] = {
    alpha    ("SEU_NUMERO",                      196,  20).steps(Trim).refuse(),
    blank    (                                   216,  15),
    blank    (                                   231,  10),
};
inline constexpr Field kNomeContribuinteN[] = {
    alpha    ("NOME_CONTRIBUINTE",               166,  30).steps(First(30), Upper, NoAccents).column(),
};
// Positions 20-38 of the forms that name a revenue code (DARF, DARF Simples, GARE) ...
inline constexpr Field kReceitaContribuinteN[] = {
    alpha    ("CODIGO_RECEITA_TRIBUTO",           20,   4).refuse().column(),
    num      ("TIPO_CONTRIBUINTE",                24,   1).column(),
    num      ("ID_CONTRIBUINTE",                  25,  14).steps(Digits).column(),
};
// ... and of the vehicle taxes, which name none.
inline constexpr Field kContribuinteVeiculoN[] = {
    blank    (                                    20,   4),
    num      ("TIPO_CONTRIBUINTE",                24,   1).column(),
    num      ("ID_CONTRIBUINTE",                  25,  14).steps(Digits).column(),
};

inline constexpr Field kGpsN[] = {
    num      ("CODIGO_PARAMETRO_PAG_INSS",        20,   4).column(),
    num      ("EXERCICIO",                        24,   6).column(),    // month and year of competence
    num      ("ID_CONTRIBUINTE",                  30,  14).steps(Digits).column(),
    money    ("VALOR_PRINCIPAL",                  44,  14),
    money    ("VALOR_ACRESCIMO",                  58,  14),
    constant ("VALOR_ATUALIZACAO",                72,  14, "00000000000000"),
    money    ("VALOR_ARRECADADO",                 86,  14).sums_into(kTotalPagamentos),
    date     ("DATA_PAGAMENTO",                  100,   8, DateFmt::DDMMYYYY),
    blank    (                                   108,   8),
    blank    (                                   116,  50),
};
inline constexpr Field kDarfN[] = {
    num      ("EXERCICIO",                        39,   8).column(),    // period of assessment
    num      ("NUMERO_REFERENCIA_TRIBUTO",        47,  17).column(),
    money    ("VALOR_PRINCIPAL",                  64,  14),
    constant ("ZEROS",                            78,  14, "00000000000000"),
    money    ("VALOR_ACRESCIMO",                  92,  14),
};
inline constexpr Field kDarfSimplesN[] = {
    num      ("EXERCICIO",                        39,   8).column(),
    money    ("VALOR_RECEITA_BRUTA_ACUMULADA",    47,   9).column(),
    num      ("PERCENTUAL_RECEITA",               56,   4),    // nominal value / revenue * 10000
    blank    (                                    60,   4),
    money    ("VALOR_PRINCIPAL",                  64,  14),
    money    ("VALOR_MULTA",                      78,  14),
    money    ("VALOR_MORA",                       92,  14),
};
// 106-165 of both DARF forms.
inline constexpr Field kFimDarfN[] = {
    money    ("VALOR_ARRECADADO",                106,  14).sums_into(kTotalPagamentos),
    date     ("DATA_VENCIMENTO",                 120,   8, DateFmt::DDMMYYYY),
    date     ("DATA_PAGAMENTO",                  128,   8, DateFmt::DDMMYYYY),
    blank    (                                   136,  30),
};
inline constexpr Field kGareN[] = {
    num      ("INSCRICAO_ESTADUAL_TRIBUTO",       39,  12).steps(Digits).column(),
    num      ("CODIGO_DIVIDA_ATIVA",              51,  13).steps(Digits).column(),
    num      ("EXERCICIO",                        64,   6).column(),
    num      ("NUMERO_PARCELA_NOTIFICACAO",       70,  13).steps(Digits).column(),
    money    ("VALOR_PRINCIPAL",                  83,  14),
    money    ("VALOR_MORA",                       97,  14),
    money    ("VALOR_MULTA",                     111,  14),
    money    ("VALOR_ARRECADADO",                125,  14).sums_into(kTotalPagamentos),
    date     ("DATA_VENCIMENTO",                 139,   8, DateFmt::DDMMYYYY),
    date     ("DATA_PAGAMENTO",                  147,   8, DateFmt::DDMMYYYY),
    blank    (                                   155,  11),
};
inline constexpr Field kVeiculoN[] = {
    num      ("EXERCICIO",                        39,   4).column(),
    num      ("RENAVAM",                          43,   9).steps(Digits).column(),
    alpha    ("UNIDADE_FEDERATIVA",               52,   2).refuse().column(),
    num      ("CODIGO_MUNICIPIO",                 54,   5).steps(Digits).column(),
    num      ("PLACA",                            59,   7).steps(Digits).column(),   // ABC1D23 gives 0000123
    alpha    ("NUMERO_PARCELA_NOTIFICACAO",       66,   1).refuse().column(),
    money    ("VALOR_TRIBUTO",                    67,  14),
    money    ("VALOR_DESCONTO",                   81,  14),
    money    ("VALOR_ARRECADADO",                 95,  14).sums_into(kTotalPagamentos),
    date     ("DATA_VENCIMENTO",                 109,   8, DateFmt::DDMMYYYY),
    date     ("DATA_PAGAMENTO",                  117,   8, DateFmt::DDMMYYYY),
    blank    (                                   125,  41),
};

// The batch trailer in three forms, over the CNAB 240 one: no debit notice number in any.
inline constexpr Change kBatchTrailerOutrosChanges[] = {
    replace(kBanco),
    omit("NUMERO_AVISO_DEBITO"),
    clear(66),
    add(blank    (                                60, 171)),
};
// Bills: the sum collected where the other kinds carry the currency quantity.
inline constexpr Change kBatchTrailerContasChanges[] = {
    omit("QUANTIDADE_MOEDA"),
    clear(60),
    add(money    ("SOMATORIA_ARRECADADA",         42,  15).total(Src::BatchTotal, kTotalPagamentos)),
    add(blank    (                                57, 174)),
};
// Taxes: four sums of 14; 38-51 zeros, or the sum of the amounts paid (GPS), or of the IPVA
// discounts (IPVA and DPVAT: a DPVAT batch has no IPVA item, so it writes zeros).
inline constexpr Change kBatchTrailerTributosChanges[] = {
    replace(money    ("SOMATORIA_VALORES",        24,  14).total(Src::BatchTotal, kTotalPagamentos)),
    omit("QUANTIDADE_MOEDA"),
    clear(60),
    add(constant ("SOMATORIA_COMPLEMENTAR",       38,  14, "00000000000000")),
    add(money    ("SOMATORIA_ACRESCIMOS",         52,  14).total(Src::BatchTotal, kTotalAcrescimos)),
    add(money    ("SOMATORIA_ARRECADADA",         66,  14).total(Src::BatchTotal, kTotalPagamentos)),
    add(blank    (                                80, 151)),
};
inline constexpr Change kSomaGps[] = {
    replace(money    ("SOMATORIA_COMPLEMENTAR",   38,  14).total(Src::BatchTotal, kTotalPagamentos)),
};
inline constexpr Change kSomaVeiculo[] = {
    replace(money    ("SOMATORIA_COMPLEMENTAR",   38,  14).total(Src::BatchTotal, kTotalDescontos)),
};

// The file trailer has no account count.
inline constexpr Change kFileTrailerChanges[] = {
    replace(kBanco),
    omit("QUANTIDADE_CONTAS"),
    clear(36),
    add(blank    (                                30, 211)),
};
// clang-format on

inline constexpr auto kFileHeaderFields = derived<kFileHeaderChanges>(derived<kEmpresa>(bankfile::cnab240::kFileHeaderFields));
inline constexpr auto kBatchHeaderFields = derived<kBatchHeaderChanges>(derived<kEmpresa>(bankfile::cnab240::kBatchHeaderFields));
inline constexpr auto kSegmentAPixFields = join(prefixo("A"), kContaPix, kSegmentARest);
inline constexpr auto kSegmentAItauFields = join(prefixo("A"), kContaItau, kSegmentARest);
inline constexpr auto kSegmentAItauSemContaFields =
    join(prefixo("A"), derived<kSemConta>(kContaItau), kSegmentARest);
inline constexpr auto kSegmentAOutroBancoFields =
    join(prefixo("A"), kContaOutroBanco, kSegmentARest);
inline constexpr auto kSegmentBFields = join(chave("B"), kFavorecidoB, kEnderecoFavorecido, kEmailB);
inline constexpr auto kSegmentBPixFields = join(chave("B"), kFavorecidoB, kEnderecoFavorecido, kChavePixB);
inline constexpr auto kSegmentBTributoFields =
    join(chave("B"), kTributoB, kEnderecoFavorecido, kOutrosTributosB);
inline constexpr auto kSegmentBGareFields = join(chave("B"), kTributoB, kEnderecoFavorecido, kGareB);
inline constexpr auto kSegmentJFields = join(prefixo("J"), kCodigoBarrasJ, kSegmentJRest);
// A PIX QR code payment's amount is counted in its segment A.
inline constexpr Change kSegmentJPixChanges[] = {
    replace(money    ("VALOR_PAGAMENTO",         153,  15)),
};
inline constexpr auto kSegmentJPixFields =
    derived<kSegmentJPixChanges>(join(prefixo("J"), kSemCodigoBarrasJ, kSegmentJRest));
inline constexpr auto kSegmentJ52Fields = derived<kSegmentJ52Changes>(bankfile::cnab240::kSegmentJ52Fields);
inline constexpr auto kSegmentJ52PixFields = derived<kSegmentJ52PixChanges>(kSegmentJ52Fields);
inline constexpr auto kSegmentOFields = join(prefixo("O"), kSegmentORest);
inline constexpr auto kSegmentNGpsFields = join(prefixo("N"), kTributoN, kGpsN, kNomeContribuinteN, kFimN);
inline constexpr auto kSegmentNDarfFields =
    join(prefixo("N"), kTributoN, kReceitaContribuinteN, kDarfN, kFimDarfN, kNomeContribuinteN, kFimN);
inline constexpr auto kSegmentNDarfSimplesFields =
    join(prefixo("N"), kTributoN, kReceitaContribuinteN, kDarfSimplesN, kFimDarfN, kNomeContribuinteN, kFimN);
inline constexpr auto kSegmentNGareFields =
    join(prefixo("N"), kTributoN, kReceitaContribuinteN, kGareN, kNomeContribuinteN, kFimN);
inline constexpr auto kSegmentNVeiculoFields =
    join(prefixo("N"), kTributoN, kContribuinteVeiculoN, kVeiculoN, kNomeContribuinteN, kFimN);
inline constexpr auto kBatchTrailerOutrosFields = derived<kBatchTrailerOutrosChanges>(bankfile::cnab240::kBatchTrailerFields);
inline constexpr auto kBatchTrailerContasFields = derived<kBatchTrailerContasChanges>(kBatchTrailerOutrosFields);
inline constexpr auto kBatchTrailerTributosFields = derived<kBatchTrailerTributosChanges>(kBatchTrailerOutrosFields);
inline constexpr auto kBatchTrailerGpsFields = derived<kSomaGps>(kBatchTrailerTributosFields);
inline constexpr auto kBatchTrailerVeiculoFields = derived<kSomaVeiculo>(kBatchTrailerTributosFields);
inline constexpr auto kFileTrailerFields = derived<kFileTrailerChanges>(bankfile::cnab240::kFileTrailerFields);

inline constexpr RecordDef kFileHeader{"header de arquivo", 240, Role::Control, kFileHeaderFields};
inline constexpr RecordDef kBatchHeader{"header de lote", 240, Role::BatchHeader, kBatchHeaderFields};
inline constexpr RecordDef kSegmentAPix{"segmento A (PIX)", 240, Role::Detail, kSegmentAPixFields};
inline constexpr RecordDef kSegmentAItau{"segmento A", 240, Role::Detail, kSegmentAItauFields};
inline constexpr RecordDef kSegmentAItauSemConta{"segmento A", 240, Role::Detail, kSegmentAItauSemContaFields};
inline constexpr RecordDef kSegmentAOutroBanco{"segmento A", 240, Role::Detail, kSegmentAOutroBancoFields};
inline constexpr RecordDef kSegmentB{"segmento B", 240, Role::Detail, kSegmentBFields};
inline constexpr RecordDef kSegmentBPix{"segmento B (PIX)", 240, Role::Detail, kSegmentBPixFields};
inline constexpr RecordDef kSegmentBTributo{"segmento B (tributo)", 240, Role::Detail, kSegmentBTributoFields};
inline constexpr RecordDef kSegmentBGare{"segmento B (GARE)", 240, Role::Detail, kSegmentBGareFields};
inline constexpr RecordDef kSegmentJ{"segmento J", 240, Role::Detail, kSegmentJFields};
inline constexpr RecordDef kSegmentJPix{"segmento J (PIX)", 240, Role::Detail, kSegmentJPixFields};
inline constexpr RecordDef kSegmentJ52{"segmento J-52", 240, Role::Detail, kSegmentJ52Fields};
inline constexpr RecordDef kSegmentJ52Pix{"segmento J-52 (PIX)", 240, Role::Detail, kSegmentJ52PixFields};
inline constexpr RecordDef kSegmentO{"segmento O", 240, Role::Detail, kSegmentOFields};
inline constexpr RecordDef kSegmentNGps{"segmento N (GPS)", 240, Role::Detail, kSegmentNGpsFields};
inline constexpr RecordDef kSegmentNDarf{"segmento N (DARF)", 240, Role::Detail, kSegmentNDarfFields};
inline constexpr RecordDef kSegmentNDarfSimples{"segmento N (DARF Simples)", 240, Role::Detail,
                                                kSegmentNDarfSimplesFields};
inline constexpr RecordDef kSegmentNGare{"segmento N (GARE)", 240, Role::Detail, kSegmentNGareFields};
inline constexpr RecordDef kSegmentNVeiculo{"segmento N (IPVA/DPVAT)", 240, Role::Detail, kSegmentNVeiculoFields};
inline constexpr RecordDef kBatchTrailerTributos{"trailer de lote", 240, Role::BatchTrailer,
                                                 kBatchTrailerTributosFields};
inline constexpr RecordDef kBatchTrailerGps{"trailer de lote", 240, Role::BatchTrailer, kBatchTrailerGpsFields};
inline constexpr RecordDef kBatchTrailerVeiculo{"trailer de lote", 240, Role::BatchTrailer,
                                                kBatchTrailerVeiculoFields};
inline constexpr RecordDef kBatchTrailerContas{"trailer de lote", 240, Role::BatchTrailer,
                                               kBatchTrailerContasFields};
inline constexpr RecordDef kBatchTrailerOutros{"trailer de lote", 240, Role::BatchTrailer,
                                               kBatchTrailerOutrosFields};
inline constexpr RecordDef kFileTrailer{"trailer de arquivo", 240, Role::Control, kFileTrailerFields};

inline constexpr const RecordDef* kRecords[] = {
    &kFileHeader,      &kBatchHeader,         &kSegmentAPix,         &kSegmentAItau,
    &kSegmentAItauSemConta, &kSegmentAOutroBanco, &kSegmentB,        &kSegmentBPix,
    &kSegmentBTributo, &kSegmentBGare,        &kSegmentJ,            &kSegmentJPix,
    &kSegmentJ52,      &kSegmentJ52Pix,       &kSegmentO,            &kSegmentNGps,
    &kSegmentNDarf,    &kSegmentNDarfSimples, &kSegmentNGare,        &kSegmentNVeiculo,
    &kBatchTrailerTributos, &kBatchTrailerGps, &kBatchTrailerVeiculo, &kBatchTrailerContas,
    &kBatchTrailerOutros, &kFileTrailer,
};

static_assert(tables_ok(kRecords));

// The payment kinds of the layout and what each item of a kind writes.
enum class Forma : uint8_t {
    Credito,           // A, B
    PixTransferencia,  // A and B in their PIX forms
    PixQrCode,         // A, B, J without bar code, J-52 in its PIX form
    Boleto,            // J, J-52 with the drawer, B
    Concessionaria,    // O
    Tributo,           // N of its tax, B of taxes
};

// The detail records an item of that form writes, as listed above.
constexpr int64_t registros_por_item(Forma f) {
    switch (f) {
        case Forma::PixQrCode: return 4;
        case Forma::Boleto: return 3;
        case Forma::Concessionaria: return 1;
        case Forma::Credito:
        case Forma::PixTransferencia:
        case Forma::Tributo: break;
    }
    return 2;
}

enum class Tributo : uint8_t { Nenhum, Gps, Darf, DarfSimples, Gare, Veiculo };

struct Modalidade {
    std::string_view codigo;  // MODALIDADE_PAGAMENTO
    Forma forma;
    Tributo tributo = Tributo::Nenhum;
    std::string_view identificacao = {};  // the tax at 18-19 of segment N
};

// The 23 kinds the modality editor offers for Itaú. Any other kind has no record here, and an
// item of it is refused before anything is written.
inline constexpr Modalidade kModalidades[] = {
    {"01", Forma::Credito},  // crédito em conta corrente no Itaú
    {"02", Forma::Credito},  // cheque pagamento/administrativo
    {"03", Forma::Credito},  // DOC "C"
    {"05", Forma::Credito},  // crédito em conta poupança no Itaú
    {"06", Forma::Credito},  // crédito em conta corrente de mesma titularidade
    {"07", Forma::Credito},  // DOC "D"
    {"10", Forma::Credito},  // ordem de pagamento à disposição
    {"41", Forma::Credito},  // TED, outro titular
    {"43", Forma::Credito},  // TED, mesmo titular
    {"60", Forma::Credito},  // cartão salário
    {"45", Forma::PixTransferencia},
    {"47", Forma::PixQrCode},
    {"13", Forma::Concessionaria},
    {"19", Forma::Concessionaria},  // IPTU
    {"28", Forma::Concessionaria},  // GR-PR com código de barras
    {"16", Forma::Tributo, Tributo::Darf, "02"},
    {"17", Forma::Tributo, Tributo::Gps, "01"},
    {"18", Forma::Tributo, Tributo::DarfSimples, "03"},
    {"22", Forma::Tributo, Tributo::Gare, "05"},
    {"25", Forma::Tributo, Tributo::Veiculo, "07"},  // IPVA
    {"27", Forma::Tributo, Tributo::Veiculo, "08"},  // DPVAT
    {"30", Forma::Boleto},   // títulos em cobrança no Itaú
    {"31", Forma::Boleto},   // títulos em cobrança em outros bancos
};

// The kind of that code, nullptr when the layout has none.
constexpr const Modalidade* modalidade(std::string_view codigo) {
    for (const Modalidade& m : kModalidades)
        if (m.codigo == codigo) return &m;
    return nullptr;
}

// The batch trailer of a batch of that kind.
constexpr const RecordDef& trailer_de_lote(const Modalidade& m) {
    if (m.forma == Forma::Concessionaria) return kBatchTrailerContas;
    if (m.forma != Forma::Tributo) return kBatchTrailerOutros;
    if (m.tributo == Tributo::Gps) return kBatchTrailerGps;
    if (m.tributo == Tributo::Veiculo) return kBatchTrailerVeiculo;
    return kBatchTrailerTributos;
}

// Every record above, as fixed/Dump.h prints it, for review against the bank's manual.
std::string dump_all();

}  // namespace remittance::itau
