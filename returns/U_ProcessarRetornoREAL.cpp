#include "returns/U_ProcessarRetornoREAL.h"

#include "returns/cnab240_columns.h"

namespace {

constexpr std::string_view kRealLookup =
    "Select /*PRG #7967*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from "
    "veska_fin.item_pagamento_eletronico ";

class RealReader : public returns::ReturnReader {
public:
    RealReader()
        : ReturnReader({.lookup_first_line = kRealLookup, .details = returns::segments::kRealDetails,
                        .item_number = returns::item_as_is, .layout = &returns::cnab240::kReturnLayout, .bank = "356"}) {}

protected:
    // Only zeros mean "no payment date": an accepted detail with a blank date cannot be dated,
    // and the file is refused.
    returns::Verdict Judge(TF_Processar_Retorno&, const returns::Codes& codes,
                           const std::string& payment_date) override {
        if (payment_date == "00000000") return {};
        if (codes.ir[0] == "00" || codes.ir[0] == "BD") return {"OK", true, std::nullopt};
        return {"REJEITADO", false, std::nullopt};
    }
};

}  // namespace

void ProcessarRetornoReal(TF_Processar_Retorno** F_Processar_Retorno) {
    RealReader reader;
    reader.Read(returns::screen_of(F_Processar_Retorno));
}
