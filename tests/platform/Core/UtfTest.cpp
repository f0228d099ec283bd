/*
 * Checks conversion between UTF-8 and UTF-16 in a strict form, which raises FormatError on
 * malformed input, and a lenient form, which puts U+FFFD in its place. Well-formed text must
 * convert exactly in both directions.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Core/Errors.h"
#include "Platform/Core/Utf.h"

using Platform::Utf::ToUtf16;
using Platform::Utf::ToUtf16Lenient;
using Platform::Utf::ToUtf8;
using Platform::Utf::ToUtf8Lenient;

namespace {

TEST(Utf, RoundTripsEveryEncodingLength) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // The rows sit on the borders between lengths: U+07FF is the last code point in two bytes,
    // U+0800 the first in three, U+10000 the first in four. U+D7FF and U+E000 flank the
    // surrogates. Strings holding a NUL are given a length, since a bare literal would end there.
    const Case cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\xC3\xA9", u"\u00E9"},
        {"\xDF\xBF", u"\u07FF"},
        {"\xE0\xA0\x80", u"\u0800"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xED\x9F\xBF", u"\uD7FF"},
        {"\xEE\x80\x80", u"\uE000"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"\xF0\x90\x80\x80", u"\U00010000"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"K\xC3\xB6ln \xF0\x9F\x98\x80!", u"K\u00F6ln \U0001F600!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf, RejectsMalformedUtf8) {
    const char* cases[] = {
        "\x80", // continuation without lead
        "a\xBF", //
        "\xC0\x80", // overlong NUL
        "\xC1\xBF", // overlong two-byte
        "\xE0\x80\x80", // overlong three-byte
        "\xE0\x9F\xBF", // U+07FF in three bytes
        "\xF0\x8F\xBF\xBF", // U+FFFF in four bytes
        "\xED\xA0\x80", // surrogate U+D800
        "\xED\xBF\xBF", // surrogate U+DFFF
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "\xF5\x80\x80\x80",
        "\xFF",
        "\xC3", // truncated at the end
        "\xE2\x82",
        "a\xF0\x9F\x98",
        "\xE2\x82x", // interrupted by an ASCII byte
        "\xC3\xC3\xA9",
    };
    // PrintToString escapes the bytes, so a failure message stays readable although the text is
    // not valid UTF-8.
    for (const char* c : cases) EXPECT_THROW(ToUtf16(c), Platform::FormatError) << testing::PrintToString(c);
}

TEST(Utf, RejectsUnpairedSurrogates) {
    const std::u16string cases[] = {
        u"\xD800",
        u"\xDFFF",
        u"\xD800"
        u"a",
        u"a\xDBFF",
        std::u16string{0xDC00, 0xD800},
        std::u16string{0xD800, 0xD800},
    };
    for (const auto& c : cases) EXPECT_THROW(ToUtf8(c), Platform::FormatError);
}

// Each byte that starts no valid sequence stands for one U+FFFD; what follows is read afresh.
TEST(Utf, LenientFormsReplaceWhatIsMalformed) {
    struct Utf8Case {
        std::string utf8;
        std::u16string utf16;
    };
    // A broken sequence costs one mark for each byte, not one in all: in E2 82 x, the lead is
    // replaced, then 82 is read afresh and replaced, and x survives. In C3 C3 A9 only the first
    // byte is lost.
    const Utf8Case utf8Cases[] = {
        {"K\xC3\xB6ln \xF0\x9F\x98\x80!", u"K\u00F6ln \U0001F600!"},
        {"\xFF", u"\uFFFD"},
        {"a\xC3", u"a\uFFFD"},
        {"\xE2\x82x", u"\uFFFD\uFFFDx"},
        {"\xC0\x80", u"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xC3\xC3\xA9", u"\uFFFD\u00E9"},
    };
    for (const auto& c : utf8Cases) EXPECT_EQ(ToUtf16Lenient(c.utf8), c.utf16) << testing::PrintToString(c.utf8);

    struct Utf16Case {
        std::u16string utf16;
        std::string utf8;
    };
    // In the last row the first D800 has no partner and is replaced, while the second pairs with
    // DC00 to give U+10000.
    const Utf16Case utf16Cases[] = {
        {u"K\u00F6ln \U0001F600!", "K\xC3\xB6ln \xF0\x9F\x98\x80!"},
        {u"\xD800", "\xEF\xBF\xBD"},
        {std::u16string{0xD800, u'a'},
         "\xEF\xBF\xBD"
         "a"},
        {std::u16string{0xDC00, 0xD800}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {std::u16string{0xD800, 0xD800, 0xDC00}, "\xEF\xBF\xBD\xF0\x90\x80\x80"},
    };
    for (const auto& c : utf16Cases) EXPECT_EQ(ToUtf8Lenient(c.utf16), c.utf8) << testing::PrintToString(c.utf8);
}

} // namespace
