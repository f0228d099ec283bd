#include "Scripts/Common/AppInit.h"

#include <iostream>
#include <optional>
#include <string>

#include "Platform/Audio/AudioListener.h"
#include "Platform/Core/Errors.h"
#include "Platform/Services/Preferences.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Common/General.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/Settings.h"

using Quorvane::SettingKind;
using Quorvane::Settings;
using Quorvane::SettingValue;

namespace {

// The settings the start-up reads itself, with the kind it reads them as: a
// stored value of another kind would stop every start.
struct StartupRead {
    const char* key;
    SettingKind kind;
};
constexpr StartupRead StartupReads[] = {
    {"SoundVolume", SettingKind::Single},
    {Quorvane::AdManager::CounterSetting, SettingKind::Single},
};

// Why the stored settings cannot be used: the entry that did not load, or a
// value of a kind the start-up cannot read. None when they can be used, or
// when there are none (a first start).
std::optional<std::string> StoredSettingsProblem(bool loaded) {
    if (!loaded) {
        if (Settings::LoadFailure().empty()) return std::nullopt;
        return Settings::LoadFailure();
    }
    for (const StartupRead& read : StartupReads) {
        const SettingValue* value = Settings::Items().Find(read.key);
        if (value != nullptr && value->Kind() != read.kind)
            return "\"" + std::string(read.key) + "\" holds a " + value->TypeName() + ", not a " +
                SettingValue::TypeName(read.kind);
    }
    return std::nullopt;
}

// The first save would write the defaults over the stored text, so a copy of
// it is kept first; when none can be made, nothing is saved at all.
void KeepStoredSettings(const std::string& problem) {
    std::string message = "settings: the stored settings do not load (" + problem + ")";
    try {
        if (const auto copy = Platform::Preferences::KeepCopy()) message += "; kept as '" + copy->string() + "'";
        message += "; starting from the first-start settings";
    } catch (const Platform::IOError& e) {
        Platform::Preferences::UseMemory();
        message += ". " + std::string(e.what()) +
            ". The file is left as it is; this run starts from the first-start settings and saves nothing.";
    }
    std::cerr << message << "\n";
}

} // namespace

void AppInit::PutFirstStartDefaults() {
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

void AppInit::InitializeGame() {
    Platform::Tweens::Init();
    Quorvane::General::SetAppName("QVRLUD1");

    const bool loaded = Settings::Load();
    const std::optional<std::string> problem = StoredSettingsProblem(loaded);
    if (problem) KeepStoredSettings(*problem);
    if (!loaded || problem) PutFirstStartDefaults();

    Platform::AudioListener::SetVolume(Settings::ReadFloatSetting("SoundVolume") / 100.0f);
    // The facade's first use: it restores its counter from the store just loaded.
    Quorvane::AdManager::Instance().Init();
    Quorvane::LanguageManager::Instance().Init();
}
