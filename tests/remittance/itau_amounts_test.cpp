// The amounts of the Itaú generator: rule set B for a title's surcharge and discount, the
// share of a DARF Simples in the gross revenue, and the room of a CNAB 240 batch.
#include <gtest/gtest.h>

#include "remittance/U_GeraPagamentoEletronicoItau.h"
#include "bankfile/layouts/cnab240_base.h"

using remittance::itau::ValoresTitulo;

namespace {

Currency R(double v) { return Currency::FromDouble(v); }

// Each case sets only the fields it needs on a copy of the base title, and regra_b must return the
// surcharge and the discount as two separate amounts.
TEST(ItauAmounts, RuleSetBTakesAtMostTwoPartsOfEach) {
    const TDateTime hoje = 46006, pagamento = 46013;  // 15/12 and 22/12/2025
    ValoresTitulo base;
    // The gross value is what a percentage discount is taken from: 2.5 percent of 200 gives the 5
    // expected below.
    base.VALOR_BRUTO = R(200);
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; a case that
        // captured a local would not compile here.
        void (*muda)(ValoresTitulo&);
        double acrescimo, desconto;
    };
    // Where more than two parts could apply, the expected sum shows which one drops out: expenses
    // 3 and fine 2 give 5, without the interest of 1. The daily discount counts days from today,
    // not from the payment date: 46020 - 46006 is 14 days, so 1.40, plus the rebate of 1 makes
    // 2.40. A due date of 46012 is after today but before the payment date, and earns none.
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
        ValoresTitulo t = base;
        k.muda(t);
        const auto a = remittance::itau::regra_b(t, pagamento, hoje);
        // Both sides are Currency, so an expected 2.4 is compared after the same conversion and
        // not as a raw double.
        EXPECT_EQ(a.acrescimo, R(k.acrescimo)) << k.what;
        EXPECT_EQ(a.desconto, R(k.desconto)) << k.what;
    }
}

TEST(ItauAmounts, TheShareOfTheRevenueRoundsHalvesToEven) {
    // The result is in hundredths of a percent: 102.75 / 41100 is 0.25 percent, hence 25. The
    // halves are 1 / 800 and its negative, 12.5 going to 12 on either side of zero; 3 / 1600 gives
    // 18.75 and 19, which rules out mere truncation.
    struct Case {
        double valor, receita;
        int64_t esperado;
    } cases[] = {
        {102.75, 41100, 25}, {1, 800, 12}, {1, 1600, 6}, {3, 1600, 19}, {1, 3, 3333}, {200, 100, 20000}, {-1, 800, -12},
    };
    for (const Case& k : cases)
        EXPECT_EQ(remittance::itau::percentual_receita(R(k.valor), R(k.receita)), k.esperado) << k.valor << " / " << k.receita;
    // A zero revenue must raise, never yield a percentage.
    EXPECT_THROW(remittance::itau::percentual_receita(R(1), Currency()), EZeroDivide);
}

// A batch's record numbers have five digits: 99,999 details fit, the next item does not, and
// another batch has its own room.
TEST(ItauAmounts, ABatchHoldsAtMost99999Details) {
    bankfile::cnab240::BatchRoom room;
    // Leaves 99,998 details taken, so exactly one more fits.
    for (int i = 0; i < 49999; ++i) ASSERT_TRUE(room.take("01/01", 2));
    EXPECT_TRUE(room.take("01/01", 1));
    EXPECT_FALSE(room.take("01/01", 1));
    EXPECT_TRUE(room.take("01/30", 3));
    // The three already taken count: a request for the whole maximum no longer fits.
    EXPECT_FALSE(room.take("01/30", bankfile::cnab240::kMaxBatchDetails));
}

}  // namespace
