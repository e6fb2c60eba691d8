#include "returns/U_ProcessarRetornoItau.h"

#include "returns/cnab240_columns.h"

namespace {

constexpr std::string_view kItauLookup =
    "Select /*PRG# 7327*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from "
    "veska_fin.item_pagamento_eletronico ";

class ItauReader : public returns::ReturnReader {
public:
    ItauReader()
        : ReturnReader({.lookup_first_line = kItauLookup, .details = returns::segments::kItauDetails,
                        .item_number = returns::item_as_is, .layout = &returns::cnab240::kReturnLayout,
                        .answer = returns::AnswerKind::PaymentSeen, .bank = "341"}) {}

protected:
    // The frame marks a detail carrying "00" as a payment; any other tells a scheduling.
    void Considered(TF_Processar_Retorno& F, const returns::Codes& codes) override {
        if (codes.any("00")) return;
        F.TipoRetorno = 1;
        F.Label8->Caption = "Confirmação de Agendamento";
    }

    returns::Verdict Judge(TF_Processar_Retorno& F, const returns::Codes& codes,
                           const std::string& payment_date) override {
        if (payment_date == "00000000") return {};
        if (F.TipoRetorno == 1) {
            // A scheduling confirmed carries AGENDAMENTO 1, so that in a file mixing both kinds
            // the host tells it from a payment.
            if (codes.any("BD")) return {"OK", true, 1};
            rejection_seen_ = true;
            return {"REJEITADO", false, std::nullopt};
        }
        if (codes.any("00")) return {"OK", true, std::nullopt};
        return {"REJEITADO", false, std::nullopt};
    }

    // A scheduling confirmation leaves something to process only when it rejected an item.
    bool ProcessesWithoutPayment() const override { return rejection_seen_; }

private:
    bool rejection_seen_ = false;
};

}  // namespace

void ProcessarRetornoItau(TF_Processar_Retorno** F_Processar_Retorno) {
    ItauReader reader;
    reader.Read(returns::screen_of(F_Processar_Retorno));
}
