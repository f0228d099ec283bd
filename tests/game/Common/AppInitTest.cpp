#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Platform/Audio/AudioListener.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Services/Application.h"
#include "Platform/Services/Preferences.h"
#include "Scripts/Common/AppInit.h"
#include "Scripts/Common/General.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/Settings.h"
#include "platform/TestScene.h"

using Platform::AudioListener;
using Platform::Engine;
using Platform::Preferences;
using Quorvane::AdManager;
using Quorvane::Settings;
using Quorvane::SettingValue;
namespace Headless = Platform::Headless;

namespace {

constexpr const char* kNothing = "<nothing stored>";
const std::string kDefaultsText =
    "Version#Int32#1#Sensitivity#Single#50#SoundVolume#Single#50#MusicVolume#Single#50#"
    "Vibration#Boolean#True#RemoveAds#Boolean#False#Level#Int32#1#Score#Int32#0";

using Entries = std::vector<std::pair<std::string, SettingValue>>;

Entries Items() { return {Settings::Items().begin(), Settings::Items().end()}; }

const Entries FirstStartDefaults = {
    {"Version", SettingValue(1)},         {"Sensitivity", SettingValue(50.0f)},
    {"SoundVolume", SettingValue(50.0f)}, {"MusicVolume", SettingValue(50.0f)},
    {"Vibration", SettingValue(true)},    {"RemoveAds", SettingValue(false)},
    {"Level", SettingValue(1)},           {"Score", SettingValue(0)},
};

class AppInitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Headless::Boot();
        Preferences::ResetForTests();
        Settings::ResetForTests();
        AudioListener::ResetForTests();
    }
    void TearDown() override { Headless::Boot(); }

    // Start-up as the program runs it, on a store that holds `stored` (none: first start).
    void StartUp(const char* stored) {
        if (stored) Preferences::SetString("Save", stored);
        Headless::RunStartupHook(&AppInit::InitializeGame);
    }
};

TEST_F(AppInitTest, FirstStartPutsTheDefaultsInMemoryOnly) {
    StartUp(nullptr);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    EXPECT_EQ(Items(), FirstStartDefaults);
    EXPECT_EQ(AudioListener::Volume(), 0.5f);
    EXPECT_EQ(Quorvane::General::AppName(), "QVRLUD1");
    EXPECT_EQ(AdManager::AdCounter, 75.0f);
    EXPECT_FALSE(AdManager::Instance().BannerVisible());
    EXPECT_GT(Quorvane::LanguageManager::Instance().Sentences().Count(), 0u);
    EXPECT_EQ(Preferences::GetString("Save", kNothing), kNothing);

    // The first save is the ad facade's, when the application loses focus.
    Platform::Application::NotifyFocusChanged(false);
    EXPECT_EQ(Preferences::GetString("Save", kNothing), kDefaultsText + "#AdManager_Counter#Single#75");
}

TEST_F(AppInitTest, AStoredTextIsTakenAsItIs) {
    StartUp("SoundVolume#Single#0#Level#Int32#12#AdManager_Counter#Single#-12.5");
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    EXPECT_EQ(Items(), (Entries{{"SoundVolume", SettingValue(0.0f)},
                                {"Level", SettingValue(12)},
                                {"AdManager_Counter", SettingValue(-12.5f)}}))
        << "missing keys stay missing";
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    EXPECT_EQ(AdManager::AdCounter, -12.5f);
}

TEST_F(AppInitTest, ATextThatFailsHalfwayLosesEverything) {
    StartUp("Level#Int32#40#Score#Int32#1200#SoundVolume#Single#80#Vibration#Boolean#maybe#RemoveAds#Boolean#True");
    EXPECT_EQ(Items(), FirstStartDefaults);
    EXPECT_EQ(AudioListener::Volume(), 0.5f);
    EXPECT_EQ(Preferences::GetString("Save"),
              "Level#Int32#40#Score#Int32#1200#SoundVolume#Single#80#Vibration#Boolean#maybe#RemoveAds#Boolean#True")
        << "the damaged text stays until the first save";
}

TEST_F(AppInitTest, AVolumeOfAnotherKindEndsTheHookAtThatStep) {
    testing::internal::CaptureStderr();
    StartUp("SoundVolume#String#loud");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Engine::ErrorCount(), 1u);
    EXPECT_NE(err.find("InvalidCastError"), std::string::npos) << err;
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    EXPECT_EQ(AdManager::AdCounter, 0.0f) << "the ad facade was not reached";
    EXPECT_EQ(Platform::Application::Quitting.HandlerCount(), 0u);
}

TEST_F(AppInitTest, AMissingSentenceTableFailsOnlyTheLastStep) {
    TestScene::TempAssets empty;
    Headless::Options options;
    options.assets = empty.Root();
    Headless::Boot(options);
    Settings::ResetForTests();
    AudioListener::ResetForTests();

    testing::internal::CaptureStderr();
    StartUp(nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Engine::ErrorCount(), 1u);
    EXPECT_NE(err.find("Languages"), std::string::npos) << err;
    EXPECT_EQ(Items(), FirstStartDefaults);
    EXPECT_EQ(AudioListener::Volume(), 0.5f);
    EXPECT_EQ(AdManager::AdCounter, 75.0f) << "the ad facade comes before the sentence table";
    EXPECT_EQ(Platform::Application::Quitting.HandlerCount(), 1u);
}

TEST_F(AppInitTest, TheHookRunsOncePerProcess) {
    StartUp(nullptr);
    Settings::WriteSetting("Level", 3);
    Engine::RunStartupHook();
    EXPECT_EQ(Settings::ReadIntSetting("Level"), 3);
    EXPECT_EQ(Platform::Application::Quitting.HandlerCount(), 1u);
}

} // namespace
