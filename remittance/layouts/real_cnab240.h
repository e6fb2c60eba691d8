#pragma once
// Banco Real's CNAB 240 payment remittance (bank 356), as its differences over the CNAB 240
// base: the bank code is a constant, both headers carry the agreement as agency, account and
// "PG", the file header names the bank and fixes version "040" and density "00000", segment A
// carries the due date and no TED account type, segment B zeros instead of the due date and
// the document amount and the fine at 196-210, segment J pays the face value and keeps
// NOSSO_NUMERO, segment W carries the tax receipt, payer and FGTS id, and segment N has the
// GARE-SP and vehicle forms and a form of no tax fields for kind 19.
//
// What the generator gives, beyond the base's:
// - AGENCIA_CONVENIO and CONTA_CONVENIO: the account's agency and number for the agreement.
// - SEU_NUMERO: SEQUENCIAL_ITEM_PAGAMENTO alone, without the item's TIPO letter.
// - What the batch pays, VALOR_BRUTO, at VALOR_PAGAMENTO of A, J (153-167), O and N, the
//   amounts running total 1 sums; the face value (VALOR_BRUTO - surcharge + discount) at
//   VALOR_TITULO of J and as N's principal.
// - LICENCIAMENTO: "1" for kind 26.
#include <array>
#include <string_view>

#include "bankfile/check.h"
#include "bankfile/derive.h"
#include "bankfile/field.h"
#include "bankfile/layouts/cnab240_base.h"
#include "remittance/layouts/cnab240_fgts.h"
#include "remittance/layouts/cnab240_tributos_estaduais.h"

namespace remittance::real {

using namespace bankfile;
using bankfile::Trim;  // the recipe step, not the text routine
namespace base = bankfile::cnab240;

inline constexpr std::string_view kBanco = "356";

// clang-format off
inline constexpr Field kBancoReal = constant("CODIGO_BANCO", 1, 3, kBanco);

// Agency (4), account (7) and "PG": the agreement at 33-52 of both headers.
#define REAL_CONVENIO                                                              \
    add(num      ("AGENCIA_CONVENIO",                 33,   4)),                   \
    add(num      ("CONTA_CONVENIO",                   37,   7)),                   \
    add(constant ("SUFIXO_CONVENIO",                  44,   2, "PG")),             \
    add(blank    (                                    46,   7))

inline constexpr Change kFileHeaderChanges[] = {
    replace(kBancoReal),
    omit("CODIGO_CONVENIO_PAGAMENTO"),
    REAL_CONVENIO,
    replace(constant ("NOME_BANCO",                  103,  30, "ABN AMRO REAL S.A.            ")),
    replace(constant ("VERSAO_LEIAUTE_ARQUIVO",      164,   3, "040")),
    replace(constant ("DENSIDADE_GRAVACAO",          167,   5, "00000")),
    omit("REMESSA_PIX"),
    add(blank    (                                   172,  20)),
};

inline constexpr Change kBatchHeaderChanges[] = {
    replace(kBancoReal),
    omit("CODIGO_CONVENIO_PAGAMENTO"),
    REAL_CONVENIO,
    omit("INDICATIVO_FORMA_PAGAMENTO"),
    add(blank    (                                   223,   2)),
};
#undef REAL_CONVENIO

inline constexpr Change kSegmentAChanges[] = {
    replace(kBancoReal),
    omit("DATA_PAGAMENTO"),
    add(date     ("DATA_VENCIMENTO",                  94,   8, DateFmt::DDMMYYYY)),
    omit("COMP_TIPO_SERVICO"),
    omit("FINALIDADE_DOC"),
    omit("TIPO_CONTA_FAVORECIDO"),
    add(blank    (                                   218,   9)),
};

inline constexpr Change kSegmentBChanges[] = {
    replace(kBancoReal),
    replace(constant ("DATA_VENCIMENTO",             128,   8, "00000000")),
    replace(constant ("VALOR_DOCUMENTO",             136,  15, "000000000000000")),
    replace(money    ("VALOR_MULTA",                 196,  15)),
    omit("CODIGO_UG"),
    add(blank    (                                   227,   6)),
};

inline constexpr Change kSegmentJChanges[] = {
    replace(kBancoReal),
    replace(money    ("VALOR_TITULO",                100,  15)),                // the face value
    replace(money    ("VALOR_PAGAMENTO",             153,  15).sums_into(1)),   // VALOR_BRUTO
    clear(203),
    add(alpha    ("NOSSO_NUMERO",                    203,  20).refuse().column()),
    omit("CODIGO_INDICE"),
    add(blank    (                                   223,   2)),
};

inline constexpr Change kSegmentOChanges[] = {
    replace(kBancoReal),
};

// Segment N: the DARF's number of reference is zero-filled; the other forms keep the base's
// places and take their amounts from the generator.
inline constexpr Change kSegmentNDarfChanges[] = {
    replace(kBancoReal),
    replace(zero_text("NUMERO_REFERENCIA_TRIBUTO",   143,  17).refuse().column()),
};
// The bank's code alone: the other N forms, and segment W over the FGTS tax data.
inline constexpr Change kBancoApenas[] = {
    replace(kBancoReal),
};
// Kind 19 has no tax fields: blanks from 111 to 230.
inline constexpr Change kSegmentNSemTributoChanges[] = {
    replace(kBancoReal),
    omit("CODIGO_RECEITA_TRIBUTO"),
    omit("TIPO_CONTRIBUINTE"),
    omit("ID_CONTRIBUINTE"),
    omit("MODALIDADE_PAGAMENTO"),
    add(blank    (                                   111, 120)),
    add(blank    (                                   231,  10)),
};

// The GARE form is the shared one; the vehicle form adds its instalment and licensing flag.
inline constexpr Field kSegmentNVeiculoTail[] = {
    alpha    ("NUMERO_PARCELA_NOTIFICACAO",      162,   1).refuse().column(),
    alpha    ("LICENCIAMENTO",                   163,   1).or_default("").refuse(),   // "1" for kind 26
    blank    (                                   164,  67),
    blank    (                                   231,  10),
};

inline constexpr Change kBatchTrailerChanges[] = {
    replace(kBancoReal),
};
inline constexpr Change kFileTrailerChanges[] = {
    replace(kBancoReal),
};
// clang-format on

inline constexpr auto kFileHeaderFields = derived<kFileHeaderChanges>(base::kFileHeaderFields);
inline constexpr auto kBatchHeaderFields = derived<kBatchHeaderChanges>(base::kBatchHeaderFields);
inline constexpr auto kSegmentAFields = derived<kSegmentAChanges>(base::kSegmentAFields);
inline constexpr auto kSegmentBFields = derived<kSegmentBChanges>(base::kSegmentBFields);
inline constexpr auto kSegmentJFields = derived<kSegmentJChanges>(base::kSegmentJFields);
inline constexpr auto kSegmentOFields = derived<kSegmentOChanges>(base::kSegmentOFields);
// The tax data of an FGTS payment, with the seal moved after it.
inline constexpr auto kSegmentWFields = derived<kBancoApenas>(kSegmentWFgtsFields);
inline constexpr auto kSegmentNDarfFields = derived<kSegmentNDarfChanges>(base::kSegmentNDarfFields);
inline constexpr auto kSegmentNGpsFields = derived<kBancoApenas>(base::kSegmentNGpsFields);
inline constexpr auto kSegmentNSimplesFields = derived<kBancoApenas>(base::kSegmentNSimplesFields);
inline constexpr auto kSegmentNFront = derived<kBancoApenas>(base::kSegmentNFront);
inline constexpr auto kSegmentNGareFields = join(kSegmentNFront, kSegmentNGareRest);
inline constexpr auto kSegmentNVeiculoFields = join(kSegmentNFront, kSegmentNVeiculoFront, kSegmentNVeiculoTail);
inline constexpr auto kSegmentNSemTributoFields = derived<kSegmentNSemTributoChanges>(base::kSegmentNFront);
inline constexpr auto kBatchTrailerFields = derived<kBatchTrailerChanges>(base::kBatchTrailerFields);
inline constexpr auto kFileTrailerFields = derived<kFileTrailerChanges>(base::kFileTrailerFields);

inline constexpr RecordDef kFileHeader{"header de arquivo", 240, Role::Control, kFileHeaderFields};
inline constexpr RecordDef kBatchHeader{"header de lote", 240, Role::BatchHeader, kBatchHeaderFields};
inline constexpr RecordDef kSegmentA{"segmento A", 240, Role::Detail, kSegmentAFields};
inline constexpr RecordDef kSegmentB{"segmento B", 240, Role::Detail, kSegmentBFields};
inline constexpr RecordDef kSegmentJ{"segmento J", 240, Role::Detail, kSegmentJFields};
inline constexpr RecordDef kSegmentO{"segmento O", 240, Role::Detail, kSegmentOFields};
inline constexpr RecordDef kSegmentW{"segmento W", 240, Role::Detail, kSegmentWFields};
inline constexpr RecordDef kSegmentNDarf{"segmento N (DARF)", 240, Role::Detail, kSegmentNDarfFields};
inline constexpr RecordDef kSegmentNGps{"segmento N (GPS)", 240, Role::Detail, kSegmentNGpsFields};
inline constexpr RecordDef kSegmentNSimples{"segmento N (DARF Simples)", 240, Role::Detail, kSegmentNSimplesFields};
inline constexpr RecordDef kSegmentNGare{"segmento N (GARE-SP)", 240, Role::Detail, kSegmentNGareFields};
inline constexpr RecordDef kSegmentNVeiculo{"segmento N (IPVA, licenciamento, DPVAT)", 240, Role::Detail,
                                            kSegmentNVeiculoFields};
inline constexpr RecordDef kSegmentNSemTributo{"segmento N (sem tributo)", 240, Role::Detail,
                                               kSegmentNSemTributoFields};
inline constexpr RecordDef kBatchTrailer{"trailer de lote", 240, Role::BatchTrailer, kBatchTrailerFields};
inline constexpr RecordDef kFileTrailer{"trailer de arquivo", 240, Role::Control, kFileTrailerFields};

inline constexpr const RecordDef* kRecords[] = {
    &kFileHeader,   &kBatchHeader,     &kSegmentA,     &kSegmentB,         &kSegmentJ,
    &kSegmentO,     &kSegmentW,        &kSegmentNDarf, &kSegmentNGps,      &kSegmentNSimples,
    &kSegmentNGare, &kSegmentNVeiculo, &kSegmentNSemTributo, &kBatchTrailer, &kFileTrailer,
};

static_assert(table_ok(kFileHeader));
static_assert(table_ok(kBatchHeader));
static_assert(table_ok(kSegmentA));
static_assert(table_ok(kSegmentB));
static_assert(table_ok(kSegmentJ));
static_assert(table_ok(kSegmentO));
static_assert(table_ok(kSegmentW));
static_assert(table_ok(kSegmentNDarf));
static_assert(table_ok(kSegmentNGps));
static_assert(table_ok(kSegmentNSimples));
static_assert(table_ok(kSegmentNGare));
static_assert(table_ok(kSegmentNVeiculo));
static_assert(table_ok(kSegmentNSemTributo));
static_assert(table_ok(kBatchTrailer));
static_assert(table_ok(kFileTrailer));
// The batch sum of a slip is its face value at 100-114, not the document value at 153-167.
static_assert(kSegmentJ.find("VALOR_TITULO")->tally == 0 && kSegmentJ.find("VALOR_PAGAMENTO")->tally == 1);

// What an item of each payment kind writes. A kind not listed has no records here: the check
// pass refuses its items.
enum class Forma : uint8_t { AB, J, O, N };
enum class Tributo : uint8_t { Nenhum, Darf, Gps, DarfSimples, SemTributo, Gare, Veiculo };

struct Modalidade {
    std::string_view codigo;  // MODALIDADE_PAGAMENTO
    Forma forma;
    Tributo tributo = Tributo::Nenhum;
};

inline constexpr Modalidade kModalidades[] = {
    {"01", Forma::AB},                      // crédito em conta corrente
    {"02", Forma::AB},                      // cheque pagamento / administrativo
    {"03", Forma::AB},                      // DOC / TED
    {"10", Forma::AB},                      // recibo (OP à disposição)
    {"20", Forma::AB},                      // pagamento com autenticação
    {"41", Forma::AB},                      // TED, outra titularidade
    {"43", Forma::AB},                      // TED, mesma titularidade
    {"30", Forma::J},                       // títulos no Banco Real
    {"31", Forma::J},                       // títulos em outros bancos
    {"11", Forma::O},                       // contas e tributos com código de barras; W com o lacre do FGTS
    {"16", Forma::N, Tributo::Darf},
    {"17", Forma::N, Tributo::Gps},
    {"18", Forma::N, Tributo::DarfSimples},
    {"19", Forma::N, Tributo::SemTributo},  // not offered by the modality editor
    {"22", Forma::N, Tributo::Gare},        // GARE-SP ICMS
    {"23", Forma::N, Tributo::Gare},        // GARE-SP DR
    {"24", Forma::N, Tributo::Gare},        // GARE-SP ITCMD
    {"25", Forma::N, Tributo::Veiculo},     // IPVA
    {"26", Forma::N, Tributo::Veiculo},     // licenciamento
    {"27", Forma::N, Tributo::Veiculo},     // DPVAT
};
inline constexpr Modalidade kCredito{"", Forma::AB};

// The kind of that code; one not listed, refused before, reads as a credit.
constexpr const Modalidade& modalidade(std::string_view codigo) {
    for (const Modalidade& m : kModalidades)
        if (m.codigo == codigo) return m;
    return kCredito;
}

// The batch header's layout version: "010" for bills and taxes, "030" otherwise.
constexpr std::string_view versao_lote(int kind) {
    return kind == 11 || (kind >= 16 && kind <= 20) || (kind >= 22 && kind <= 27) ? "010" : "030";
}

// Every record above, as bankfile/dump.h prints it, for review against the bank's manual.
std::string dump_all();

}  // namespace remittance::real
