/*
 * Spells an amount of money by splitting it into whole units and cents. The units are cut into
 * groups of three digits, each spelt on its own and followed by its scale name, and the cents,
 * below 100, are spelt as a single group. The helpers give an empty text for zero, so zero is
 * settled before they are called.
 */
#include "platform/components/Extenso.h"

#include <array>
#include <vector>

#include "platform/core/Exceptions.h"

namespace components {

namespace {

constexpr std::array<const char*, 20> kUnits = {"",      "um",       "dois",     "três",      "quatro",
                                                "cinco", "seis",     "sete",     "oito",      "nove",
                                                "dez",   "onze",     "doze",     "treze",     "quatorze",
                                                "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
constexpr std::array<const char*, 10> kTens = {"", "", "vinte", "trinta", "quarenta",
                                               "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
// "cento" serves 101 to 199; exactly 100 is "cem" and is handled before this table is used.
constexpr std::array<const char*, 10> kHundreds = {"",           "cento",      "duzentos", "trezentos",
                                                   "quatrocentos", "quinhentos", "seiscentos", "setecentos",
                                                   "oitocentos", "novecentos"};
// Names of the groups of three digits above the thousands: one, many.
constexpr std::array<std::pair<const char*, const char*>, 4> kScales = {
    std::pair{"milhão", "milhões"}, {"bilhão", "bilhões"}, {"trilhão", "trilhões"}, {"quatrilhão", "quatrilhões"}};

// 1 to 999.
std::string group_words(int n) {
    if (n == 100) return "cem";
    std::vector<std::string> parts;
    if (n >= 100) parts.emplace_back(kHundreds[n / 100]);
    const int rest = n % 100;
    // From 20 on, tens and units are separate words (45 is "quarenta e cinco"); below 20 a single
    // table entry covers both.
    if (rest >= 20) {
        parts.emplace_back(kTens[rest / 10]);
        if (rest % 10) parts.emplace_back(kUnits[rest % 10]);
    } else if (rest > 0) {
        parts.emplace_back(kUnits[rest]);
    }
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : " e ") + p;
    return out;
}

// A whole number above 0, with its groups joined as spoken: "e" before a last group below a
// hundred or of whole hundreds ("mil e cem", "mil e um"), a blank otherwise.
std::string number_words(int64_t n) {
    std::vector<int> groups;  // lowest first
    // 1234567 gives 567, 234, 1, so the index of a group is its power of a thousand.
    for (; n > 0; n /= 1000) groups.push_back(static_cast<int>(n % 1000));
    std::string out;
    for (size_t i = groups.size(); i-- > 0;) {
        const int g = groups[i];
        if (g == 0) continue;
        std::string part;
        // One thousand is "mil" without "um", while one million keeps it. Scale names start at
        // group 2; the cents fit in 64 bits, so the units reach group 5 at most, the last entry of
        // kScales.
        if (i == 0) part = group_words(g);
        else if (i == 1) part = g == 1 ? "mil" : group_words(g) + " mil";
        else part = group_words(g) + " " + (g == 1 ? kScales[i - 2].first : kScales[i - 2].second);
        // 1200 is "mil e duzentos", but 1234 is "mil duzentos e trinta e quatro".
        if (!out.empty()) out += (i == 0 && (g < 100 || g % 100 == 0)) ? " e " : " ";
        out += part;
    }
    return out;
}

}  // namespace

std::string amount_in_words(Currency amount, const CurrencyWords& words) {
    const int64_t cents = amount.Scaled(2);
    // The sign is tested on the cents, not on the amount given.
    if (cents < 0) throw EConvertError("Valor negativo não pode ser escrito por extenso: " + CurrToStr(amount));
    const int64_t whole = cents / 100;
    const int part = static_cast<int>(cents % 100);
    if (whole == 0 && part == 0) return "zero " + words.units;
    std::string out;
    if (whole > 0) {
        out = number_words(whole);
        if (whole == 1) out += " " + words.unit;
        else if (whole % 1000000 == 0) out += " de " + words.units;  // "um milhão de reais"
        else out += " " + words.units;
    }
    if (part > 0) {
        // Cents alone have nothing to join: 0,50 is "cinquenta centavos".
        if (!out.empty()) out += " e ";
        out += group_words(part) + " " + (part == 1 ? words.cent : words.cents);
    }
    return out;
}

}  // namespace components
