#pragma once
// Citibank's payment remittance (bank 745): no header, one payment record of 600 characters
// ("PAY") per item and one trailer of 100 ("TRL") closing the file.
//
// A payee at another bank gets its bank, agency and account at 313-338 and zeros at 434-445; a
// payee at Citibank itself gets zeros at 313-338 and its account at 434-443 with "01" at
// 444-445: two tables, the second written as its differences over the first.
//
// 23-25 carry the payment's kind as the row has it, which the bank routes by (071 DOC, 072
// transfer at Citibank, 073 cheque, 081 slip, 083 TED): the page keeps no clearing code.
//
// What the generator gives:
// - NUMERO_CONTA: the paying account's number (Q_Parametro); DATA_PAGAMENTO: the batch's date.
// - NUMERO_REGISTRO: the record counter, which starts at 1 and grows before each payment record,
//   so the first carries 2.
// - VALOR_PAGAMENTO: VALOR_BRUTO, what the batch pays (a late slip with its surcharge).
// - CEP_FORNECEDOR: CEPComZeros of the payee's CEP.
// - QTD_PAGAMENTOS_CONFERENCIA: the trailer's second copy of QTD_PAGAMENTOS.
// - Running total 1 is the sum of VALOR_PAGAMENTO over the records written: the trailer writes
//   it, and it is what the file check totals.
// Every other value is the item query's column of the same name (column()).
//
// Names, addresses and towns are cut where the layout says ("first N"); codes, keys, documents,
// accounts and counts are never cut: one longer than its field (beyond leading zeros) is refused
// and the item goes to the rejection log.
#include <string>
#include <string_view>

#include "bankfile/check.h"
#include "bankfile/derive.h"
#include "bankfile/field.h"

namespace remittance::citibank {

using namespace bankfile;
using bankfile::Trim;  // the recipe step, not the text routine

inline constexpr std::string_view kBanco = "745";

// clang-format off
inline constexpr Field kPagamentoFields[] = {
    //       name                              start len
    constant ("TIPO_REGISTRO",                     1,   3, "PAY"),
    constant ("CODIGO_PAIS",                       4,   3, "076"),
    num      ("NUMERO_CONTA",                      7,  10),
    date     ("DATA_PAGAMENTO",                   17,   6, DateFmt::YYMMDD),
    num      ("MODALIDADE_PAGAMENTO",             23,   3).steps(Trim).column(),
    num      ("SEQUENCIAL_ITEM_PAGAMENTO",        26,  15).steps(Trim).column(),
    num      ("NUMERO_REGISTRO",                  41,   8),
    num      ("CNPJ_FAVORECIDO",                  49,  14).steps(Digits).column(),
    constant ("MOEDA",                            63,   3, "BRL"),
    blank    (                                    66,  10),
    money    ("VALOR_PAGAMENTO",                  76,  15).sums_into(1),
    constant ("ZEROS_91",                         91,   6, "000000"),
    blank    (                                    97,  30),
    blank    (                                   127,  30),
    constant ("ZEROS_157",                       157,   6, "000000"),
    num      ("TIPO_DOCUMENTO",                  163,   2).steps(Trim).column(),
    constant ("CONSTANTE_165",                   165,   2, "01"),
    alpha    ("RAZAO_SOCIAL_FAVORECIDO",         167,  80).steps(First(80), Upper, NoAccents).column(),
    alpha    ("ENDERECO_FORNECEDOR",             247,  30).steps(First(30), Upper, NoAccents).column(),
    alpha    ("CIDADE_FORNECEDOR",               277,  15).steps(First(15), Upper, NoAccents).column(),
    alpha    ("UF_FORNECEDOR",                   292,   2).steps(First(2), Upper, NoAccents).column(),
    num      ("CEP_FORNECEDOR",                  294,   8),
    constant ("ZEROS_302",                       302,  11, "00000000000"),
    num      ("CODIGO_BANCO_FORNECEDOR",         313,   3).column(),
    num      ("CODIGO_AGENCIA_FORNECEDOR",       316,   4).column(),
    blank    (                                   320,   4),
    num      ("CONTA_CORRENTE",                  324,  15).column(),
    blank    (                                   339,   1),
    constant ("CONSTANTE_340",                   340,   2, "01"),
    blank    (                                   342,  30),
    blank    (                                   372,  15),
    blank    (                                   387,   2),
    constant ("ZEROS_389",                       389,  10, "0000000000"),
    constant ("ZEROS_399",                       399,  20, "00000000000000000000"),
    constant ("ZEROS_419",                       419,  15, "000000000000000"),
    constant ("CONTA_CITIBANK",                  434,  10, "0000000000"),
    constant ("FAVORECIDO_CITIBANK",             444,   2, "00"),
    num      ("CODIGO_FILIAL",                   446,   3).column(),
    num      ("LINHA_DIGITAVEL_BOLETO",          449,  50).column(),
    blank    (                                   499,   5),
    blank    (                                   504,  45),
    blank    (                                   549,  52),
};

// A payee at Citibank: no bank, agency or account of another bank; its account at 434-443.
inline constexpr Change kPagamentoCitibankChanges[] = {
    replace(constant ("CODIGO_BANCO_FORNECEDOR",     313,   3, "000")),
    replace(constant ("CODIGO_AGENCIA_FORNECEDOR",   316,   4, "0000")),
    add(constant     ("CONTA_OUTRO_BANCO",           324,  15, "000000000000000")),
    replace(num      ("CONTA_CORRENTE",              434,  10).column()),
    omit("CONTA_CITIBANK"),
    replace(constant ("FAVORECIDO_CITIBANK",         444,   2, "01")),
};

inline constexpr Field kTrailerFields[] = {
    constant ("TIPO_REGISTRO",                     1,   3, "TRL"),
    num      ("QTD_PAGAMENTOS",                    4,  15).column(),
    money    ("VALOR_TOTAL_GERADO",               19,  15).total(Src::FileTotal, 1),
    constant ("ZEROS_34",                         34,  15, "000000000000000"),
    num      ("QTD_PAGAMENTOS_CONFERENCIA",       49,  15),
    blank    (                                    64,  37),
};
// clang-format on

inline constexpr auto kPagamentoCitibankFields = derived<kPagamentoCitibankChanges>(kPagamentoFields);

inline constexpr RecordDef kPagamento{"PAY", 600, Role::Detail, kPagamentoFields};
inline constexpr RecordDef kPagamentoCitibank{"PAY (favorecido no Citibank)", 600, Role::Detail,
                                              kPagamentoCitibankFields};
inline constexpr RecordDef kTrailer{"TRL", 100, Role::Control, kTrailerFields};

inline constexpr const RecordDef* kRecords[] = {&kPagamento, &kPagamentoCitibank, &kTrailer};
static_assert(tables_ok(kRecords));
// The trailer's total is the sum of the amounts the payment records carry.
static_assert(kPagamento.find("VALOR_PAGAMENTO")->tally == 1 && kPagamentoCitibank.find("VALOR_PAGAMENTO")->tally == 1);

// What an item of each payment kind writes: one payment record whose 23-25 carry the kind as the
// row has it (a transfer's too), its form chosen by the payee's bank. The administrative cheque
// also needs the branch that issues it. A kind not listed has no records: the check pass refuses it.
struct Modalidade {
    std::string_view codigo;  // MODALIDADE_PAGAMENTO
    bool exige_filial = false;
};

inline constexpr Modalidade kModalidades[] = {
    {"071"},        // DOC COMPE
    {"072"},        // transfer to another Citibank account
    {"073", true},  // administrative cheque, at the branch of CODIGO_FILIAL
    {"081"},        // bank slip
    {"083"},        // TED
};
inline constexpr Modalidade kOutra{};

constexpr const Modalidade& modalidade(std::string_view codigo) {
    for (const Modalidade& m : kModalidades)
        if (m.codigo == codigo) return m;
    return kOutra;
}

// Every record above, as bankfile/dump.h prints it, for review against the bank's manual.
std::string dump_all();

}  // namespace remittance::citibank
