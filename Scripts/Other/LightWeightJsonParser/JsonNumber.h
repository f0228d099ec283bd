#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The library's one number format: "." as decimal separator, "," as group
// separator, "-" and "+" as signs, NaN and Infinity as the non-number words.
// Nothing here depends on the process locale.
namespace LightWeightJsonParser::JsonNumber {

enum class ReadResult {
    Ok,
    Format, // not a number of the kind
    Overflow, // a number, but outside the type's range
};

// Optional sign and decimal digits within 32 bits. With allowWhiteSpace,
// spaces, tabs and line breaks may surround it.
ReadResult ReadInteger(std::u16string_view text, bool allowWhiteSpace, std::int32_t& value);

// Optional sign, digits with group separators after the first one, a decimal
// separator, an exponent; or NaN / Infinity with an optional sign, letter case
// ignored. A finite text whose value exceeds the double range is Overflow.
ReadResult ReadDouble(std::u16string_view text, bool allowWhiteSpace, double& value);

std::u16string FormatInteger(std::int32_t value);
// An index into a text, for messages.
std::u16string FormatPosition(std::size_t position);

// General format with up to 15 significant digits: 2.5, 100, 1E+15, 1E-05,
// 0.0001, NaN, Infinity, -Infinity.
std::u16string FormatDouble(double value);

} // namespace LightWeightJsonParser::JsonNumber
