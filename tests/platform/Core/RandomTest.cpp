/*
 * Exercises a process-wide random source: the bounds of its integer and float ranges, repeatable
 * draws after seeding, and scripted values that are served before generated ones. Its state is
 * static, so the fixture resets it before and after each test, or a leftover script would feed the
 * next one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "Platform/Core/Random.h"

using Platform::Random;

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::ResetForTests(); }
    void TearDown() override { Random::ResetForTests(); }
};

TEST_F(RandomTest, IntegersStayInTheHalfOpenRangeAndAnEmptyRangeGivesMin) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 3}, {-5, -2}, {7, 8}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // The width is computed in long long because INT_MAX - INT_MIN overflows an int. Only
        // ranges of up to three values are checked for completeness, where 500 draws make a miss
        // practically impossible.
        if (c.max - static_cast<long long>(c.min) <= 3) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << "every value turns up";
        }
    }
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(9, 2), 9);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST_F(RandomTest, FloatsStayInTheClosedRange) {
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(-1.5f, 0.25f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 0.25f);
    }
}

TEST_F(RandomTest, TheSameSeedRepeatsTheDraws) {
    auto draws = [] {
        std::vector<float> out;
        for (int i = 0; i < 20; ++i)
            out.push_back(i % 2 ? Random::Range(0.0f, 1.0f) : static_cast<float>(Random::Range(0, 1000)));
        return out;
    };
    Random::Seed(99);
    const auto first = draws();
    Random::Seed(99);
    EXPECT_EQ(draws(), first);
    Random::Seed(100);
    EXPECT_NE(draws(), first);
}

TEST_F(RandomTest, ScriptedDrawsComeFirstClampedIntoTheRange) {
    Random::ScriptInts({5, -3, 2});
    Random::ScriptFloats({0.75f});
    // The range 0 to 4 excludes its top, so the scripted 5 is clamped to 3; the -3 that follows
    // becomes 0.
    EXPECT_EQ(Random::Range(0, 4), 3);
    EXPECT_EQ(Random::Range(0, 4), 0);
    EXPECT_EQ(Random::Range(6, 6), 6) << "an empty range still gives min and uses up the draw";
    EXPECT_EQ(Random::Range(0.0f, 1.0f), 0.75f);
    // The empty range consumed the scripted 2, and the float draw isn't counted among the
    // integers.
    EXPECT_EQ(Random::IntDraws(), 3u);

    Random::Seed(1);
    const int generated = Random::Range(0, 1 << 30);
    Random::Seed(1);
    EXPECT_EQ(Random::Range(0, 1 << 30), generated) << "after the script the generator takes over";
}

} // namespace
