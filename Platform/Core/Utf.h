#pragma once

#include <string>
#include <string_view>

namespace Platform::Utf {

// Both raise FormatError for malformed input (bad UTF-8 sequences, overlong
// forms, surrogates encoded in UTF-8, unpaired UTF-16 surrogates).
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

} // namespace Platform::Utf
