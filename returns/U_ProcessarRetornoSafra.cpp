#include "returns/U_ProcessarRetornoSafra.h"

#include <optional>
#include <string>

#include "returns/layouts/safra_return.h"
#include "returns/own_layout_lookups.h"
#include "returns/return_reader.h"
#include "routines/Rotinas.h"

namespace {

namespace sf = returns::safra;
using returns::CampoTotal;

// The occurrences that say the payment was not made, each bringing its further codes.
constexpr std::string_view kListadas = "11,12,13,14,15,16,19,20,21";
bool listada(std::string_view ocorrencia) {
    return ocorrencia.size() == 2 && kListadas.find(ocorrencia) != std::string_view::npos;
}

// Columns every kind shares: the payee's document and name, the title number as the remittance
// sent it, the due date; FORMA_PAGAMENTO "00"; no CODIGO_BANCO.
constexpr returns::SegmentColumns safra(const bankfile::RecordDef* extra, CampoTotal total) {
    return {.record = &sf::kDetalhe, .extra = extra, .fornecedor = "NOME_FAVORECIDO", .seu_numero = "NUMERO_ITEM",
            .vencimento = "DATA_VENCIMENTO", .total = total, .cgc = "DOCUMENTO_FAVORECIDO",
            .numero_titulo = "NUMERO_TITULO", .codigo_banco = {}, .forma_fixa = "00"};
}
constexpr returns::SegmentColumns with_account(returns::SegmentColumns c, std::string_view pago,
                                               std::string_view data) {
    c.banco = "BANCO_FAVORECIDO";
    c.agencia = "AGENCIA_FAVORECIDO";
    c.conta = "CONTA_FAVORECIDO";
    c.valor_documento = "VALOR_DOCUMENTO";
    c.valor_pagamento = pago;
    c.data_pagamento = data;
    return c;
}
constexpr returns::SegmentColumns boleto() {
    returns::SegmentColumns c = safra(&sf::kBoleto, CampoTotal::Nome);
    c.valor_documento = c.valor_pagamento = "VALOR_DOCUMENTO";
    c.data_pagamento = "DATA_PAGAMENTO";
    return c;
}

// Kind "C": one value for both, no payment date; "L": the value paid apart and the payment
// date; "K": no bank data, the name after an empty bank; any other kind: no bank data, no
// CAMPO_TOTAL, values 0, no payment date.
constexpr returns::SegmentColumns kCredito =
    with_account(safra(&sf::kCredito, CampoTotal::ContaSemDigitos), "VALOR_DOCUMENTO", {});
constexpr returns::SegmentColumns kLiquidacao =
    with_account(safra(&sf::kLiquidacao, CampoTotal::ContaSemDigitos), "VALOR_PAGAMENTO", "DATA_PAGAMENTO");
constexpr returns::SegmentColumns kBoleto = boleto();
constexpr returns::SegmentColumns kOutra = safra(nullptr, CampoTotal::Nenhum);

using bankfile::Key;
constexpr returns::DetailKind kSafraDetails[] = {
    {{Key{108, "C"}}, &kCredito},
    {{Key{108, "L"}}, &kLiquidacao},
    {{Key{108, "K"}}, &kBoleto},
    {{}, &kOutra},
};

// A field as the number it converts to, 0 when it does not.
Variant number_or_zero(std::string_view text) {
    const returns::ItemNumber n = returns::item_as_is(text);
    return n.number ? *n.number : Variant::FromInt64(0);
}

class SafraReader : public returns::ReturnReader {
public:
    SafraReader()
        : ReturnReader({.details = kSafraDetails, .item_number = nullptr, .layout = &sf::kReturnLayout,
                        .blank_amounts_zero = true, .bank = "422"}),
          titulos_(returns::kTitleItemLookup, {}, "ID_TITULO_PAGAR_MODALIDADE"),
          transferencias_(returns::kTransferItemLookup, {}, {}) {}

protected:
    // The caption and TipoRetorno stay the host's.
    void Started(TF_Processar_Retorno&) override {}

    // Every code "00" for a line without an occurrence; a listed occurrence brings its own codes,
    // and one the layout does not list is IR1 alone, for the clerk to see.
    returns::Codes CodesOf(const returns::DetailRead& d) const override {
        returns::Codes codes;
        const std::string_view ocorrencia = d["OCORRENCIA"].text;
        if (!ocorrencia.empty() && ocorrencia != "00" && !listada(ocorrencia)) {
            codes.ir[0] = ocorrencia;
            return codes;
        }
        codes.ir.fill("00");
        if (!listada(ocorrencia)) return codes;
        const bankfile::RecordRead mais = bankfile::read_record(sf::kOcorrencias, *d.line);
        codes.ir[0] = ocorrencia;
        codes.ir[1] = mais["OCORRENCIA_2"].text;
        const std::string resto(mais["OCORRENCIAS"].text);
        for (size_t i = 0; i < 3; ++i)
            if (resto.size() >= (i == 0 ? 1 : 3 * (i + 1))) codes.ir[2 + i] = RetiraEspacos(resto.substr(3 * i, 3));
        return codes;
    }

    // A transfer by its key; a title item by the number the line names.
    std::optional<returns::Match> Find(TF_Processar_Retorno&, const returns::DetailRead& d,
                                       const returns::SegmentColumns&) override {
        const Variant numero = number_or_zero(d["NUMERO_ITEM"].text);
        const std::string numero_pagamento = numero.AsString();
        const std::string tipo(d["TIPO_ITEM"].text);
        std::optional<returns::Item> item;
        std::optional<std::string> transferencia;  // the transfer's key
        if (tipo == "T") {
            const bankfile::RecordRead t = bankfile::read_record(sf::kTransferencia, *d.line);
            const returns::ItemNumber chave = returns::item_as_is(t["ID_ITEM_PAGAMENTO_TRANSF"].text);
            if (chave.number) item = transferencias_.find(*chave.number);
            if (chave.number) transferencia = chave.number->AsString();
        } else if (const std::optional<Variant> n = NamedItem(d, {})) {
            item = titulos_.find(*n);
        }
        if (!item) return std::nullopt;
        const bool sem_modalidade = item->modalidade.IsNullOrEmpty() || item->modalidade.AsFloat() <= 0;
        // A transfer's row names the transfer's key, by which the host records its answer.
        return returns::Match{*item, numero_pagamento, sem_modalidade ? std::string("X") : tipo, transferencia};
    }

    // A title's item by the company's number, unless the line answers none (kind "A").
    std::optional<Variant> NamedItem(const returns::DetailRead& d, const returns::SegmentColumns&) override {
        const Variant numero = number_or_zero(d["NUMERO_ITEM"].text);
        const std::string_view forma = d["FORMA_PAGAMENTO"].text;
        if (d["TIPO_ITEM"].text == "T" || numero.AsFloat() <= 0 || forma == "A") return std::nullopt;
        return numero;
    }

    // Only a line whose kind gives a payment date other than zeros has a situation: "REJEITADO"
    // for a listed occurrence (the payment was not made, whatever reason codes follow), "OK"
    // without an occurrence; an occurrence the layout does not list has none.
    returns::Verdict JudgeDetail(TF_Processar_Retorno&, const returns::DetailRead& d,
                                 const returns::SegmentColumns& c, const returns::Codes& codes) override {
        if (c.data_pagamento.empty() || d.text(c.data_pagamento) == "000000") return {};
        if (listada(codes.ir[0])) return {"REJEITADO", false, std::nullopt};
        if (codes.ir[0] != "00") return {};
        return {"OK", true, std::nullopt};
    }

    void Finished(TF_Processar_Retorno& F) override { F.b_processa->SetEnabled(F.TipoRetorno != 1); }

private:
    returns::ItemLookup titulos_, transferencias_;
};

}  // namespace

void ProcessarRetornoSafra(TF_Processar_Retorno** F_Processar_Retorno) {
    SafraReader reader;
    reader.Read(returns::screen_of(F_Processar_Retorno));
}
