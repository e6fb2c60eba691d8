/*
 * Checks the writing of a money amount as Portuguese words. The amounts go in as decimal text,
 * become Currency and are compared with the full phrase, first with the default words for reais
 * and centavos and then with words set on the object.
 */
#include <gtest/gtest.h>

#include "platform/components/Extenso.h"
#include "platform/core/Exceptions.h"

namespace {

// The units group is joined by "e" when it is at most 100 or a round hundred, as in "mil e cem",
// but not in "mil duzentos e trinta e quatro". "de" comes before the currency only when nothing
// follows the millions or billions: 1000000 gives "um milhão de reais", 1000001 gives "um milhão e
// um reais".
TEST(TExtenso, WritesTheAmountInWordsWithTheCurrencyWords) {
    struct Case {
        const char* amount;
        const char* words;
    };
    const Case cases[] = {
        {"0", "zero reais"},
        {"0,01", "um centavo"},
        {"0,5", "cinquenta centavos"},
        {"1", "um real"},
        {"1,01", "um real e um centavo"},
        {"2,10", "dois reais e dez centavos"},
        {"15", "quinze reais"},
        {"19,99", "dezenove reais e noventa e nove centavos"},
        {"100", "cem reais"},
        {"101", "cento e um reais"},
        {"110,11", "cento e dez reais e onze centavos"},
        {"999", "novecentos e noventa e nove reais"},
        {"1000", "mil reais"},
        {"1001", "mil e um reais"},
        {"1100", "mil e cem reais"},
        {"1234,78", "mil duzentos e trinta e quatro reais e setenta e oito centavos"},
        {"2000", "dois mil reais"},
        {"21300", "vinte e um mil e trezentos reais"},
        {"100000", "cem mil reais"},
        {"1000000", "um milhão de reais"},
        {"2500000", "dois milhões quinhentos mil reais"},
        {"3000000,03", "três milhões de reais e três centavos"},
        {"1000001", "um milhão e um reais"},
        {"1000000000", "um bilhão de reais"},
        {"0,005", "zero reais"},   // half a cent rounds to the even cent
        {"0,015", "dois centavos"},
    };
    TExtenso extenso(nullptr);
    for (const Case& c : cases) EXPECT_EQ(extenso.Extenso(Currency::FromString(c.amount)), c.words) << c.amount;
}

TEST(TExtenso, UsesTheWordsItIsGivenAndRefusesANegativeAmount) {
    TExtenso extenso(nullptr);
    extenso.MoedaSingular = "dólar";
    extenso.MoedaPlural = "dólares";
    extenso.CentavoSingular = "cent";
    extenso.CentavoPlural = "cents";
    EXPECT_EQ(extenso.Extenso(Currency::FromString("1,01")), "um dólar e um cent");
    EXPECT_EQ(extenso.Extenso(Currency::FromString("2000000,02")), "dois milhões de dólares e dois cents");
    // A negative amount is refused with an exception, not written with a sign.
    EXPECT_THROW(extenso.Extenso(Currency::FromString("-1")), EConvertError);
}

}  // namespace
