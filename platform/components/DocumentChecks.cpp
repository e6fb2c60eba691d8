#include "platform/components/DocumentChecks.h"

#include <array>
#include <optional>

namespace components {

namespace {

// The digits of a number, or nullopt when it holds a character that is neither a digit nor
// one of the punctuation characters.
std::optional<std::string> digits_of(std::string_view number, std::string_view punctuation) {
    std::string digits;
    for (char ch : number) {
        if (ch >= '0' && ch <= '9') {
            digits += ch;
        } else if (punctuation.find(ch) == std::string_view::npos) {
            return std::nullopt;
        }
    }
    return digits;
}

// The modulus-11 check digit of the first `count` digits, each weighed by weights[i].
template <size_t N>
int check_digit(const std::string& digits, const std::array<int, N>& weights) {
    int sum = 0;
    for (size_t i = 0; i < N; ++i) sum += (digits[i] - '0') * weights[i];
    int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

bool digit_is(const std::string& digits, size_t index, int value) {
    return digits[index] - '0' == value;
}

}  // namespace

bool cpf_is_valid(std::string_view number) {
    std::optional<std::string> d = digits_of(number, " .-");
    if (!d) return false;
    if (d->empty()) return true;
    if (d->size() != 11) return false;
    constexpr std::array<int, 9> first = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    constexpr std::array<int, 10> second = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return digit_is(*d, 9, check_digit(*d, first)) && digit_is(*d, 10, check_digit(*d, second));
}

bool cnpj_is_valid(std::string_view number) {
    std::optional<std::string> d = digits_of(number, " .-/");
    if (!d) return false;
    if (d->empty()) return true;
    if (d->size() != 14) return false;
    constexpr std::array<int, 12> first = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    constexpr std::array<int, 13> second = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return digit_is(*d, 12, check_digit(*d, first)) && digit_is(*d, 13, check_digit(*d, second));
}

}  // namespace components
