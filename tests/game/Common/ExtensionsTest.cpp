/*
 * Checks the free helpers in Extensions and the MinMax range: vectors written as '#'-separated
 * text and read back, shuffling, small vector conversions, text replacement and clamping to the
 * int range. Most tests run a table of inputs and expected results. Those that need random numbers
 * reset the shared generator first, so that their draws are repeatable and can be counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Core/Random.h"
#include "Scripts/Common/Extensions.h"
#include "Scripts/Common/MinMax.h"

using Platform::Vector2;
using Platform::Vector3;

TEST(Extensions, VectorTextIsWrittenInTheInvariantGeneralFormat) {
    struct Case {
        Vector3 v;
        const char* text;
    };
    // Numbers keep at most seven significant digits: 12345678 becomes 1.234568E+07, while 1234567
    // still fits in plain form. Small values switch to an exponent between 0.0001 and 0.00001.
    const Case cases[] = {
        {{1.5f, 0.0f, -2.25f}, "1.5#0#-2.25"},
        {{1.0f / 3.0f, 1234567.0f, 2.5e7f}, "0.3333333#1234567#2.5E+07"},
        {{0.00001f, 0.0001f, -0.5f}, "1E-05#0.0001#-0.5"},
        {{100.0f, 12345678.0f, 1.0e-10f}, "100#1.234568E+07#1E-10"},
    };
    for (const Case& c : cases) EXPECT_EQ(Extensions::ConvertVector3toCommandString(c.v), c.text);
}

TEST(Extensions, VectorTextIsReadBack) {
    struct Case {
        const char* text;
        Vector3 v;
    };
    // Only the first three parts are read and further ones are ignored. Spaces around a number, a
    // plus sign and an exponent are accepted.
    const Case cases[] = {
        {"1#2#3#4", {1, 2, 3}},
        {" 1.5 #-0.25#+2E+02", {1.5f, -0.25f, 200.0f}},
        {"1E-05#0#7##", {0.00001f, 0, 7}},
    };
    for (const Case& c : cases) {
        const Vector3 v = Extensions::ConvertCommandStringtoVector3(c.text);
        EXPECT_FLOAT_EQ(v.x, c.v.x) << c.text;
        EXPECT_FLOAT_EQ(v.y, c.v.y) << c.text;
        EXPECT_FLOAT_EQ(v.z, c.v.z) << c.text;
    }
}

TEST(Extensions, BrokenVectorTextsAreErrors) {
    // Fewer than three parts is a range error; the empty text counts here too.
    for (const char* text : {"1#2", "", "1"})
        EXPECT_THROW(Extensions::ConvertCommandStringtoVector3(text), Platform::OutOfRangeError) << text;
    // With three parts present, one that is empty or not wholly a number is a format error. A
    // decimal comma is not accepted.
    for (const char* text : {"1##3", "1#2#", "a#2#3", "1,5#2#3", "1#2#3x"})
        EXPECT_THROW(Extensions::ConvertCommandStringtoVector3(text), Platform::FormatError) << text;
}

TEST(Extensions, WrittenVectorTextReadsBackWithinSevenDigits) {
    // A fixed seed gives the same 500 vectors on each run.
    Platform::Random::ResetForTests(7);
    for (int i = 0; i < 500; ++i) {
        const float scale = std::pow(10.0f, static_cast<float>(Platform::Random::Range(-8, 9)));
        const Vector3 v{Platform::Random::Range(-1.0f, 1.0f) * scale, Platform::Random::Range(-1.0f, 1.0f) * scale,
                        Platform::Random::Range(-1.0f, 1.0f) * scale};
        const std::string text = Extensions::ConvertVector3toCommandString(v);
        const Vector3 back = Extensions::ConvertCommandStringtoVector3(text);
        // Rounding to seven digits changes a value by at most 5 parts in 10 million, so the
        // tolerance is relative to its size and leaves room for the float conversion.
        for (auto [a, b] : {std::pair{v.x, back.x}, {v.y, back.y}, {v.z, back.z}})
            EXPECT_NEAR(b, a, std::abs(a) * 1e-6f) << text;
    }
}

TEST(Extensions, ShuffleDrawsCountMinusOneNumbersFromTheTop) {
    Platform::Random::ResetForTests();
    std::vector<int> empty, one{7};
    Extensions::Shuffle(empty);
    Extensions::Shuffle(one);
    // With fewer than two elements there is nothing to swap, so no number may be drawn.
    EXPECT_EQ(Platform::Random::IntDraws(), 0u);
    EXPECT_EQ(one, std::vector<int>{7});

    struct Case {
        std::deque<int> draws;
        std::vector<int> after;
    };
    // From the last index n down to 1, element n is swapped with element k, drawn from 0 to n. For
    // draws 1, 0 on {1, 2, 3}: n = 2 and k = 1 give {1, 3, 2}, then n = 1 and k = 0 give {3, 1,
    // 2}.
    const Case cases[] = {
        {{0}, {2, 1}}, // two elements swap exactly when the draw is 0
        {{1}, {1, 2}},       {{0, 0}, {2, 3, 1}}, // k = 0 with n = 2, then k = 0 with n = 1
        {{2, 1}, {1, 2, 3}}, // k may equal n: nothing moves
        {{1, 0}, {3, 1, 2}},
    };
    for (const Case& c : cases) {
        // Sets the draw counter back, so that the count below covers this case alone.
        Platform::Random::ResetForTests();
        Platform::Random::ScriptInts(c.draws);
        std::vector<int> list;
        for (std::size_t i = 1; i <= c.after.size(); ++i) list.push_back(static_cast<int>(i));
        Extensions::Shuffle(list);
        EXPECT_EQ(list, c.after);
        EXPECT_EQ(Platform::Random::IntDraws(), c.after.size() - 1);
    }

    Platform::Random::ScriptInts({0});
    // The elements of a vector<bool> are reached through proxy objects, not bool references, so
    // the swap has to work with those too.
    std::vector<bool> bits{true, false};
    Extensions::Shuffle(bits);
    EXPECT_EQ(bits, (std::vector<bool>{false, true}));
}

TEST(Extensions, TwoComponentHelpers) {
    // The comparison is exact: negative zero equals zero, but even 1e-30 does not.
    EXPECT_TRUE(Extensions::IsZero({0.0f, -0.0f}));
    EXPECT_FALSE(Extensions::IsZero({1e-30f, 0.0f}));
    // The angle is in radians and turns x towards y, so a quarter turn takes (1, 0) to (0, 1), up
    // to rounding.
    const Vector2 r = Extensions::Rotate({1, 0}, 3.14159265f / 2);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    // The flat y becomes z and the height is set to 0; the way back drops the height, here 5.
    const Vector3 xz = Extensions::ConvertVector2XYtoVector3XZ({2, 3});
    EXPECT_EQ((std::vector<float>{xz.x, xz.y, xz.z}), (std::vector<float>{2, 0, 3}));
    const Vector2 xy = Extensions::ConvertVector3XZtoVector2XY({4, 5, 6});
    EXPECT_EQ((std::vector<float>{xy.x, xy.y}), (std::vector<float>{4, 6}));
}

// A title template's marks, replaced as a player sees them; the number put
// in is not read again as a mark.
TEST(Extensions, ReplaceAllReplacesEveryMarkOnce) {
    // The search goes on behind each replaced mark. In "#$#$#" the first match uses up the middle
    // '#', so "$#" is left over, and "aa" grows to four letters without looping. An empty mark
    // leaves the text unchanged.
    const struct {
        const char* text;
        const char* what;
        const char* with;
        const char* result;
    } cases[] = {
        {"Level #$#", "#$#", "3", "Level 3"},
        {"#$# of #$#", "#$#", "2", "2 of 2"},
        {"no mark", "#$#", "2", "no mark"},
        {"#$#$#", "#$#", "x", "x$#"},
        {"aa", "a", "aa", "aaaa"},
        {"kept", "", "x", "kept"},
    };
    for (const auto& c : cases) EXPECT_EQ(Extensions::ReplaceAll(c.text, c.what, c.with), c.result) << c.text;
}

TEST(Extensions, SaturatedStopsAtTheEndsOfTheIntRange) {
    EXPECT_EQ(Extensions::Saturated(850), 850);
    EXPECT_EQ(Extensions::Saturated(-5), -5);
    // The low 32 bits of 2^40 are all zero, so plain narrowing would give 0 instead of the limit.
    EXPECT_EQ(Extensions::Saturated(std::int64_t{1} << 40), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Extensions::Saturated(-(std::int64_t{1} << 40)), std::numeric_limits<std::int32_t>::min());
}

TEST(MinMax, MidAndConstants) {
    // The middle is (2.5 + 5) / 2 = 3.75.
    EXPECT_FLOAT_EQ(MinMax(2.5f, 5.0f).Mid(), 3.75f);
    EXPECT_FLOAT_EQ(MinMax::zero().Max, 0.0f);
    EXPECT_FLOAT_EQ(MinMax::one().Min, 1.0f);
}
