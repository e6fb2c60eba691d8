#pragma once
// Where each result column comes from, per segment and reader, and which detail lines each
// reader considers. A reader's unit picks its list of DetailKind; the lists are tried in order.
#include "returns/return_reader.h"
#include "returns/layouts/cnab240_return.h"

namespace returns::segments {

using bankfile::Key;
namespace r = returns::cnab240;

// clang-format off
// Standard segments, as the generic, Banco do Brasil and Bradesco CNAB 240 readers read them:
// segment A takes both amounts and the payment date from what the bank effected.
inline constexpr SegmentColumns kA{
    .record = &r::kSegmentA,
    .banco = "CODIGO_BANCO_FORNECEDOR", .agencia = "CODIGO_AGENCIA_FORNECEDOR",
    .digito_agencia = "DIGITO_AGENCIA_FORNECEDOR", .conta = "CONTA_CORRENTE",
    .digito_conta = "DIGITO_CONTA_CORRENTE_1", .fornecedor = "RAZAO_SOCIAL_FAVORECIDO",
    .seu_numero = "SEU_NUMERO", .vencimento = "DATA_PAGAMENTO", .data_pagamento = "DATA_REAL",
    .valor_documento = "VALOR_REAL", .valor_pagamento = "VALOR_REAL", .total = CampoTotal::Conta};

inline constexpr SegmentColumns kJ{
    .record = &r::kSegmentJ,
    .banco = "BANCO_CODIGO_BARRAS", .fornecedor = "RAZAO_SOCIAL_FAVORECIDO", .seu_numero = "SEU_NUMERO",
    .vencimento = "DATA_VENCIMENTO", .data_pagamento = "DATA_PAGAMENTO",
    .valor_documento = "VALOR_PAGAMENTO", .valor_pagamento = "VALOR_PAGAMENTO", .total = CampoTotal::Nome};

inline constexpr SegmentColumns kO{
    .record = &r::kSegmentO,
    .banco = "BANCO_CODIGO_BARRAS", .agencia = "AGENCIA_CODIGO_BARRAS", .conta = "CONTA_CODIGO_BARRAS",
    .fornecedor = "RAZAO_SOCIAL_FAVORECIDO", .seu_numero = "SEU_NUMERO",
    .vencimento = "DATA_VENCIMENTO", .data_pagamento = "DATA_PAGAMENTO",
    .valor_documento = "VALOR_PAGAMENTO", .valor_pagamento = "VALOR_PAGAMENTO",
    .total = CampoTotal::ContaDoBanco, .account_bank = 356};

// Segment N names the file's own bank; the payment date stands for the due date.
inline constexpr SegmentColumns kN{
    .record = &r::kSegmentN,
    .banco = "CODIGO_BANCO", .fornecedor = "NOME_CONTRIBUINTE", .seu_numero = "SEU_NUMERO",
    .vencimento = "DATA_PAGAMENTO", .data_pagamento = "DATA_PAGAMENTO",
    .valor_documento = "VALOR_PAGAMENTO", .valor_pagamento = "VALOR_PAGAMENTO", .total = CampoTotal::Conta};

// Real: segment A as scheduled (amount 120-134, date 94-101, which is also the due date).
inline constexpr SegmentColumns kRealA{
    .record = &r::kSegmentA,
    .banco = "CODIGO_BANCO_FORNECEDOR", .agencia = "CODIGO_AGENCIA_FORNECEDOR",
    .digito_agencia = "DIGITO_AGENCIA_FORNECEDOR", .conta = "CONTA_CORRENTE",
    .digito_conta = "DIGITO_CONTA_CORRENTE_1", .fornecedor = "RAZAO_SOCIAL_FAVORECIDO",
    .seu_numero = "SEU_NUMERO", .vencimento = "DATA_PAGAMENTO", .data_pagamento = "DATA_PAGAMENTO",
    .valor_documento = "VALOR_PAGAMENTO", .valor_pagamento = "VALOR_PAGAMENTO", .total = CampoTotal::Conta};

// Itaú: the document's value is the one scheduled or billed, the payment the one effected.
inline constexpr SegmentColumns kItauA{
    .record = &r::kItauSegmentA,
    .banco = "CODIGO_BANCO_FORNECEDOR", .agencia = "CODIGO_AGENCIA_FORNECEDOR",
    .digito_agencia = "DIGITO_AGENCIA_FORNECEDOR", .conta = "CONTA_CORRENTE",
    .digito_conta = "DIGITO_CONTA_CORRENTE", .fornecedor = "RAZAO_SOCIAL_FAVORECIDO",
    .seu_numero = "SEU_NUMERO", .vencimento = "DATA_PAGAMENTO", .data_pagamento = "DATA_REAL",
    .valor_documento = "VALOR_PAGAMENTO", .valor_pagamento = "VALOR_REAL", .total = CampoTotal::Conta};

inline constexpr SegmentColumns kItauJ{
    .record = &r::kSegmentJ,
    .banco = "BANCO_CODIGO_BARRAS", .fornecedor = "RAZAO_SOCIAL_FAVORECIDO", .seu_numero = "SEU_NUMERO",
    .vencimento = "DATA_VENCIMENTO", .data_pagamento = "DATA_PAGAMENTO",
    .valor_documento = "VALOR_TITULO", .valor_pagamento = "VALOR_PAGAMENTO", .total = CampoTotal::Nome};

inline constexpr SegmentColumns kItauO{
    .record = &r::kItauSegmentO,
    .banco = "BANCO_CODIGO_BARRAS", .agencia = "AGENCIA_CODIGO_BARRAS", .conta = "CONTA_CODIGO_BARRAS",
    .fornecedor = "RAZAO_SOCIAL_FAVORECIDO", .seu_numero = "SEU_NUMERO",
    .vencimento = "DATA_VENCIMENTO", .data_pagamento = "DATA_PAGAMENTO",
    .valor_documento = "VALOR_PAGAMENTO", .valor_pagamento = "VALOR_PAGAMENTO",
    .total = CampoTotal::ContaDoBanco, .account_bank = 341};

// Itaú's segment N by its form: the principal is the document's value, the total the payment;
// its due date is the payment date, also for the forms that carry a due date of their own (DARF,
// GARE, IPVA and DPVAT), as every segment N answers.
constexpr SegmentColumns itau_n(const bankfile::RecordDef* record) {
    return {.record = record,
            .banco = "CODIGO_BANCO", .fornecedor = "NOME_CONTRIBUINTE", .seu_numero = "SEU_NUMERO",
            .vencimento = "DATA_PAGAMENTO", .data_pagamento = "DATA_PAGAMENTO",
            .valor_documento = "VALOR_PRINCIPAL", .valor_pagamento = "VALOR_ARRECADADO", .total = CampoTotal::Conta};
}
inline constexpr SegmentColumns kItauNGps = itau_n(&r::kItauSegmentNGps);
inline constexpr SegmentColumns kItauNDarf = itau_n(&r::kItauSegmentNDarf);
inline constexpr SegmentColumns kItauNGare = itau_n(&r::kItauSegmentNGare);
inline constexpr SegmentColumns kItauNVeiculo = itau_n(&r::kItauSegmentNVeiculo);

// HSBC: segment A as scheduled (its date 94-101 is both the due date and the payment date), no
// agency digit; segment J's one amount is both the document's and the payment's.
inline constexpr SegmentColumns kHsbcA{
    .record = &r::kHsbcSegmentA,
    .banco = "CODIGO_BANCO_FORNECEDOR", .agencia = "CODIGO_AGENCIA_FORNECEDOR",
    .conta = "CONTA_CORRENTE_HSBC", .digito_conta = "DIGITO_CONTA_CORRENTE_HSBC",
    .fornecedor = "RAZAO_SOCIAL_FAVORECIDO", .seu_numero = "SEU_NUMERO", .vencimento = "DATA_VENCIMENTO",
    .data_pagamento = "DATA_VENCIMENTO", .valor_documento = "VALOR_PAGAMENTO", .valor_pagamento = "VALOR_PAGAMENTO",
    .total = CampoTotal::Conta};

inline constexpr SegmentColumns kHsbcJ{
    .record = &r::kHsbcSegmentJ,
    .banco = "CODIGO_BANCO_FORNECEDOR", .fornecedor = "RAZAO_SOCIAL_FAVORECIDO", .seu_numero = "SEU_NUMERO",
    .vencimento = "DATA_VENCIMENTO", .data_pagamento = "DATA_PAGAMENTO",
    .valor_documento = "VALOR_PAGAMENTO", .valor_pagamento = "VALOR_PAGAMENTO", .total = CampoTotal::Nome};

// Santander: segment A as Itaú's at the shared positions (the document's value scheduled, the
// payment effected); segments I, J, O and N name the file's own bank, and O never carries an
// agency or an account.
inline constexpr SegmentColumns kSantanderA{
    .record = &r::kSegmentA,
    .banco = "CODIGO_BANCO_FORNECEDOR", .agencia = "CODIGO_AGENCIA_FORNECEDOR",
    .digito_agencia = "DIGITO_AGENCIA_FORNECEDOR", .conta = "CONTA_CORRENTE",
    .digito_conta = "DIGITO_CONTA_CORRENTE_1", .fornecedor = "RAZAO_SOCIAL_FAVORECIDO",
    .seu_numero = "SEU_NUMERO", .vencimento = "DATA_PAGAMENTO", .data_pagamento = "DATA_REAL",
    .valor_documento = "VALOR_PAGAMENTO", .valor_pagamento = "VALOR_REAL", .total = CampoTotal::Conta};

inline constexpr SegmentColumns kSantanderI{
    .record = &r::kSantanderSegmentI,
    .banco = "CODIGO_BANCO", .fornecedor = "RAZAO_SOCIAL_FAVORECIDO", .seu_numero = "SEU_NUMERO",
    .vencimento = "DATA_PAGAMENTO", .data_pagamento = "DATA_PAGAMENTO",
    .valor_documento = "VALOR_PAGAMENTO", .valor_pagamento = "VALOR_PAGAMENTO", .total = CampoTotal::Nome};

inline constexpr SegmentColumns kSantanderJ{
    .record = &r::kSegmentJ,
    .banco = "CODIGO_BANCO", .fornecedor = "RAZAO_SOCIAL_FAVORECIDO", .seu_numero = "SEU_NUMERO",
    .vencimento = "DATA_VENCIMENTO", .data_pagamento = "DATA_PAGAMENTO",
    .valor_documento = "VALOR_TITULO", .valor_pagamento = "VALOR_PAGAMENTO", .total = CampoTotal::Nome};

inline constexpr SegmentColumns kSantanderO{
    .record = &r::kSegmentO,
    .banco = "CODIGO_BANCO", .fornecedor = "RAZAO_SOCIAL_FAVORECIDO", .seu_numero = "SEU_NUMERO",
    .vencimento = "DATA_VENCIMENTO", .data_pagamento = "DATA_PAGAMENTO",
    .valor_documento = "VALOR_PAGAMENTO", .valor_pagamento = "VALOR_PAGAMENTO", .total = CampoTotal::Nome};

inline constexpr Key kDetail = r::kDetailKey;

// Generic and Banco do Brasil: a J record with a blank at 15 and "52" at 18-19 is the J-52.
inline constexpr DetailKind kGenericDetails[] = {
    {{kDetail, Key{14, "A"}}, &kA},
    {{kDetail, Key{14, "J"}, Key{15, " "}, Key{18, "52"}}, nullptr},
    {{kDetail, Key{14, "J"}}, &kJ},
    {{kDetail, Key{14, "O"}}, &kO},
    {{kDetail, Key{14, "N"}}, &kN},
};

// Bradesco CNAB 240: any J record with "52" at 18-19 is taken for the J-52. A J whose bar code
// is 44 zeros goes with a PIX transfer, whose answer its segment A already gives: it is passed
// over, or the one payment would come back twice.
inline constexpr std::string_view kZeroBarCode = "00000000000000000000000000000000000000000000";
static_assert(kZeroBarCode.size() == 44);
inline constexpr DetailKind kBradescoDetails[] = {
    {{kDetail, Key{14, "A"}}, &kA},
    {{kDetail, Key{14, "J"}, Key{18, "52"}}, nullptr},
    {{kDetail, Key{14, "J"}, Key{18, kZeroBarCode}}, nullptr},
    {{kDetail, Key{14, "J"}}, &kJ},
    {{kDetail, Key{14, "O"}}, &kO},
    {{kDetail, Key{14, "N"}}, &kN},
};

// Real: every J record is considered (a J-52 finds no item: it only counts for the IDs).
inline constexpr DetailKind kRealDetails[] = {
    {{kDetail, Key{14, "A"}}, &kRealA},
    {{kDetail, Key{14, "J"}}, &kJ},
    {{kDetail, Key{14, "O"}}, &kO},
    {{kDetail, Key{14, "N"}}, &kN},
};

// HSBC reads segments A and J only, every J record among them.
inline constexpr DetailKind kHsbcDetails[] = {
    {{kDetail, Key{14, "A"}}, &kHsbcA},
    {{kDetail, Key{14, "J"}}, &kHsbcJ},
};

// Santander: the J-52 as the generic reader tells it; segment N as every shared layout's.
inline constexpr DetailKind kSantanderDetails[] = {
    {{kDetail, Key{14, "A"}}, &kSantanderA},
    {{kDetail, Key{14, "I"}}, &kSantanderI},
    {{kDetail, Key{14, "J"}, Key{15, " "}, Key{18, "52"}}, nullptr},
    {{kDetail, Key{14, "J"}}, &kSantanderJ},
    {{kDetail, Key{14, "O"}}, &kSantanderO},
    {{kDetail, Key{14, "N"}}, &kN},
};

// A PIX QR code payment is written as its A and a J of a bar code of zeros: its answer is the
// A's, once.
inline constexpr DetailKind kItauDetails[] = {
    {{kDetail, Key{14, "A"}}, &kItauA},
    {{kDetail, Key{14, "J"}, Key{18, kZeroBarCode}}, nullptr},
    {{kDetail, Key{14, "J"}}, &kItauJ},
    {{kDetail, Key{14, "O"}}, &kItauO},
    {{kDetail, Key{14, "N"}, Key{18, "01"}}, &kItauNGps},
    {{kDetail, Key{14, "N"}, Key{18, "02"}}, &kItauNDarf},
    {{kDetail, Key{14, "N"}, Key{18, "03"}}, &kItauNDarf},
    {{kDetail, Key{14, "N"}, Key{18, "05"}}, &kItauNGare},
    {{kDetail, Key{14, "N"}, Key{18, "07"}}, &kItauNVeiculo},
    {{kDetail, Key{14, "N"}, Key{18, "08"}}, &kItauNVeiculo},
};
// clang-format on

}  // namespace returns::segments
