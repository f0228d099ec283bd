/*
 * Runs the unlocked screen's entrance frame by frame and compares positions, scales, transparency
 * and sounds with a fixed timeline. The level's text and picture are put in first, then the menu
 * is shown through UIManager and the clock started, so that the times given to StepTo count from
 * the showing. The title band slides in first, the picture fades in after it, the glow and
 * description follow, and the continue button comes last. The second test repeats the key moments
 * with parts left out or another screen height, then closes the screen with a tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Scene/Engine.h"
#include "Platform/Services/Resources.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/UIManager.h"
#include "Scripts/Common/UI/UnlockedMenuManager.h"
#include "game/Common/UI/LevelScreens.h"

using namespace Platform;
using Quorvane::MenuClosedEventArgs;
using Quorvane::MenuTypes;
using Quorvane::Settings;
using Quorvane::UIManager;

namespace {

class UnlockedMenuManagerTest : public LevelScreens::Fixture {
protected:
    // The cast is unchecked, and the lookup needs the screen to be registered with UIManager, so a
    // test places UnlockedScreen before it calls this.
    UnlockedMenuManager& Unlocked() {
        return static_cast<UnlockedMenuManager&>(*UIManager::Menus().At(MenuTypes::Unlocked));
    }

    // What the level puts in before it shows the screen.
    void ShowPowerUp() {
        Unlocked().DescriptionText->SetText("Tap any stickman!");
        Unlocked().UnlockedImage->SetSprite(Resources::Load<Sprite>("Screens/PowerUp_Jump"));
        UIManager::ShowMenu(MenuTypes::Unlocked);
        StartClock();
    }
};

TEST_F(UnlockedMenuManagerTest, PlaysItsEntranceAtTheListedTimes) {
    Place("UnlockedScreen");
    SoundOn();
    Headless::Step();
    // The resting places and the glow's scale are read before the screen is shown, because the
    // entrance moves the band and the button away and shrinks the glow to zero.
    const Vector3 continuePlace = WorldAt("Btn_Continue");
    const Vector3 glowScale = ScaleAt("Glow");
    const float bandY = WorldAt("TitleBackground").y;
    ShowPowerUp();

    EXPECT_TRUE(Unlocked().IsMenuVisible);
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::Unlocked);
    EXPECT_TRUE(Shown("Fade"));
    EXPECT_TRUE(Shown("TitleBackground"));
    EXPECT_EQ(WorldAt("TitleBackground"), (Vector3{2160, bandY, 0})) << "twice the screen width";
    for (const char* child : {"Glow", "Image", "Text_Description", "Btn_Continue"}) EXPECT_FALSE(Shown(child)) << child;
    EXPECT_EQ(Plays("PowerUp"), 1u) << "the show sound";

    // Halfway through the quarter-second slide the band lies strictly between its start at 2160
    // and the middle of the 1080 wide screen, 540. The exact value would depend on the ease.
    StepTo(0.125f);
    EXPECT_GT(WorldAt("TitleBackground").x, 540.0f);
    EXPECT_LT(WorldAt("TitleBackground").x, 2160.0f);
    EXPECT_FALSE(Shown("Image"));

    // Each stage begins where the one before ends: at 0.25 the band has arrived and the picture is
    // switched on, still fully transparent. At 0.5 the picture is opaque, and the glow and
    // description start from nothing.
    StepTo(0.25f);
    EXPECT_EQ(At("TitleBackground").GetTransform().LocalPosition().x, 0.0f);
    EXPECT_TRUE(Shown("Image"));
    EXPECT_EQ(Alpha("Image"), 0.0f);
    EXPECT_EQ(ImageAt("Image").GetSprite()->Name(), "PowerUp_Jump") << "the level's picture is kept";

    StepTo(0.375f);
    EXPECT_GT(Alpha("Image"), 0.0f);
    EXPECT_LT(Alpha("Image"), 1.0f);
    EXPECT_FALSE(Shown("Glow"));
    EXPECT_FALSE(Shown("Text_Description"));

    StepTo(0.5f);
    EXPECT_EQ(Alpha("Image"), 1.0f);
    EXPECT_TRUE(Shown("Glow"));
    EXPECT_EQ(ScaleAt("Glow"), Vector3::zero());
    EXPECT_TRUE(Shown("Text_Description"));
    EXPECT_EQ(Alpha("Text_Description"), 0.0f);
    EXPECT_EQ(Unlocked().DescriptionText->GetText(), "Tap any stickman!");

    StepTo(0.75f);
    EXPECT_GT(ScaleAt("Glow").x, 0.0f);
    EXPECT_LT(ScaleAt("Glow").x, glowScale.x);
    EXPECT_GT(Alpha("Text_Description"), 0.0f);
    EXPECT_LT(Alpha("Text_Description"), 1.0f);

    StepTo(1.0f);
    EXPECT_EQ(ScaleAt("Glow"), glowScale);
    EXPECT_EQ(Alpha("Text_Description"), 1.0f);

    // One frame before its time the button must still be hidden and its sound unplayed, which pins
    // the start to 2.25 and not merely to some time before it.
    StepTo(2.25f - LevelScreens::Frame);
    EXPECT_FALSE(Shown("Btn_Continue"));
    EXPECT_EQ(Plays("Woosh"), 0u);

    StepTo(2.25f);
    EXPECT_TRUE(Shown("Btn_Continue"));
    // The button starts one screen height, 1920, below zero, with x and z already those of its
    // resting place, so it moves straight up.
    EXPECT_EQ(WorldAt("Btn_Continue"), (Vector3{continuePlace.x, -1920, continuePlace.z}));
    EXPECT_EQ(Plays("Woosh"), 1u);

    StepTo(2.5f);
    EXPECT_EQ(WorldAt("Btn_Continue"), continuePlace);
    EXPECT_EQ(Tweens::ActiveCount(), 0u) << "nothing of the entrance is endless";
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(UnlockedMenuManagerTest, WithoutGlowShowSoundOrSoundTheRestOfTheTimelineStands) {
    struct Case {
        const char* what;
        bool glow;
        const char* showSound;
        float soundVolume;
        int screenHeight;
        std::size_t showSounds, wooshes, taps;
    };
    // The three counts are the plays expected of the show sound, the woosh and the tap. An empty
    // show sound silences just the first, while volume 0 silences all three; the movements are
    // expected at the same times in every case.
    const Case cases[] = {
        {"as shipped", true, "PowerUp", 50, 1920, 1, 1, 1},      {"no glow", false, "PowerUp", 50, 1920, 1, 1, 1},
        {"no show sound", true, "", 50, 1920, 0, 1, 1},          {"sound off", true, "PowerUp", 0, 1920, 0, 0, 0},
        {"a taller screen", true, "PowerUp", 50, 2340, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot(OptionsFor(1080, c.screenHeight));
        Place("UnlockedScreen");
        SoundOn();
        // SoundOn stores a volume of 50, so the volume of the case has to be written after it.
        Settings::WriteSetting("SoundVolume", c.soundVolume);
        Headless::Step();
        // Dropping the reference to the glow, not the object, is what makes the entrance skip it;
        // the object stays hidden in the scene.
        if (!c.glow) Unlocked().UnlockedImageGlow.Reset();
        Unlocked().ShowSound = c.showSound;
        const Vector3 place = WorldAt("Btn_Continue");
        ShowPowerUp();

        StepTo(1.0f);
        EXPECT_EQ(Shown("Glow"), c.glow);
        EXPECT_EQ(Alpha("Image"), 1.0f);
        EXPECT_EQ(Alpha("Text_Description"), 1.0f);
        StepTo(2.25f);
        EXPECT_FLOAT_EQ(WorldAt("Btn_Continue").y, -static_cast<float>(c.screenHeight)) << "minus the screen height";
        StepTo(2.5f);
        EXPECT_EQ(WorldAt("Btn_Continue"), place);
        EXPECT_EQ(Plays("PowerUp"), c.showSounds);
        EXPECT_EQ(Plays("Woosh"), c.wooshes);

        std::vector<MenuTypes> closed;
        UIManager::MenuClosed.AddCallback(
            [&](Object*, const MenuClosedEventArgs& e) { closed.push_back(e.ClosedMenu()); });
        // One tap has to play the tap sound, report the closed menu exactly once and hide the
        // screen's parts. With sound off the closing still works.
        Headless::TapControl(root + "/Btn_Continue");
        EXPECT_EQ(TapSounds(), c.taps);
        EXPECT_EQ(closed, std::vector<MenuTypes>{MenuTypes::Unlocked});
        EXPECT_FALSE(Unlocked().IsMenuVisible);
        EXPECT_FALSE(Shown("Btn_Continue"));
        EXPECT_FALSE(Shown("Fade"));
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

} // namespace
