#pragma once
// The surcharge and discount of a payable title as the remittance frame computes them, by one of
// the two rule sets that the generators choose between: set A sums every part, set B takes at
// most two parts of each. Every amount is a Currency; days count whole.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

class TField;
class TQuery;

namespace remittance {

class FieldCache;

enum class RegraValores : uint8_t { A, B };

// A title's columns that its surcharge and discount come from.
struct ValoresTitulo {
    Currency VALOR_BRUTO, DESPESAS, TAXA_BOLETO, MULTA, MORA_DIARIA, VALOR_MORA, ABATIMENTO, DESCONTO,
        DESCONTO_DIARIO;
    double DIAS_ATRASO = 0;
    std::string TIPO_DESCONTO;  // "P": DESCONTO is a percentage of VALOR_BRUTO
    TDateTime DATA_DESCONTO1 = 0;
    TDateTime DATA_VENCIMENTO_ORIGINAL = 0;
};

struct Ajustes {
    Currency acrescimo;
    Currency desconto;
};

// Rule set A: surcharge = DESPESAS + TAXA_BOLETO + VALOR_MORA + MULTA; discount = ABATIMENTO,
// plus the dated discount when DATA_DESCONTO1 is on or after the payment date, plus the daily
// discount up to the original due date when that date is on or after the payment date and
// after today. `hoje` is the computer's date.
Ajustes regra_a(const ValoresTitulo& t, TDateTime pagamento, TDateTime hoje);

// Rule set B: at most two parts each. Surcharge: the expenses, and when the title is late the
// fine (or the interest, when there is no fine) after them, or the fine and the interest when
// there are no expenses. Discount: the rebate and one of the dated discount and the daily
// discount up to the due date.
Ajustes regra_b(const ValoresTitulo& t, TDateTime pagamento, TDateTime hoje);

// The columns of the current row of a batch's item query (Q_Arquivo).
ValoresTitulo valores_titulo(TQuery& Q_Arquivo);
ValoresTitulo valores_titulo(FieldCache& Q_Arquivo);

// The current item's surcharge and discount by the rule set, today being the computer's date;
// both 0 for a transfer (TIPO other than "D").
Ajustes ajustes_do_item(RegraValores regra, TQuery& Q_Arquivo, TDateTime pagamento);
Ajustes ajustes_do_item(RegraValores regra, FieldCache& Q_Arquivo, TDateTime pagamento);

// A title's columns of an item query, each looked up the first time a title's rules read it
// (a transfer's read none), then read by its field item after item. The query stays open on one
// statement while this lives.
class ColunasTitulo {
public:
    explicit ColunasTitulo(FieldCache& Q_Arquivo) : a_(Q_Arquivo) {}
    ColunasTitulo(const ColunasTitulo&) = delete;
    ColunasTitulo& operator=(const ColunasTitulo&) = delete;

    // The columns of the current row, as valores_titulo reads them.
    ValoresTitulo valores();

private:
    TField* campo(size_t i, const char* nome);
    FieldCache& a_;
    std::array<TField*, 13> campos_{};  // nullptr until looked up
};

// The current item's surcharge and discount by the rule set, its TIPO (`tipo`) read already,
// keeping in `lidos` the title's columns the rules read, for the records that carry them too
// (left empty for a transfer, whose rules read none).
Ajustes ajustes_do_item(RegraValores regra, ColunasTitulo& Q_Arquivo, std::string_view tipo, TDateTime pagamento,
                        std::optional<ValoresTitulo>& lidos);

// What a tax item declares beside the amount it pays (VALOR_BRUTO): the fine and the interest
// only where the title is late and the rule set charges them (set B: with expenses, the fine, or
// the interest where there is no fine; set A: both), the other entities as typed; the principal
// is what the amount paid leaves of them, so that principal + fine + interest + other entities
// is the amount paid. All 0 but the principal for a title on time.
struct ParcelasTributo {
    Currency principal, multa, juros, outras;
};
ParcelasTributo parcelas_tributo(RegraValores regra, const ValoresTitulo& t, Currency outras_entidades);
ParcelasTributo parcelas_tributo(RegraValores regra, TQuery& Q_Arquivo);
ParcelasTributo parcelas_tributo(RegraValores regra, FieldCache& Q_Arquivo);

// The share of a payment in a gross revenue, in hundredths of a percent: valor / receita * 10000
// rounded to a whole number, halves to the even one, exactly. EZeroDivide when the revenue is 0.
int64_t percentual_receita(Currency valor, Currency receita);

}  // namespace remittance
