#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Scene/Engine.h"
#include "game/Levels/LevelPlay.h"

namespace {

using LevelPlay::Solutions;

// One case a level, each its own test process.
class LevelSolution : public LevelPlay::Fixture, public ::testing::WithParamInterface<int> {
protected:
    static std::string LevelName() { return "Level_" + std::to_string(GetParam()); }
};

constexpr float ThinkingSeconds = 4.0f;

std::string Listed(const std::vector<SwipeDirections>& swipes) {
    std::string text;
    for (SwipeDirections s : swipes) text += (text.empty() ? "" : " ") + LevelPlay::Name(s);
    return text;
}

TEST_P(LevelSolution, IsClearedByItsRecordedSwipesWhateverTheDraws) {
    const auto found = Solutions().find(LevelName());
    ASSERT_NE(found, Solutions().end()) << "no recorded solution";
    const std::vector<SwipeDirections>& swipes = found->second;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 12345u, 777u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        StartLevel(GetParam(), seed);
        const float time = Data().LevelTime;
        // A lucky draw may clear a board before the last swipe.
        Play(swipes);
        EXPECT_TRUE(Completed()) << Listed(swipes) << " leaves\n" << Board();
        // Fair: the swipes as fast as the game takes them, and a few seconds'
        // thought before each.
        EXPECT_LT(PlayedSeconds() + ThinkingSeconds * static_cast<float>(swipes.size()), time);
        EXPECT_EQ(Platform::Engine::ErrorCount(), 0u) << Platform::Engine::LastError();
    }
}

// The first two levels teach the swipe; from the third on, no swipe clears a board by luck.
class LevelChallenge : public LevelSolution {};

TEST_P(LevelChallenge, IsNotClearedByOneSwipe) {
    for (SwipeDirections direction :
         {SwipeDirections::Up, SwipeDirections::Right, SwipeDirections::Down, SwipeDirections::Left}) {
        SCOPED_TRACE(LevelPlay::Name(direction));
        StartLevel(GetParam());
        Swipe(direction);
        EXPECT_FALSE(Completed());
    }
}

std::string CaseName(const ::testing::TestParamInfo<int>& info) { return "Level_" + std::to_string(info.param); }

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelSolution, ::testing::Range(1, LevelPlay::LevelCount() + 1), CaseName);
INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelChallenge, ::testing::Range(3, LevelPlay::LevelCount() + 1), CaseName);

} // namespace
