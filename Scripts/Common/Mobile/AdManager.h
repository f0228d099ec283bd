#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Core/Object.h"

namespace Platform {
class FocusChangedEventArgs;
}

namespace Quorvane {

class RewardedVideoRewardedEventArgs : public Platform::EventArgs {
public:
    RewardedVideoRewardedEventArgs(std::string location, std::int32_t rewardAmount)
        : PLocation(std::move(location)), PRewardAmount(rewardAmount) {}
    const std::string& Location() const { return PLocation; }
    std::int32_t RewardAmount() const { return PRewardAmount; }

private:
    std::string PLocation;
    std::int32_t PRewardAmount;
};

class OfferWallAdCreditedEventArgs : public Platform::EventArgs {
public:
    OfferWallAdCreditedEventArgs(std::int32_t credits, std::int32_t totalCredits)
        : PCredits(credits), PTotalCredits(totalCredits) {}
    std::int32_t Credits() const { return PCredits; }
    std::int32_t TotalCredits() const { return PTotalCredits; }

private:
    std::int32_t PCredits;
    std::int32_t PTotalCredits;
};

// The game's one door to advertising. No ad network is attached: nothing is
// ever available, showing does nothing and no event is raised. The live part
// is the ad-pacing counter, kept across runs in the setting "AdManager_Counter".
//
// The class comes to life at its first use (Instance(), ResetAdCounter or
// ResetAdCounterWithFrequency): it then restores the counter from the loaded
// settings and follows the application's focus and quit notifications.
class AdManager : public Platform::Object {
public:
    using RewardedVideoRewardedEventHandler = Platform::Event<RewardedVideoRewardedEventArgs>::Callback;
    using OfferWallAdCreditedEventHandler = Platform::Event<OfferWallAdCreditedEventArgs>::Callback;

    // Seconds left until an ad may show; 0 or less means one is due.
    static inline float AdCounter = 0.0f;
    static inline float AdSeconds = 75.0f;
    static inline float AdFrequencyMultiplier = 2.0f;
    static inline std::int32_t AdMinimumLevel = 5;
    static inline std::int32_t AdCounterStartLevel = 5;
    static inline std::vector<std::string> LongAdCountries;

    // The setting that keeps the counter across runs, read as a float.
    static constexpr const char* CounterSetting = "AdManager_Counter";

    static AdManager& Instance();

    void Init();

    bool HasInterstitial() const { return false; }
    // Only the tests' switch below ever makes one available.
    bool HasRewardedVideo() const { return MyRewardedVideoForTests; }
    bool HasOfferwall() const { return false; }
    void ShowInterstitial() {}
    void ShowRewardedVideo(const std::string& /*location*/) {}
    void ShowOfferwall() {}

    const std::string& LastRewardLocation() const { return PLastRewardLocation; }
    bool BannerVisible() const { return PBannerVisible; }
    void SetBannerVisible(bool value) { PBannerVisible = value; }
    bool HasBanner() const { return PHasBanner; }
    void SetHasBanner(bool value) { PHasBanner = value; }

    Platform::Event<Platform::EventArgs> IntersitialAdClosed;
    Platform::Event<Platform::EventArgs> RewardedAdClosed;
    Platform::Event<RewardedVideoRewardedEventArgs> RewardedVideoRewarded;
    Platform::Event<OfferWallAdCreditedEventArgs> OfferWallAdCredited;
    Platform::Event<Platform::EventArgs> BannerLoaded;
    Platform::Event<Platform::EventArgs> ConfigurationChanged;

    // Adds one interval (times `multiplier`) to what is left, never leaving
    // less than one interval.
    static void ResetAdCounter(float multiplier = 1.0f, bool configurationChanged = false);
    // The caller passes a positive play count.
    static void ResetAdCounterWithFrequency(std::int32_t playCount, bool configurationChanged = false);

    // Back to the state before the first use: the next use restores again.
    static void ResetForTests();
    // Tests only, so that the code that offers a rewarded video can run; the
    // game never sets it. ResetForTests clears it.
    static void SetRewardedVideoAvailableForTests(bool available) { MyRewardedVideoForTests = available; }

private:
    friend struct AdManagerTestPeer;

    AdManager();
    static void EnsureInitialised();
    void SaveAdState();
    static void Application_focusChanged(Platform::Object* sender, const Platform::FocusChangedEventArgs& e);
    static void Application_quitting(Platform::Object* sender, const Platform::EventArgs& e);

    static inline float LastAdCounter = 0.0f;
    static inline bool MyRewardedVideoForTests = false;

    std::string PLastRewardLocation;
    bool PBannerVisible = false;
    bool PHasBanner = false;
    // Deployment settings of the ad network; nothing reads them here.
    std::string MyAppKey;
    std::string MyBannerId;
    std::string MyInterstitialId;
};

} // namespace Quorvane
