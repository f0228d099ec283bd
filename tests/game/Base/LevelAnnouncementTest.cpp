/*
 * Drives the level's announcement queue frame by frame and checks what the player would see and
 * hear. A test starts a level, appends entries to Announcements(), steps the headless engine at 60
 * frames per second, then reads the label, the queue length and the log of audio calls. Frame
 * counts add up from the step that took the entry off the queue. The second fixture steps through
 * the commercial break in the same way, where the slide is tied to the game state and to
 * AdManager::AdCounter. Settings have to be written after a Boot(), which begins with an empty
 * store.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Platform/Core/Random.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessAudio.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/Settings.h"
#include "game/Base/LevelTestScene.h"

using Platform::Engine;
using Platform::Vector3;
using Platform::Headless::HeadlessAudio;
using Quorvane::AdManager;
using Quorvane::Settings;
namespace Headless = Platform::Headless;

namespace {

class LevelAnnouncementTest : public LevelTestScene::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // A volume of 0 mutes banners, as TheSoundRules shows, so the sound counts need a value
        // above it.
        Settings::WriteSetting("SoundVolume", 50.0f);
    }

    Platform::Text& Label() { return *Level().AnnouncementText; }
    Platform::Transform& LabelTransform() { return Label().GetTransform(); }
    bool Showing() { return Label().GetSceneObject().ActiveSelf(); }
    std::size_t Played(const char* clip) { return audio->Count(HeadlessAudio::CallKind::Play, clip); }
};

TEST_F(LevelAnnouncementTest, TheFirstFrameHidesTheLabel) {
    LoadGame();
    EXPECT_TRUE(Showing());
    Headless::Step();
    EXPECT_FALSE(Showing());
}

TEST_F(LevelAnnouncementTest, TwoBannersOfOneFrameShowOneAfterTheOther) {
    StartLevel();
    Level().Announcements().emplace_back("Level 1");
    Level().Announcements().emplace_back("Double!", "PowerUp_Use");
    Headless::Step();
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Label().GetText(), "Level 1");
    // The head left the queue when its banner began, so one of the two entries remains while it
    // plays.
    EXPECT_EQ(Level().Announcements().size(), 1u);

    // Duration 1: 0.5 s in, 0.25 s wait, 0.5 s pulse, 0.25 s wait, 0.5 s out.
    Headless::Step(118);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Label().GetText(), "Level 1");
    Headless::Step(); // 2 s after it started: the closing callback
    EXPECT_FALSE(Showing());
    // The closing frame does not take the next entry, so one frame without a label separates the
    // two banners.
    EXPECT_EQ(Level().Announcements().size(), 1u);
    Headless::Step(); // the next frame takes the next one
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Label().GetText(), "Double!");
    EXPECT_TRUE(Level().Announcements().empty());
    EXPECT_EQ(Played("Notification"), 1u);
    EXPECT_EQ(Played("PowerUp_Use"), 1u);
}

TEST_F(LevelAnnouncementTest, TheSideDrawBringsTheBannerInFromOneSideAndOutToTheOther) {
    struct Case {
        int draw;
        float enter; // x, two screen widths out
    };
    // Draws below 50 enter from negative x and the others from positive x: 49 and 50 sit on either
    // side of the boundary, 0 and 99 lie far from it.
    for (const Case& c : {Case{49, -2160.0f}, Case{50, 2160.0f}, Case{0, -2160.0f}, Case{99, 2160.0f}}) {
        SCOPED_TRACE(c.draw);
        Boot();
        Settings::WriteSetting("SoundVolume", 50.0f);
        StartLevel();
        Level().Announcements().emplace_back("Hello");
        // Scripted after the level start and right before the step that takes the entry, so that
        // the banner's own draw receives the value.
        Platform::Random::ScriptInts({c.draw});
        // At an even pace the slide covers 2160 / 30 = 72 units per frame. The tolerance of 250
        // also admits an eased curve and still tells the two sides apart.
        Headless::Step();
        // The first frame of the run has moved it 1/60 s in already.
        EXPECT_NEAR(LabelTransform().LocalPosition().x, c.enter, 250.0f);
        EXPECT_EQ(LabelTransform().LocalPosition().y, 300.0f) << "y and z are kept";
        Headless::Step(29); // 0.5 s
        EXPECT_EQ(LabelTransform().LocalPosition().x, 0.0f);
        // Frame 60. With duration 1 the pulse runs from 0.75 s to 1.25 s, so the scale peaks here
        // and is back to 1 fifteen frames later.
        Headless::Step(30); // 1 s: the top of the pulse
        EXPECT_NEAR(LabelTransform().LocalScale().x, 1.25f, 1e-4f);
        Headless::Step(15);
        EXPECT_NEAR(LabelTransform().LocalScale().x, 1.0f, 1e-4f);
        Headless::Step(45); // 2 s
        EXPECT_EQ(LabelTransform().LocalPosition().x, -c.enter);
        EXPECT_FALSE(Showing());
    }
}

// The three moves take 0.5 s each, and each of the two waits is (duration - 0.5) / 2. Duration 2
// gives waits of 0.75 s, so 1.5 + 1.5 = 3 s or 180 frames. Duration 0.2 would give -0.15 s, which
// counts as 0 and leaves 90 frames.
TEST_F(LevelAnnouncementTest, ABannerRunsItsDurationAndOneSecond) {
    struct Case {
        float duration;
        int frames;
    };
    // Mend: below 0.5 s the waits are 0, not negative.
    for (const Case& c : {Case{1.0f, 120}, Case{2.0f, 180}, Case{0.5f, 90}, Case{0.2f, 90}, Case{0.0f, 90}}) {
        SCOPED_TRACE(c.duration);
        Boot();
        StartLevel();
        Level().Announcements().emplace_back("Hi", "", c.duration);
        // One frame short of the end, so the two checks together pin the exact closing frame.
        Headless::Step(c.frames - 1);
        EXPECT_TRUE(Showing());
        Headless::Step();
        EXPECT_FALSE(Showing());
    }
}

TEST_F(LevelAnnouncementTest, TheSoundRules) {
    struct Case {
        float volume;
        // An empty string asks for the default sound, a name for that clip, and nullopt for
        // silence.
        std::optional<std::string> sound;
        const char* played; // nullptr: nothing
    };
    const Case cases[] = {
        {50, "", "Notification"},
        {50, "PowerUp_Use", "PowerUp_Use"},
        {50, std::nullopt, nullptr},
        {0, "", nullptr},
        {0, "PowerUp_Use", nullptr},
        // Mend: a sound the scene does not hold is skipped; the banner runs.
        {50, "Wrong", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.volume) + " " + c.sound.value_or("<none>"));
        Boot();
        Settings::WriteSetting("SoundVolume", c.volume);
        StartLevel();
        // Drops calls logged while the level started, since the count below takes in all clips.
        audio->Clear();
        Level().Announcements().emplace_back("Hi", c.sound);
        Headless::Step();
        EXPECT_TRUE(Showing());
        EXPECT_TRUE(Level().Announcements().empty()) << "the head leaves the queue";
        EXPECT_EQ(audio->Count(HeadlessAudio::CallKind::Play), c.played ? 1u : 0u);
        if (c.played) {
            EXPECT_EQ(Played(c.played), 1u);
        }
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

TEST_F(LevelAnnouncementTest, WithoutASoundManagerTheBannerRunsSilently) {
    StartLevel("", false);
    Level().Announcements().emplace_back("Hi");
    Headless::Step();
    EXPECT_TRUE(Showing());
    EXPECT_TRUE(Level().Announcements().empty());
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

// Played past the play counts: a counted stop leaves it playing.
TEST_F(LevelAnnouncementTest, TheSoundBypassesThePlayCounts) {
    StartLevel();
    Level().Announcements().emplace_back("Hi");
    Headless::Step();
    ASSERT_EQ(Played("Notification"), 1u);
    // The stop works on counted plays. The banner's sound added none, so no Stop reaches the audio
    // log.
    AudioManager::Instance->StopSound("Notification");
    EXPECT_EQ(audio->Count(HeadlessAudio::CallKind::Stop, "Notification"), 0u);
}

TEST_F(LevelAnnouncementTest, WithoutALabelTheQueueOnlyGrows) {
    StartLevel(R"("AnnouncementText": null)");
    Level().Announcements().emplace_back("A");
    Level().Announcements().emplace_back("B");
    // Longer than the 120 frames a default banner takes, so an entry that was being consumed would
    // be gone by now.
    Headless::Step(200);
    EXPECT_EQ(Level().Announcements().size(), 2u);
    EXPECT_EQ(audio->Count(HeadlessAudio::CallKind::Play), 0u);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(LevelAnnouncementTest, ABannerDiesWithItsLevelObject) {
    StartLevel();
    Level().Announcements().emplace_back("Hi");
    // A third of the way through the slide in, so a tween is running when the object goes. The 150
    // frames that follow outlast the whole banner.
    Headless::Step(10);
    Platform::Destroy(Level().GetSceneObject());
    Headless::Step(150);
    EXPECT_EQ(Platform::Tweens::ActiveCount(), 0u);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

class CommercialBreakTest : public LevelAnnouncementTest {
protected:
    Platform::Transform& Banner() { return *Level().CommercialBreakText; }
    bool BannerShowing() { return Banner().GetSceneObject().ActiveSelf(); }
};

TEST_F(CommercialBreakTest, TheBreakPausesSlidesThroughAndAsksForAnInterstitial) {
    StartLevel(R"("HasCommercialBreak": true)");
    // The level is 1, where the counter does not run, so a change from -3 can be put down to the
    // break itself.
    AdManager::AdCounter = -3.0f;
    Game::SetGameState(GameStates::InGame);
    // Called directly, because the level's own frame does not start a break here. The steps below
    // add up to 15 frames to reach the middle, 45 for the scale to peak and 90 for the end.
    LevelManagerBaseTestPeer::RunCommercialBreak(Level());
    EXPECT_EQ(Game::GameState(), GameStates::Paused);
    EXPECT_TRUE(BannerShowing());
    EXPECT_TRUE(Banner().LocalPosition() == Vector3(-1080, 0, 0));

    Headless::Step(14);
    EXPECT_EQ(Played("CommercialBreak"), 0u);
    Headless::Step(); // 0.25 s: in the middle, with its sound
    EXPECT_EQ(Banner().LocalPosition().x, 0.0f);
    EXPECT_EQ(Played("CommercialBreak"), 1u);
    Headless::Step(30);
    EXPECT_NEAR(Banner().LocalScale().x, 1.5f, 1e-4f);
    Headless::Step(44);
    EXPECT_TRUE(BannerShowing());
    EXPECT_EQ(AdManager::AdCounter, -3.0f);
    Headless::Step(); // 1.5 s: gone, and the counter reset
    EXPECT_FALSE(BannerShowing());
    EXPECT_EQ(Banner().LocalPosition().x, 1080.0f);
    EXPECT_EQ(AdManager::AdCounter, 75.0f);
    EXPECT_EQ(Game::GameState(), GameStates::Paused) << "the game stays paused after the break";
}

TEST_F(CommercialBreakTest, ABreakWhosePauseEndedEarlyAsksForNothing) {
    StartLevel(R"("HasCommercialBreak": true)");
    Settings::WriteSetting("Level", 1); // the counter stands still
    AdManager::AdCounter = -3.0f;
    LevelManagerBaseTestPeer::RunCommercialBreak(Level());
    Headless::Step(30);
    // Ends the pause 0.5 s into the 1.5 s. The banner still finishes its slide, but the state is
    // no longer Paused at the end, so the counter keeps -3.
    Game::SetGameState(GameStates::InGame);
    Headless::Step(60);
    EXPECT_FALSE(BannerShowing());
    EXPECT_EQ(AdManager::AdCounter, -3.0f);
}

// The ad facade has no interstitial, so the frame never starts a break.
TEST_F(CommercialBreakTest, TheFrameNeverStartsOneWithoutAnInterstitial) {
    StartLevel(R"("HasCommercialBreak": true)");
    Game::SetGameState(GameStates::InGame);
    AdManager::AdCounter = -1.0f;
    Headless::Step(60);
    EXPECT_EQ(Game::GameState(), GameStates::InGame);
    EXPECT_FALSE(BannerShowing());
}

} // namespace
