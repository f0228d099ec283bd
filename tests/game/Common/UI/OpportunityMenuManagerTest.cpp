/*
 * Checks two screens of the menu registry: the coin offer with its staged entrance, and the
 * pointer overlay. The offer's tests place the screen, run one frame so that it registers, show it
 * and then step game time along the entrance: the title slides in until 0.3 s, the button rises
 * until 0.6 s and then pulses, and the no-thanks label follows at about 2.5 s. The same times are
 * used again to tap, hide or destroy the screen in the middle of a step. Sounds are read from the
 * recorded audio calls, and leftovers from the tweens still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Scene/Engine.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/UI/OpportunityMenuManager.h"
#include "Scripts/Common/UI/PointerMenuManager.h"
#include "game/Common/UI/SideScreens.h"

using namespace Platform;
using Quorvane::MenuClosedEventArgs;
using Quorvane::MenuTypes;
using Quorvane::UIManager;
using CallKind = Platform::Headless::HeadlessAudio::CallKind;

namespace {

const std::string Offer = "Canvas/OpportunityScreen";
const std::string Button = Offer + "/Btn_Get";
const std::string NoThanks = Offer + "/Text_NoThanks";

class OpportunityMenuManagerTest : public SideScreens::Fixture {
protected:
    OpportunityMenuManager& PlaceOffer() {
        Place("OpportunityScreen");
        Headless::Step();
        return ScreenOf<OpportunityMenuManager>(MenuTypes::Opportunity);
    }

    static float Alpha(const std::string& path) { return UiTestScene::LabelAt(path).Alpha(); }
    std::size_t Plays(const char* clip) const { return audio->Count(CallKind::Play, clip); }
};

TEST_F(OpportunityMenuManagerTest, TheTemplateRegistersTranslatedAndHidden) {
    OpportunityMenuManager& offer = PlaceOffer();
    EXPECT_EQ(UIManager::Menus().At(MenuTypes::Opportunity).Get(), &offer);
    EXPECT_EQ(TextAt(Offer + "/TitleBackground/Text_Title"), "Special Offer");
    EXPECT_EQ(TextAt(Offer + "/Text_Description"), "Watch a short video and get extra coins!");
    EXPECT_EQ(TextAt(NoThanks), "No, thanks");
    EXPECT_FALSE(Active(Offer + "/Fade"));
    EXPECT_FALSE(offer.IsMenuVisible);
}

TEST_F(OpportunityMenuManagerTest, TheEntranceRunsTitleThenButtonThenPulseThenNoThanks) {
    SoundOn();
    OpportunityMenuManager& offer = PlaceOffer();
    // Read before the show, because the entrance moves the button below the screen and this is the
    // height it must come back to.
    const float buttonY = TransformAt(Button).Position().y;
    UIManager::ShowMenu(MenuTypes::Opportunity);

    EXPECT_TRUE(offer.IsMenuVisible);
    EXPECT_TRUE(Active(Offer + "/Fade"));
    EXPECT_TRUE(Active(Offer + "/TitleBackground"));
    // The title starts two canvas widths along, at 2 * 1080 = 2160, and slides to a local x of 0.
    EXPECT_FLOAT_EQ(TransformAt(Offer + "/TitleBackground").Position().x, 2.0f * 1080.0f);
    EXPECT_EQ(TextAt(Button + "/Text"), "+10");
    for (const std::string& off : {Offer + "/Text_Description", Button, NoThanks}) EXPECT_FALSE(Active(off)) << off;
    EXPECT_EQ(Plays("Pop"), 1u) << "the template's show sound";

    Headless::StepSeconds(0.2f);
    EXPECT_FALSE(Active(Offer + "/Text_Description"));
    Headless::StepSeconds(0.1f); // the title is in
    EXPECT_FLOAT_EQ(TransformAt(Offer + "/TitleBackground").LocalPosition().x, 0.0f);
    EXPECT_TRUE(Active(Offer + "/Text_Description"));
    EXPECT_TRUE(Active(Button));
    EXPECT_LT(TransformAt(Button).Position().y, buttonY) << "the button rises from below the screen";
    EXPECT_EQ(Plays("Woosh"), 1u);

    Headless::StepSeconds(0.3f); // 0.6 s: risen, pulsing
    EXPECT_FLOAT_EQ(TransformAt(Button).Position().y, buttonY);
    EXPECT_GT(TransformAt(Button).LocalScale().x, 1.0f);
    // 0.6 + 1.8 = 2.4 s: the label is still off. It appears before 2.6 s, not yet opaque, and has
    // its full alpha by 2.9 s.
    Headless::StepSeconds(1.8f);
    EXPECT_FALSE(Active(NoThanks));
    Headless::StepSeconds(0.2f); // 2.6 s
    EXPECT_TRUE(Active(NoThanks));
    EXPECT_LT(Alpha(NoThanks), 1.0f);
    Headless::StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Alpha(NoThanks), 1.0f);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(OpportunityMenuManagerTest, TheGetLabelReplacesEveryMarkWithTheValue) {
    struct Case {
        std::string templateText;
        int value;
        std::string shown;
    };
    const Case cases[] = {
        {"+#$", 10, "+10"},
        {"#$ + #$", 25, "25 + 25"},
        {"Free", 10, "Free"},
        {"#$#$", -3, "-3-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateText);
        Restart();
        OpportunityMenuManager& offer = PlaceOffer();
        // Set after the first frame but before the show, since it is the show that builds the
        // label. With "#$#$" and -3 both marks are replaced, sign included, which gives "-3-3"; a
        // template without the mark is shown as it stands.
        offer.OpportunityTextTemplate = c.templateText;
        offer.OpportunityValue = c.value;
        UIManager::ShowMenu(MenuTypes::Opportunity);
        EXPECT_EQ(TextAt(Button + "/Text"), c.shown);
    }
}

TEST_F(OpportunityMenuManagerTest, WithSoundOffOrNoShowSoundNothingPlays) {
    // An audio manager exists here, so the silence comes from the volume setting and not from a
    // missing player.
    Platform::SceneObject::Create("Audio").AddComponent<AudioManager>();
    OpportunityMenuManager& offer = PlaceOffer();
    UIManager::ShowMenu(MenuTypes::Opportunity);
    Headless::StepSeconds(1.0f);
    EXPECT_EQ(Plays("Pop") + Plays("Woosh"), 0u);

    Quorvane::Settings::WriteSetting("SoundVolume", 50.0f);
    offer.ShowSound = "";
    // The screen is hidden first so that the second show runs a whole entrance. Only the show
    // sound is blank by then: the one Woosh counted comes from this second entrance, as the first
    // was silent.
    UIManager::HideMenu(MenuTypes::Opportunity);
    UIManager::ShowMenu(MenuTypes::Opportunity);
    Headless::StepSeconds(1.0f);
    EXPECT_EQ(Plays("Pop"), 0u);
    EXPECT_EQ(Plays("Woosh"), 1u);
}

TEST_F(OpportunityMenuManagerTest, AGetTapDuringTheRiseFindsNoPulseAndThePulseStillStarts) {
    SoundOn();
    OpportunityMenuManager& offer = PlaceOffer();
    UIManager::ShowMenu(MenuTypes::Opportunity);
    // At 0.35 s the title is in and the button is on its way up, so the tap finds no pulse to
    // stop. Another 0.3 s leads to 0.65 s, past the end of the rise at 0.6 s, and the pulse must
    // be running.
    Headless::StepSeconds(0.35f);
    // Clears the calls recorded during the entrance, so that the counts below belong to the tap
    // alone.
    audio->Clear();
    offer.GetTapped();
    EXPECT_EQ(TapSounds(), 1u);
    EXPECT_GT(audio->Count(CallKind::Stop), 0u) << "every sound stopped for the video";
    EXPECT_TRUE(offer.IsMenuVisible) << "the screen stays";
    Headless::StepSeconds(0.3f);
    EXPECT_GT(TransformAt(Button).LocalScale().x, 1.0f) << "the pulse starts when the rise ends";

    // A get tap on the pulsing button ends the pulse.
    Headless::TapControl(Button);
    Headless::StepSeconds(0.5f);
    EXPECT_FALSE(Tweens::IsTweening(TransformAt(Button)));
    EXPECT_TRUE(offer.IsMenuVisible);
}

TEST_F(OpportunityMenuManagerTest, NoThanksStopsThePulseAndHidesThroughTheKey) {
    OpportunityMenuManager& offer = PlaceOffer();
    int closed = 0;
    UIManager::MenuClosed.AddCallback([&](Object*, const MenuClosedEventArgs& e) {
        if (e.ClosedMenu() == MenuTypes::Opportunity) ++closed;
    });
    UIManager::ShowMenu(MenuTypes::Opportunity);
    // The label has its full alpha by 2.9 s, so at 3 s it can be tapped; the button is still
    // pulsing, so there is a pulse to stop.
    Headless::StepSeconds(3.0f);
    Headless::TapControl(NoThanks);
    EXPECT_FALSE(offer.IsMenuVisible);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Tweens::IsTweening(TransformAt(Button)));
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::None);
}

// Every step of the timeline is bound to the screen.
TEST_F(OpportunityMenuManagerTest, RemovedAtAnyPointOfTheEntranceNothingOfItRunsOn) {
    // The moments fall in different steps: just shown, title sliding, button rising, button
    // pulsing, and about when the no-thanks label appears.
    for (float at : {0.0f, 0.1f, 0.4f, 1.0f, 2.55f}) {
        SCOPED_TRACE(at);
        Restart();
        OpportunityMenuManager& offer = PlaceOffer();
        UIManager::ShowMenu(MenuTypes::Opportunity);
        if (at > 0.0f) Headless::StepSeconds(at);
        Destroy(offer.GetSceneObject());
        Headless::Step();
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
        // 3 s are longer than the 2.9 s entrance, so any step still pending would run and meet the
        // destroyed screen.
        Headless::StepSeconds(3.0f);
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

TEST_F(OpportunityMenuManagerTest, AScreenHiddenDuringItsEntranceBringsNoPartBack) {
    for (float at : {0.1f, 0.4f, 1.0f}) {
        SCOPED_TRACE(at);
        Restart();
        OpportunityMenuManager& offer = PlaceOffer();
        UIManager::ShowMenu(MenuTypes::Opportunity);
        Headless::StepSeconds(at);
        UIManager::HideAllMenus();
        Headless::StepSeconds(3.0f);
        EXPECT_FALSE(offer.IsMenuVisible);
        for (const std::string& part : {Offer + "/Text_Description", Button, NoThanks})
            EXPECT_FALSE(Active(part)) << part;
    }
}

TEST_F(OpportunityMenuManagerTest, ShownTwiceTheButtonPulsesOnce) {
    OpportunityMenuManager& offer = PlaceOffer();
    UIManager::ShowMenu(MenuTypes::Opportunity);
    Headless::StepSeconds(0.6f);
    // Called on the screen itself while it is visible, at 0.6 s when the first pulse has begun.
    // The second entrance brings its own pulse 0.6 s later; a first one left running would go on
    // after NoThanksTapped.
    offer.ShowMenu();
    Headless::StepSeconds(0.6f);
    offer.NoThanksTapped();
    EXPECT_FALSE(Tweens::IsTweening(TransformAt(Button))) << "no earlier pulse is left behind";
}

TEST_F(OpportunityMenuManagerTest, ThePointerScreenRegistersAndRemembersItsPointersStartScale) {
    Place("PointerScreen");
    SceneObject& second = Place("PointerScreen");
    // Set before the first frame, in which the screen stores the pointer's scale as its start
    // scale.
    TransformAt("Canvas/PointerScreen/Pointer").SetLocalScale(Vector3(2.0f, 2.0f, 1.0f));
    Headless::Step();
    auto& screen = ScreenOf<PointerMenuManager>(MenuTypes::Pointer);
    EXPECT_NE(&screen.GetSceneObject(), &second) << "the first screen keeps the key";
    EXPECT_EQ(screen.StartScale(), (Vector3{2.0f, 2.0f, 1.0f}));
    EXPECT_FALSE(Active("Canvas/PointerScreen/Pointer"));

    UIManager::ShowMenu(MenuTypes::Pointer);
    EXPECT_TRUE(Active("Canvas/PointerScreen/Pointer"));
    const float restY = TransformAt("Canvas/PointerScreen/Pointer").LocalPosition().y;
    Headless::StepSeconds(0.5f);
    EXPECT_GT(TransformAt("Canvas/PointerScreen/Pointer").LocalPosition().y, restY) << "the pointer hops";
    UIManager::HideMenu(MenuTypes::Pointer);
    EXPECT_FALSE(Active("Canvas/PointerScreen/Pointer"));
    EXPECT_EQ(screen.StartScale(), (Vector3{2.0f, 2.0f, 1.0f}));
}

// The overlay has no close of its own code: its close button hides it through
// the registry, so the screen below is current again and hears that it closed.
TEST_F(OpportunityMenuManagerTest, ThePointerScreensCloseButtonHidesItThroughTheRegistry) {
    SoundOn();
    Place("PointerScreen");
    Headless::Step();
    std::vector<MenuTypes> closed;
    const std::size_t listener = UIManager::MenuClosed.AddCallback(
        [&](Object*, const MenuClosedEventArgs& e) { closed.push_back(e.ClosedMenu()); });
    UIManager::ShowMenu(MenuTypes::Pointer);
    ASSERT_TRUE(Active("Canvas/PointerScreen/Btn_Close"));
    // The tap on the fade sounds but closes nothing, so the sound count is 1 here and 2 after the
    // close button.
    Headless::TapControl("Canvas/PointerScreen/Fade");
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::Pointer) << "a tap beside the pointer keeps it";
    EXPECT_EQ(TapSounds(), 1u);

    Headless::TapControl("Canvas/PointerScreen/Btn_Close");
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::None);
    EXPECT_TRUE(UIManager::VisibleMenus().empty());
    EXPECT_EQ(closed, std::vector<MenuTypes>{MenuTypes::Pointer});
    EXPECT_FALSE(Active("Canvas/PointerScreen/Pointer"));
    EXPECT_FALSE(ScreenOf<PointerMenuManager>(MenuTypes::Pointer).IsMenuVisible);
    EXPECT_EQ(TapSounds(), 2u);
    // The listener writes to a vector local to this test, so it is removed before that vector
    // goes.
    UIManager::MenuClosed.RemoveCallback(listener);
}

} // namespace
