#pragma once

#include <string>
#include <string_view>

namespace Platform::Utf {

// Both raise FormatError for malformed input (bad UTF-8 sequences, overlong
// forms, surrogates encoded in UTF-8, unpaired UTF-16 surrogates).
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

// For text that must come through whatever it holds (messages, decrypted
// bytes): each byte that starts no valid UTF-8 sequence, and each unpaired
// surrogate, becomes U+FFFD.
std::u16string ToUtf16Lenient(std::string_view utf8);
std::string ToUtf8Lenient(std::u16string_view utf16);

// Appends the UTF-8 form of a code point up to U+10FFFF.
void AppendUtf8(std::string& out, char32_t cp);

} // namespace Platform::Utf
