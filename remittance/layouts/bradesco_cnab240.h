#pragma once
// Bradesco's CNAB 240 payment remittance (bank 237), as its differences over the CNAB 240 base:
// the bank code, the bank's name, the file version "089" and the density "01600" are
// constants; the batch header carries the agreement's first nine characters unpadded, "01" at
// 223-224 in every batch and a version only for the kinds that have one; segment A takes its
// clearing-house code from the supplier's bank and the kind, the DOC finality at 218-219 and
// the TED finality at 220-224; PIX items leave the payee's account out and carry their key,
// QR code and payee data in A, B and J-52 after a J of no bar code; segment W carries the tax
// data of an FGTS payment; segment N has the DARJ and GARE forms.
//
// What the generator gives, beyond the base's:
// - CODIGO_COMPENSACAO: the clearing-house code of `compensacao`.
// - FINALIDADE_DOC (DOC, kind 03) and FINALIDADE_TED (41, 43, 44): the item's finality with
//   zeros on the left; nothing for the other kinds, which leave the place blank.
// - VERSAO_LEIAUTE_LOTE: the kind's version, or none (see `Modalidade::versao`).
// - SEU_NUMERO: the item's TIPO letter and its SEQUENCIAL_ITEM_PAGAMENTO ("D12345").
// - The amount paid (running total 1) is VALOR_BRUTO, once per item: at A for credits and PIX,
//   at J 153-167 for slips, at O and N.
#include <array>
#include <cstdint>
#include <string_view>

#include "bankfile/check.h"
#include "bankfile/derive.h"
#include "bankfile/field.h"
#include "bankfile/layouts/cnab240_base.h"
#include "remittance/layouts/cnab240_fgts.h"
#include "remittance/layouts/cnab240_tributos_estaduais.h"

namespace remittance::bradesco_cnab240 {

using namespace bankfile;
using bankfile::Trim;  // the recipe step, not the text routine
namespace base = bankfile::cnab240;

inline constexpr std::string_view kBanco = "237";

// clang-format off
inline constexpr Field kBancoBradesco = constant("CODIGO_BANCO", 1, 3, kBanco);

inline constexpr Change kFileHeaderChanges[] = {
    replace(kBancoBradesco),
    replace(constant ("NOME_BANCO",                  103,  30, "BANCO BRADESCO                ")),
    replace(constant ("VERSAO_LEIAUTE_ARQUIVO",      164,   3, "089")),
    replace(constant ("DENSIDADE_GRAVACAO",          167,   5, "01600")),
};

inline constexpr Change kBatchHeaderChanges[] = {
    replace(kBancoBradesco),
    // A kind the bank gives no version for writes none here: the header comes out three
    // characters short and the file check refuses the file, as the bank's rule has it.
    replace(alpha    ("VERSAO_LEIAUTE_LOTE",          14,   3).as_given()),
    // Nine places, not zero-filled; the generator drops a longer code's extra leading zeros.
    replace(alpha    ("CODIGO_CONVENIO_PAGAMENTO",    33,   9).refuse()),
    add(blank    (                                42,  11)),
    replace(constant ("INDICATIVO_FORMA_PAGAMENTO",  223,   2, "01")),   // every batch
};

// Credits, DOC and TED.
inline constexpr Change kSegmentAChanges[] = {
    replace(kBancoBradesco),
    replace(num      ("CODIGO_COMPENSACAO",           18,   3)),
    omit("COMP_TIPO_SERVICO"),
    replace(alpha    ("FINALIDADE_DOC",              218,   2).or_default("").refuse()),   // DOC only
    add(alpha        ("FINALIDADE_TED",              220,   5).or_default("").refuse()),   // TED only
};

inline constexpr Change kSegmentBChanges[] = {
    replace(kBancoBradesco),
    omit("CODIGO_UG"),
    clear(233),
    add(blank        (                               227,  14)),
};

inline constexpr Change kSegmentJChanges[] = {
    replace(kBancoBradesco),
};

inline constexpr Change kSegmentJ52Changes[] = {
    replace(kBancoBradesco),
};

inline constexpr Change kSegmentOChanges[] = {
    replace(kBancoBradesco),
};

inline constexpr Change kBancoApenas[] = {
    replace(kBancoBradesco),
};
// clang-format on

inline constexpr auto kFileHeaderFields = derived<kFileHeaderChanges>(base::kFileHeaderFields);
inline constexpr auto kBatchHeaderFields = derived<kBatchHeaderChanges>(base::kBatchHeaderFields);
inline constexpr auto kSegmentAFields = derived<kSegmentAChanges>(base::kSegmentAFields);
inline constexpr auto kSegmentBFields = derived<kSegmentBChanges>(base::kSegmentBFields);
inline constexpr auto kSegmentJFields = derived<kSegmentJChanges>(base::kSegmentJFields);
inline constexpr auto kSegmentJ52Fields = derived<kSegmentJ52Changes>(base::kSegmentJ52Fields);
inline constexpr auto kSegmentOFields = derived<kSegmentOChanges>(base::kSegmentOFields);
// The tax data of an FGTS payment, with the seal moved after it.
inline constexpr auto kSegmentWFields = derived<kBancoApenas>(kSegmentWFgtsFields);
inline constexpr auto kSegmentNDarfFields = derived<kBancoApenas>(base::kSegmentNDarfFields);
inline constexpr auto kSegmentNGpsFields = derived<kBancoApenas>(base::kSegmentNGpsFields);
inline constexpr auto kSegmentNSimplesFields = derived<kBancoApenas>(base::kSegmentNSimplesFields);
inline constexpr auto kSegmentNFront = derived<kBancoApenas>(base::kSegmentNFront);
inline constexpr auto kBatchTrailerFields = derived<kBancoApenas>(base::kBatchTrailerFields);
inline constexpr auto kFileTrailerFields = derived<kBancoApenas>(base::kFileTrailerFields);

// clang-format off
// PIX (kinds 45 and 47): no bank, agency or account of the payee; the payee's data that the
// item query composes (document, bank's ISPB, account type) at 178-217.
inline constexpr Change kSegmentAPixChanges[] = {
    omit("CODIGO_BANCO_FORNECEDOR"),
    omit("CODIGO_AGENCIA_FORNECEDOR"),
    omit("DIGITO_AGENCIA_FORNECEDOR"),
    omit("CONTA_CORRENTE"),
    omit("DIGITO_CONTA_CORRENTE_1"),
    omit("DIGITO_CONTA_CORRENTE_2"),
    add(blank        (                                21,  23)),
    clear(178),
    add(alpha        ("INFORMACAO_PIX",              178,  40).refuse().column()),
    omit("FINALIDADE_DOC"),
    omit("FINALIDADE_TED"),
    omit("TIPO_CONTA_FAVORECIDO"),
    add(blank        (                               218,   9)),
};

// PIX transfer (45): the key's type, the payee's data and the key in place of the address and
// amounts. No PIX value is cut: one that does not fit is refused.
inline constexpr Change kSegmentBPixChanges[] = {
    clear(15),
    add(alpha        ("TIPO_CHAVE",                   15,   3).refuse().column()),
    clear(63),
    clear(68),
    omit("BAIRRO_FORNECEDOR"),
    omit("CIDADE_FORNECEDOR"),
    omit("CEP_FORNECEDOR"),
    omit("COMPLEMENTO_CEP_FORNECEDOR"),
    omit("UF_FORNECEDOR"),
    add(alpha        ("INFORMACAO_PIX",               63,  65).refuse().column()),
    omit("DATA_VENCIMENTO"),
    omit("VALOR_DOCUMENTO"),
    omit("VALOR_ABATIMENTO"),
    omit("VALOR_DESCONTO"),
    omit("VALOR_MORA"),
    omit("VALOR_MULTA"),
    clear(211),
    omit("AVISO_FAVORECIDO"),
    add(alpha        ("CHAVE_PIX",                   128,  99).refuse().column()),
};
// PIX by QR code (47): the code in place of the address.
inline constexpr Change kSegmentBPixQrCodeChanges[] = {
    omit("ENDERECO_FORNECEDOR"),
    add(alpha        ("PIX_QRCODE",                   33,  30).refuse().column()),
};

// The J of a PIX item has no bar code (44 zeros) and its amount is summed at its A already.
inline constexpr Change kSegmentJPixChanges[] = {
    replace(money    ("VALOR_PAGAMENTO",             153,  15)),
};

// The J-52 of a PIX item: movement "01", no drawer; the QR code and the key for kind 47.
inline constexpr Change kSegmentJ52PixChanges[] = {
    replace(constant ("CODIGO_INSTRUCAO",             16,   2, "01")),
    omit("TIPO_INSCRICAO_SACADOR"),
    omit("CNPJ_CPF_SACADOR"),
    omit("RAZAO_SOCIAL_SACADOR"),
    clear(188),
    add(blank        (                               132, 109)),
};
inline constexpr Change kSegmentJ52PixQrCodeChanges[] = {
    replace(constant ("CODIGO_INSTRUCAO",             16,   2, "01")),
    omit("TIPO_INSCRICAO_SACADOR"),
    omit("CNPJ_CPF_SACADOR"),
    omit("RAZAO_SOCIAL_SACADOR"),
    clear(188),
    add(alpha        ("PIX_QRCODE",                  132,  79).refuse().column()),
    add(alpha        ("CHAVE_PIX",                   211,  30).refuse().column()),
};

// GARE (22, 23, 24): the tax code at 133-134 with zeros on the left, then the state's data.
inline constexpr Field kSegmentNGareRest[] = {
    date     ("DATA_VENCIMENTO",                 135,   8, DateFmt::DDMMYYYY),
    num      ("INSCRICAO_ESTADUAL_TRIBUTO",      143,  12).steps(NoAccents, Digits).column(),
    num      ("CODIGO_DIVIDA_ATIVA",             155,  13).steps(NoAccents, Digits).column(),
    num      ("EXERCICIO",                       168,   6).column(),
    num      ("NUMERO_PARCELA_NOTIFICACAO",      174,  13).steps(NoAccents, Digits).column(),
    money    ("VALOR_PRINCIPAL",                 187,  15),
    money    ("VALOR_JUROS",                     202,  14),    // VALOR_MORA + VALOR_OUTRAS_ENTIDADES
    money    ("VALOR_MULTA",                     216,  14),
    blank    (                                   230,   1),
    blank    (                                   231,  10),
};

// DARJ (21): no tax code; the state registration and the document of origin from 133 (the
// shared form).
inline constexpr Change kSegmentNDarjFrontChanges[] = {
    omit("MODALIDADE_PAGAMENTO"),
};
// clang-format on

inline constexpr auto kSegmentAPixFields = derived<kSegmentAPixChanges>(kSegmentAFields);
inline constexpr auto kSegmentBPixFields = derived<kSegmentBPixChanges>(kSegmentBFields);
inline constexpr auto kSegmentBPixQrCodeFields = derived<kSegmentBPixQrCodeChanges>(kSegmentBPixFields);
inline constexpr auto kSegmentJPixFields = derived<kSegmentJPixChanges>(kSegmentJFields);
inline constexpr auto kSegmentJ52PixFields = derived<kSegmentJ52PixChanges>(kSegmentJ52Fields);
inline constexpr auto kSegmentJ52PixQrCodeFields = derived<kSegmentJ52PixQrCodeChanges>(kSegmentJ52Fields);
inline constexpr auto kSegmentNGareFields = join(kSegmentNFront, kSegmentNGareRest);
inline constexpr auto kSegmentNDarjFront = derived<kSegmentNDarjFrontChanges>(kSegmentNFront);
inline constexpr auto kSegmentNDarjFields = join(kSegmentNDarjFront, kSegmentNDarjRest);

inline constexpr RecordDef kFileHeader{"header de arquivo", 240, Role::Control, kFileHeaderFields};
inline constexpr RecordDef kBatchHeader{"header de lote", 240, Role::BatchHeader, kBatchHeaderFields};
inline constexpr RecordDef kSegmentA{"segmento A", 240, Role::Detail, kSegmentAFields};
inline constexpr RecordDef kSegmentAPix{"segmento A (PIX)", 240, Role::Detail, kSegmentAPixFields};
inline constexpr RecordDef kSegmentB{"segmento B", 240, Role::Detail, kSegmentBFields};
inline constexpr RecordDef kSegmentBPix{"segmento B (PIX transferência)", 240, Role::Detail, kSegmentBPixFields};
inline constexpr RecordDef kSegmentBPixQrCode{"segmento B (PIX QR code)", 240, Role::Detail, kSegmentBPixQrCodeFields};
inline constexpr RecordDef kSegmentJ{"segmento J", 240, Role::Detail, kSegmentJFields};
inline constexpr RecordDef kSegmentJPix{"segmento J (PIX)", 240, Role::Detail, kSegmentJPixFields};
inline constexpr RecordDef kSegmentJ52{"segmento J-52", 240, Role::Detail, kSegmentJ52Fields};
inline constexpr RecordDef kSegmentJ52Pix{"segmento J-52 (PIX transferência)", 240, Role::Detail, kSegmentJ52PixFields};
inline constexpr RecordDef kSegmentJ52PixQrCode{"segmento J-52 (PIX QR code)", 240, Role::Detail,
                                                kSegmentJ52PixQrCodeFields};
inline constexpr RecordDef kSegmentO{"segmento O", 240, Role::Detail, kSegmentOFields};
inline constexpr RecordDef kSegmentW{"segmento W", 240, Role::Detail, kSegmentWFields};
inline constexpr RecordDef kSegmentNDarf{"segmento N (DARF)", 240, Role::Detail, kSegmentNDarfFields};
inline constexpr RecordDef kSegmentNGps{"segmento N (GPS)", 240, Role::Detail, kSegmentNGpsFields};
inline constexpr RecordDef kSegmentNSimples{"segmento N (DARF Simples)", 240, Role::Detail, kSegmentNSimplesFields};
inline constexpr RecordDef kSegmentNDarj{"segmento N (DARJ)", 240, Role::Detail, kSegmentNDarjFields};
inline constexpr RecordDef kSegmentNGare{"segmento N (GARE)", 240, Role::Detail, kSegmentNGareFields};
inline constexpr RecordDef kBatchTrailer{"trailer de lote", 240, Role::BatchTrailer, kBatchTrailerFields};
inline constexpr RecordDef kFileTrailer{"trailer de arquivo", 240, Role::Control, kFileTrailerFields};

inline constexpr const RecordDef* kRecords[] = {
    &kFileHeader,  &kBatchHeader,   &kSegmentA,     &kSegmentAPix,   &kSegmentB,        &kSegmentBPix,
    &kSegmentBPixQrCode, &kSegmentJ, &kSegmentJPix, &kSegmentJ52,    &kSegmentJ52Pix,   &kSegmentJ52PixQrCode,
    &kSegmentO,    &kSegmentW,      &kSegmentNDarf, &kSegmentNGps,   &kSegmentNSimples, &kSegmentNDarj,
    &kSegmentNGare, &kBatchTrailer, &kFileTrailer,
};

static_assert(table_ok(kFileHeader));
static_assert(table_ok(kBatchHeader));
static_assert(table_ok(kSegmentA));
static_assert(table_ok(kSegmentAPix));
static_assert(table_ok(kSegmentB));
static_assert(table_ok(kSegmentBPix));
static_assert(table_ok(kSegmentBPixQrCode));
static_assert(table_ok(kSegmentJ));
static_assert(table_ok(kSegmentJPix));
static_assert(table_ok(kSegmentJ52));
static_assert(table_ok(kSegmentJ52Pix));
static_assert(table_ok(kSegmentJ52PixQrCode));
static_assert(table_ok(kSegmentO));
static_assert(table_ok(kSegmentW));
static_assert(table_ok(kSegmentNDarf));
static_assert(table_ok(kSegmentNGps));
static_assert(table_ok(kSegmentNSimples));
static_assert(table_ok(kSegmentNDarj));
static_assert(table_ok(kSegmentNGare));
static_assert(table_ok(kBatchTrailer));
static_assert(table_ok(kFileTrailer));
// A PIX item adds its amount once, at its A.
static_assert(kSegmentAPix.find("VALOR_PAGAMENTO")->tally == 1 && kSegmentJPix.find("VALOR_PAGAMENTO")->tally == 0);
static_assert(kSegmentJ.find("VALOR_PAGAMENTO")->tally == 1);

// What an item of each payment kind writes.
enum class Forma : uint8_t {
    Nada,       // nothing: no record, not counted, nothing added to its batch's sum
    Credito,    // A, B
    Pix,        // A, B, J (no bar code), J-52 (no drawer)
    PixQrCode,  // A, B with the QR code, J (no bar code), J-52 with the QR code and the key
    Boleto,     // J, J-52
    Conta,      // O, then W when the item is an FGTS payment
    Tributo,    // N in the form of its tax
};
enum class Tributo : uint8_t { Nenhum, Darf, Gps, DarfSimples, Darj, Gare };

struct Modalidade {
    std::string_view codigo;  // MODALIDADE_PAGAMENTO
    Forma forma;
    // The batch header's version (14-16). None: "012" when the item last read before the
    // header is an FGTS payment, otherwise nothing at all.
    std::string_view versao;
    Tributo tributo = Tributo::Nenhum;
};

// clang-format off
inline constexpr Modalidade kModalidades[] = {
    {"01", Forma::Credito,   "045"},  // crédito em conta corrente
    {"02", Forma::Credito,   "045"},  // cheque pagamento
    {"03", Forma::Credito,   "045"},  // DOC
    {"41", Forma::Credito,   "045"},  // TED, outro titular
    {"43", Forma::Credito,   "045"},  // TED, mesmo titular
    {"44", Forma::Credito,   "045"},  // TED
    {"45", Forma::Pix,       "045"},  // PIX transferência
    {"47", Forma::PixQrCode, "045"},  // PIX QR code
    {"30", Forma::Boleto,    "040"},  // títulos no Bradesco
    {"31", Forma::Boleto,    "040"},  // títulos em outros bancos
    {"11", Forma::Conta,     "012"},  // contas e tributos com código de barras
    {"16", Forma::Tributo,   "012", Tributo::Darf},
    {"17", Forma::Tributo,   "012", Tributo::Gps},
    {"18", Forma::Tributo,   "012", Tributo::DarfSimples},
    {"21", Forma::Tributo,   "012", Tributo::Darj},
    {"22", Forma::Tributo,   "012", Tributo::Gare},
    {"23", Forma::Tributo,   "012", Tributo::Gare},
    {"24", Forma::Tributo,   "012", Tributo::Gare},
};
// clang-format on
inline constexpr Modalidade kNada{"", Forma::Nada, ""};

// The kind of that code; a kind not listed (the savings credit 05 among them) has no records
// here, and the check pass refuses its items before anything is written.
constexpr const Modalidade& modalidade(std::string_view codigo) {
    for (const Modalidade& m : kModalidades)
        if (m.codigo == codigo) return m;
    return kNada;
}

// The detail records an item of that form takes (FGTS: whether it is an FGTS payment).
constexpr int64_t registros_do_item(Forma f, bool fgts) {
    switch (f) {
        case Forma::Nada: return 0;
        case Forma::Credito:
        case Forma::Boleto: return 2;
        case Forma::Pix:
        case Forma::PixQrCode: return 4;
        case Forma::Conta: return fgts ? 2 : 1;
        case Forma::Tributo: return 1;
    }
    return 0;
}

// Segment A's clearing-house code, by the supplier's bank and the kind: PIX "009"; to an
// account at Bradesco "000"; to another bank a DOC "700", a TED "018", a credit or cheque "000".
constexpr std::string_view compensacao(int64_t banco_fornecedor, std::string_view kind, bool transferencia = false) {
    if (kind == "45" || kind == "47") return "009";
    if (banco_fornecedor == 237) return "000";
    // The company moves its own money to another bank by TED, whatever kind the transfer carries.
    if (transferencia) return "018";
    if (kind == "03") return "700";
    if (kind == "41" || kind == "43" || kind == "44") return "018";
    return "000";
}

// Every record above, as bankfile/dump.h prints it, for review against the bank's manual.
std::string dump_all();

}  // namespace remittance::bradesco_cnab240
