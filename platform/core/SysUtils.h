#pragma once
// The platform's string, number and file routines. Texts are UTF-8 (D1): Length, Copy and Pos
// count code points, 1-based as the platform's. Upper/LowerCase change only a-z / A-Z;
// AnsiUpperCase/AnsiLowerCase also the accented letters.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/FormatSettings.h"

std::string IntToStr(int64_t v);
std::string IntToHex(int64_t v, int digits);
int StrToInt(const std::string& s);          // EConvertError "'s' is not a valid integer value"
int64_t StrToInt64(const std::string& s);
int StrToIntDef(const std::string& s, int def);
bool TryStrToInt(const std::string& s, int& out);
bool TryStrToInt64(const std::string& s, int64_t& out);

// Floats use FormatSettings().DecimalSeparator; FloatToStr gives up to 15 significant digits.
std::string FloatToStr(double v);
std::string FloatToStr(double v, const TFormatSettings& fs);
double StrToFloat(const std::string& s);     // EConvertError "'s' is not a valid floating point value"
double StrToFloat(const std::string& s, const TFormatSettings& fs);
double StrToFloatDef(const std::string& s, double def);
bool TryStrToFloat(const std::string& s, double& out);
bool TryStrToFloat(const std::string& s, double& out, const TFormatSettings& fs);

// The platform's number pattern language: 0 # . , ; E+ E- and quoted text, up to three sections.
std::string FormatFloat(const std::string& format, double v);
std::string FormatFloat(const std::string& format, double v, const TFormatSettings& fs);
// Fixed notation ("ffFixed") or with thousands ("ffNumber") and the given decimals.
std::string FloatToStrFixed(double v, int decimals, bool thousands = false);

// The platform's float formats: general (Precision significant digits, Digits the least
// exponent digits), exponent, fixed, number (fixed with thousands) and currency (number
// with the currency string placed as CurrencyFormat / NegCurrFormat say).
enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
std::string FloatToStrF(double v, TFloatFormat format, int precision, int digits);
std::string FloatToStrF(double v, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& fs);

// Rounding as the platform's: half to even.
int64_t Round(double v);
int64_t Trunc(double v);
double Frac(double v);

std::string Trim(const std::string& s);       // removes characters <= ' ' at both ends
std::string TrimLeft(const std::string& s);
std::string TrimRight(const std::string& s);
std::string UpperCase(const std::string& s);
std::string LowerCase(const std::string& s);
std::string AnsiUpperCase(const std::string& s);
std::string AnsiLowerCase(const std::string& s);
bool SameText(const std::string& a, const std::string& b);  // ASCII case-insensitive
int CompareText(const std::string& a, const std::string& b);
std::string QuotedStr(const std::string& s);  // 'it''s'

int Length(std::string_view s);                               // code points
std::string Copy(std::string_view s, int index, int count);   // 1-based, code points
int Pos(std::string_view sub, std::string_view s);            // 1-based, 0 when absent
int PosEx(std::string_view sub, std::string_view s, int offset);
std::string StringOfChar(char32_t ch, int count);
std::string StringReplace(const std::string& s, const std::string& old_pattern,
                          const std::string& new_pattern, bool replace_all = true,
                          bool ignore_case = false);
std::string Char(char32_t ch);  // one code point as UTF-8

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
bool DeleteFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);
std::string ExtractFilePath(const std::string& path);  // with the trailing '/'
std::string ExtractFileName(const std::string& path);
std::string ExtractFileExt(const std::string& path);   // with the '.'
std::string ChangeFileExt(const std::string& path, const std::string& ext);
std::string IncludeTrailingPathDelimiter(const std::string& path);
std::string GetEnvironmentVariable(const std::string& name);
std::string GetCurrentDir();
// The reason of a failed system call (an errno value) in the words a person reads.
std::string SysErrorMessage(int error);
