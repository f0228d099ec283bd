/*
 * Paces ads with one static counter of seconds. The first call to Instance or to either reset
 * method runs EnsureInitialised, which builds the instance, gives the counter a first interval,
 * lets a finite stored value replace it and subscribes to the application's events. From then on
 * the resets push the counter up, and losing focus or quitting writes it to the settings.
 */
#include "Scripts/Common/Mobile/AdManager.h"

#include <cmath>
#include <cstdlib>

#include "Platform/Scene/Engine.h"
#include "Platform/Services/Application.h"
#include "Scripts/Common/Settings.h"

namespace Quorvane {

namespace {

// Running marks a first use in progress: EnsureInitialised calls ResetAdCounter, which calls
// EnsureInitialised again, and that nested call must return at once instead of recursing.
enum class Stage { Before, Running, Done };
Stage gStage = Stage::Before;
std::unique_ptr<AdManager> gInstance;

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

AdManager::AdManager()
    : MyAppKey(FromEnvironment("STICKMAN_AD_APP_KEY")),
      MyBannerId(FromEnvironment("STICKMAN_AD_BANNER_ID")),
      MyInterstitialId(FromEnvironment("STICKMAN_AD_INTERSTITIAL_ID")) {}

void AdManager::EnsureInitialised() {
    if (gStage != Stage::Before) return;
    gStage = Stage::Running;
    // Remembered because the steps below change both statics before something may throw; a failed
    // start must not leave an extra interval behind.
    const float counterBefore = AdCounter;
    const float lastBefore = LastAdCounter;
    try {
        gInstance.reset(new AdManager());
        ResetAdCounter(1.0f, false);
        // A counter that is not a finite number would never (or always) make
        // an ad due; it restores like a missing one.
        float stored = Settings::ReadFloatSetting(CounterSetting, AdCounter);
        if (std::isfinite(stored)) AdCounter = stored;
        Platform::Application::FocusChanged.Add(&AdManager::Application_focusChanged);
        Platform::Application::Quitting.Add(&AdManager::Application_quitting);
    } catch (...) {
        // Not come to life: the next use tries again and fails the same way.
        gInstance.reset();
        AdCounter = counterBefore;
        LastAdCounter = lastBefore;
        gStage = Stage::Before;
        throw;
    }
    gStage = Stage::Done;
}

AdManager& AdManager::Instance() {
    EnsureInitialised();
    return *gInstance;
}

void AdManager::Init() { SetBannerVisible(false); }

void AdManager::ResetAdCounter(float multiplier, bool configurationChanged) {
    EnsureInitialised();
    // Taking off the value left by the last reset leaves minus the seconds used since: 75 that has
    // dropped to 60 gives -15, and a multiplier of 2 then makes 135.
    if (configurationChanged) AdCounter -= LastAdCounter;
    AdCounter += AdSeconds * multiplier;
    if (AdCounter < AdSeconds) AdCounter = AdSeconds;
    LastAdCounter = AdCounter;
}

void AdManager::ResetAdCounterWithFrequency(std::int32_t playCount, bool configurationChanged) {
    EnsureInitialised();
    if (configurationChanged) AdCounter -= LastAdCounter;
    // With the starting multiplier 2 and a play count of 4 this adds 2 / 4 + 1 = 1.5 intervals,
    // 112.5 seconds. False is passed because the subtraction was already done above.
    ResetAdCounter(AdFrequencyMultiplier / static_cast<float>(playCount) + 1.0f, false);
    AdFrequencyMultiplier = AdFrequencyMultiplier - 1.0f;
    if (AdFrequencyMultiplier < 0.0f) AdFrequencyMultiplier = 0.0f;
}

void AdManager::SaveAdState() {
    Settings::WriteSetting(CounterSetting, AdCounter);
    Settings::Save();
}

void AdManager::Application_focusChanged(Platform::Object*, const Platform::FocusChangedEventArgs& e) {
    if (!e.Focus()) Instance().SaveAdState();
}

void AdManager::Application_quitting(Platform::Object*, const Platform::EventArgs&) {
    Instance().SaveAdState();
    Platform::Application::FocusChanged.Remove(&AdManager::Application_focusChanged);
    Platform::Application::Quitting.Remove(&AdManager::Application_quitting);
}

void AdManager::ResetForTests() {
    Platform::Application::FocusChanged.Remove(&AdManager::Application_focusChanged);
    Platform::Application::Quitting.Remove(&AdManager::Application_quitting);
    gInstance.reset();
    gStage = Stage::Before;
    AdCounter = 0.0f;
    AdSeconds = 75.0f;
    AdFrequencyMultiplier = 2.0f;
    AdMinimumLevel = 5;
    AdCounterStartLevel = 5;
    LongAdCountries.clear();
    LastAdCounter = 0.0f;
    MyRewardedVideoForTests = false;
}

} // namespace Quorvane
