// Any bytes as the texts and format models of TO_CHAR, TO_NUMBER and TO_DATE, and as the
// platform's texts of numbers and dates. The input is a model, a NUL byte, then a text (the
// whole input is both when there is no NUL). The Oracle functions refuse with EDatabaseError,
// the platform's conversions with EConvertError.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/oracle/Formats.h"

namespace {

constexpr const char* kTarget = "formats";

void oracle_formats(std::string_view model, std::string_view text) {
    using namespace db::oracle;
    const auto number = parse_number(text);
    if (number) {
        fuzz::refusing_only<EDatabaseError>(kTarget, [&] {
            const std::string shown = number_text(*number);
            if (!parse_number(shown)) fuzz::fault(kTarget, "the text of a number does not read back: " + shown);
        });
        number->rounded(2);
        number->truncated(0);
        number->to_int64();
        (void)number->to_double();
        fuzz::refusing_only<EDatabaseError>(kTarget, [&] { format_number(*number, model); });
    }
    (void)is_number_model(model);
    fuzz::refusing_only<EDatabaseError>(kTarget, [&] {
        const double d = parse_date(text, model, CivilDate{2024, 2, 29});
        if (!std::isfinite(d)) fuzz::fault(kTarget, "TO_DATE gave no number");
        format_date(d, model);
    });
    fuzz::refusing_only<EDatabaseError>(kTarget, [&] { format_date(45351.5, model); });
}

void platform_conversions(const std::string& text) {
    double d = 0;
    TDateTime t = 0;
    int64_t i = 0;
    (void)TryStrToFloat(text, d);
    (void)TryStrToInt64(text, i);
    (void)TryStrToDate(text, t);
    (void)TryStrToDateTime(text, t);
    fuzz::refusing_only<EConvertError>(kTarget, [&] { StrToFloat(text); });
    fuzz::refusing_only<EConvertError>(kTarget, [&] { StrToInt(text); });
    fuzz::refusing_only<EConvertError>(kTarget, [&] { Currency::FromString(text); });
    fuzz::refusing_only<EConvertError>(kTarget, [&] { StrToDateTime(text); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string model = nul == std::string::npos ? input : input.substr(0, nul);
    const std::string text = nul == std::string::npos ? input : input.substr(nul + 1);
    oracle_formats(model, text);
    platform_conversions(text);
    return 0;
}
