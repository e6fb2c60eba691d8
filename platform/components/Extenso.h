#pragma once
// TExtenso: the form component that writes an amount of money in Portuguese words, in small
// letters, with the currency's words for one and for many units and cents ("real", "reais",
// "centavo", "centavos" for the real): 1234,78 is "mil duzentos e trinta e quatro reais e
// setenta e oito centavos". The amount is rounded to whole cents first.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Currency.h"

namespace components {

struct CurrencyWords {
    std::string unit = "real";
    std::string units = "reais";
    std::string cent = "centavo";
    std::string cents = "centavos";
};

// The amount in words. Zero is "zero" + the plural unit. A negative amount raises
// EConvertError: a cheque or receipt is never written for one.
std::string amount_in_words(Currency amount, const CurrencyWords& words);

}  // namespace components

class TExtenso : public TComponent {
public:
    explicit TExtenso(TComponent* AOwner) : TComponent(AOwner) {}
    std::string MoedaSingular = "real";
    std::string MoedaPlural = "reais";
    std::string CentavoSingular = "centavo";
    std::string CentavoPlural = "centavos";

    std::string Extenso(Currency Valor) const {
        return components::amount_in_words(Valor, {MoedaSingular, MoedaPlural, CentavoSingular, CentavoPlural});
    }
};
