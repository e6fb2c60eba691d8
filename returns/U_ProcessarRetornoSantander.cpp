#include "returns/U_ProcessarRetornoSantander.h"

#include "returns/cnab240_columns.h"

namespace {

constexpr std::string_view kSantanderLookup[] = {
    "select rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade ",
    " from veska_fin.item_pagamento_eletronico                          ",
    "where sequencial_item_pagamento = :sequencial                      ",
    "   and (retorno <> 'O' or retorno is null)                       ",
    returns::kLookupSentItem,
};

class SantanderReader : public returns::ReturnReader {
public:
    SantanderReader()
        : ReturnReader({.details = returns::segments::kSantanderDetails,
                        .item_number = returns::item_digits,
                        .layout = &returns::cnab240::kReturnLayout,
                        .answer = returns::AnswerKind::PaymentSeen,
                        .lookup_lines = kSantanderLookup,
                        .bank = "033"}) {}

protected:
    // Only zeros mean "no payment date": a paid detail with a blank date cannot be dated, and
    // the file is refused.
    returns::Verdict Judge(TF_Processar_Retorno&, const returns::Codes& codes,
                           const std::string& payment_date) override {
        if (payment_date == "00000000") return {};
        if (codes.any("00")) return {"OK", true, std::nullopt};
        return {"REJEITADO", false, std::nullopt};
    }

    // A file without a payment holds schedulings and refusals, which are answers too.
    bool ProcessesWithoutPayment() const override { return true; }
};

}  // namespace

void ProcessarRetornoSantander(TF_Processar_Retorno** F_Processar_Retorno) {
    SantanderReader reader;
    reader.Read(returns::screen_of(F_Processar_Retorno));
}
