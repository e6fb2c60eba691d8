/*
 * Reads Unibanco's payment return by describing it in constexpr tables and leaving the file walk
 * to the shared ReturnReader. Small builder functions assemble one SegmentColumns per form, naming
 * the record fields that feed the result columns; a list of key matches then ties detail lines to
 * those column sets. UnibancoReader hands both to its base and overrides how occurrence codes are
 * taken and how a detail is judged. The verdict relies on the same column set that matched the
 * line.
 */
#include "returns/U_ProcessarRetornoUnibanco.h"

#include "returns/layouts/unibanco_return.h"
#include "returns/return_reader.h"

namespace {

namespace r = returns::unibanco;
using returns::CampoTotal;
using returns::SegmentColumns;

constexpr std::string_view kLookup =
    "Select /*PRG #7973*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from "
    "veska_fin.item_pagamento_eletronico ";

// What every form shares: the payee's name, the item number, one liquidation code, the bank's
// own code for the host's texts of its codes; DATA_PAGAMENTO, when liquidated, is the due date.
constexpr SegmentColumns unibanco(const bankfile::RecordDef* record, CampoTotal total, std::string_view vencimento,
                                  std::string_view data, std::array<std::string_view, 2> liquidado) {
    // A form with a single liquidation code leaves the second slot of liquidado an empty view,
    // which JudgeDetail has to allow for.
    return {.record = record, .fornecedor = "NOME_FAVORECIDO", .seu_numero = "NUMERO_ITEM", .vencimento = vencimento,
            .data_pagamento = data, .total = total, .codigo_banco = {}, .codigo_banco_fixo = "409",
            .data_paga = vencimento, .liquidacao = "LIQUIDACAO", .liquidado = liquidado};
}
// Works on its own copy of the columns, so calls can be nested around unibanco(). Tax forms pass
// an empty banco and set banco_fixo instead.
constexpr SegmentColumns with_account(SegmentColumns c, std::string_view banco, bool digito_agencia) {
    c.banco = banco;
    c.agencia = "AGENCIA_FAVORECIDO";
    c.conta = "CONTA_FAVORECIDO";
    c.digito_conta = "DIGITO_CONTA_FAVORECIDO";
    if (digito_agencia) c.digito_agencia = "DIGITO_AGENCIA_FAVORECIDO";
    return c;
}
constexpr SegmentColumns with_amounts(SegmentColumns c, std::string_view documento) {
    c.valor_documento = documento;
    c.valor_pagamento = "VALOR_PAGAMENTO";
    return c;
}
// DATA_TRIBUTO serves as due date and payment date alike, so zeros in it also leave a tax without
// a situation.
constexpr SegmentColumns tributo(CampoTotal total, std::string_view rotulo) {
    SegmentColumns c = with_amounts(
        with_account(unibanco(&r::kTipo2Sub6, total, "DATA_TRIBUTO", "DATA_TRIBUTO", {"52"}), {}, false),
        "VALOR_PAGAMENTO");
    c.banco_fixo = "409";
    c.rotulo = rotulo;
    return c;
}

constexpr SegmentColumns kTipo1 = with_amounts(
    with_account(unibanco(&r::kTipo1, CampoTotal::ContaENome, "DATA_VENCIMENTO", "DATA_PAGAMENTO", {"17", "22"}),
                 "BANCO_FAVORECIDO", false),
    "VALOR_DOCUMENTO");
constexpr SegmentColumns kTipo2 = with_amounts(
    with_account(unibanco(&r::kTipo2, CampoTotal::Conta, "DATA_VENCIMENTO", "DATA_PAGAMENTO", {"52"}),
                 "BANCO_FAVORECIDO", true),
    "VALOR_PAGAMENTO");
// Built without with_account because only the bank is named here, with no agency or account
// columns; the total therefore goes by name.
constexpr SegmentColumns sub9() {
    SegmentColumns c = with_amounts(
        unibanco(&r::kTipo2Sub9, CampoTotal::Nome, "DATA_VENCIMENTO", "DATA_PAGAMENTO", {"52"}), "VALOR_PAGAMENTO");
    c.banco = "BANCO_FAVORECIDO";
    return c;
}
constexpr SegmentColumns kTipo2Sub9 = sub9();
constexpr SegmentColumns kDarf = tributo(CampoTotal::Rotulo, "DARF");
constexpr SegmentColumns kGps = tributo(CampoTotal::Rotulo, "GPS");
constexpr SegmentColumns kTributo = tributo(CampoTotal::Nenhum, {});
// Any other sub-type: counted, never looked up.
constexpr SegmentColumns kOutro{.record = &r::kOutro};

using bankfile::Key;
constexpr Key kT2{1, "2"};
// Order matters, as the first match wins: a sub-type 6 line with "1" at 334 must meet kDarf before
// the plain sub-type 6 entry, which takes the remaining taxes. The entry without keys matches
// anything, such as sub-type "5", and has to stay last.
constexpr returns::DetailKind kUnibancoDetails[] = {
    {{Key{1, "1"}}, &kTipo1},
    {{kT2, Key{65, "0"}}, &kTipo2},
    {{kT2, Key{65, "1"}}, &kTipo2},
    {{kT2, Key{65, "2"}}, &kTipo2},
    {{kT2, Key{65, "3"}}, &kTipo2},
    {{kT2, Key{65, "4"}}, &kTipo2},
    {{kT2, Key{65, "7"}}, &kTipo2},
    {{kT2, Key{65, "8"}}, &kTipo2},
    {{kT2, Key{65, "9"}}, &kTipo2Sub9},
    {{kT2, Key{65, "6"}, Key{334, "1"}}, &kDarf},
    {{kT2, Key{65, "6"}, Key{334, "2"}}, &kGps},
    {{kT2, Key{65, "6"}}, &kTributo},
    {{}, &kOutro},
};

class UnibancoReader : public returns::ReturnReader {
public:
    UnibancoReader()
        : ReturnReader({.lookup_first_line = kLookup, .details = kUnibancoDetails, .item_number = returns::item_as_is,
                        .layout = &r::kReturnLayout, .bank = "409"}) {}

protected:
    // The caption and TipoRetorno stay the host's.
    void Started(TF_Processar_Retorno&) override {}

    // A type 1 detail carries no codes, nor does a sub-type that is not read.
    returns::Codes CodesOf(const returns::DetailRead& d) const override {
        // bytes counts from 0, so bytes[0] is the position 1 that the keys test.
        if (d.line->bytes[0] == '1' || d.main.fields().empty()) return {};
        return ReturnReader::CodesOf(d);
    }

    // A payment date of zeros: no situation. A first code rejects; else a liquidated payment is
    // "OK", dated on its due date, and one not liquidated has no situation.
    returns::Verdict JudgeDetail(TF_Processar_Retorno&, const returns::DetailRead& d, const SegmentColumns& c,
                                 const returns::Codes& codes) override {
        // Tested before the codes, so a detail dated "000000" gets no situation even when it
        // carries a rejection code.
        if (d.text(c.data_pagamento) == "000000") return {};
        if (!codes.ir[0].empty()) return {"REJEITADO", false, std::nullopt};
        const std::string_view code = d[c.liquidacao].text;
        // The empty check is needed: for a type 2 payment liquidado is "52" and an empty view, and
        // an empty code would equal the latter and pass as paid.
        if (!code.empty() && (code == c.liquidado[0] || code == c.liquidado[1])) return {"OK", true, std::nullopt};
        return {};
    }
};

}  // namespace

void ProcessarRetornoUnibanco(TF_Processar_Retorno** F_Processar_Retorno) {
    // A new reader for each call, so nothing it holds carries over from one return to the next.
    UnibancoReader reader;
    reader.Read(returns::screen_of(F_Processar_Retorno));
}
