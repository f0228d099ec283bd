#pragma once

#include <string>
#include <string_view>

// Character classes of the reader, on single 16-bit code units, and the
// conversion of the library's texts for error messages.
namespace LightWeightJsonParser::JsonText {

// The Unicode white-space class: tab to carriage return, space, next line,
// no-break space and the space, line and paragraph separators.
bool IsWhiteSpace(char16_t c);

// Unicode letters (upper, lower, title, modifier, other) and decimal digits.
bool IsLetterOrDigit(char16_t c);

// UTF-8 for messages. Texts handed to the reader may hold unpaired surrogates;
// each becomes U+FFFD here so that reporting an error can never fail.
std::string ToUtf8(std::u16string_view text);

} // namespace LightWeightJsonParser::JsonText
