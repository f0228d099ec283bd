#pragma once

// Boots the headless engine on the game's own assets and loads the UI test
// scene (a canvas with "SafeArea", the HUD and the message box), as the game
// loads its scenes.

#include <gtest/gtest.h>

#include <string>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessAudio.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Settings.h"

namespace UiTestScene {

inline Platform::RectTransform& RectAt(const std::string& path) {
    return dynamic_cast<Platform::RectTransform&>(Platform::Headless::FindByPath(path).GetTransform());
}

inline Platform::Text& LabelAt(const std::string& path) {
    return *Platform::Headless::FindByPath(path).GetComponent<Platform::Text>();
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override { Boot({}); }
    void TearDown() override { Platform::Headless::Boot(); }

    void Boot(const Platform::Headless::Options& options) {
        Platform::Headless::Boot(options);
        Quorvane::Settings::ResetForTests();
        AudioManager::Instance.Reset();
        Quorvane::LanguageManager::Instance().Sentences().Clear();
        Quorvane::LanguageManager::Instance().Init();
        audio = &Platform::Headless::HeadlessAudio::Install();
    }

    // The scene, through its first frame.
    void LoadUiTest() {
        Platform::SceneManager::LoadScene("UiTest");
        Platform::Headless::Step();
    }

    // An AudioManager with the game's sounds, and sound on.
    void SoundOn() {
        Platform::SceneObject::Create("Audio").AddComponent<AudioManager>();
        Quorvane::Settings::WriteSetting("SoundVolume", 50.0f);
    }

    std::size_t TapSounds() const {
        return audio->Count(Platform::Headless::HeadlessAudio::CallKind::Play, "ButtonTap");
    }

    Platform::Headless::HeadlessAudio* audio = nullptr;
};

} // namespace UiTestScene
