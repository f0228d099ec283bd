/*
 * Waits 0.1 s after the first frame, clears the game state and loads DravolinScene when
 * "CurrentGame" is not 0 and "PowerUpLevel" is below 4, or GameScene in all other cases.
 */
#include "Scripts/Base/EntryManager.h"

#include "Platform/Scene/SceneManager.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/Settings.h"

using Quorvane::Settings;

void EntryManager::OnFirstFrame() { Invoke("ChooseGame", 0.1f); }

void EntryManager::ChooseGame() {
    Game::SetGameState(GameStates::None);
    // "PowerUpLevel" is read only when another game is current.
    if (Settings::ReadIntSetting("CurrentGame") != 0 && Settings::ReadIntSetting("PowerUpLevel") < 4) {
        Platform::SceneManager::LoadScene("DravolinScene", Platform::LoadSceneMode::Single);
        return;
    }
    // The flag is written and saved once, before the scene load replaces this scene.
    if (!Settings::ReadBoolSetting("MergeGamePlayed")) {
        Settings::WriteSetting("MergeGamePlayed", true);
        Settings::Save();
    }
    Platform::SceneManager::LoadScene("GameScene", Platform::LoadSceneMode::Single);
}

PLATFORM_REGISTER_COMPONENT(EntryManager) { type.Method("ChooseGame", &EntryManager::ChooseGame); }
