/*
 * Drives the settings screen with simulated presses and compares what the player sees with what is
 * kept. The sliders run from 0 to 1 and the settings from 0 to 100, so the checks convert by 100.
 * A change goes at once into Settings and, for sound and music, on to the audio; the text under
 * "Save" in Preferences is written only when the screen closes. PlaceAndShow opens the screen with
 * the sound on and an empty audio log, so tests that use it count taps and volume calls from zero.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Audio/AudioListener.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/Preferences.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/ProcessingManager.h"
#include "Scripts/Common/UI/SettingsMenuManager.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Common/UI/LevelScreens.h"

using namespace Platform;
using Platform::Headless::HeadlessAudio;
using Quorvane::MenuClosedEventArgs;
using Quorvane::MenuTypes;
using Quorvane::Settings;
using Quorvane::UIManager;

namespace {

// Paths run from the screen's own root, as At and Shown take them; Headless::TapControl is given
// the root in front as well. The spelling "Sensitiviy" belongs to the object's path, while the
// setting's key is "Sensitivity", so the two must not be aligned on one side only.
const std::string Group = "PopUp/SettingsGroup";
const std::string SensitivitySlider = Group + "/Sensitiviy/Slider";
const std::string SoundSlider = Group + "/SoundVolume/Slider";
const std::string MusicSlider = Group + "/MusicVolume/Slider";
const std::string ToggleOn = Group + "/Vibration/Toggle_On";
const std::string ToggleOff = Group + "/Vibration/Toggle_Off";

class SettingsMenuManagerTest : public LevelScreens::Fixture {
protected:
    // The cast is unchecked. It relies on a SettingsMenuManager standing under
    // MenuTypes::Settings, so the screen must be placed before the first call.
    SettingsMenuManager& Screen() {
        return static_cast<SettingsMenuManager&>(*UIManager::Menus().At(MenuTypes::Settings));
    }

    // SoundOn leaves SoundVolume at 50, and it has to come before ShowMenu because the sliders
    // take their values at the showing. The log is emptied last, so sounds from placing and
    // opening don't count towards a test's taps.
    void PlaceAndShow() {
        Place("SettingsScreen");
        SoundOn();
        Headless::Step();
        UIManager::ShowMenu(MenuTypes::Settings);
        audio->Clear();
    }

    Slider& SliderAt(const std::string& path) { return *At(path).GetComponent<Slider>(); }

    // The player presses the slider at a fraction of its length.
    void PressSlider(const std::string& path, float fraction) {
        // Corners 0 and 3 give the two ends of the length, 0 and 1 the height, whose middle is
        // pressed. With ends at x 100 and 300, a fraction of 0.25 presses at 100 + 0.25 * 200 =
        // 150.
        Vector3 corners[4];
        dynamic_cast<RectTransform&>(At(path).GetTransform()).GetWorldCorners(corners);
        const Vector2 point{corners[0].x + fraction * (corners[3].x - corners[0].x), (corners[0].y + corners[1].y) / 2};
        Headless::Tap(point);
    }

    // The fallback text tells a save that was never written from one that was.
    static std::string Saved() { return Preferences::GetString("Save", "<nothing saved>"); }
};

TEST_F(SettingsMenuManagerTest, ShowsTheStoredValues) {
    struct Case {
        const char* what;
        std::optional<bool> vibration;
        std::optional<float> sensitivity, sound, music;
    };
    const Case cases[] = {
        {"nothing stored", {}, {}, {}, {}},
        {"vibration on", true, 25, 50, 100},
        {"vibration off", false, 0, 80, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot(OptionsFor(1080, 1920));
        Place("SettingsScreen");
        // Written after the screen is placed and before it is shown, so the values can reach the
        // sliders only if the showing reads them. A stored 25 must appear as 0.25, and a key left
        // unwritten as vibration off or a slider at 0.
        if (c.vibration) Settings::WriteSetting("Vibration", *c.vibration);
        if (c.sensitivity) Settings::WriteSetting("Sensitivity", *c.sensitivity);
        if (c.sound) Settings::WriteSetting("SoundVolume", *c.sound);
        if (c.music) Settings::WriteSetting("MusicVolume", *c.music);
        UIManager::ShowMenu(MenuTypes::Settings);

        EXPECT_TRUE(Screen().IsMenuVisible);
        EXPECT_TRUE(Shown("Fade"));
        EXPECT_TRUE(Shown("PopUp"));
        EXPECT_EQ(Shown(ToggleOn), c.vibration.value_or(false));
        EXPECT_EQ(Shown(ToggleOff), !c.vibration.value_or(false));
        EXPECT_FLOAT_EQ(SliderAt(SensitivitySlider).Value(), c.sensitivity.value_or(0) / 100);
        EXPECT_FLOAT_EQ(SliderAt(SoundSlider).Value(), c.sound.value_or(0) / 100);
        EXPECT_FLOAT_EQ(SliderAt(MusicSlider).Value(), c.music.value_or(0) / 100);
    }
}

TEST_F(SettingsMenuManagerTest, AShowingSkipsMissingTogglesAndSliders) {
    Place("SettingsScreen");
    Settings::WriteSetting("SoundVolume", 30.0f);
    // One toggle and one slider go, and their counterparts stay: the off picture and the sound
    // slider must still be set, so a missing object may not end the showing early.
    Destroy(At(ToggleOn));
    Destroy(At(MusicSlider));
    Headless::Step();
    UIManager::ShowMenu(MenuTypes::Settings);
    EXPECT_TRUE(Shown(ToggleOff));
    EXPECT_FLOAT_EQ(SliderAt(SoundSlider).Value(), 0.3f);
    EXPECT_TRUE(Screen().IsMenuVisible);
}

TEST_F(SettingsMenuManagerTest, TheSoundSliderStoresAndAppliesTheVolumeAtOnce) {
    PlaceAndShow(); // with the sound at 50
    ASSERT_FLOAT_EQ(SliderAt(SoundSlider).Value(), 0.5f);

    PressSlider(SoundSlider, 0.8f);
    const float value = SliderAt(SoundSlider).Value();
    // The press lands at a screen position, so the value is only near 0.8. The checks below
    // therefore start from the slider's own value, not from the fraction asked for.
    EXPECT_NEAR(value, 0.8f, 0.01f);
    EXPECT_EQ(Settings::ReadFloatSetting("SoundVolume"), value * 100.0f) << "the float product itself";
    EXPECT_FLOAT_EQ(AudioListener::Volume(), value);
    EXPECT_EQ(TapSounds(), 1u);

    // At 0 the tap is tested against the value just stored: silence.
    PressSlider(SoundSlider, 0.0f);
    EXPECT_EQ(Settings::ReadFloatSetting("SoundVolume"), 0.0f);
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    // The log isn't cleared between the presses, so this 1 is still the first press and the second
    // added no sound.
    EXPECT_EQ(TapSounds(), 1u);
}

TEST_F(SettingsMenuManagerTest, TheMusicSliderChangesTheMusicOnlyWhileOneIsSet) {
    PlaceAndShow();
    PressSlider(MusicSlider, 0.25f);
    const float stored = Settings::ReadFloatSetting("MusicVolume");
    EXPECT_EQ(stored, SliderAt(MusicSlider).Value() * 100.0f);
    EXPECT_EQ(audio->Count(HeadlessAudio::CallKind::SetVolume), 0u) << "no music: no source touched";
    EXPECT_EQ(TapSounds(), 1u);

    AudioManager::Instance->PlayMusic("InGame_Music");
    // Starting the music may set a volume itself; clearing the log here leaves only the call that
    // the press causes.
    audio->Clear();
    PressSlider(MusicSlider, 0.75f);
    const std::vector<HeadlessAudio::Call> changes = audio->CallsOf(HeadlessAudio::CallKind::SetVolume);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].clip, "InGame_Music");
    EXPECT_FLOAT_EQ(changes[0].volume, Settings::ReadFloatSetting("MusicVolume") / 100.0f);

    // A music name whose source is gone changes nothing either.
    AudioManager::Instance->SetMusicName("NoSuchTrack");
    audio->Clear();
    PressSlider(MusicSlider, 0.5f);
    EXPECT_EQ(audio->Count(HeadlessAudio::CallKind::SetVolume), 0u);
}

TEST_F(SettingsMenuManagerTest, TheSensitivitySliderOnlyStores) {
    PlaceAndShow();
    PressSlider(SensitivitySlider, 0.6f);
    EXPECT_EQ(Settings::ReadFloatSetting("Sensitivity"), SliderAt(SensitivitySlider).Value() * 100.0f);
    EXPECT_NEAR(Settings::ReadFloatSetting("Sensitivity"), 60.0f, 1.0f);
    EXPECT_EQ(TapSounds(), 1u);
    EXPECT_EQ(Settings::ReadFloatSetting("SoundVolume"), 50.0f);
}

TEST_F(SettingsMenuManagerTest, TheVibrationPicturesSwitchEachOtherAndTurningItOnClicksOnce) {
    PlaceAndShow();
    ASSERT_TRUE(Shown(ToggleOff));
    Headless::TapControl(root + "/" + ToggleOff);
    EXPECT_TRUE(Shown(ToggleOn));
    EXPECT_FALSE(Shown(ToggleOff));
    EXPECT_TRUE(Settings::ReadBoolSetting("Vibration"));
    ASSERT_EQ(Haptics::Recorded().size(), 1u);
    EXPECT_EQ(Haptics::Recorded()[0].kind, Haptics::Vibration::Kind::Predefined);
    EXPECT_EQ(Haptics::Recorded()[0].effect, Haptics::PredefinedEffect::Click);
    EXPECT_FALSE(Haptics::Recorded()[0].cancelFirst);
    EXPECT_EQ(TapSounds(), 1u);

    Headless::TapControl(root + "/" + ToggleOn);
    EXPECT_FALSE(Shown(ToggleOn));
    EXPECT_TRUE(Shown(ToggleOff));
    // The default of true makes this a test for a stored false; a missing key would read back as
    // true.
    EXPECT_FALSE(Settings::ReadBoolSetting("Vibration", true));
    EXPECT_EQ(Haptics::Recorded().size(), 1u) << "turning it off does not vibrate";
    EXPECT_EQ(TapSounds(), 2u);
}

TEST_F(SettingsMenuManagerTest, RestoreOnlyPlaysTheTap) {
    PlaceAndShow();
    const std::string before = Saved();
    Headless::TapControl(root + "/PopUp/Btn_Restore");
    EXPECT_EQ(TapSounds(), 1u);
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::Settings);
    EXPECT_EQ(Saved(), before);
}

TEST_F(SettingsMenuManagerTest, ChangesAreSavedOnlyWhenTheScreenCloses) {
    PlaceAndShow();
    Headless::TapControl(root + "/" + ToggleOff);
    PressSlider(SensitivitySlider, 0.2f);
    PressSlider(SoundSlider, 0.9f);
    PressSlider(MusicSlider, 0.4f);
    EXPECT_EQ(Saved(), "<nothing saved>") << "nothing written before closing";
    // Taken before closing and compared with EXPECT_EQ after the reload, so the saved text has to
    // bring each float back exactly.
    const float sensitivity = Settings::ReadFloatSetting("Sensitivity");
    const float sound = Settings::ReadFloatSetting("SoundVolume");
    const float music = Settings::ReadFloatSetting("MusicVolume");

    std::vector<MenuTypes> closed;
    UIManager::MenuClosed.AddCallback([&](Object*, const MenuClosedEventArgs& e) { closed.push_back(e.ClosedMenu()); });
    Headless::TapControl(root + "/PopUp/Btn_Close");
    EXPECT_EQ(closed, std::vector<MenuTypes>{MenuTypes::Settings});
    EXPECT_FALSE(Shown("PopUp"));
    EXPECT_FALSE(Screen().IsMenuVisible);

    // The next start of the game reads what was saved.
    Settings::ResetForTests();
    // The reset has dropped the values in memory, so what is read below can come only from the
    // saved text.
    ASSERT_TRUE(Settings::Load());
    EXPECT_TRUE(Settings::ReadBoolSetting("Vibration"));
    EXPECT_EQ(Settings::ReadFloatSetting("Sensitivity"), sensitivity);
    EXPECT_EQ(Settings::ReadFloatSetting("SoundVolume"), sound);
    EXPECT_EQ(Settings::ReadFloatSetting("MusicVolume"), music);
}

TEST_F(SettingsMenuManagerTest, TheProcessingOverlayFillsItsLabelAndLeavesItsShowingToTheScene) {
    // The placed overlay stays inactive, yet its label already holds the text, so filling it
    // doesn't depend on the overlay being shown.
    SceneObject& overlay = Place("ProcessingOverlay");
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_EQ(overlay.GetComponent<ProcessingManager>()->ProcessingText->GetText(), "Processing...");
}

} // namespace
