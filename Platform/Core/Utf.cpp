#include "Platform/Core/Utf.h"

#include <cstdint>

#include "Platform/Core/Errors.h"

namespace Platform::Utf {

namespace {

[[noreturn]] void Malformed(const char* what, std::size_t offset) {
    throw FormatError(std::string("Malformed ") + what + " at offset " + std::to_string(offset));
}

} // namespace

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t start = i;
        const auto lead = static_cast<unsigned char>(utf8[i++]);
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            continue;
        }
        std::size_t extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            cp = lead & 0x1Fu;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            cp = lead & 0x0Fu;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            cp = lead & 0x07u;
            minimum = 0x10000;
        } else {
            // continuation byte, overlong two-byte lead (C0, C1) or beyond U+10FFFF
            Malformed("UTF-8 lead byte", start);
        }
        for (std::size_t k = 0; k < extra; ++k) {
            if (i >= utf8.size()) Malformed("UTF-8 sequence (incomplete)", start);
            const auto next = static_cast<unsigned char>(utf8[i]);
            if ((next & 0xC0u) != 0x80u) Malformed("UTF-8 sequence (incomplete)", start);
            cp = (cp << 6) | (next & 0x3Fu);
            ++i;
        }
        if (cp < minimum) Malformed("UTF-8 sequence (overlong)", start);
        if (cp >= 0xD800 && cp <= 0xDFFF) Malformed("UTF-8 sequence (surrogate)", start);
        if (cp > 0x10FFFF) Malformed("UTF-8 sequence (beyond U+10FFFF)", start);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 1 >= utf16.size() || utf16[i + 1] < 0xDC00 || utf16[i + 1] > 0xDFFF)
                Malformed("UTF-16 text (unpaired high surrogate)", i);
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            Malformed("UTF-16 text (unpaired low surrogate)", i);
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

} // namespace Platform::Utf
