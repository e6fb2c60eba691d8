#include "returns/U_ProcessarRetornoBradesco.h"

#include <optional>
#include <string>

#include "bankfile/errors.h"
#include "platform/core/VisibleText.h"
#include "returns/layouts/pagfor_return.h"
#include "returns/own_layout_lookups.h"
#include "returns/return_reader.h"

namespace {

namespace pf = returns::pagfor;
using returns::CampoTotal;

constexpr std::string_view kRastreados[] = {
    "Select /*PRG# 7327*/ rownum, id_titulo_pagar_modalidade from veska_fin.titulo_pagar_modalidade ",
    " where codigo_rastreamento = :codigo_rastreamento ",
};
// Whether a tracked slip's modality has remittance items at all.
constexpr std::string_view kItensDaModalidade[] = {
    "Select /*PRG# 7327*/ rownum from veska_fin.item_pagamento_eletronico ",
    " where id_titulo_pagar_modalidade = :sequencial ",
};
// The last item of a tracked slip's modality taken out of its batch.
constexpr std::string_view kItemRemovido[] = {
    "Select /*PRG# 7327*/ sequencial_item_pagamento from veska_fin.historico_cancelamento_pagfor ",
    " where id_titulo_pagar_modalidade = :sequencial ",
    " order by id_historico_canc_pagfor desc ",
};

// clang-format off
inline constexpr returns::SegmentColumns kDetalhe{
    .record = &pf::kDetalhe, .extra = &pf::kNumeroItem,
    .banco = "BANCO_FAVORECIDO", .agencia = "AGENCIA_FAVORECIDO", .digito_agencia = "DIGITO_AGENCIA_FAVORECIDO",
    .conta = "CONTA_FAVORECIDO", .digito_conta = "DIGITO_CONTA_FAVORECIDO", .fornecedor = "NOME_FAVORECIDO",
    .seu_numero = "NUMERO_PAGAMENTO", .vencimento = "DATA_VENCIMENTO", .data_pagamento = "DATA_PAGAMENTO",
    .valor_documento = "VALOR_DOCUMENTO", .valor_pagamento = "VALOR_PAGAMENTO", .total = CampoTotal::Conta,
    .cgc = "DOCUMENTO_FAVORECIDO", .tipo_documento = "TIPO_DOCUMENTO_PAGFOR",
    .forma_pagamento = "MODALIDADE_PAGAMENTO", .numero_titulo = "NUMERO_TITULO", .codigo_banco = {}};
// clang-format on

// Every line after the header is a detail of one record.
constexpr returns::DetailKind kDetails[] = {{{}, &kDetalhe}};

class BradescoReader : public returns::ReturnReader {
public:
    BradescoReader()
        : ReturnReader({.details = kDetails, .item_number = nullptr, .layout = &pf::kReturnLayout, .bank = "237"}),
          titulos_(returns::kTitleItemLookup, {}, "ID_TITULO_PAGAR_MODALIDADE"),
          transferencias_(returns::kTransferItemLookup, {}, {}),
          rastreados_(kRastreados, {}, "ID_TITULO_PAGAR_MODALIDADE", "codigo_rastreamento"),
          itens_da_modalidade_(kItensDaModalidade, {}, {}),
          removidos_(kItemRemovido, "SEQUENCIAL_ITEM_PAGAMENTO", {}) {}

protected:
    // The kind of answer is the header's 68, a number (1: a scheduling confirmation).
    void FileHeader(TF_Processar_Retorno& F, const bankfile::Line& header) override {
        const bankfile::RecordRead h = bankfile::read_record(pf::kHeader, header);
        const bankfile::FieldRead& tipo = h["TIPO_RETORNO"];
        if (tipo.text.size() != 1 || tipo.text[0] < '0' || tipo.text[0] > '9')
            throw bankfile::EFileFormat(header.number, "TIPO_RETORNO", core::quoted_value(tipo.raw) + " não é um número");
        F.TipoRetorno = tipo.text[0] - '0';
        F.Label8->Caption = F.TipoRetorno == 1 ? "Confirmação de Agendamento" : "Confirmação de Pagamentos";
    }

    // By the TIPO letter at 120 and the payment kind: a transfer, a title item, or (kind 30) a
    // tracked slip by its tracking code, whose item gives NUMERO_PAGAMENTO.
    std::optional<returns::Match> Find(TF_Processar_Retorno& F, const returns::DetailRead& d,
                                       const returns::SegmentColumns&) override {
        const std::string letra(d["TIPO_ITEM"].text);
        const bool com_letra = letra == "D" || letra == "T";
        const std::string numero(com_letra ? d["NUMERO_ITEM"].text : d["NUMERO_PAGAMENTO"].text);
        const std::string tipo = com_letra ? letra : "X";
        if (letra != "T" && d["MODALIDADE_PAGAMENTO"].text == "30") {
            if (numero.empty()) return std::nullopt;
            std::optional<returns::Item> item = rastreados_.find(Variant(numero));
            if (!item) return std::nullopt;
            // The slip's item waiting in a sent batch; "0" when its modality has no item. Items
            // all answered, refused or never sent leave the slip unmatched; an item taken out of
            // its batch is named.
            const std::string remessa = item_of_modality(F, item->modalidade);
            if (remessa == "0" && itens_da_modalidade_.find(item->modalidade)) return std::nullopt;
            if (remessa == "0")
                if (const std::optional<returns::Item> removido = removidos_.find(item->modalidade))
                    return returns::Match{*item, removido->titulo.AsString(), tipo, std::nullopt, true};
            return returns::Match{*item, remessa, tipo};
        }
        const returns::ItemNumber n = returns::item_as_is(numero);
        if (!n.number) return std::nullopt;
        std::optional<returns::Item> item = (letra == "T" ? transferencias_ : titulos_).find(*n.number);
        if (!item) return std::nullopt;
        // A transfer's row names the transfer's key, by which the host records its answer.
        if (letra == "T") return returns::Match{*item, n.numero_pagamento, tipo, n.numero_pagamento};
        return returns::Match{*item, n.numero_pagamento, tipo};
    }

    // A title's item by its number (a tracked slip names its modality, never an item).
    std::optional<Variant> NamedItem(const returns::DetailRead& d, const returns::SegmentColumns&) override {
        const std::string letra(d["TIPO_ITEM"].text);
        if (letra == "T" || d["MODALIDADE_PAGAMENTO"].text == "30") return std::nullopt;
        const bool com_letra = letra == "D";
        return returns::item_as_is(com_letra ? d["NUMERO_ITEM"].text : d["NUMERO_PAGAMENTO"].text).number;
    }

    returns::Verdict Judge(TF_Processar_Retorno& F, const returns::Codes& codes,
                           const std::string& payment_date) override {
        if (payment_date == "00000000") return {};
        // A detail carrying "HF" was paid, whatever the file confirms.
        const bool pagamento = F.TipoRetorno != 1 || codes.any("HF");
        if (pagamento ? codes.any("BW") || codes.any("HF") : codes.any("BD") || codes.any("HA"))
            return {"OK", true, std::nullopt};
        if (!pagamento) scheduling_rejected_ = true;
        return {"REJEITADO", false, std::nullopt};
    }

    // A scheduling confirmation that rejected nothing leaves nothing to process.
    void Finished(TF_Processar_Retorno& F) override {
        F.b_processa->SetEnabled(!(F.TipoRetorno == 1 && !scheduling_rejected_));
    }

private:
    // The remittance item of a modality, by the host's Q_LocalizaPagamento; "0" without one.
    static std::string item_of_modality(TF_Processar_Retorno& F, const Variant& modalidade) {
        TQuery& q = *F.Q_LocalizaPagamento;
        q.Close();
        q.ParamByName("id_titulo_pagar_modalidade")->SetValue(modalidade);
        q.Open();
        if (q.IsEmpty()) return "0";
        const Variant v = q.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO")->Value();
        return v.IsNullOrEmpty() ? "0" : v.AsString();
    }

    returns::ItemLookup titulos_, transferencias_, rastreados_, itens_da_modalidade_, removidos_;
    bool scheduling_rejected_ = false;
};

}  // namespace

void ProcessarRetornoBradesco(TF_Processar_Retorno** F_Processar_Retorno) {
    BradescoReader reader;
    reader.Read(returns::screen_of(F_Processar_Retorno));
}
