#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number texts in the invariant culture: "." as decimal point, "-" as minus,
// no group separators when writing. The process locale never changes a result.
namespace Platform::NumberText {

// General format with at most 7 significant digits: 50, 73.4, 0.3333333,
// 1234567, 1.234568E+07, 1E-05, 0.0001, NaN, Infinity, -Infinity.
std::string FormatFloat(float value);
// The same with at most 15 significant digits.
std::string FormatDouble(double value);
std::string FormatInt(std::int64_t value);

struct ParseOptions {
    bool allowWhiteSpace = true; // leading and trailing white space
    bool allowSign = true; // one leading "+" or "-"
    bool allowGroupSeparators = false; // "," inside the integer part
    bool allowExponent = true; // floats only
    bool allowDecimalPoint = true; // floats only
    bool allowSpecialWords = true; // floats only: NaN, Infinity, -Infinity
};

// Each raises FormatError for a text that is not a number of its kind and
// OverflowError for an integer outside the type's range. A float or double
// beyond its type's range reads as an infinity, one too small as zero.
std::int32_t ParseInt32(std::string_view text, const ParseOptions& options = {});
std::int64_t ParseInt64(std::string_view text, const ParseOptions& options = {});
float ParseFloat(std::string_view text, const ParseOptions& options = {});
double ParseDouble(std::string_view text, const ParseOptions& options = {});

// Non-throwing forms.
bool TryParseInt32(std::string_view text, std::int32_t& out, const ParseOptions& options = {});
bool TryParseFloat(std::string_view text, float& out, const ParseOptions& options = {});
bool TryParseDouble(std::string_view text, double& out, const ParseOptions& options = {});

} // namespace Platform::NumberText
