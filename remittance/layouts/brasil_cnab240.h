#pragma once
// Banco do Brasil's CNAB 240 payment remittance (bank 001), as its differences over the CNAB 240
// base: the bank code is a constant in every record but J-52 (the account's bank there), both
// headers carry the agreement as its nine characters and the product "0126", the file header
// names the bank and fixes version "030" and density "00000", the batch header version "020";
// segment A has a form without the payee's account (payment orders) and one without the agency
// digit (DOC/TED), segment B blanks from 211, segment J keeps NOSSO_NUMERO, segment W carries
// the tax receipt, payer and FGTS id, segment N has zero-filled receipts and the DARJ and GARE-SP
// forms, and only the slips' batch trailer keeps the debit notice's zeros at 60-65.
//
// What the generator gives, beyond the base's:
// - CODIGO_COMPENSACAO: the clearing code the bank's rules choose (see the generator).
// - SEU_NUMERO: SEQUENCIAL_ITEM_PAGAMENTO alone, without the item's TIPO letter.
// - The amount paid (running total 1) is VALOR_BRUTO, once per item: at A, at J 153-167, at O
//   and N. The face value (VALOR_BRUTO - surcharge + discount) is J's VALOR_TITULO only.
// - VALOR_JUROS of the taxes: VALOR_OUTRAS_ENTIDADES + VALOR_MORA.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "bankfile/check.h"
#include "bankfile/derive.h"
#include "bankfile/field.h"
#include "bankfile/layouts/cnab240_base.h"
#include "remittance/layouts/cnab240_fgts.h"
#include "remittance/layouts/cnab240_tributos_estaduais.h"

namespace remittance::brasil {

using namespace bankfile;
using bankfile::Trim;  // the recipe step, not the text routine
namespace base = bankfile::cnab240;

inline constexpr std::string_view kBanco = "001";

// clang-format off
inline constexpr Field kBancoBrasil = constant("CODIGO_BANCO", 1, 3, kBanco);

// The agreement, zero-filled to nine (a longer one is refused, never cut to another agreement),
// and the payments product: 33-52 of both headers.
#define BRASIL_CONVENIO                                                            \
    replace(zero_text("CODIGO_CONVENIO_PAGAMENTO",    33,   9).refuse()),          \
    add(constant     ("PRODUTO_CONVENIO",             42,   4, "0126")),           \
    add(blank        (                                46,   7))

inline constexpr Change kFileHeaderChanges[] = {
    replace(kBancoBrasil),
    BRASIL_CONVENIO,
    replace(constant ("NOME_BANCO",                  103,  30, "BANCO DO BRASIL               ")),
    replace(constant ("VERSAO_LEIAUTE_ARQUIVO",      164,   3, "030")),
    replace(constant ("DENSIDADE_GRAVACAO",          167,   5, "00000")),
    omit("REMESSA_PIX"),
    clear(192),
    clear(212),
    add(blank        (                               172,  54)),
    add(constant     ("RESERVADO_BANCO",             226,   3, "000")),
    add(blank        (                               229,  12)),
};

inline constexpr Change kBatchHeaderChanges[] = {
    replace(kBancoBrasil),
    replace(constant ("VERSAO_LEIAUTE_LOTE",          14,   3, "020")),
    BRASIL_CONVENIO,
    omit("INDICATIVO_FORMA_PAGAMENTO"),
    clear(225),
    add(blank        (                               223,  18)),
};
#undef BRASIL_CONVENIO

// Credits, cheques, salary cards, savings. The account digit is the item's, blanks trimmed: its
// first character at 42, its second at 43.
inline constexpr Change kSegmentAChanges[] = {
    replace(kBancoBrasil),
    // The bank's clearing codes may hold a letter: upper-cased and zero-filled, longer refused.
    replace(zero_text("CODIGO_COMPENSACAO",           18,   3).steps(Trim, Upper, NoAccents).refuse()),
    replace(alpha    ("DIGITO_AGENCIA_FORNECEDOR",    29,   1).refuse().column()),
    omit("DIGITO_CONTA_CORRENTE_1"),
    omit("DIGITO_CONTA_CORRENTE_2"),
    add(alpha        ("DIGITO_CONTA_CORRENTE",        42,   2).steps(Trim).refuse().column()),
    omit("COMP_TIPO_SERVICO"),
    omit("FINALIDADE_DOC"),
    omit("TIPO_CONTA_FAVORECIDO"),
    add(blank        (                               218,   9)),
};
// DOC/TED (03): no agency digit.
inline constexpr Change kSegmentADocTedChanges[] = {
    omit("DIGITO_AGENCIA_FORNECEDOR"),
    add(blank        (                                29,   1)),
};
// Payment order at the payee's disposal (10): no bank, agency or account.
inline constexpr Change kSegmentAOrdemChanges[] = {
    omit("CODIGO_BANCO_FORNECEDOR"),
    omit("CODIGO_AGENCIA_FORNECEDOR"),
    omit("DIGITO_AGENCIA_FORNECEDOR"),
    omit("CONTA_CORRENTE"),
    omit("DIGITO_CONTA_CORRENTE"),
    add(blank        (                                21,  23)),
};

inline constexpr Change kSegmentBChanges[] = {
    replace(kBancoBrasil),
    omit("AVISO_FAVORECIDO"),
    omit("CODIGO_UG"),
    clear(211),
    clear(233),
    add(blank        (                               211,  30)),
};

inline constexpr Change kSegmentJChanges[] = {
    replace(kBancoBrasil),
    clear(203),
    add(alpha        ("NOSSO_NUMERO",                203,  20).refuse().column()),
};

// The bank's code alone: segments O and W, the slips' batch trailer and the file trailer.
inline constexpr Change kBancoApenas[] = {
    replace(kBancoBrasil),
};

// Segment N: the receipt zero-filled; DARJ has no tax code at 133-134.
inline constexpr Change kSegmentNFrontChanges[] = {
    replace(kBancoBrasil),
    replace(zero_text("CODIGO_RECEITA_TRIBUTO",      111,   6).refuse().column()),
};
inline constexpr Change kSegmentNDarfRestChanges[] = {
    replace(zero_text("NUMERO_REFERENCIA_TRIBUTO",   143,  17).refuse().column()),
};
inline constexpr Change kSegmentNDarjFrontChanges[] = {
    omit("MODALIDADE_PAGAMENTO"),
};
inline constexpr Change kSegmentNGareRestChanges[] = {
    omit("VALOR_MORA"),
    add(money        ("VALOR_JUROS",                 202,  14)),   // VALOR_OUTRAS_ENTIDADES + VALOR_MORA
};

// The batch trailer of every kind but the slips: blanks from 60.
inline constexpr Change kBatchTrailerSemAvisoChanges[] = {
    replace(kBancoBrasil),
    omit("NUMERO_AVISO_DEBITO"),
    clear(66),
    add(blank        (                                60, 171)),
};
// clang-format on

inline constexpr auto kFileHeaderFields = derived<kFileHeaderChanges>(base::kFileHeaderFields);
inline constexpr auto kBatchHeaderFields = derived<kBatchHeaderChanges>(base::kBatchHeaderFields);
inline constexpr auto kSegmentAFields = derived<kSegmentAChanges>(base::kSegmentAFields);
inline constexpr auto kSegmentADocTedFields = derived<kSegmentADocTedChanges>(kSegmentAFields);
inline constexpr auto kSegmentAOrdemFields = derived<kSegmentAOrdemChanges>(kSegmentAFields);
inline constexpr auto kSegmentBFields = derived<kSegmentBChanges>(base::kSegmentBFields);
inline constexpr auto kSegmentJFields = derived<kSegmentJChanges>(base::kSegmentJFields);
inline constexpr auto kSegmentOFields = derived<kBancoApenas>(base::kSegmentOFields);
// The tax data of an FGTS payment, with the seal moved after it.
inline constexpr auto kSegmentWFields = derived<kBancoApenas>(kSegmentWFgtsFields);
inline constexpr auto kSegmentNFront = derived<kSegmentNFrontChanges>(base::kSegmentNFront);
inline constexpr auto kSegmentNDarfFields =
    join(kSegmentNFront, derived<kSegmentNDarfRestChanges>(base::kSegmentNDarfRest));
inline constexpr auto kSegmentNGpsFields = join(kSegmentNFront, base::kSegmentNGpsRest);
inline constexpr auto kSegmentNSimplesFields = join(kSegmentNFront, base::kSegmentNSimplesRest);
inline constexpr auto kSegmentNDarjFields =
    join(derived<kSegmentNDarjFrontChanges>(kSegmentNFront), kSegmentNDarjRest);
inline constexpr auto kSegmentNGareFields =
    join(kSegmentNFront, derived<kSegmentNGareRestChanges>(kSegmentNGareRest));
inline constexpr auto kBatchTrailerFields = derived<kBancoApenas>(base::kBatchTrailerFields);
inline constexpr auto kBatchTrailerSemAvisoFields =
    derived<kBatchTrailerSemAvisoChanges>(base::kBatchTrailerFields);
inline constexpr auto kFileTrailerFields = derived<kBancoApenas>(base::kFileTrailerFields);

inline constexpr RecordDef kFileHeader{"header de arquivo", 240, Role::Control, kFileHeaderFields};
inline constexpr RecordDef kBatchHeader{"header de lote", 240, Role::BatchHeader, kBatchHeaderFields};
inline constexpr RecordDef kSegmentA{"segmento A", 240, Role::Detail, kSegmentAFields};
inline constexpr RecordDef kSegmentADocTed{"segmento A (DOC/TED)", 240, Role::Detail, kSegmentADocTedFields};
inline constexpr RecordDef kSegmentAOrdem{"segmento A (ordem de pagamento)", 240, Role::Detail,
                                          kSegmentAOrdemFields};
inline constexpr RecordDef kSegmentB{"segmento B", 240, Role::Detail, kSegmentBFields};
inline constexpr RecordDef kSegmentJ{"segmento J", 240, Role::Detail, kSegmentJFields};
// The base's J-52 as it is: the account's bank in front.
inline constexpr const RecordDef& kSegmentJ52 = base::kSegmentJ52;
inline constexpr RecordDef kSegmentO{"segmento O", 240, Role::Detail, kSegmentOFields};
inline constexpr RecordDef kSegmentW{"segmento W", 240, Role::Detail, kSegmentWFields};
inline constexpr RecordDef kSegmentNDarf{"segmento N (DARF)", 240, Role::Detail, kSegmentNDarfFields};
inline constexpr RecordDef kSegmentNGps{"segmento N (GPS)", 240, Role::Detail, kSegmentNGpsFields};
inline constexpr RecordDef kSegmentNSimples{"segmento N (DARF Simples)", 240, Role::Detail, kSegmentNSimplesFields};
inline constexpr RecordDef kSegmentNDarj{"segmento N (DARJ)", 240, Role::Detail, kSegmentNDarjFields};
inline constexpr RecordDef kSegmentNGare{"segmento N (GARE-SP)", 240, Role::Detail, kSegmentNGareFields};
inline constexpr RecordDef kBatchTrailer{"trailer de lote", 240, Role::BatchTrailer, kBatchTrailerFields};
inline constexpr RecordDef kBatchTrailerSemAviso{"trailer de lote (sem aviso de débito)", 240, Role::BatchTrailer,
                                                 kBatchTrailerSemAvisoFields};
inline constexpr RecordDef kFileTrailer{"trailer de arquivo", 240, Role::Control, kFileTrailerFields};

inline constexpr const RecordDef* kRecords[] = {
    &kFileHeader,   &kBatchHeader,  &kSegmentA,        &kSegmentADocTed, &kSegmentAOrdem, &kSegmentB,
    &kSegmentJ,     &kSegmentJ52,   &kSegmentO,        &kSegmentW,       &kSegmentNDarf,  &kSegmentNGps,
    &kSegmentNSimples, &kSegmentNDarj, &kSegmentNGare, &kBatchTrailer,   &kBatchTrailerSemAviso, &kFileTrailer,
};

static_assert(tables_ok(kRecords));
// The amount paid of a slip, which the batch trailer sums, is VALOR_BRUTO at 153-167; the face
// value at 100-114 is not summed.
static_assert(kSegmentJ.find("VALOR_PAGAMENTO")->tally == 1 && kSegmentJ.find("VALOR_TITULO")->tally == 0);
static_assert(kSegmentA.find("VALOR_PAGAMENTO")->tally == 1 && kSegmentB.find("VALOR_DOCUMENTO")->tally == 0);

// What an item of each payment kind writes: its first record (the form of A, J, O or N), the
// records after it by `Forma` (B after A; J-52 after J; W after O for an FGTS payment), and the
// trailer of its batch. A kind not listed writes nothing: its items are refused.
enum class Forma : uint8_t { AB, J, O, N };
enum class Tributo : uint8_t { Nenhum, Darf, Gps, DarfSimples, Darj, Gare };

struct Modalidade {
    std::string_view codigo;  // MODALIDADE_PAGAMENTO
    Forma forma;
    const RecordDef* registro;
    Tributo tributo = Tributo::Nenhum;
    const RecordDef* trailer = &kBatchTrailerSemAviso;
};

inline constexpr Modalidade kModalidades[] = {
    {"01", Forma::AB, &kSegmentA},                           // crédito em conta corrente
    {"02", Forma::AB, &kSegmentA},                           // crédito administrativo (cheque)
    {"03", Forma::AB, &kSegmentADocTed},                     // DOC/TED
    {"04", Forma::AB, &kSegmentA},                           // cartão salário
    {"05", Forma::AB, &kSegmentA},                           // crédito em conta poupança
    {"10", Forma::AB, &kSegmentAOrdem},                      // ordem de pagamento à disposição
    {"30", Forma::J, &kSegmentJ, Tributo::Nenhum, &kBatchTrailer},  // títulos do Banco do Brasil
    {"31", Forma::J, &kSegmentJ, Tributo::Nenhum, &kBatchTrailer},  // títulos de outros bancos
    {"11", Forma::O, &kSegmentO},                            // contas e tributos com código de barras
    {"16", Forma::N, &kSegmentNDarf, Tributo::Darf},
    {"17", Forma::N, &kSegmentNGps, Tributo::Gps},
    {"18", Forma::N, &kSegmentNSimples, Tributo::DarfSimples},
    {"21", Forma::N, &kSegmentNDarj, Tributo::Darj},
    {"22", Forma::N, &kSegmentNGare, Tributo::Gare},         // GARE-SP ICMS
    {"23", Forma::N, &kSegmentNGare, Tributo::Gare},         // GARE-SP DR
    {"24", Forma::N, &kSegmentNGare, Tributo::Gare},         // GARE-SP ITCMD
};

// The kind of that code; nullptr for a kind the layout writes nothing for.
constexpr const Modalidade* modalidade(std::string_view codigo) {
    for (const Modalidade& m : kModalidades)
        if (m.codigo == codigo) return &m;
    return nullptr;
}

// The detail records an item of the kind writes (W aside, which only an FGTS payment adds).
constexpr int64_t registros_por_item(Forma f) { return f == Forma::O || f == Forma::N ? 1 : 2; }

// Every record above, as bankfile/dump.h prints it, for review against the bank's manual.
std::string dump_all();

}  // namespace remittance::brasil
