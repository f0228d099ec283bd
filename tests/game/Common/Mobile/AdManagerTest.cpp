/*
 * Checks the ad manager's countdown and its life cycle; no ad is shown in these tests. The first
 * use, through Instance or a static reset, restores the counter from the settings store and hooks
 * the focus and quitting notifications; losing focus or quitting writes the counter back with the
 * rest of the store. Resets add intervals of 75 to the counter and remember the result.
 * Preferences, settings, application and manager hold process-wide state, so the fixture resets
 * them before a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Services/Application.h"
#include "Platform/Services/Preferences.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/Settings.h"

using Platform::Application;
using Platform::Preferences;
using Quorvane::AdManager;
using Quorvane::Settings;

namespace Quorvane {
// Gives the tests access to the manager's internals. The identifier readers go through Instance,
// so calling one is itself a first use; LastAdCounter returns a reference, so a test can also set
// it.
struct AdManagerTestPeer {
    static float& LastAdCounter() { return AdManager::LastAdCounter; }
    static const std::string& AppKey() { return AdManager::Instance().MyAppKey; }
    static const std::string& BannerId() { return AdManager::Instance().MyBannerId; }
    static const std::string& InterstitialId() { return AdManager::Instance().MyInterstitialId; }
};
} // namespace Quorvane

using Peer = Quorvane::AdManagerTestPeer;

namespace {

// Used as the default value, it tells a preference that was not stored from one stored as an empty
// text.
constexpr const char* kNothing = "<nothing stored>";

std::string Stored() { return Preferences::GetString("Save", kNothing); }

// The store as start-up leaves it when the preference "Save" holds `text`.
void LoadStore(const std::string& text) {
    Preferences::SetString("Save", text);
    // An ASSERT in a helper leaves only the helper; the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(Settings::Load()) << text;
}

class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::ResetForTests();
        Settings::ResetForTests();
        Application::ResetForTests();
        AdManager::ResetForTests();
        // Environment variables last as long as the process, so values set by one test would
        // otherwise reach the next.
        for (const char* name : {"STICKMAN_AD_APP_KEY", "STICKMAN_AD_BANNER_ID", "STICKMAN_AD_INTERSTITIAL_ID"})
            unsetenv(name);
    }
    void TearDown() override { AdManager::ResetForTests(); }
};

TEST_F(AdManagerTest, FirstUseRestoresTheCounterFromTheLoadedStore) {
    struct Case {
        const char* stored; // the preference text, or none
        float counter;
    };
    const Case cases[] = {
        {nullptr, 75.0f},
        {"Level#Int32#3", 75.0f},
        {"AdManager_Counter#Single#-12.5", -12.5f},
        {"AdManager_Counter#Single#300", 300.0f},
        {"AdManager_Counter#Single#0", 0.0f},
        // Not finite: an ad would never (or always) be due; restores as missing.
        {"AdManager_Counter#Single#NaN", 75.0f},
        {"AdManager_Counter#Single#Infinity", 75.0f},
        {"AdManager_Counter#Single#-Infinity", 75.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // The counter is restored only at a first use, so each row needs the full reset again,
        // called by hand within the one test.
        SetUp();
        if (c.stored) LoadStore(c.stored);
        EXPECT_EQ(AdManager::AdCounter, 0.0f) << "nothing happens before the first use";
        AdManager::Instance().Init();
        EXPECT_EQ(AdManager::AdCounter, c.counter);
        EXPECT_EQ(Peer::LastAdCounter(), 75.0f) << "the last reset is never stored";
        EXPECT_FALSE(AdManager::Instance().BannerVisible());
        EXPECT_EQ(Stored(), c.stored ? c.stored : kNothing) << "the first use stores nothing";
        // One handler on each event shows that calling Instance and then Init hooks the manager
        // once, not twice.
        EXPECT_EQ(Application::FocusChanged.HandlerCount(), 1u);
        EXPECT_EQ(Application::Quitting.HandlerCount(), 1u);
    }
}

TEST_F(AdManagerTest, ResetAddsAnIntervalAndNeverLeavesLessThanOne) {
    struct Case {
        float counter, last, multiplier;
        bool configurationChanged;
        float result;
    };
    // Without the flag, the result is the counter plus the multiplier times 75: 10 + 2 * 75 = 160.
    // It is not allowed below 75, so -3 gives 75 and not 72. With the flag, the last result is
    // taken off first, which replaces the previous interval instead of adding another.
    const Case cases[] = {
        {-3.0f, 75.0f, 1.0f, false, 75.0f},  {20.0f, 75.0f, 1.0f, false, 95.0f},
        {0.0f, 75.0f, 1.0f, false, 75.0f},   {30.0f, 95.0f, 1.0f, true, 75.0f}, // 30 - 95 + 75 = 10, raised to 75
        {200.0f, 75.0f, 1.0f, true, 200.0f}, // 200 - 75 + 75
        {10.0f, 75.0f, 2.0f, false, 160.0f},
    };
    // The first use has to happen before the loop; otherwise the first reset would restore the
    // counter and overwrite the value set by hand.
    AdManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        AdManager::AdCounter = c.counter;
        Peer::LastAdCounter() = c.last;
        AdManager::ResetAdCounter(c.multiplier, c.configurationChanged);
        EXPECT_EQ(AdManager::AdCounter, c.result);
        EXPECT_EQ(Peer::LastAdCounter(), c.result);
    }
}

TEST_F(AdManagerTest, ResetWithFrequencyUsesAndLowersTheMultiplier) {
    AdManager::Instance();
    AdManager::AdCounter = 0.0f;
    AdManager::ResetAdCounterWithFrequency(4); // 2/4 + 1 = 1.5 intervals
    EXPECT_EQ(AdManager::AdCounter, 112.5f);
    EXPECT_EQ(AdManager::AdFrequencyMultiplier, 1.0f);
    // The multiplier is now 1, so the factor is 1/4 + 1 = 1.25, and the flag takes off the 112.5
    // of the previous reset.
    AdManager::ResetAdCounterWithFrequency(4, true); // 112.5 - 112.5 + 1.25 * 75
    EXPECT_EQ(AdManager::AdCounter, 93.75f);
    EXPECT_EQ(AdManager::AdFrequencyMultiplier, 0.0f);
    // With the multiplier at 0 the factor is 1 whatever the frequency: 93.75 + 75 = 168.75.
    AdManager::ResetAdCounterWithFrequency(1);
    EXPECT_EQ(AdManager::AdCounter, 168.75f);
    EXPECT_EQ(AdManager::AdFrequencyMultiplier, 0.0f) << "floored at 0";
}

TEST_F(AdManagerTest, StaticResetIsAFirstUseToo) {
    // Without the restore the result would be 75, so the stored 10 shows that it took place.
    LoadStore("AdManager_Counter#Single#10");
    AdManager::ResetAdCounter(); // restores 10 first, then adds an interval
    EXPECT_EQ(AdManager::AdCounter, 85.0f);
    EXPECT_EQ(Application::Quitting.HandlerCount(), 1u);
}

TEST_F(AdManagerTest, FocusLossAndQuittingStoreTheCounterWithTheWholeStore) {
    LoadStore("Level#Int32#7");
    AdManager::Instance().Init();
    AdManager::AdCounter = 42.5f;
    Settings::WriteSetting("Score", 9); // changed in memory only

    Application::NotifyFocusChanged(true);
    EXPECT_EQ(Stored(), "Level#Int32#7") << "gaining focus stores nothing";

    Application::NotifyFocusChanged(false);
    // "Score" was never saved by the test itself; its presence shows that the whole store is
    // written. The counter comes last because it is new to the store.
    EXPECT_EQ(Stored(), "Level#Int32#7#Score#Int32#9#AdManager_Counter#Single#42.5");

    AdManager::AdCounter = -1.25f;
    Application::NotifyQuitting();
    // The counter's entry is replaced where it stands, not appended a second time.
    EXPECT_EQ(Stored(), "Level#Int32#7#Score#Int32#9#AdManager_Counter#Single#-1.25");
    // Quitting also unhooks both handlers, so the later notifications must leave the stored text
    // at -1.25 although the counter is 5.
    EXPECT_EQ(Application::FocusChanged.HandlerCount(), 0u);
    EXPECT_EQ(Application::Quitting.HandlerCount(), 0u);

    // After quitting, neither notification is handled.
    AdManager::AdCounter = 5.0f;
    Application::NotifyFocusChanged(false);
    Application::NotifyQuitting();
    EXPECT_EQ(Stored(), "Level#Int32#7#Score#Int32#9#AdManager_Counter#Single#-1.25");
}

TEST_F(AdManagerTest, NoAdIsEverAvailableAndNoEventIsRaised) {
    AdManager& ads = AdManager::Instance();
    int raised = 0;
    // The generic argument lets one handler fit events with different argument types, so a single
    // count covers them.
    auto count = [&](Platform::Object*, const auto&) { ++raised; };
    ads.IntersitialAdClosed.AddCallback(count);
    ads.RewardedAdClosed.AddCallback(count);
    ads.RewardedVideoRewarded.AddCallback(count);
    ads.OfferWallAdCredited.AddCallback(count);
    ads.BannerLoaded.AddCallback(count);
    ads.ConfigurationChanged.AddCallback(count);

    EXPECT_FALSE(ads.HasInterstitial());
    EXPECT_FALSE(ads.HasRewardedVideo());
    EXPECT_FALSE(ads.HasOfferwall());
    // Taken after the first use, so the restored value is not mistaken for a change made by the
    // show calls.
    const float counter = AdManager::AdCounter;
    ads.ShowInterstitial();
    for (const char* location : {"Level_End", "Completed", "FreeCoin", "SecondChance", "Opportunity"})
        ads.ShowRewardedVideo(location);
    ads.ShowOfferwall();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(ads.LastRewardLocation(), "");
    EXPECT_EQ(AdManager::AdCounter, counter);
    EXPECT_EQ(Stored(), kNothing);
}

// The switch lets tests reach the code that offers a rewarded video; it
// changes nothing else and a reset clears it.
TEST_F(AdManagerTest, TheTestSwitchReportsARewardedVideoUntilTheNextReset) {
    AdManager::SetRewardedVideoAvailableForTests(true);
    AdManager& ads = AdManager::Instance();
    EXPECT_TRUE(ads.HasRewardedVideo());
    EXPECT_FALSE(ads.HasInterstitial());
    EXPECT_FALSE(ads.HasOfferwall());
    int raised = 0;
    ads.RewardedVideoRewarded.AddCallback([&](Platform::Object*, const auto&) { ++raised; });
    ads.ShowRewardedVideo("Completed");
    EXPECT_EQ(raised, 0) << "showing still does nothing";

    AdManager::ResetForTests();
    // Instance is asked again because the reference above was taken before the reset.
    EXPECT_FALSE(AdManager::Instance().HasRewardedVideo());
}

TEST_F(AdManagerTest, NetworkIdentifiersComeFromTheEnvironment) {
    EXPECT_EQ(Peer::AppKey(), "");
    EXPECT_EQ(Peer::BannerId(), "");
    // The reads above already made a first use with the variables unset. The reset makes the next
    // read a first use again, which then finds the values set below.
    AdManager::ResetForTests();
    setenv("STICKMAN_AD_APP_KEY", "1a2b3c4d5", 1);
    setenv("STICKMAN_AD_BANNER_ID", "abcdefgh12345678", 1);
    setenv("STICKMAN_AD_INTERSTITIAL_ID", "12345678abcdefgh", 1);
    EXPECT_EQ(Peer::AppKey(), "1a2b3c4d5");
    EXPECT_EQ(Peer::BannerId(), "abcdefgh12345678");
    EXPECT_EQ(Peer::InterstitialId(), "12345678abcdefgh");
}

TEST_F(AdManagerTest, ACounterOfAnotherKindFailsEveryUseAndHooksNothing) {
    // The stored number is an Int32 where a Single is expected; it is refused, not converted.
    LoadStore("AdManager_Counter#Int32#30");
    EXPECT_THROW(AdManager::Instance(), Platform::InvalidCastError);
    EXPECT_EQ(Application::FocusChanged.HandlerCount(), 0u);
    EXPECT_EQ(AdManager::AdCounter, 0.0f);
    // A second use fails in the same way, so the first failure leaves no half-made manager behind.
    EXPECT_THROW(AdManager::ResetAdCounter(), Platform::InvalidCastError);
}

} // namespace
