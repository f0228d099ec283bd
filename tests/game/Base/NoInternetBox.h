#pragma once

// What the internet tests of the level objects do and read: the level-start
// screen starting play, and the message box of "Canvas/MessageBox".

#include <string>

#include "Platform/Headless/HeadlessUI.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/UI/UIManager.h"

namespace NoInternetBox {

inline const std::string Box = "Canvas/MessageBox";
inline const std::string OkButton = Box + "/Background/Button_0";

// The level-start screen's first touch: play starts, then the screen goes.
inline void StartPlay() {
    Quorvane::UIManager::ShowMenu(Quorvane::MenuTypes::LevelStart);
    Game::SetGameState(GameStates::InGame);
    Quorvane::UIManager::HideMenu(Quorvane::MenuTypes::LevelStart);
}

inline bool BoxUp() { return Quorvane::UIManager::CurrentMenu() == Quorvane::MenuTypes::MessageBox; }

inline std::string BoxText(const std::string& child) {
    return Platform::Headless::FindByPath(Box + "/Background/" + child).GetComponent<Platform::Text>()->GetText();
}

} // namespace NoInternetBox
