/*
 * Turns 16-bit text into 32-bit integers or doubles, and numbers back into text. Both readers trim
 * on request, take a sign and then account for the whole rest of the text, so a stray trailing
 * character gives Format. They write value only on Ok, which leaves the caller's variable
 * untouched after a failure. ReadDouble first rewrites its input as plain ASCII for
 * std::from_chars, and the formatters widen ASCII output back to 16 bits.
 */
#include "Scripts/Other/LightWeightJsonParser/JsonNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "Platform/Core/NumberText.h"

namespace LightWeightJsonParser::JsonNumber {

namespace {

bool IsAsciiWhiteSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string_view Trimmed(std::u16string_view text, bool allowWhiteSpace) {
    if (!allowWhiteSpace) {
        return text;
    }
    while (!text.empty() && IsAsciiWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsAsciiWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Folds only A to Z, so any other character has to match exactly.
bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        char16_t w = word[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (w >= u'A' && w <= u'Z') w = static_cast<char16_t>(w - u'A' + u'a');
        if (c != w) {
            return false;
        }
    }
    return true;
}

// Moves past a leading "+" or "-"; true for "-".
bool SkipSign(std::u16string_view text, std::size_t& i) {
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) return text[i++] == u'-';
    return false;
}

// Widens char by char, which is right for ASCII such as the output of std::to_chars.
std::u16string Widen(const char* first, const char* last) { return std::u16string(first, last); }

} // namespace

ReadResult ReadInteger(std::u16string_view text, bool allowWhiteSpace, std::int32_t& value) {
    text = Trimmed(text, allowWhiteSpace);
    std::size_t i = 0;
    const bool negative = SkipSign(text, i);
    if (i == text.size()) {
        return ReadResult::Format;
    }
    // The negative range reaches one further: -2147483648 is read, while 2147483648 without the
    // sign is Overflow.
    const std::uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) {
            return ReadResult::Format;
        }
        // After an overflow the magnitude stops growing, so it cannot wrap in 64 bits, but the
        // digits are still checked: 99999999999x is Format, not Overflow.
        if (!overflow) {
            magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - u'0');
            overflow = magnitude > limit;
        }
    }
    if (overflow) {
        return ReadResult::Overflow;
    }
    // Negated in 64 bits, because a magnitude of 2147483648 does not fit in an int32_t until the
    // sign is applied.
    value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                     : static_cast<std::int32_t>(magnitude);
    return ReadResult::Ok;
}

ReadResult ReadDouble(std::u16string_view text, bool allowWhiteSpace, double& value) {
    text = Trimmed(text, allowWhiteSpace);
    std::size_t i = 0;
    const bool negative = SkipSign(text, i);
    const std::u16string_view word = text.substr(i);
    // A sign before NaN is accepted and has no effect.
    if (EqualsIgnoringCase(word, u"NaN")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return ReadResult::Ok;
    }
    if (EqualsIgnoringCase(word, u"Infinity")) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return ReadResult::Ok;
    }

    // The digits go into an ASCII buffer in the one form from_chars reads.
    std::string digits;
    digits.reserve(text.size() + 16);
    if (negative) {
        digits += '-';
    }
    std::size_t integerDigits = 0;
    // Commas after the first integer digit are dropped, so 1,234.5 becomes 1234.5, while ,5 stops
    // the loop at once and ends as Format.
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            digits += static_cast<char>(text[i]);
            ++integerDigits;
        } else if (text[i] != u',' || integerDigits == 0) {
            break;
        }
    }
    std::size_t fractionDigits = 0;
    if (i < text.size() && text[i] == u'.') {
        digits += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            digits += static_cast<char>(text[i]);
            ++fractionDigits;
        }
    }
    // One digit on either side of the point is enough: 5. and .5 pass, a lone point does not.
    if (integerDigits + fractionDigits == 0) {
        return ReadResult::Format;
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) {
            negativeExponent = text[j] == u'-';
            ++j;
        }
        // Without a digit after it the e is not consumed, so 1e fails the end check below.
        if (j < text.size() && IsDigit(text[j])) {
            // Saturate: far beyond the double range either way, and no overflow here.
            for (; j < text.size() && IsDigit(text[j]); ++j) {
                if (exponent < 100000000) {
                    exponent = exponent * 10 + (text[j] - u'0');
                }
            }
            if (negativeExponent) {
                exponent = -exponent;
            }
            i = j;
        }
    }
    if (i != text.size()) {
        return ReadResult::Format;
    }
    digits += 'e';
    digits += std::to_string(exponent);

    double result = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    if (error == std::errc::result_out_of_range) {
        // Out of range is either too large or too small; the position of the
        // first significant digit tells which.
        const std::size_t first = digits.find_first_of("123456789");
        // The index where the integer digits end, one later when a minus sign leads the buffer.
        // For 1e400 first is 0 and point is 1, so magnitude is 0 + 400 and the result is Overflow.
        // For 0.001e-400 first is 4 and point is 1, so magnitude is -400 - 3 = -403 and the value
        // becomes zero.
        const std::size_t point = integerDigits + (negative ? 1 : 0);
        const long long magnitude = first < point ? static_cast<long long>(point - first - 1) + exponent
                                                  : exponent - static_cast<long long>(first - point);
        if (magnitude > 0) {
            return ReadResult::Overflow;
        }
        // A value too small for a double is read as zero and keeps its sign.
        value = negative ? -0.0 : 0.0;
        return ReadResult::Ok;
    }
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return ReadResult::Format;
    }
    value = result;
    return ReadResult::Ok;
}

std::u16string FormatInteger(std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters; to_chars writes no terminator, so
    // result.ptr marks the end.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return Widen(buffer, result.ptr);
}

std::u16string FormatPosition(std::size_t position) {
    // A 64-bit position takes at most 20 digits.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, position);
    return Widen(buffer, result.ptr);
}

// The invariant general format with 15 significant digits.
std::u16string FormatDouble(double value) {
    const std::string text = Platform::NumberText::FormatDouble(value);
    return Widen(text.data(), text.data() + text.size());
}

} // namespace LightWeightJsonParser::JsonNumber
