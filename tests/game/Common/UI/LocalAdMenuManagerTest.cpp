/*
 * Checks the local ad screen frame by frame: which ad the banner and the interstitial show, when
 * the banner changes, when the close button appears and which addresses a tap opens. A test places
 * the screen, runs its first frame, then moves game time on and reads the scene, the menu registry
 * and the count of random draws. The two bags of ad indices and the banner timer are static, so
 * they outlive a screen; some tests rely on that, others call Restart to begin a round afresh. A
 * change of banner costs one random draw, which is how the timing tests notice it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Core/Random.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Services/Application.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/UI/LocalAdMenuManager.h"
#include "game/Common/UI/SideScreens.h"

using namespace Platform;
using Quorvane::AdManager;
using Quorvane::MenuClosedEventArgs;
using Quorvane::MenuTypes;
using Quorvane::UIManager;

namespace {

const std::string Screen = "Canvas/LocalAdScreen";
const std::string Close = Screen + "/Interstitial/Btn_Close";
constexpr float Frame = 1.0f / 60.0f;

class LocalAdMenuManagerTest : public SideScreens::Fixture {
protected:
    // The template (its three ads, unless `setup` changes them) through its first frame.
    LocalAdMenuManager& PlaceAds(const std::function<void(LocalAdMenuManager&)>& setup = {}) {
        SceneObject& object = Place("LocalAdScreen");
        auto& screen = *object.GetComponent<LocalAdMenuManager>();
        // Runs before the first frame because that frame already draws a banner from Ads; a list
        // or interval changed later would miss the first draw.
        if (setup) setup(screen);
        Headless::Step();
        return screen;
    }

    // Which of the screen's ads the picture at the path shows; -1 for none.
    static int AdShown(const LocalAdMenuManager& screen, const std::string& path, bool banner) {
        // Compares the sprites themselves, not names. An empty picture gives -1 even if an ad has
        // no sprite of its own, and if two ads shared a sprite the lower index would be returned.
        auto sprite = At(path).GetComponent<Image>()->GetSprite();
        for (std::size_t i = 0; i < screen.Ads.size(); ++i)
            if (sprite && sprite == (banner ? screen.Ads[i].Banner : screen.Ads[i].Interstitial))
                return static_cast<int>(i);
        return -1;
    }
    static int Banner(const LocalAdMenuManager& screen) { return AdShown(screen, Screen + "/Banner", true); }
    static int Interstitial(const LocalAdMenuManager& screen) {
        return AdShown(screen, Screen + "/Interstitial/Image", false);
    }
    // One frame of `seconds` of game time.
    static void Advance(float seconds) { Headless::StepClocks(Frame, seconds); }
};

TEST_F(LocalAdMenuManagerTest, TheFirstFrameDrawsABannerThatShowsWhileTheScreenIsHidden) {
    LocalAdMenuManager& screen = PlaceAds();
    EXPECT_EQ(UIManager::Menus().At(MenuTypes::LocalAd).Get(), &screen);
    EXPECT_FALSE(screen.IsMenuVisible);
    EXPECT_FALSE(Active(Screen + "/Interstitial"));
    EXPECT_TRUE(Active(Screen + "/Banner")) << "kept out of the screen's switching";
    EXPECT_GE(Banner(screen), 0);
    EXPECT_EQ(LocalAdMenuManager::BannerAdIndexes().size(), 2u);
    for (const auto& ad : screen.Ads) EXPECT_EQ(ad.AndroidURL.rfind("https://example.com/", 0), 0u) << ad.AndroidURL;
}

TEST_F(LocalAdMenuManagerTest, EveryAdComesOnceInACycleBeforeAnyComesAgain) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Restart();
        Random::Seed(seed);
        LocalAdMenuManager& screen = PlaceAds([](LocalAdMenuManager& s) { s.BannerRefresh = 1.0f; });
        std::vector<int> drawn{Banner(screen)};
        for (int i = 0; i < 5; ++i) {
            // Each step passes the 1 s interval by 0.5 s and the surplus adds up: about 0.5, 1.0,
            // 1.5 and so on. Six draws in all are expected, so a single frame makes at most one
            // change however large the surplus is.
            Advance(1.5f);
            drawn.push_back(Banner(screen));
        }
        // Three ads make a cycle of three draws, so draws 1 to 3 and draws 4 to 6 must each hold
        // every ad. The order inside a cycle is free, and the last ad of one may open the next.
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.begin() + 3), (std::set<int>{0, 1, 2}));
        EXPECT_EQ(std::set<int>(drawn.begin() + 3, drawn.end()), (std::set<int>{0, 1, 2}));
        EXPECT_TRUE(LocalAdMenuManager::BannerAdIndexes().empty());
    }
}

// The timer must pass the interval strictly, and what it passes by counts toward the next change.
TEST_F(LocalAdMenuManagerTest, TheBannerChangesOnlyPastTheIntervalAndTheRemainderCarries) {
    LocalAdMenuManager& screen = PlaceAds();
    ASSERT_EQ(screen.BannerRefresh, 25.0f);
    // The first frame has already run, so the timer is set to 0 to keep the sums below exact: 10
    // and 20 bring no change, 30 passes 25 and leaves 5.
    LocalAdMenuManager::SetBannerCounter(0.0f);
    // Draws are counted instead of comparing banners, because a refilled bag may give the same ad
    // twice running.
    const std::uint64_t draws = Random::IntDraws();
    Advance(10.0f);
    Advance(10.0f);
    EXPECT_EQ(Random::IntDraws(), draws);
    Advance(10.0f);
    EXPECT_EQ(Random::IntDraws(), draws + 1);
    EXPECT_FLOAT_EQ(LocalAdMenuManager::BannerCounter(), 5.0f);
    Advance(10.0f);
    Advance(10.0f); // exactly 25: not past it
    EXPECT_EQ(Random::IntDraws(), draws + 1);
    EXPECT_FLOAT_EQ(LocalAdMenuManager::BannerCounter(), 25.0f);
    Advance(10.0f);
    EXPECT_EQ(Random::IntDraws(), draws + 2);
    EXPECT_FLOAT_EQ(LocalAdMenuManager::BannerCounter(), 10.0f);
}

TEST_F(LocalAdMenuManagerTest, AtSixtyFramesASecondTheFirstChangeComesJustPast25Seconds) {
    PlaceAds();
    LocalAdMenuManager::SetBannerCounter(0.0f);
    const std::uint64_t draws = Random::IntDraws();
    int frames = 0;
    // The limit of 2000 frames ends the loop if no change ever comes. 25 s at 60 frames a second
    // is 1500 frames; adding up 1/60 in floats can move the crossing by a frame, hence the
    // tolerance of 1.
    while (Random::IntDraws() == draws && frames < 2000) {
        Headless::Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 1500, 1);
    EXPECT_GT(LocalAdMenuManager::BannerCounter(), 0.0f);
    EXPECT_LE(LocalAdMenuManager::BannerCounter(), Frame + 1e-4f) << "only the surplus is left";
}

TEST_F(LocalAdMenuManagerTest, TheRotationRunsOnWhetherTheScreenIsShownOrNot) {
    LocalAdMenuManager& screen = PlaceAds([](LocalAdMenuManager& s) { s.BannerRefresh = 1.0f; });
    UIManager::ShowMenu(MenuTypes::LocalAd);
    // Showing the screen switches the banner object off, so what follows tests the timer with
    // nothing to see: 1.5 s passes the 1 s interval and draws once.
    ASSERT_FALSE(Active(Screen + "/Banner"));
    const std::uint64_t draws = Random::IntDraws();
    Advance(1.5f);
    EXPECT_EQ(Random::IntDraws(), draws + 1);
    EXPECT_GE(Banner(screen), 0);
}

TEST_F(LocalAdMenuManagerTest, ShowingDrawsAnInterstitialAndTheCloseButtonComesFourSecondsLater) {
    LocalAdMenuManager& screen = PlaceAds();
    UIManager::ShowMenu(MenuTypes::LocalAd);
    EXPECT_TRUE(screen.IsMenuVisible);
    EXPECT_TRUE(Active(Screen + "/Interstitial/Image"));
    EXPECT_TRUE(Active(Screen + "/Interstitial/Btn_Download"));
    EXPECT_GE(Interstitial(screen), 0);
    EXPECT_EQ(LocalAdMenuManager::InterstitialAdIndexes().size(), 2u);
    EXPECT_FALSE(Active(Close));
    EXPECT_FALSE(Active(Screen + "/Banner"));
    Headless::StepSeconds(3.9f);
    EXPECT_FALSE(Active(Close));
    Headless::StepSeconds(0.2f);
    EXPECT_TRUE(Active(Close));
    EXPECT_FALSE(Active(Screen + "/Banner")) << "nothing brings the banner back";
}

// The reveal started by the first showing falls due at 4 s and is not cancelled by the hide. The
// second showing begins at 2 s, so the check after another 2.1 s comes at 4.1 s, well before that
// showing's own 4 s are over.
TEST_F(LocalAdMenuManagerTest, AnEarlierShowingRevealsTheCloseButtonOfALaterOne) {
    LocalAdMenuManager& screen = PlaceAds();
    UIManager::ShowMenu(MenuTypes::LocalAd);
    const int first = Interstitial(screen);
    Headless::StepSeconds(2.0f);
    UIManager::HideMenu(MenuTypes::LocalAd);
    UIManager::ShowMenu(MenuTypes::LocalAd);
    EXPECT_NE(Interstitial(screen), first) << "the next of the bag";
    EXPECT_FALSE(Active(Close));
    Headless::StepSeconds(2.1f);
    EXPECT_TRUE(Active(Close));
}

TEST_F(LocalAdMenuManagerTest, ClosingRestartsTheAdCounterOnceOverAndHides) {
    SoundOn();
    LocalAdMenuManager& screen = PlaceAds();
    AdManager::Instance();
    // A start value other than 0 tells adding from setting: a handler that only set AdSeconds, or
    // added it twice, would miss 10 + AdSeconds.
    AdManager::AdCounter = 10.0f;
    int closed = 0;
    UIManager::MenuClosed.AddCallback([&](Object*, const MenuClosedEventArgs& e) {
        if (e.ClosedMenu() == MenuTypes::LocalAd) ++closed;
    });
    UIManager::ShowMenu(MenuTypes::LocalAd);
    Headless::StepSeconds(4.1f);
    Headless::TapControl(Close);
    EXPECT_FLOAT_EQ(AdManager::AdCounter, 10.0f + AdManager::AdSeconds);
    EXPECT_FALSE(screen.IsMenuVisible);
    EXPECT_FALSE(Active(Screen + "/Interstitial"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(TapSounds(), 1u);
}

TEST_F(LocalAdMenuManagerTest, TapsOpenTheAddressOfTheAdOnShow) {
    LocalAdMenuManager& screen = PlaceAds();
    Headless::TapControl(Screen + "/Banner");
    ASSERT_EQ(Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(Application::OpenedUrls().back(), screen.Ads[static_cast<std::size_t>(Banner(screen))].AndroidURL);

    UIManager::ShowMenu(MenuTypes::LocalAd);
    Headless::TapControl(Screen + "/Interstitial/Btn_Download");
    ASSERT_EQ(Application::OpenedUrls().size(), 2u);
    EXPECT_EQ(Application::OpenedUrls().back(), screen.Ads[static_cast<std::size_t>(Interstitial(screen))].AndroidURL);
}

// Mend: only http and https addresses are opened.
TEST_F(LocalAdMenuManagerTest, OnlyWebAddressesAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/ad", true},
        {"http://example.com/ad", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"--help", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Restart();
        LocalAdMenuManager& screen = PlaceAds([&](LocalAdMenuManager& s) {
            // With a single ad the draw has no choice, so the banner and the interstitial both
            // carry the address of this case.
            s.Ads.resize(1);
            s.Ads[0].AndroidURL = c.url;
        });
        // The handlers are called directly. An accepted address is opened once by the banner and
        // once by the download, which gives 2; a refused one gives 0 from both.
        screen.BannerTapped();
        UIManager::ShowMenu(MenuTypes::LocalAd);
        screen.DownloadTapped();
        EXPECT_EQ(Application::OpenedUrls().size(), c.opened ? 2u : 0u);
    }
}

// Mend: an index is used only when it names an ad of the current list.
TEST_F(LocalAdMenuManagerTest, NothingDrawnYetOrNoAdsAtAllOpenAndDrawNothing) {
    LocalAdMenuManager& screen = PlaceAds();
    screen.DownloadTapped(); // no interstitial drawn yet
    EXPECT_TRUE(Application::OpenedUrls().empty());
    Destroy(screen.GetSceneObject());
    Headless::Step();

    Restart();
    LocalAdMenuManager& empty = PlaceAds([](LocalAdMenuManager& s) {
        s.Ads.clear();
        s.BannerRefresh = 1.0f;
    });
    EXPECT_EQ(SpriteAt(Screen + "/Banner"), "");
    // 1.5 s passes the 1 s interval, so the timer reaches its change with an empty list, and the
    // show then asks that list for an interstitial too.
    Advance(1.5f);
    UIManager::ShowMenu(MenuTypes::LocalAd);
    EXPECT_EQ(SpriteAt(Screen + "/Interstitial/Image"), "");
    empty.BannerTapped();
    empty.DownloadTapped();
    EXPECT_TRUE(Application::OpenedUrls().empty());
    EXPECT_EQ(Random::IntDraws(), 0u);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(LocalAdMenuManagerTest, ALaterSceneShowsTheSameBannerWithoutADraw) {
    LocalAdMenuManager& first = PlaceAds();
    const int banner = Banner(first);
    Headless::StepSeconds(10.0f);
    const float counter = LocalAdMenuManager::BannerCounter();
    Destroy(first.GetSceneObject());
    Headless::Step();

    const std::uint64_t draws = Random::IntDraws();
    LocalAdMenuManager& second = PlaceAds();
    // The index of the last banner outlives the screen, so the new one shows it again instead of
    // taking another from the bag.
    EXPECT_EQ(Random::IntDraws(), draws);
    EXPECT_EQ(Banner(second), banner);
    EXPECT_GT(LocalAdMenuManager::BannerCounter(), counter) << "the timer counts on across scenes";
}

// Mend: a scene with another list does not use indices of the old one.
TEST_F(LocalAdMenuManagerTest, AListOfAnotherLengthFillsTheBagsAfresh) {
    Random::ScriptInts({0, 2}); // the banner bag keeps {1, 2}, the interstitial bag {0, 1}
    LocalAdMenuManager& first = PlaceAds();
    UIManager::ShowMenu(MenuTypes::LocalAd);
    ASSERT_EQ(Banner(first), 0);
    ASSERT_EQ(Interstitial(first), 2);
    Destroy(first.GetSceneObject());
    Headless::Step();
    UIManager::ResetForTests(); // as a level change empties the registry

    LocalAdMenuManager& second = PlaceAds([](LocalAdMenuManager& s) {
        s.Ads.resize(2);
        s.BannerRefresh = 1.0f;
    });
    EXPECT_EQ(Banner(second), 0) << "ad 0 is one of this list too";
    second.DownloadTapped();
    EXPECT_TRUE(Application::OpenedUrls().empty()) << "the last interstitial, ad 2, is not of this list";

    // Refilled for two ads, each bag holds {0, 1}; the scripted 1 takes ad 1 and leaves {0}. The
    // banner bag kept from before, {1, 2}, would still hold ad 2, which this list lacks.
    Random::ScriptInts({1, 1});
    Advance(1.5f);
    UIManager::ShowMenu(MenuTypes::LocalAd);
    EXPECT_EQ(Banner(second), 1);
    EXPECT_EQ(Interstitial(second), 1);
    EXPECT_EQ(LocalAdMenuManager::BannerAdIndexes(), std::vector<int>{0});
    EXPECT_EQ(LocalAdMenuManager::InterstitialAdIndexes(), std::vector<int>{0});
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(LocalAdMenuManagerTest, TheRevealDiesWithTheScreen) {
    LocalAdMenuManager& screen = PlaceAds();
    UIManager::ShowMenu(MenuTypes::LocalAd);
    Headless::StepSeconds(1.0f);
    Destroy(screen.GetSceneObject());
    Headless::Step();
    // The close button's reveal still had 3 s to run; a count of 0 shows that it went with the
    // object. The 4 s that follow run past its due time, where a callback on the destroyed screen
    // would show up as an error.
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    Headless::StepSeconds(4.0f);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

} // namespace
