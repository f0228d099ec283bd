#include "Scripts/Common/AppInit.h"

#include "Platform/Audio/AudioListener.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Common/General.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/Settings.h"

using Quorvane::Settings;

void AppInit::InitializeGame() {
    Platform::Tweens::Init();
    Quorvane::General::SetAppName("QVRLUD1");

    if (!Settings::Load()) {
        // Whatever loaded before the failure goes too: a damaged store starts over.
        Settings::Items().Clear();
        Settings::WriteSetting("Version", 1);
        Settings::WriteSetting("Sensitivity", 50.0f);
        Settings::WriteSetting("SoundVolume", 50.0f);
        Settings::WriteSetting("MusicVolume", 50.0f);
        Settings::WriteSetting("Vibration", true);
        Settings::WriteSetting("RemoveAds", false);
        Settings::WriteSetting("Level", 1);
        Settings::WriteSetting("Score", 0);
    }

    Platform::AudioListener::SetVolume(Settings::ReadFloatSetting("SoundVolume") / 100.0f);
    // The facade's first use: it restores its counter from the store just loaded.
    Quorvane::AdManager::Instance().Init();
    Quorvane::LanguageManager::Instance().Init();
}
