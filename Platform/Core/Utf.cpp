/*
 * Converts between UTF-8 and UTF-16 one code point at a time. Convert drives the loop: a reader
 * decodes at an offset and reports a length and perhaps a fault, and an appender writes the code
 * point in the other encoding. The strict and lenient forms share all of this and differ only in
 * how Convert treats a fault.
 */
#include "Platform/Core/Utf.h"

#include <cstdint>

#include "Platform/Core/Errors.h"

namespace Platform::Utf {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// One code point read at an offset; `fault` names what made it unreadable.
struct Read {
    char32_t cp = 0;
    // A faulty read covers one unit only, so the next unit is tried afresh and no valid text after
    // the fault is swallowed.
    std::size_t length = 1;
    const char* fault = nullptr;
};

// The lead byte fixes the length and the smallest value that needs it; each further byte adds six
// bits. E2 82 AC gives 2, then 0x82, then 0x20AC. The caller must keep i below the size.
Read ReadUtf8(std::string_view utf8, std::size_t i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) return {lead, 1, nullptr};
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
        return {0, 1, "UTF-8 lead byte"};
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        if (i + k >= utf8.size()) return {0, 1, "UTF-8 sequence (incomplete)"};
        const auto next = static_cast<unsigned char>(utf8[i + k]);
        // Only the lead is given up: E2 82 41 reads leniently as two U+FFFD and then "A".
        if ((next & 0xC0u) != 0x80u) return {0, 1, "UTF-8 sequence (incomplete)"};
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // E0 80 80 decodes to 0, below the 0x800 that three bytes are for, and is refused.
    if (cp < minimum) return {0, 1, "UTF-8 sequence (overlong)"};
    if (cp >= 0xD800 && cp <= 0xDFFF) return {0, 1, "UTF-8 sequence (surrogate)"};
    // The lead F4 still lets through values that are too high: F4 90 80 80 is 0x110000.
    if (cp > 0x10FFFF) return {0, 1, "UTF-8 sequence (beyond U+10FFFF)"};
    return {cp, extra + 1, nullptr};
}

Read ReadUtf16(std::u16string_view utf16, std::size_t i) {
    const char32_t cp = utf16[i];
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        if (i + 1 >= utf16.size() || utf16[i + 1] < 0xDC00 || utf16[i + 1] > 0xDFFF)
            return {0, 1, "UTF-16 text (unpaired high surrogate)"};
        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return {0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00), 2, nullptr};
    }
    if (cp >= 0xDC00 && cp <= 0xDFFF) return {0, 1, "UTF-16 text (unpaired low surrogate)"};
    return {cp, 1, nullptr};
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // Leaves 20 bits to split into halves: 0x1F600 becomes 0xF600, which gives D83D and DE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// Strict forms raise at the first fault, lenient ones put U+FFFD for it.
template <bool Lenient, class Out, class In, class ReadFn, class AppendFn>
Out Convert(In in, ReadFn read, AppendFn append) {
    Out out;
    // Enough for UTF-16 output; UTF-8 output can take three bytes per unit, and then the string
    // grows.
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        const Read r = read(in, i);
        if (r.fault && !Lenient)
            throw FormatError(std::string("Malformed ") + r.fault + " at offset " + std::to_string(i));
        append(out, r.fault ? Replacement : r.cp);
        i += r.length;
    }
    return out;
}

} // namespace

// Does not check cp: Convert passes only code points its readers accepted or U+FFFD, and other
// callers must keep to the range themselves.
void AppendUtf8(std::string& out, char32_t cp) {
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

std::u16string ToUtf16(std::string_view utf8) { return Convert<false, std::u16string>(utf8, ReadUtf8, AppendUtf16); }
std::string ToUtf8(std::u16string_view utf16) { return Convert<false, std::string>(utf16, ReadUtf16, AppendUtf8); }

std::u16string ToUtf16Lenient(std::string_view utf8) {
    return Convert<true, std::u16string>(utf8, ReadUtf8, AppendUtf16);
}
std::string ToUtf8Lenient(std::u16string_view utf16) {
    return Convert<true, std::string>(utf16, ReadUtf16, AppendUtf8);
}

} // namespace Platform::Utf
