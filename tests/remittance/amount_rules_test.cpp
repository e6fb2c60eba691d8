// The amounts of the remittance frame: rule sets A and B for a title's surcharge and discount,
// the share of a DARF Simples in the gross revenue, and the room of a CNAB 240 batch.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "remittance/amount_rules.h"
#include "bankfile/layouts/cnab240_base.h"

namespace amount_rules_test {

using remittance::ValoresTitulo;

namespace {

// Inputs and expectations pass through the same conversion, so the checks below compare Currency
// with Currency and not doubles, in which sums such as 4 + 14 x 0.1 need not be exact.
Currency R(double v) { return Currency::FromDouble(v); }

// When the title is late, expenses leave room for one more part: the fine if there is one (3 + 2 =
// 5), else the interest (3 + 1 = 4), which there needs a daily rate too. The discount looks at the
// rebate, the dated discount and the daily discount in that order and stops at two, so a rebate
// with a dated discount still in time drops the daily one: 1 + 4 = 5.
TEST(AmountRules, RuleSetBTakesAtMostTwoPartsOfEach) {
    // The week between the dates shows which one the daily discount counts from: a due date of
    // 46020 is 14 days from today, 1.40 at 0.10 a day, while counting from the payment date would
    // give 0.70.
    const TDateTime hoje = 46006, pagamento = 46013;  // 15/12 and 22/12/2025
    ValoresTitulo base;
    base.VALOR_BRUTO = R(200);
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must capture nothing.
        void (*muda)(ValoresTitulo&);
        double acrescimo, desconto;
    };
    const Case cases[] = {
        {"nothing", [](ValoresTitulo&) {}, 0, 0},
        {"expenses alone, on time", [](ValoresTitulo& t) { t.DESPESAS = R(3); t.MULTA = R(2); t.VALOR_MORA = R(1); }, 3, 0},
        {"late without expenses: fine and interest",
         [](ValoresTitulo& t) { t.DIAS_ATRASO = 2; t.MULTA = R(2); t.MORA_DIARIA = R(0.5); t.VALOR_MORA = R(1); }, 3, 0},
        {"late with expenses: the fine after them",
         [](ValoresTitulo& t) { t.DIAS_ATRASO = 2; t.DESPESAS = R(3); t.MULTA = R(2); t.MORA_DIARIA = R(0.5); t.VALOR_MORA = R(1); },
         5, 0},
        {"late with expenses and no fine: the interest",
         [](ValoresTitulo& t) { t.DIAS_ATRASO = 2; t.DESPESAS = R(3); t.MORA_DIARIA = R(0.5); t.VALOR_MORA = R(1); }, 4, 0},
        {"late with expenses, no fine, no daily rate", [](ValoresTitulo& t) { t.DIAS_ATRASO = 2; t.DESPESAS = R(3); t.VALOR_MORA = R(1); },
         3, 0},
        {"rebate and the dated discount up to the payment date",
         [](ValoresTitulo& t) { t.ABATIMENTO = R(1); t.DESCONTO = R(4); t.DATA_DESCONTO1 = 46013; t.DESCONTO_DIARIO = R(0.1); t.DATA_VENCIMENTO_ORIGINAL = 46020; },
         0, 5},
        {"a percentage discount", [](ValoresTitulo& t) { t.TIPO_DESCONTO = "P"; t.DESCONTO = R(2.5); t.DATA_DESCONTO1 = 46014; }, 0, 5},
        {"the dated discount has passed: the rebate and the daily discount to the due date",
         [](ValoresTitulo& t) { t.ABATIMENTO = R(1); t.DESCONTO = R(4); t.DATA_DESCONTO1 = 46012; t.DESCONTO_DIARIO = R(0.1); t.DATA_VENCIMENTO_ORIGINAL = 46020; },
         0, 2.4},
        {"no rebate: dated and daily discounts both",
         [](ValoresTitulo& t) { t.DESCONTO = R(4); t.DATA_DESCONTO1 = 46013; t.DESCONTO_DIARIO = R(0.1); t.DATA_VENCIMENTO_ORIGINAL = 46020; },
         0, 5.4},
        {"no rebate: a dated discount of any sign", [](ValoresTitulo& t) { t.DESCONTO = R(-4); t.DATA_DESCONTO1 = 46013; }, 0, -4},
        {"due before the payment date: no daily discount",
         [](ValoresTitulo& t) { t.DESCONTO_DIARIO = R(0.1); t.DATA_VENCIMENTO_ORIGINAL = 46012; }, 0, 0},
    };
    for (const Case& k : cases) {
        // A fresh copy for each case keeps one case's changes out of the next.
        ValoresTitulo t = base;
        k.muda(t);
        // The payment date goes before today. Both have the same type, so swapped arguments would
        // still compile and only show as wrong amounts.
        const auto a = remittance::regra_b(t, pagamento, hoje);
        EXPECT_EQ(a.acrescimo, R(k.acrescimo)) << k.what;
        EXPECT_EQ(a.desconto, R(k.desconto)) << k.what;
    }
}

// Here no part shuts out another: the surcharge is 3 + 1.5 + 1 + 2 = 7.5, and the fine and
// interest count although DIAS_ATRASO is not set.
TEST(AmountRules, RuleSetASumsEveryPart) {
    const TDateTime hoje = 46006, pagamento = 46013;  // 15/12 and 22/12/2025
    ValoresTitulo base;
    base.VALOR_BRUTO = R(200);
    base.DESPESAS = R(3);
    base.TAXA_BOLETO = R(1.5);
    base.VALOR_MORA = R(1);
    base.MULTA = R(2);
    base.ABATIMENTO = R(1);
    base.DESCONTO = R(4);
    base.DESCONTO_DIARIO = R(0.1);
    struct Case {
        const char* what;
        TDateTime data_desconto, vencimento;
        const char* tipo_desconto;
        double desconto;
    };
    // The dated discount still counts when its date is the payment date, 46013, and is gone when
    // it is a day earlier. With type "P" the 4 is read as 4% of 200, that is 8.
    const Case cases[] = {
        // The rebate, the dated discount and ten days of the daily discount (to 25/12).
        {"every part", 46013, 46016, "", 1 + 4 + 1.0},
        {"a percentage of the gross value", 46013, 46016, "P", 1 + 8 + 1.0},
        {"the dated discount has passed", 46012, 46016, "", 1 + 1.0},
        // Due before the payment date: no daily discount, however far from today.
        {"due before the payment", 46013, 46012, "", 1 + 4},
    };
    for (const Case& k : cases) {
        ValoresTitulo t = base;
        t.DATA_DESCONTO1 = k.data_desconto;
        t.DATA_VENCIMENTO_ORIGINAL = k.vencimento;
        t.TIPO_DESCONTO = k.tipo_desconto;
        const auto a = remittance::regra_a(t, pagamento, hoje);
        // The cases vary only dates and the discount's type, none of which may move the surcharge.
        EXPECT_EQ(a.acrescimo, R(7.5)) << k.what;
        EXPECT_EQ(a.desconto, R(k.desconto)) << k.what;
    }
}

TEST(AmountRules, TheShareOfTheRevenueRoundsHalvesToEven) {
    struct Case {
        double valor, receita;
        // In hundredths of a percent: 1 / 800 is 0.125%, so 12.5, which goes to the even 12; 3 /
        // 1600 gives 18.75 and so 19.
        int64_t esperado;
    } cases[] = {
        {102.75, 41100, 25}, {1, 800, 12}, {1, 1600, 6}, {3, 1600, 19}, {1, 3, 3333}, {200, 100, 20000}, {-1, 800, -12},
    };
    for (const Case& k : cases)
        EXPECT_EQ(remittance::percentual_receita(R(k.valor), R(k.receita)), k.esperado) << k.valor << " / " << k.receita;
    // A zero revenue raises an exception instead of giving a rate, so a caller has to rule it out
    // first.
    EXPECT_THROW(remittance::percentual_receita(R(1), Currency()), EZeroDivide);
}

// A batch's record numbers have five digits: 99,999 details fit, the next item does not, and
// another batch has its own room.
TEST(AmountRules, ABatchHoldsAtMost99999Details) {
    bankfile::cnab240::BatchRoom room;
    // Takes 49,999 x 2 = 99,998 details, leaving room for exactly one. ASSERT stops at the first
    // refusal instead of repeating the failure thousands of times.
    for (int i = 0; i < 49999; ++i) ASSERT_TRUE(room.take("01/01", 2));
    EXPECT_TRUE(room.take("01/01", 1));
    EXPECT_FALSE(room.take("01/01", 1));
    EXPECT_TRUE(room.take("01/30", 3));
    // Refused because of the three details already taken under this key.
    EXPECT_FALSE(room.take("01/30", bankfile::cnab240::kMaxBatchDetails));
}

}  // namespace

}  // namespace amount_rules_test
