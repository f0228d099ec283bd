/*
 * Drives the power-up button through its stored settings and checks what it shows, whether it can
 * be tapped and what a tap or a spent use changes. The level and the use counts live in Settings,
 * so a test writes them before it places a button, whose first frame reads them. Later changes to
 * the store or to the button's fields show after UpdateButtonUI or PowerUpUsed. A tap raises the
 * static PowerUpUseRequest and disables the button, while the count drops in PowerUpUsed. The
 * static registry of buttons is checked across destruction and a scene change.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Button.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/UnlockablePowerUpButton.h"
#include "game/Common/UI/LevelScreens.h"

using namespace Platform;
using Quorvane::Settings;

namespace {

class UnlockablePowerUpButtonTest : public LevelScreens::Fixture {
protected:
    // The shipped button with its key and unlock level, through its first frame.
    UnlockablePowerUpButton& PlaceButton(const std::string& key = "Time", int levelNo = -1) {
        // The key and level number are set inside the callback, on the fresh copy, so that the
        // button's first refresh already works with them.
        SceneObject& object = Place("PowerUpButton", [&](SceneObject& copy) {
            auto& button = *copy.GetComponent<UnlockablePowerUpButton>();
            button.PowerUpKey = key;
            button.LevelNo = levelNo;
        });
        return *object.GetComponent<UnlockablePowerUpButton>();
    }

    bool Interactable() const { return At("").GetComponent<Button>()->Interactable(); }
    std::string TextOf(const std::string& path) const { return At(path).GetComponent<Text>()->GetText(); }

    // The store as the next start of the game reads it.
    static int SavedUses(const std::string& key) {
        // Dropping the settings in memory and loading them again means that a count which was
        // written but not saved would be missed here. The default of 1 keeps a missing entry apart
        // from a stored 0.
        Settings::ResetForTests();
        EXPECT_TRUE(Settings::Load());
        return Settings::ReadIntSetting("PowerUp_" + key, 1);
    }
};

TEST_F(UnlockablePowerUpButtonTest, LockBadgeAndInteractableFollowTheStoredLevelAndUses) {
    struct Case {
        const char* what;
        int levelNo;
        std::optional<int> level, uses;
        bool unlocked;
        const char* levelText; // while locked
        const char* badge; // null: no badge
    };
    // A button is unlocked when its level number is -1 or the stored level is greater than it: 5
    // against 5 stays locked, 6 against 5 opens. A missing level reads as 0, so level 0 is still
    // locked at the start. A missing use count reads as 1, and a count of 0 or below shows no
    // badge.
    const Case cases[] = {
        {"always unlocked, nothing stored", -1, {}, {}, true, nullptr, "1"},
        {"always unlocked, far on", -1, 40, {}, true, nullptr, "1"},
        {"level 5 while level 5 is played", 5, 5, {}, false, "Level 5", nullptr},
        {"level 5 once it is completed", 5, 6, {}, true, nullptr, "1"},
        {"level 0 with no level stored", 0, {}, {}, false, "Level 0", nullptr},
        {"three uses left", -1, {}, 3, true, nullptr, "3"},
        {"spent", -1, {}, 0, true, nullptr, nullptr},
        {"stored below zero", 2, 9, -4, true, nullptr, nullptr},
        {"locked with uses", 7, 3, 2, false, "Level 7", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Booting again resets the settings, so a level or use count written for one case cannot
        // leak into the next. Both values have to be stored before PlaceButton, which runs the
        // first refresh.
        Boot(OptionsFor(1080, 1920));
        if (c.level) Settings::WriteSetting("Level", *c.level);
        if (c.uses) Settings::WriteSetting("PowerUp_Time", *c.uses);
        PlaceButton("Time", c.levelNo);

        EXPECT_EQ(Shown("PowerUp"), c.unlocked);
        EXPECT_EQ(Shown("Lock"), !c.unlocked);
        EXPECT_EQ(Shown("LevelLabel"), !c.unlocked);
        if (c.levelText) {
            EXPECT_EQ(TextOf("LevelLabel/Text"), c.levelText);
        }
        EXPECT_EQ(Shown("Count"), c.badge != nullptr);
        if (c.badge) {
            EXPECT_EQ(TextOf("Count/Text"), c.badge);
        }
        EXPECT_EQ(Interactable(), c.unlocked && c.badge != nullptr) << "usable exactly when unlocked with a use left";
    }
}

TEST_F(UnlockablePowerUpButtonTest, ReadsTheLevelFromItsOwnKey) {
    Settings::WriteSetting("Stage", 4);
    UnlockablePowerUpButton& button = PlaceButton("Jump", 3);
    EXPECT_FALSE(Shown("PowerUp")) << "\"Level\" holds nothing: level 0";
    // The stored stage 4 is greater than the button's level 3, so the same button opens once it
    // reads the other key. Changing the field does nothing by itself; the refresh applies it.
    button.LevelKey = "Stage";
    button.UpdateButtonUI();
    EXPECT_TRUE(Shown("PowerUp"));
    EXPECT_TRUE(Interactable());
}

TEST_F(UnlockablePowerUpButtonTest, ARefreshWhileHiddenLeavesItUnusableUntilTheNextRefresh) {
    UnlockablePowerUpButton& button = PlaceButton();
    ASSERT_TRUE(Interactable());
    Headless::FindByPath("Canvas").SetActive(false);
    button.UpdateButtonUI();
    // ActiveSelf reads the badge's own flag, which an inactive canvas does not change. The refresh
    // therefore switched the badge off itself, although a use is left, and showing the canvas
    // again does not bring it back.
    EXPECT_FALSE(At("Count").ActiveSelf());
    EXPECT_FALSE(Interactable());
    Headless::FindByPath("Canvas").SetActive(true);
    EXPECT_FALSE(Interactable());
    button.UpdateButtonUI();
    EXPECT_TRUE(Shown("Count"));
    EXPECT_TRUE(Interactable());
}

TEST_F(UnlockablePowerUpButtonTest, ATapAsksTheLevelAndDisablesTheButtonUntilTheUseIsSpent) {
    SoundOn();
    UnlockablePowerUpButton& button = PlaceButton("Time");
    std::vector<Object*> senders;
    UnlockablePowerUpButton::PowerUpUseRequest.AddCallback(
        [&](Object* sender, const EventArgs&) { senders.push_back(sender); });

    Headless::TapControl(root);
    EXPECT_EQ(senders, std::vector<Object*>{&button});
    EXPECT_EQ(TapSounds(), 1u);
    EXPECT_FALSE(Interactable());
    // The button is still disabled from the first tap, so this one must not raise a second
    // request. Otherwise one use could be asked for twice before the level answers.
    Headless::TapControl(root);
    EXPECT_EQ(senders.size(), 1u) << "not tappable again before a refresh";
    EXPECT_EQ(Settings::ReadIntSetting("PowerUp_Time", 1), 1) << "the tap spends nothing";

    // What the level does once the power-up has taken effect.
    button.PowerUpUsed();
    EXPECT_FALSE(Shown("Count"));
    EXPECT_FALSE(Interactable());
    EXPECT_EQ(SavedUses("Time"), 0) << "saved at once";

    // Spent stays spent: a further use never takes the count below 0.
    button.PowerUpUsed();
    EXPECT_EQ(SavedUses("Time"), 0);
    // A count already below zero is written back as 0, neither kept at -3 nor lowered to -4.
    Settings::WriteSetting("PowerUp_Time", -3);
    button.PowerUpUsed();
    EXPECT_EQ(SavedUses("Time"), 0);
}

TEST_F(UnlockablePowerUpButtonTest, WithNoHandlerATapOnlySoundsAndDisables) {
    SoundOn();
    PlaceButton();
    // Clears the errors counted so far, so that the check at the end covers just the tap without a
    // handler.
    Engine::ResetErrorCount();
    Headless::TapControl(root);
    EXPECT_EQ(TapSounds(), 1u);
    EXPECT_FALSE(Interactable());
    EXPECT_EQ(Settings::ReadIntSetting("PowerUp_Time", 1), 1);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(UnlockablePowerUpButtonTest, ButtonsOfOneKeyShareTheirUses) {
    Settings::WriteSetting("PowerUp_Jump", 2);
    UnlockablePowerUpButton& first = PlaceButton("Jump");
    SceneObject& other = Instantiate("PowerUpButton", &Headless::FindByPath("Canvas"));
    // The key is set before the step that gives this copy its first frame, so its first refresh
    // reads the shared count of 2.
    other.GetComponent<UnlockablePowerUpButton>()->PowerUpKey = "Jump";
    Headless::Step();
    EXPECT_EQ(other.FindChildOrThrow("Count/Text").GetComponent<Text>()->GetText(), "2");

    first.PowerUpUsed();
    EXPECT_EQ(TextOf("Count/Text"), "1");
    // The registry keeps the order of creation, so the last entry is the second button. It is
    // refreshed by hand before its label is compared with the count that the first one stored.
    UnlockablePowerUpButton::Buttons().back()->UpdateButtonUI();
    EXPECT_EQ(other.FindChildOrThrow("Count/Text").GetComponent<Text>()->GetText(), "1");
}

TEST_F(UnlockablePowerUpButtonTest, TheRegistryListsTheLiveButtonsOfTheCurrentScene) {
    EXPECT_TRUE(UnlockablePowerUpButton::Buttons().empty());
    UnlockablePowerUpButton& first = PlaceButton("Time");
    SceneObject& second = Instantiate("PowerUpButton", &Headless::FindByPath("Canvas"));
    // Both buttons are listed although no frame has run since the second was created, so
    // registering does not wait for the first frame.
    ASSERT_EQ(UnlockablePowerUpButton::Buttons().size(), 2u);
    EXPECT_EQ(UnlockablePowerUpButton::Buttons()[0].Get(), &first);
    EXPECT_EQ(UnlockablePowerUpButton::Buttons()[1].Get(), second.GetComponent<UnlockablePowerUpButton>());

    // The step lets the destruction take effect before the registry is read again.
    Destroy(second);
    Headless::Step();
    ASSERT_EQ(UnlockablePowerUpButton::Buttons().size(), 1u);
    EXPECT_EQ(UnlockablePowerUpButton::Buttons()[0].Get(), &first);

    SceneManager::LoadScene("UiTest");
    Headless::Step();
    EXPECT_TRUE(UnlockablePowerUpButton::Buttons().empty()) << "a scene change leaves none behind";
}

TEST_F(UnlockablePowerUpButtonTest, ALockedButtonNeedsTheSentenceLevel) {
    UnlockablePowerUpButton& button = PlaceButton("Time", 3);
    // The sentences are cleared after the button is placed, so its first frame still finds them
    // and the error comes from the direct call below, where the test can catch it.
    Quorvane::LanguageManager::Instance().Sentences().Clear();
    EXPECT_THROW(button.UpdateButtonUI(), KeyNotFoundError);
}

} // namespace
