#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Scene/Engine.h"
#include "game/Levels/LevelPlay.h"

namespace {

using LevelPlay::Solutions;

class LevelSolution : public LevelPlay::Fixture {};

constexpr float ThinkingSeconds = 4.0f;

std::string Listed(const std::vector<SwipeDirections>& swipes) {
    std::string text;
    for (SwipeDirections s : swipes) text += (text.empty() ? "" : " ") + LevelPlay::Name(s);
    return text;
}

TEST_F(LevelSolution, EveryLevelIsClearedByItsRecordedSwipesWhateverTheDraws) {
    for (int level = 1; level <= LevelPlay::LevelCount(); ++level) {
        const std::string name = "Level_" + std::to_string(level);
        SCOPED_TRACE(name);
        const auto found = Solutions().find(name);
        ASSERT_NE(found, Solutions().end()) << "no recorded solution";
        const std::vector<SwipeDirections>& swipes = found->second;
        for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 12345u, 777u}) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            StartLevel(level, seed);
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
}

// From level 3 on, no swipe clears a board by luck.
TEST_F(LevelSolution, NoBoardAfterTheSecondIsClearedByOneSwipe) {
    for (int level = 3; level <= LevelPlay::LevelCount(); ++level)
        for (SwipeDirections direction :
             {SwipeDirections::Up, SwipeDirections::Right, SwipeDirections::Down, SwipeDirections::Left}) {
            SCOPED_TRACE("Level_" + std::to_string(level) + ", " + LevelPlay::Name(direction));
            StartLevel(level);
            Swipe(direction);
            EXPECT_FALSE(Completed());
        }
}

} // namespace
