#pragma once

// Levels played as the game plays them: a game scene "Game" with the level
// object, the screens, the retry and power-up buttons, the banner and a main
// camera looking straight down on the board, which loads the level scenes
// Level_n beside it. Each level scene holds a board drawn as a picture (see
// PuzzleBoard.h) and its LevelData. Frames are 1/16 s, so that the screens'
// timelines and the timer fall on frames.

#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Services/PublisherSdk.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/UI/MenuTypes.h"
#include "Scripts/Common/UI/UnlockablePowerUpButton.h"
#include "game/Game/PuzzleBoard.h"

namespace LevelFlow {

constexpr float Frame = 1.0f / 16.0f;

// Paths of the game scene's controls.
inline const std::string RetryButton = "Canvas/Retry";
inline const std::string TimeButton = "Canvas/TimeButton";
inline const std::string JumpButton = "Canvas/JumpButton";
inline const std::string BoxButton = "Canvas/MessageBox/Background/Button_";
inline const std::string BoxClose = "Canvas/MessageBox/Background/Btn_Close";

using Events = std::vector<Platform::PublisherSdk::LevelEvent>;

class Fixture : public PuzzleBoard::Fixture {
protected:
    Fixture();
    void SetUp() override;

    // Level_n: the picture's board, a LevelData with `dataFields` (none when
    // "-"), and `roots` beside them.
    void WriteLevel(int n, const std::vector<std::string>& picture, const std::string& dataFields = "",
                    const std::vector<std::string>& roots = {});
    // The game scene with these fields of its level object added (JSON members).
    void WriteGame(const std::string& levelFields = "");
    // Loads the game scene (which loads the level scene) and runs its first
    // frame: the level-start screen shows, in state Menu.
    void Open(const std::string& levelFields = "");
    // The first touch inside the level-start screen's area, moved by
    // `offset` and lifted: play starts with it, and it is the first swipe.
    static void StartPlay(Platform::Vector2 offset = {});
    // A fresh engine whose preferences live in a file, so that a save can fail.
    void SaveToFile();
    // Steps `seconds` of frames.
    static void Wait(float seconds);

    // The level scene loaded beside the game scene, or "".
    static std::string LevelScene();
    static bool Showing(Quorvane::MenuTypes key);
    static std::string TimerLabel();
    static Platform::Color32 TimerColour();
    static std::string Banner();
    static UnlockablePowerUpButton& PowerUpButton(const std::string& path);
    static bool Usable(const std::string& path);
    // Where a stickman is seen on the screen (the middle of its body).
    static Platform::Vector2 OnScreen(const std::string& stickman);
    static Platform::Vector2 OnScreen(const Stickman& stickman);
    static Platform::Color OutlineOf(const std::string& stickman);
    // The stored preference text, which a commit point rewrites.
    static std::string Stored();
    static const Events& SdkEvents() { return Platform::PublisherSdk::RecordedEvents(); }
    std::size_t Plays(const std::string& clip) const;
};

Platform::PublisherSdk::LevelEvent Started(int level);
Platform::PublisherSdk::LevelEvent Completed(int level);
Platform::PublisherSdk::LevelEvent Failed(int level);

} // namespace LevelFlow
