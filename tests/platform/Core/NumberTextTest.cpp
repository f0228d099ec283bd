/*
 * Pins the exact text that numbers format to and the strings that may be parsed back, mostly as
 * tables of rows walked by one loop. The float table is shared by the format test, the read-back
 * test and the locale test, so a row added there is checked in all three. In the parse tables the
 * throwing call and its Try twin get the same text and options and must agree. The last fixture
 * switches the process locale, which is global state, and sets it to "C" when done.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"

namespace NT = Platform::NumberText;

namespace {

constexpr float InfF = std::numeric_limits<float>::infinity();
constexpr double InfD = std::numeric_limits<double>::infinity();

struct FloatCase {
    float value;
    const char* text;
};

// The table is a function-local static, built on first use and handed out by reference. Each row
// serves two ways, as the expected output for its value and as input that must format back to the
// same text.
const std::vector<FloatCase>& FloatFormatCases() {
    static const std::vector<FloatCase> cases = {
        {50.0f, "50"},
        {73.4f, "73.4"},
        {-73.4f, "-73.4"},
        {1.0f / 3.0f, "0.3333333"},
        {100.0f / 3.0f, "33.33333"},
        {-100.0f / 3.0f, "-33.33333"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {-12345678.0f, "-1.234568E+07"},
        {1e7f, "1E+07"},
        {2.5e7f, "2.5E+07"},
        // exact ties of the binary value round to even
        {12345665.0f, "1.234566E+07"},
        {12345675.0f, "1.234568E+07"},
        // 1E-05f and 1E-04f lie just below their powers of ten: the
        // notation follows the rounded value
        {1e-5f, "1E-05"},
        {1e-4f, "0.0001"},
        {-1e-4f, "-0.0001"},
        {0.00012345678f, "0.0001234568"},
        {0.1f, "0.1"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {FLT_MAX, "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {InfF, "Infinity"},
        {-InfF, "-Infinity"},
    };
    return cases;
}

// Seven significant digits are kept and trailing zeros dropped, so a third gives 0.3333333 and a
// hundred thirds 33.33333. 9999999 still fits in seven digits and stays plain, while 1e7 needs
// eight and turns to exponent form. On the small side 0.0001 is plain and 1E-05 is not.
TEST(NumberTextFormat, FloatGeneralFormatWithSevenDigits) {
    for (const auto& c : FloatFormatCases()) EXPECT_EQ(NT::FormatFloat(c.value), c.text) << c.text;
}

// Fifteen digits hide the usual binary noise: 0.1 + 0.2 is stored as about 0.30000000000000004 and
// rounds to 0.3. The switch to an exponent comes at the sixteenth digit, so 999999999999999 is
// plain and 1e15 is not. Exponents have at least two digits and grow to three when needed.
TEST(NumberTextFormat, DoubleGeneralFormatWithFifteenDigits) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {-2.5, "-2.5"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e-5, "1E-05"},
        {0.0001, "0.0001"},
        {1e100, "1E+100"},
        {-0.0, "-0"},
        {DBL_MAX, "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-InfD, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NT::FormatDouble(c.value), c.text) << c.text;
}

TEST(NumberTextFormat, Integers) {
    EXPECT_EQ(NT::FormatInt(0), "0");
    EXPECT_EQ(NT::FormatInt(-42), "-42");
    // The smallest value has no positive counterpart in 64 bits, so code that negates first and
    // prints the digits afterwards would overflow here.
    EXPECT_EQ(NT::FormatInt(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(NumberTextFormat, SevenDigitTextReadsBackAsTheNearestFloat) {
    const float third = 100.0f / 3.0f;
    const float back = NT::ParseFloat(NT::FormatFloat(third));
    // Seven digits don't identify every float. Floats near 33 lie about 0.0000038 apart; the third
    // is stored as 33.33333206, but its text 33.33333 is nearer to the neighbour below,
    // 33.33332825, so that one comes back.
    EXPECT_EQ(back, std::nextafter(third, 0.0f));
    EXPECT_EQ(NT::ParseFloat(NT::FormatFloat(73.4f)), 73.4f);
}

// Commas are refused under the default options, as the plain "1,000" rows show, so rows that use
// them have to ask for it.
NT::ParseOptions WithGroups() {
    NT::ParseOptions o;
    o.allowGroupSeparators = true;
    return o;
}

// Format and Overflow are kept apart because the throwing parser raises a different error type for
// each, while the Try form returns false for both.
enum class Outcome { Value, Format, Overflow };

TEST(NumberTextParse, Int32Table) {
    NT::ParseOptions noWhite;
    noWhite.allowWhiteSpace = false;
    NT::ParseOptions noSign;
    noSign.allowSign = false;
    struct Case {
        const char* text;
        Outcome outcome;
        std::int32_t value;
        NT::ParseOptions options;
    };
    // White space may surround the number but not split it, nor part the sign from its digits.
    // Both ends of the 32-bit range are accepted and one step beyond either is an overflow. In
    // rows that fail, the value column is not looked at.
    const Case cases[] = {
        {"0", Outcome::Value, 0, {}},
        {"123", Outcome::Value, 123, {}},
        {"+5", Outcome::Value, 5, {}},
        {"-5", Outcome::Value, -5, {}},
        {"-0", Outcome::Value, 0, {}},
        {"007", Outcome::Value, 7, {}},
        {" \t42\r\n", Outcome::Value, 42, {}},
        {"2147483647", Outcome::Value, 2147483647, {}},
        {"-2147483648", Outcome::Value, std::numeric_limits<std::int32_t>::min(), {}},
        {"1,000,000", Outcome::Value, 1000000, WithGroups()},
        {"", Outcome::Format, 0, {}},
        {"   ", Outcome::Format, 0, {}},
        {"+", Outcome::Format, 0, {}},
        {"-", Outcome::Format, 0, {}},
        {"- 5", Outcome::Format, 0, {}},
        {"+-5", Outcome::Format, 0, {}},
        {"12a", Outcome::Format, 0, {}},
        {"1 2", Outcome::Format, 0, {}},
        {"1.0", Outcome::Format, 0, {}},
        {"1e3", Outcome::Format, 0, {}},
        {"0x10", Outcome::Format, 0, {}},
        {"1,000", Outcome::Format, 0, {}},
        {",1", Outcome::Format, 0, WithGroups()},
        {" 1", Outcome::Format, 0, noWhite},
        {"-1", Outcome::Format, 0, noSign},
        // junk wins over a too-large value
        {"99999999999x", Outcome::Format, 0, {}},
        {"2147483648", Outcome::Overflow, 0, {}},
        {"-2147483649", Outcome::Overflow, 0, {}},
        {"99999999999999999999999", Outcome::Overflow, 0, {}},
    };
    for (const auto& c : cases) {
        // The checks below carry no message of their own, so the trace names the row. The quotes
        // make empty and blank texts visible.
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // No row expects -77, so finding it afterwards proves that a failed Try call left the
        // output alone.
        std::int32_t out = -77;
        switch (c.outcome) {
        case Outcome::Value:
            EXPECT_EQ(NT::ParseInt32(c.text, c.options), c.value);
            EXPECT_TRUE(NT::TryParseInt32(c.text, out, c.options));
            EXPECT_EQ(out, c.value);
            break;
        case Outcome::Format:
            EXPECT_THROW(NT::ParseInt32(c.text, c.options), Platform::FormatError);
            EXPECT_FALSE(NT::TryParseInt32(c.text, out, c.options));
            EXPECT_EQ(out, -77);
            break;
        case Outcome::Overflow:
            EXPECT_THROW(NT::ParseInt32(c.text, c.options), Platform::OverflowError);
            // Unlike the format case, nothing is checked about what out holds after an overflow.
            EXPECT_FALSE(NT::TryParseInt32(c.text, out, c.options));
            break;
        }
    }
}

TEST(NumberTextParse, Int64Range) {
    EXPECT_EQ(NT::ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(NT::ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(NT::ParseInt64("9223372036854775808"), Platform::OverflowError);
    // The negative end reaches one further than the positive one, so the limit on the digits
    // depends on the sign.
    EXPECT_THROW(NT::ParseInt64("-9223372036854775809"), Platform::OverflowError);
}

TEST(NumberTextParse, FloatTable) {
    NT::ParseOptions noExponent;
    noExponent.allowExponent = false;
    NT::ParseOptions noPoint;
    noPoint.allowDecimalPoint = false;
    NT::ParseOptions noWords;
    noWords.allowSpecialWords = false;
    struct Case {
        const char* text;
        bool valid;
        float value;
        NT::ParseOptions options;
    };
    // A point needs a digit on at least one side, so "+.5" and "5." pass and "." fails. Separators
    // are skipped without checking groups of three, which is why "1,,2" reads as 12, but one may
    // not lead or follow the point. The special words are matched by exact case, and Infinity
    // takes a minus but no plus.
    const Case cases[] = {
        {"50", true, 50.0f, {}},
        {"73.4", true, 73.4f, {}},
        {"-1.5", true, -1.5f, {}},
        {"+.5", true, 0.5f, {}},
        {"5.", true, 5.0f, {}},
        {"1e5", true, 1e5f, {}},
        {"1E+05", true, 1e5f, {}},
        {"2.5e-3", true, 2.5e-3f, {}},
        {"1.234568E+07", true, 12345680.0f, {}},
        {"\t 7 \n", true, 7.0f, {}},
        {"1,234.5", true, 1234.5f, WithGroups()},
        {"1,,2", true, 12.0f, WithGroups()},
        {"00012.50", true, 12.5f, {}},
        {"Infinity", true, InfF, {}},
        {" -Infinity ", true, -InfF, {}},
        // beyond the range: an infinity or zero, not an error
        {"3.4028236e38", true, InfF, {}},
        {"-1e39", true, -InfF, {}},
        {"1e99999999999999", true, InfF, {}},
        {"1000000000000000000000000000000000000000", true, InfF, {}},
        {"1e-50", true, 0.0f, {}},
        {"0.0000000000000000000000000000000000000000000000001", true, 0.0f, {}},
        {"0e999999", true, 0.0f, {}},
        {"3.4028234e38", true, FLT_MAX, {}},
        {"", false, 0, {}},
        {" ", false, 0, {}},
        {".", false, 0, {}},
        {"-", false, 0, {}},
        {"e5", false, 0, {}},
        {"1e", false, 0, {}},
        {"1e+", false, 0, {}},
        {"--1", false, 0, {}},
        {"1.2.3", false, 0, {}},
        {"1 .5", false, 0, {}},
        {"1,000", false, 0, {}},
        {",5", false, 0, WithGroups()},
        {"1.0,0", false, 0, WithGroups()},
        {"nan", false, 0, {}},
        {"inf", false, 0, {}},
        {"infinity", false, 0, {}},
        {"+Infinity", false, 0, {}},
        {"NaN1", false, 0, {}},
        {"0x1p3", false, 0, {}},
        {"1f", false, 0, {}},
        {"1e5", false, 0, noExponent},
        {"1.5", false, 0, noPoint},
        {"NaN", false, 0, noWords},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        float out = -77.0f;
        if (c.valid) {
            // Equality treats 0 and -0 as the same and NaN as unequal to itself, so neither the
            // sign of a zero nor a NaN result can be tested by a row here.
            EXPECT_EQ(NT::ParseFloat(c.text, c.options), c.value);
            EXPECT_TRUE(NT::TryParseFloat(c.text, out, c.options));
            EXPECT_EQ(out, c.value);
        } else {
            EXPECT_THROW(NT::ParseFloat(c.text, c.options), Platform::FormatError);
            EXPECT_FALSE(NT::TryParseFloat(c.text, out, c.options));
            EXPECT_EQ(out, -77.0f);
        }
    }
}

TEST(NumberTextParse, SpecialValuesAndSignedZero) {
    EXPECT_TRUE(std::isnan(NT::ParseFloat("NaN")));
    EXPECT_TRUE(std::isnan(NT::ParseDouble(" NaN ")));
    EXPECT_TRUE(std::signbit(NT::ParseFloat("-0")));
    // The value is far too small for a float and becomes zero, yet the sign must survive.
    EXPECT_TRUE(std::signbit(NT::ParseFloat("-1e-60")));
    EXPECT_EQ(NT::ParseDouble("1e309"), InfD);
    EXPECT_EQ(NT::ParseDouble("-1e309"), -InfD);
    EXPECT_EQ(NT::ParseDouble("1e-400"), 0.0);
    EXPECT_EQ(NT::ParseDouble("0.1"), 0.1);
    EXPECT_THROW(NT::ParseDouble("0.1x"), Platform::FormatError);
}

TEST(NumberTextParse, EveryFormattedFloatReadsBackWithinRounding) {
    for (const auto& c : FloatFormatCases()) {
        // The text "NaN" carries no sign, so the sign comparison below would have nothing to rest
        // on.
        if (std::isnan(c.value)) continue;
        const float back = NT::ParseFloat(c.text);
        // The text must be stable even where the value is not: 33.33333 reads back as the float
        // just below the original and still formats as 33.33333.
        EXPECT_EQ(NT::FormatFloat(back), c.text);
        EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.text;
    }
}

// A process locale with "," as decimal point must change nothing.
class NumberTextLocale : public ::testing::Test {
protected:
    // GTEST_SKIP leaves SetUp at once and keeps the test body from running, but TearDown still
    // runs and cleans up whatever was made so far.
    void SetUp() override {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) return;
        // Build the locale into a private folder when the system has none.
        char pattern[] = "/tmp/numbertext-locale-XXXXXX";
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array and not a pointer to a literal.
        if (mkdtemp(pattern) == nullptr) GTEST_SKIP() << "no temporary folder for a locale";
        myFolder = pattern;
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + myFolder.string() + "/de_DE.UTF-8' >/dev/null 2>&1";
        // Only a failure to start the command shows here. If localedef itself fails, the second
        // setlocale below finds no locale and skips.
        if (std::system(command.c_str()) == -1) GTEST_SKIP() << "localedef cannot run";
        // LOCPATH tells the C library where to look for locales, so it must be set before
        // setlocale is tried again.
        setenv("LOCPATH", myFolder.c_str(), 1);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale available";
    }
    void TearDown() override {
        // The locale belongs to the whole process, so without this a comma locale would leak into
        // tests that run later.
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
        if (!myFolder.empty()) {
            // The overload with an error code doesn't throw, so a folder that can't be removed
            // won't fail the test.
            std::error_code ignored;
            std::filesystem::remove_all(myFolder, ignored);
        }
    }
    // Stays empty when the system already had the locale, and TearDown then has nothing to delete.
    std::filesystem::path myFolder;
};

TEST_F(NumberTextLocale, CommaDecimalLocaleChangesNothing) {
    // Proves that the comma locale is really active; without it the checks below could pass while
    // showing nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    for (const auto& c : FloatFormatCases()) EXPECT_EQ(NT::FormatFloat(c.value), c.text) << c.text;
    EXPECT_EQ(NT::FormatDouble(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(NT::ParseFloat("73.4"), 73.4f);
    EXPECT_EQ(NT::ParseDouble("1,234.5", WithGroups()), 1234.5);
    // The comma is neither a decimal point here nor an allowed separator, so the text is refused,
    // not read as 73.4 or 73.
    EXPECT_THROW(NT::ParseFloat("73,4"), Platform::FormatError);
    EXPECT_EQ(NT::ParseInt32(" -12 "), -12);
}

} // namespace
