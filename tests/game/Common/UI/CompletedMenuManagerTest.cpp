/*
 * Drives the completed-level screen along its timeline and checks what is visible, where it
 * stands, how large it is and which sounds have played at set moments. Each test places the
 * template, records the resting places of the moving parts, sets the screen's fields, shows it and
 * then steps a clock that starts at zero with the showing. The table tests boot the game afresh
 * for each row and vary the progress bar or the conditions for a bonus. The remaining tests tap
 * the bonus and continue buttons, or use a taller screen to check the button's starting place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Scene/Engine.h"
#include "Platform/Services/Resources.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/CompletedMenuManager.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Common/UI/LevelScreens.h"

using namespace Platform;
using LevelScreens::Frame;
using Quorvane::AdManager;
using Quorvane::MenuClosedEventArgs;
using Quorvane::MenuTypes;
using Quorvane::Settings;
using Quorvane::UIManager;

namespace {

class CompletedMenuManagerTest : public LevelScreens::Fixture {
protected:
    CompletedMenuManager& Completed() {
        // The cast is unchecked and the lookup needs a registered screen, so call this only after
        // the template has been placed.
        return static_cast<CompletedMenuManager&>(*UIManager::Menus().At(MenuTypes::Completed));
    }

    // The screen with sound on, its places read before it is shown.
    void PlaceWithSound() {
        Place("CompletedScreen");
        SoundOn();
        Headless::Step();
        // Read before ShowMenu because the timeline moves things: without an offered bonus,
        // Btn_Continue is put at bonusPlace and later starts below it, so its first place could no
        // longer be read.
        continuePlace = WorldAt("Btn_Continue");
        bonusPlace = WorldAt("Btn_Bonus");
        ribbonPlace = WorldAt("TitleRibbon");
    }

    // What the level does when a level is completed.
    void ShowAsTheLevelDoes() {
        CompletedMenuManager& screen = Completed();
        screen.TopText->SetText("Level : 5");
        screen.BottomText->SetText("Good job!");
        screen.ProgressSound = "Fireworks";
        // ShowMenu comes after these fields are set, but the end percentage is needed only at the
        // progress step, so a test may still replace it after this call returns.
        screen.ProgressPercentageEnd = 100.0f;
        UIManager::ShowMenu(MenuTypes::Completed);
        // No frame passes between ShowMenu and the clock's zero, so checks made straight after
        // this see the screen at time 0.
        StartClock();
    }

    Slider& Bar() { return *At("Progress/Progress_Slider").GetComponent<Slider>(); }

    Vector3 continuePlace, bonusPlace, ribbonPlace;
};

// The progress step is reached by a delayed call that finds it by this very name.
TEST_F(CompletedMenuManagerTest, PublishesTheProgressStepUnderItsName) {
    // A lookup by string is not checked when the code is built; renaming the method would break
    // the progress step only at run time, which this line catches.
    EXPECT_NE(CompletedMenuManager::StaticType().FindMethod("ShowProgressAnimation"), nullptr);
    PlaceWithSound();
    Completed().ProgressAnimationDelay = 0.25f;
    ShowAsTheLevelDoes();
    StepTo(0.25f);
    EXPECT_TRUE(Shown("Progress"));
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(CompletedMenuManagerTest, PlaysItsTimelineAtTheListedTimes) {
    PlaceWithSound();
    ShowAsTheLevelDoes();

    // 0: the fade, the title, the ending sound; the progress group off.
    EXPECT_TRUE(Completed().IsMenuVisible);
    EXPECT_TRUE(Shown("Fade"));
    EXPECT_TRUE(Shown("TitleRibbon"));
    // The title starts transparent and at double size, then reaches full alpha and scale one half
    // a second later.
    EXPECT_EQ(Alpha("TitleRibbon"), 0.0f);
    EXPECT_EQ(ScaleAt("TitleRibbon"), (Vector3{2, 2, 0}));
    EXPECT_EQ(Plays("Tada"), 1u);
    for (const char* child : {"Progress", "Progress_Background", "Emoji", "Btn_Bonus", "Bonus_Light", "Btn_Continue"})
        EXPECT_FALSE(Shown(child)) << child;

    StepTo(0.25f);
    // Halfway through the half-second entrance only bounds are checked, so the test does not
    // depend on the easing curve.
    EXPECT_GT(Alpha("TitleRibbon"), 0.0f);
    EXPECT_LT(Alpha("TitleRibbon"), 1.0f);
    EXPECT_GT(ScaleAt("TitleRibbon").x, 1.0f);
    EXPECT_FALSE(Shown("Emoji"));

    // 0.5: no bonus is offered, so the continue button takes the bonus
    // button's place; the emoji shows halfway between the title and it.
    StepTo(0.5f);
    EXPECT_EQ(Alpha("TitleRibbon"), 1.0f);
    EXPECT_EQ(ScaleAt("TitleRibbon"), Vector3::one());
    EXPECT_FALSE(Shown("Btn_Bonus"));
    EXPECT_FALSE(Shown("Bonus_Light"));
    EXPECT_FALSE(Shown("Btn_Continue"));
    // The button is moved and scaled while still hidden, three seconds before it enters, so its
    // place can be checked here already.
    EXPECT_EQ(WorldAt("Btn_Continue"), bonusPlace);
    EXPECT_EQ(ScaleAt("Btn_Continue"), Vector3::one());
    EXPECT_TRUE(Shown("Emoji"));
    EXPECT_EQ(WorldAt("Emoji"), (ribbonPlace + bonusPlace) * 0.5f);
    EXPECT_EQ(Alpha("Emoji"), 0.0f);
    EXPECT_EQ(ScaleAt("Emoji"), (Vector3{4, 4, 0}));

    StepTo(1.0f);
    EXPECT_EQ(Alpha("Emoji"), 1.0f);
    EXPECT_EQ(ScaleAt("Emoji"), (Vector3{2, 2, 2}));

    // One frame early is 1.4375 s, or frame 23. Finding nothing there and everything at frame 24
    // pins the start to a single frame.
    StepTo(1.5f - Frame);
    EXPECT_FALSE(Shown("Progress"));
    EXPECT_EQ(Plays("Fireworks"), 0u);

    // 1.5: the progress group, its background and the progress sound.
    StepTo(1.5f);
    EXPECT_TRUE(Shown("Progress"));
    EXPECT_TRUE(Shown("Progress/Progress_Slider"));
    EXPECT_FALSE(Shown("Progress/Fx_Star"));
    EXPECT_TRUE(Shown("Progress/Fx_LevelUp"));
    EXPECT_TRUE(Shown("Progress_Background"));
    EXPECT_EQ(Plays("Fireworks"), 1u);
    EXPECT_TRUE(Shown("Progress/Text_Bottom"));
    EXPECT_TRUE(Shown("Progress/Text_Top"));
    EXPECT_EQ(Alpha("Progress/Text_Bottom"), 0.0f);
    EXPECT_EQ(Alpha("Progress/Text_Top"), 0.0f);
    const Image& bar = ImageAt("Progress/Progress_Slider");
    EXPECT_EQ(bar.GetImageType(), Image::ImageType::Filled);
    EXPECT_EQ(bar.GetFillMethod(), Image::FillMethod::Vertical);
    EXPECT_EQ(ImageAt("Progress/Progress_Slider/Progress_Image").GetFillMethod(), Image::FillMethod::Vertical);

    // The texts fade in one after the other, a quarter second apart.
    StepTo(1.625f);
    EXPECT_EQ(Alpha("Progress/Text_Bottom"), 0.0f);
    StepTo(1.75f);
    EXPECT_EQ(At("Progress_Background").GetTransform().LocalPosition().x, 0.0f) << "slid in";
    StepTo(1.875f);
    EXPECT_GT(Alpha("Progress/Text_Bottom"), 0.0f);
    EXPECT_EQ(Alpha("Progress/Text_Top"), 0.0f);
    // The emoji pulses: a second's wait, up to 3 and back to 2.
    StepTo(2.0f);
    // The emoji settled at 1.0 s, so the second's wait ends here; half a second up gives 3 at 2.5
    // s, and half a second down gives 2 at 3.0 s.
    EXPECT_EQ(ScaleAt("Emoji"), (Vector3{2, 2, 2}));
    StepTo(2.125f);
    EXPECT_GT(Alpha("Progress/Text_Top"), 0.0f);
    EXPECT_LT(Alpha("Progress/Text_Top"), 1.0f);
    StepTo(2.5f);
    EXPECT_EQ(ScaleAt("Emoji"), (Vector3{3, 3, 3}));
    EXPECT_EQ(Alpha("Progress/Text_Bottom"), 1.0f);
    EXPECT_EQ(Alpha("Progress/Text_Top"), 1.0f);

    // The bar fills from 1.5 to 4.0 s, so this is the middle of the fill; the level-up effect
    // grows along with it towards 50.
    StepTo(2.75f);
    EXPECT_GT(Bar().Value(), 0.0f);
    EXPECT_LT(Bar().Value(), 100.0f);
    EXPECT_GT(ScaleAt("Progress/Fx_LevelUp").x, 0.0f);
    EXPECT_LT(ScaleAt("Progress/Fx_LevelUp").x, 50.0f);
    StepTo(3.0f);
    EXPECT_EQ(ScaleAt("Emoji"), (Vector3{2, 2, 2}));

    // 3.5: the continue button rises from half a screen below.
    StepTo(3.5f - Frame);
    EXPECT_FALSE(Shown("Btn_Continue"));
    EXPECT_EQ(Plays("Woosh"), 0u);
    StepTo(3.5f);
    EXPECT_TRUE(Shown("Btn_Continue"));
    // Half of the 1920 canvas height is 960. The button covers that distance in a quarter of a
    // second and rests at bonusPlace at 3.75 s.
    EXPECT_EQ(WorldAt("Btn_Continue"), bonusPlace - Vector3(0, 960, 0));
    EXPECT_EQ(Plays("Woosh"), 1u);
    StepTo(3.75f);
    EXPECT_EQ(WorldAt("Btn_Continue"), bonusPlace);

    // 4.0: the bar is full, with the star and the whole level-up effect.
    StepTo(3.875f);
    // Two frames before the end of the fill the star must still be off, so it marks the full bar
    // and not the approach to it.
    EXPECT_FALSE(Shown("Progress/Fx_Star"));
    StepTo(4.0f);
    EXPECT_EQ(Bar().Value(), 100.0f);
    EXPECT_TRUE(Shown("Progress/Fx_Star"));
    EXPECT_EQ(ScaleAt("Progress/Fx_LevelUp"), (Vector3{50, 50, 50}));
    EXPECT_EQ(Completed().TopText->GetText(), "Level : 5");
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(CompletedMenuManagerTest, TheBarFillsAtItsRateAndEndsWithTheStar) {
    struct Case {
        const char* what;
        bool showProgress;
        float start, end, max, delay;
        bool background;
        // A full 0 to 100 takes 2.5 s and shorter spans take their share: from 40 to 60 is 20 /
        // 100 * 2.5 = 0.5 s. An end at or below the start, or a maximum of 0, takes no time.
        float fillSeconds; // from the start of the progress step to the star
        // The end percentage applied to the maximum: 100 percent of 1 is 1, 60 percent of 100 is
        // 60, and anything of 0 is 0.
        float value; // at the end of the fill
        // Expected when progress is shown and the end is 100 percent, even if the bar's maximum is
        // 0; an end of 60 or 40 leaves the effect off.
        bool levelUp;
    };
    const Case cases[] = {
        {"the level's values", true, 0, 100, 100, 1.5f, true, 2.5f, 100, true},
        {"a bar of maximum 1", true, 0, 100, 1, 1.5f, true, 2.5f, 1, true},
        {"to 60 of 100", true, 0, 60, 100, 1.5f, true, 1.5f, 60, false},
        {"from 40 to 60", true, 40, 60, 100, 1.5f, true, 0.5f, 60, false},
        {"start equal to end", true, 100, 100, 100, 1.5f, true, 0.0f, 100, true},
        {"an end below the start", true, 80, 40, 100, 1.5f, true, 0.0f, 40, false},
        {"a bar of maximum 0", true, 0, 100, 0, 1.5f, true, 0.0f, 0, true},
        {"a bar of maximum 0 and a start below it", true, -50, 100, 0, 1.5f, true, 0.0f, 0, true},
        {"no background", true, 0, 100, 100, 1.5f, false, 2.5f, 100, true},
        {"half a second's delay", true, 0, 100, 100, 0.5f, true, 2.5f, 100, true},
        {"no progress", false, 0, 100, 100, 1.5f, true, 0.0f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case expects no Fireworks at all, which can hold only if the plays of earlier
        // cases are gone, so every case needs its own boot.
        Boot(OptionsFor(1080, 1920));
        PlaceWithSound();
        CompletedMenuManager& screen = Completed();
        screen.ShowProgress = c.showProgress;
        screen.ProgressPercentageStart = c.start;
        screen.ProgressAnimationDelay = c.delay;
        screen.ShowProgressBackground = c.background;
        Bar().SetMaxValue(c.max);
        ShowAsTheLevelDoes();
        // Set after the showing because ShowAsTheLevelDoes writes 100 into this field. It still
        // takes effect, since the progress step comes only after the delay.
        screen.ProgressPercentageEnd = c.end;

        // The checks by time: the continue button enters 2 s after the delay,
        // whatever the bar does, which may be before the bar is full.
        std::vector<std::pair<float, std::function<void()>>> checks;
        checks.emplace_back(c.delay + 2.0f - Frame, [&] { EXPECT_FALSE(Shown("Btn_Continue")); });
        checks.emplace_back(c.delay + 2.0f, [&] { EXPECT_TRUE(Shown("Btn_Continue")); });
        if (!c.showProgress) {
            // Six seconds lies well past 4.0 s, when a shown bar would have filled, so progress
            // that merely came late would be caught too.
            checks.emplace_back(6.0f, [&] {
                EXPECT_FALSE(Shown("Progress"));
                EXPECT_FALSE(Shown("Progress_Background"));
                EXPECT_EQ(Plays("Fireworks"), 0u);
                EXPECT_EQ(Alpha("Progress/Text_Top"), 1.0f) << "the texts are left alone";
            });
        } else {
            checks.emplace_back(c.delay - Frame, [&] { EXPECT_FALSE(Shown("Progress")); });
            checks.emplace_back(c.delay, [&] {
                EXPECT_TRUE(Shown("Progress"));
                EXPECT_EQ(Shown("Progress_Background"), c.background);
            });
            // Instant fills are left out: with 0 s and a delay of 1.5 s the check would fall at
            // 1.375 s, before the progress group is shown at all.
            if (c.fillSeconds > 2 * Frame) {
                checks.emplace_back(c.delay + c.fillSeconds - 2 * Frame, [&] {
                    EXPECT_FALSE(Shown("Progress/Fx_Star"));
                    EXPECT_LT(Bar().Value(), c.value);
                });
            }
            // For an instant fill this has the same time as the check that the group appears, so
            // the star must be there in the very frame of the progress step.
            checks.emplace_back(c.delay + c.fillSeconds, [&] {
                EXPECT_TRUE(Shown("Progress/Fx_Star"));
                EXPECT_EQ(Bar().Value(), c.value);
                EXPECT_EQ(Shown("Progress/Fx_LevelUp"), c.levelUp);
                if (c.levelUp) {
                    EXPECT_EQ(ScaleAt("Progress/Fx_LevelUp"), (Vector3{50, 50, 50}));
                }
            });
        }
        // StepTo cannot go back, so the checks must be in order of time. With a fill of 0.5 s the
        // star at 2.0 s comes before the button at 3.5 s; with 2.5 s it comes after, at 4.0 s. The
        // stable sort keeps checks of equal time in the order they were added.
        std::stable_sort(checks.begin(), checks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [time, check] : checks) {
            SCOPED_TRACE("at " + std::to_string(time) + " s");
            StepTo(time);
            check();
        }
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

TEST_F(CompletedMenuManagerTest, TheBonusIsOfferedOnlyWithAVideoAndWithoutRemovedAds) {
    struct Case {
        const char* what;
        bool showBonus, removeAds, video;
        bool offered;
        bool facadeAsked; // the facade comes to life when asked
    };
    const Case cases[] = {
        {"all three hold", true, false, true, true, true},
        {"no bonus allowed", false, false, true, false, false},
        {"ads removed", true, true, true, false, false},
        {"no video", true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first row leaves AdCounter nonzero and the second expects zero, so the rows cannot
        // share one boot.
        Boot(OptionsFor(1080, 1920));
        PlaceWithSound();
        AdManager::SetRewardedVideoAvailableForTests(c.video);
        Settings::WriteSetting("RemoveAds", c.removeAds);
        Completed().ShowBonus = c.showBonus;
        ShowAsTheLevelDoes();

        StepTo(0.5f);
        // A nonzero counter is the trace of the facade having been asked. A forbidden bonus or
        // removed ads settles the answer before that; the row without a video has to ask and is
        // then refused.
        EXPECT_EQ(AdManager::AdCounter != 0.0f, c.facadeAsked) << "the three are tested in order";
        EXPECT_EQ(Shown("Btn_Bonus"), c.offered);
        EXPECT_EQ(Shown("Bonus_Light"), c.offered);
        EXPECT_EQ(WorldAt("Emoji"), (ribbonPlace + bonusPlace) * 0.5f) << "the bonus place counts even when it is off";
        if (c.offered) {
            // Beside an offered bonus the continue button shrinks to three quarters and keeps its
            // own place, instead of taking over the bonus button's place at full size.
            EXPECT_EQ(ScaleAt("Btn_Continue"), (Vector3{0.75f, 0.75f, 1}));
            EXPECT_EQ(WorldAt("Btn_Continue"), continuePlace);
            EXPECT_EQ(ImageAt("Btn_Bonus/Image_Bonus").GetSprite(), Resources::Load<Sprite>("Screens/Video"));
            EXPECT_EQ(At("Btn_Bonus/Text").GetComponent<Text>()->GetText(), "+100");
        } else {
            EXPECT_EQ(ScaleAt("Btn_Continue"), Vector3::one());
            EXPECT_EQ(WorldAt("Btn_Continue"), bonusPlace);
        }
        // The button enters at 1.5 + 2.0 = 3.5 s and needs another quarter second to arrive.
        StepTo(3.75f);
        EXPECT_TRUE(Shown("Btn_Continue"));
        EXPECT_EQ(WorldAt("Btn_Continue"), c.offered ? continuePlace : bonusPlace);
    }
}

TEST_F(CompletedMenuManagerTest, AnOfferedBonusSpinsItsLightPulsesAndGivesWayToContinueWhenTapped) {
    PlaceWithSound();
    AdManager::SetRewardedVideoAvailableForTests(true);
    Completed().BonusPrefix = "x";
    // An amount of zero is still written out after the prefix, not left blank.
    Completed().BonusRewardAmount = 0;
    ShowAsTheLevelDoes();

    StepTo(0.5f);
    EXPECT_EQ(At("Btn_Bonus/Text").GetComponent<Text>()->GetText(), "x0");
    // 1.25 s is half of the 2.5 s turn, hence 180 degrees. The tolerance allows for rounding in
    // the angle.
    StepTo(0.5f + 1.25f);
    EXPECT_NEAR(At("Bonus_Light").GetTransform().LocalEulerAngles().z, 180.0f, 0.01f) << "a turn in 2.5 s";
    // The pulse counts from 0.5 s: it waits until 3.5, peaks at 1.1 at 4.0 and is back at one at
    // 4.5 s.
    StepTo(3.5f);
    EXPECT_EQ(ScaleAt("Btn_Bonus"), Vector3::one()) << "three seconds' wait";
    StepTo(4.0f);
    EXPECT_EQ(ScaleAt("Btn_Bonus"), (Vector3{1.1f, 1.1f, 1.1f}));
    StepTo(4.5f);
    EXPECT_EQ(ScaleAt("Btn_Bonus"), Vector3::one());
    // By now the light has had five seconds, two full turns, so a spin that ran only once or twice
    // would have ended.
    StepTo(5.5f);
    EXPECT_TRUE(Tweens::IsTweening(At("Bonus_Light").GetTransform())) << "the light spins on";

    // Music is started by hand so that something is surely playing when the tap has to silence it.
    AudioManager::Instance->PlayMusic("InGame_Music");
    Ref<AudioSource> music = (*AudioManager::Instance)["InGame_Music"];
    ASSERT_TRUE(music->IsPlaying());
    // Taken before the tap, which switches the button off and sends Btn_Continue to this place.
    const Vector3 bonus = WorldAt("Btn_Bonus");
    Headless::TapControl(root + "/Btn_Bonus");
    EXPECT_EQ(TapSounds(), 1u);
    EXPECT_FALSE(Shown("Btn_Bonus"));
    EXPECT_FALSE(Shown("Bonus_Light"));
    EXPECT_FALSE(Tweens::IsTweening(At("Bonus_Light").GetTransform()));
    EXPECT_EQ(WorldAt("Btn_Continue"), bonus);
    EXPECT_EQ(ScaleAt("Btn_Continue"), (Vector3{0.75f, 0.75f, 1})) << "only its place changes";
    EXPECT_FALSE(music->IsPlaying()) << "every sound stopped";
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::Completed) << "the screen stays until Continue";
}

TEST_F(CompletedMenuManagerTest, ContinueStopsTheSoundsAndClosesTheScreen) {
    PlaceWithSound();
    ShowAsTheLevelDoes();
    // The button came to rest at 3.75 s, so the tap finds it in its final place.
    StepTo(4.0f);
    AudioManager::Instance->PlayMusic("InGame_Music");
    Ref<AudioSource> music = (*AudioManager::Instance)["InGame_Music"];
    ASSERT_TRUE(music->IsPlaying());
    std::vector<MenuTypes> closed;
    UIManager::MenuClosed.AddCallback([&](Object*, const MenuClosedEventArgs& e) { closed.push_back(e.ClosedMenu()); });

    Headless::TapControl(root + "/Btn_Continue");
    EXPECT_EQ(TapSounds(), 1u);
    EXPECT_FALSE(music->IsPlaying());
    // Comparing the whole list shows that the screen closed exactly once and that no other menu
    // closed with it.
    EXPECT_EQ(closed, std::vector<MenuTypes>{MenuTypes::Completed});
    EXPECT_FALSE(Completed().IsMenuVisible);
    for (const char* child : {"Fade", "Progress", "TitleRibbon", "Emoji", "Btn_Continue"})
        EXPECT_FALSE(Shown(child)) << child;
}

TEST_F(CompletedMenuManagerTest, ATallerScreenStartsTheContinueButtonHalfItsHeightBelow) {
    // SetUp has already booted a 1920 high screen; this second boot replaces it before anything is
    // placed.
    Boot(OptionsFor(1080, 2341));
    PlaceWithSound();
    ShowAsTheLevelDoes();
    StepTo(3.5f);
    // Half of 2341 is 1170.5, and the odd height shows that the half unit is dropped: the button
    // starts 1170 below.
    EXPECT_EQ(WorldAt("Btn_Continue"), bonusPlace - Vector3(0, 1170, 0));
    StepTo(3.75f);
    EXPECT_EQ(WorldAt("Btn_Continue"), bonusPlace);
}

} // namespace
