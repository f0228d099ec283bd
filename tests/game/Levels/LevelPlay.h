#pragma once

// The shipped level scenes, played the way the game plays them: booted from
// the boot scene into the shipped game scene, whose LevelManager loads
// "Level_N" beside it and reads its map. Swipes are touches across the screen.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "Scripts/Game/LevelData.h"
#include "Scripts/Game/LevelManager.h"
#include "Scripts/Game/SwipeDirections.h"

namespace LevelPlay {

// The levels shipped, 1 to this.
int LevelCount();
// The recorded solutions (tests/game/Levels/Solutions.json), by level scene name.
const std::map<std::string, std::vector<SwipeDirections>>& Solutions();
std::string Name(SwipeDirections direction);
// The shipped scene file of level `level`, as written.
nlohmann::ordered_json LevelFile(int level);

class Fixture : public ::testing::Test {
protected:
    void TearDown() override;

    // A fresh engine with `seed` and level `level` stored, booted into the
    // game: the level waits on its level-start screen.
    void BootLevel(int level, std::uint32_t seed = 12345);
    // BootLevel, and play started by a touch on the level-start screen.
    void StartLevel(int level, std::uint32_t seed = 12345);
    // Where a touch on the level-start screen starts play.
    static Platform::Rect StartArea();

    // A swipe across the middle of the screen, then frames until nothing moves.
    void Swipe(SwipeDirections direction);
    // Swipes in turn until the level is over; the swipes made.
    int Play(const std::vector<SwipeDirections>& swipes);
    // Seconds of play since the level started.
    float PlayedSeconds() const;

    static LevelManager& Level();
    static LevelData& Data();
    static bool Completed();
    // The items layer over the ground, drawn as the move tests draw their boards.
    static std::string Board();

private:
    int MyStartFrame = 0;
};

} // namespace LevelPlay
