#pragma once

// The shipped level-start screen on a 1080 x 1920 canvas, as the level shows
// it: its hold-and-move area covers x 0 to 1080 and y 240 to 960.

#include <functional>

#include "Platform/Core/Math.h"
#include "Platform/Core/Time.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/UI/LevelStartMenuManager.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Common/UI/LevelScreens.h"

namespace LevelStartScreen {

constexpr float AreaBottom = 240.0f;
constexpr float AreaTop = 960.0f;
// A point well inside the area, clear of the hints' pictures.
constexpr Platform::Vector2 Inside{540.0f, 400.0f};

class Fixture : public LevelScreens::Fixture {
protected:
    // The screen through its first frame; `configure` may set its fields first.
    LevelStartMenuManager& PlaceStart(const std::function<void(LevelStartMenuManager&)>& configure = {}) {
        Place("LevelStartScreen", [&](Platform::SceneObject& copy) {
            if (configure) configure(*copy.GetComponent<LevelStartMenuManager>());
        });
        return Start();
    }

    static LevelStartMenuManager& Start() {
        return static_cast<LevelStartMenuManager&>(*Quorvane::UIManager::Menus().At(Quorvane::MenuTypes::LevelStart));
    }

    // As the level does once it has prepared the level.
    void ShowStart() {
        Quorvane::UIManager::ShowMenu(Quorvane::MenuTypes::LevelStart);
        StartClocks();
    }

    // The timeline's clock, and the engine's time it starts at, for what
    // happens inside a step (an event's handler).
    void StartClocks() {
        StartClock();
        origin = Platform::Time::TimeSinceStart();
    }
    float SinceStart() const { return static_cast<float>(Platform::Time::TimeSinceStart() - origin); }

    // A touch that begins, is seen for a frame, and ends.
    void Touch(Platform::Vector2 at) {
        Platform::Headless::Tap(at);
        frames += 2;
    }

    static bool Started() {
        return Game::GameState() == GameStates::InGame && !Start().IsMenuVisible &&
            Quorvane::UIManager::CurrentMenu() != Quorvane::MenuTypes::LevelStart;
    }

    double origin = 0.0;
};

} // namespace LevelStartScreen
