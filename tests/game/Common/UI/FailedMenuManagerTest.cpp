/*
 * Checks the failed-level screen from its showing to the tap on Retry. Showing it stops whatever
 * sounds are playing and starts its own list in order, and half a second later the retry button
 * and the emoji appear together. Each test places the template with music already running, shows
 * the screen, steps the clock from zero and compares visibility, scale and the recorded plays.
 * Variations turn the sound off, or tag the retry button so that the screen leaves it alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Scene/Engine.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/FailedMenuManager.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Common/UI/LevelScreens.h"

using namespace Platform;
using LevelScreens::Frame;
using Platform::Headless::HeadlessAudio;
using Quorvane::MenuClosedEventArgs;
using Quorvane::MenuTypes;
using Quorvane::Settings;
using Quorvane::UIManager;

namespace {

class FailedMenuManagerTest : public LevelScreens::Fixture {
protected:
    FailedMenuManager& Failed() { return static_cast<FailedMenuManager&>(*UIManager::Menus().At(MenuTypes::Failed)); }

    void PlaceWithSound() {
        Place("FailedScreen");
        SoundOn();
        Headless::Step();
        // Started before the screen is shown, so that each test has a playing sound for it to
        // stop.
        AudioManager::Instance->PlayMusic("InGame_Music");
    }

    void Show() {
        UIManager::ShowMenu(MenuTypes::Failed);
        StartClock();
    }

    // The clips played since the music, in order.
    std::vector<std::string> PlayedAfterMusic() const {
        std::vector<std::string> played;
        // The recorder keeps calls in the order they were made. The music is dropped by name, not
        // by time, so what remains is the order of the other clips.
        for (const HeadlessAudio::Call& call : audio->CallsOf(HeadlessAudio::CallKind::Play))
            if (call.clip != "InGame_Music") played.push_back(call.clip);
        return played;
    }
};

TEST_F(FailedMenuManagerTest, StopsEverySoundPlaysItsOwnInOrderThenShowsRetryAndTheEmoji) {
    PlaceWithSound();
    Ref<AudioSource> music = (*AudioManager::Instance)["InGame_Music"];
    ASSERT_TRUE(music->IsPlaying());
    // The repeated name must play twice, and the unknown one in the middle must not keep the later
    // ones from playing.
    Failed().PlaySounds = {"Wrong", "NoSuchSound", "Pop", "Wrong"};
    // Read before the showing, for comparison at 0.5 s: this screen leaves the emoji in its place.
    const Vector3 emojiPlace = WorldAt("Emoji");
    Show();

    EXPECT_TRUE(Failed().IsMenuVisible);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(PlayedAfterMusic(), (std::vector<std::string>{"Wrong", "Pop", "Wrong"}))
        << "a name without a source is skipped";
    EXPECT_TRUE(Shown("Fade"));
    EXPECT_TRUE(Shown("TitleRibbon"));
    EXPECT_EQ(Alpha("TitleRibbon"), 0.0f);
    EXPECT_EQ(ScaleAt("TitleRibbon"), (Vector3{2, 2, 0}));
    EXPECT_FALSE(Shown("Btn_Retry"));
    EXPECT_FALSE(Shown("Emoji"));

    // One frame early, at 0.4375 s, nothing may show yet; this pins the entrance to the frame at
    // 0.5 s.
    StepTo(0.5f - Frame);
    EXPECT_FALSE(Shown("Btn_Retry"));
    StepTo(0.5f);
    EXPECT_EQ(Alpha("TitleRibbon"), 1.0f);
    EXPECT_EQ(ScaleAt("TitleRibbon"), Vector3::one());
    EXPECT_TRUE(Shown("Btn_Retry"));
    EXPECT_TRUE(Shown("Emoji"));
    EXPECT_EQ(WorldAt("Emoji"), emojiPlace) << "where the scene placed it";
    EXPECT_EQ(Alpha("Emoji"), 0.0f);
    EXPECT_EQ(ScaleAt("Emoji"), (Vector3{4, 4, 0}));

    StepTo(1.0f);
    EXPECT_EQ(Alpha("Emoji"), 1.0f);
    EXPECT_EQ(ScaleAt("Emoji"), (Vector3{2, 2, 2}));
    // The emoji rests at 2 from 1.0 to 2.0 s, then swells to 3 by 2.5 and returns by 3.0 s.
    StepTo(2.0f);
    EXPECT_EQ(ScaleAt("Emoji"), (Vector3{2, 2, 2}));
    StepTo(2.5f);
    EXPECT_EQ(ScaleAt("Emoji"), (Vector3{3, 3, 3}));
    StepTo(3.0f);
    EXPECT_EQ(ScaleAt("Emoji"), (Vector3{2, 2, 2}));
    // One round lasts two seconds, a second's wait and a second's pulse, so the peak at 2.5 s
    // comes again at 4.5 s.
    StepTo(4.5f);
    EXPECT_EQ(ScaleAt("Emoji"), (Vector3{3, 3, 3})) << "the pulse goes on";
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(FailedMenuManagerTest, WithSoundOffEverySoundStillStopsAndNoneOfItsOwnPlays) {
    PlaceWithSound();
    Ref<AudioSource> music = (*AudioManager::Instance)["InGame_Music"];
    // The volume is set to zero while the music plays, so stopping it must not depend on sound
    // being on.
    Settings::WriteSetting("SoundVolume", 0.0f);
    Show();
    StepTo(1.0f);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(PlayedAfterMusic().empty());
    EXPECT_TRUE(Shown("Btn_Retry"));

    Headless::TapControl(root + "/Btn_Retry");
    EXPECT_EQ(TapSounds(), 0u);
    EXPECT_FALSE(Failed().IsMenuVisible);
}

TEST_F(FailedMenuManagerTest, ARetryButtonTaggedUIExcludeIsNeverSwitchedOn) {
    PlaceWithSound();
    At("Btn_Retry").SetTag("UIExclude");
    // Switched off by hand first, so that finding it on later could only mean that the screen had
    // done it.
    At("Btn_Retry").SetActive(false);
    Show();
    StepTo(1.0f);
    EXPECT_FALSE(Shown("Btn_Retry"));
    // The emoji enters in the same step, which shows that the step ran and passed over the button
    // alone.
    EXPECT_TRUE(Shown("Emoji"));
}

TEST_F(FailedMenuManagerTest, RetryPlaysTheTapAndClosesTheScreen) {
    PlaceWithSound();
    Show();
    StepTo(1.0f);
    std::vector<MenuTypes> closed;
    UIManager::MenuClosed.AddCallback([&](Object*, const MenuClosedEventArgs& e) { closed.push_back(e.ClosedMenu()); });

    Headless::TapControl(root + "/Btn_Retry");
    EXPECT_EQ(TapSounds(), 1u);
    EXPECT_EQ(closed, std::vector<MenuTypes>{MenuTypes::Failed});
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::None);
    for (const char* child : {"Fade", "TitleRibbon", "Emoji", "Btn_Retry"}) EXPECT_FALSE(Shown(child)) << child;
}

} // namespace
