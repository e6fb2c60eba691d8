#pragma once
// The generic CNAB 240 generator's payment kinds: what each writes for an item, the layout
// version its batch header carries and whether that header marks a credit batch. The records
// themselves are the CNAB 240 base's (bankfile/layouts/cnab240_base.h).
#include <cstdint>
#include <string_view>

namespace remittance::cnab240 {

// The detail records of an item, by its kind.
enum class Segmentos : uint8_t {
    AB,      // segment A, then B (credit in account, DOC, TED)
    J,       // segment J, then J-52 (bank slips)
    O,       // segment O, then W when the item is FGTS with its seal
    N,       // segment N in the form of its tax
};

// The layout version of the batch header (14-16).
enum class Versao : uint8_t {
    Credito,  // "045"; the bank's own registered version for bank 41
    Boleto,   // "040"
    Tributo,  // "012"
};

struct Modalidade {
    std::string_view codigo;  // MODALIDADE_PAGAMENTO
    Segmentos segmentos;
    Versao versao;
};

// clang-format off
inline constexpr Modalidade kModalidades[] = {
    {"01", Segmentos::AB,     Versao::Credito},  // crédito em conta corrente
    {"03", Segmentos::AB,     Versao::Credito},  // DOC
    {"05", Segmentos::AB,     Versao::Credito},  // crédito em conta poupança
    {"41", Segmentos::AB,     Versao::Credito},  // TED, outro titular
    {"43", Segmentos::AB,     Versao::Credito},  // TED, mesmo titular
    {"30", Segmentos::J,      Versao::Boleto},   // títulos no próprio banco
    {"31", Segmentos::J,      Versao::Boleto},   // títulos em outros bancos
    {"11", Segmentos::O,      Versao::Tributo},  // contas e tributos com código de barras
    {"16", Segmentos::N,      Versao::Tributo},  // DARF
    {"17", Segmentos::N,      Versao::Tributo},  // GPS
    {"18", Segmentos::N,      Versao::Tributo},  // DARF Simples
};
// clang-format on

// The kind of that code, nullptr for a kind the layout does not list: it writes nothing, and its
// batch header carries no version of its own (see versao_lote).
constexpr const Modalidade* modalidade(std::string_view codigo) {
    for (const Modalidade& m : kModalidades)
        if (m.codigo == codigo) return &m;
    return nullptr;
}

}  // namespace remittance::cnab240
