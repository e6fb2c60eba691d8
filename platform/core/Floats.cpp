// Float conversions of the platform: FloatToStr (general format, 15 significant digits),
// StrToFloat with the format settings' decimal separator, and its rounding routines.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/core/VisibleText.h"

namespace {

[[noreturn]] void out_of_range(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    throw EConvertError(std::string("Invalid floating point operation: ") + buf +
                        " does not fit an integer");
}

}  // namespace

int64_t Round(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= 9.2233720368547758e18) out_of_range(v);
    double whole = std::floor(v);
    const double diff = v - whole;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<int64_t>(whole);
}

int64_t Trunc(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= 9.2233720368547758e18) out_of_range(v);
    return static_cast<int64_t>(v);
}

double Frac(double v) { return v - std::trunc(v); }

std::string FloatToStr(double v) { return FloatToStr(v, FormatSettings()); }

std::string FloatToStr(double v, const TFormatSettings& fs) {
    // A whole number of up to 15 digits is shown as its digits alone, as the general format
    // would show it; codes and counts take this way.
    if (v != 0 && std::fabs(v) < 1e15 && std::trunc(v) == v) return std::to_string(static_cast<int64_t>(v));
    return FloatToStrF(v, TFloatFormat::ffGeneral, 15, 0, fs);
}

bool TryStrToFloat(const std::string& s, double& out) { return TryStrToFloat(s, out, FormatSettings()); }

bool TryStrToFloat(const std::string& s, double& out, const TFormatSettings& fs) {
    const std::string t = Trim(s);
    // Shape: [sign] digits [sep digits] [E [sign] digits], with at least one mantissa digit.
    std::string c;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
    int mantissa_digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') { c += t[i++]; ++mantissa_digits; }
    if (i < t.size() && t[i] == fs.DecimalSeparator) {
        c += '.';
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') { c += t[i++]; ++mantissa_digits; }
    }
    if (mantissa_digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        c += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
        int exp_digits = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') { c += t[i++]; ++exp_digits; }
        if (exp_digits == 0) return false;
    }
    if (i != t.size()) return false;
    const char* first = c.data();
    if (*first == '+') ++first;
    double v = 0;
    const auto [end, ec] = std::from_chars(first, c.data() + c.size(), v);
    if (ec != std::errc() || end != c.data() + c.size()) return false;
    out = v;
    return true;
}

double StrToFloat(const std::string& s) { return StrToFloat(s, FormatSettings()); }

double StrToFloat(const std::string& s, const TFormatSettings& fs) {
    double v = 0;
    if (!TryStrToFloat(s, v, fs)) throw EConvertError(core::quoted_value(s) + " is not a valid floating point value");
    return v;
}

double StrToFloatDef(const std::string& s, double def) {
    double v = 0;
    return TryStrToFloat(s, v) ? v : def;
}
