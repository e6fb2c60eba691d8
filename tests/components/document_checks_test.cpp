#include <gtest/gtest.h>

#include "platform/components/DocumentChecks.h"

namespace {

struct Case {
    const char* number;
    bool valid;
};

TEST(TCheckCPF, ChecksBothDigitsAndIgnoresPunctuation) {
    const Case cases[] = {
        {"52998224725", true},       {"529.982.247-25", true}, {" 529 982 247 25 ", true},
        {"52998224724", false},      // last check digit wrong
        {"52998224715", false},      // first check digit wrong
        {"5299822472", false},       // ten digits
        {"529982247250", false},     // twelve digits
        {"529/982/247-25", false},   // a slash belongs to a CNPJ only
        {"529.982.247-2A", false},   // a letter
        {"", true},                  {".-", true},             // no digit at all
        {"00000000000", true},       // the arithmetic accepts it
    };
    TCheckCPF check(nullptr);
    for (const Case& c : cases) {
        check.CPF = c.number;
        EXPECT_EQ(check.Valid(), c.valid) << "\"" << c.number << "\"";
    }
}

TEST(TCheckCGC, ChecksBothDigitsAndIgnoresPunctuation) {
    const Case cases[] = {
        {"11222333000181", true},     {"11.222.333/0001-81", true}, {"04252011000110", true},
        {"11222333000180", false},    // last check digit wrong
        {"11222333000191", false},    // first check digit wrong
        {"1122233300018", false},     // thirteen digits
        {"52998224725", false},       // a CPF is not a CNPJ
        {"11.222.333/0001_81", false},
        {"", true},                   {"./-", true},
    };
    TCheckCGC check(nullptr);
    for (const Case& c : cases) {
        check.CGC = c.number;
        EXPECT_EQ(check.Valid(), c.valid) << "\"" << c.number << "\"";
    }
}

}  // namespace
