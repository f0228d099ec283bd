/*
 * Drives the power meter screen through the headless platform, from its placed template to its
 * removal, and reads the results from labels, active flags, tweens and recorded sounds. The model
 * behind the numbers is a gauge from 0 to 180: a new press adds the raise speed, 180 a second
 * drain away, and the count is the highest value reached times the total count, divided by 180 and
 * cut to a whole number. A run ends with a full gauge or after five seconds. With a count it then
 * offers its two buttons, and with none it hides. Tests set the meter's fields first, show it,
 * then press and step the clocks, since each expected number depends on exactly how much game time
 * has passed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/UI/OpportunityMenuManager.h"
#include "Scripts/Common/UI/PowerMeterMenuManager.h"
#include "game/Common/UI/SideScreens.h"

using namespace Platform;
using Quorvane::AdManager;
using Quorvane::MenuClosedEventArgs;
using Quorvane::MenuTypes;
using Quorvane::RewardedVideoRewardedEventArgs;
using Quorvane::UIManager;
using CallKind = Platform::Headless::HeadlessAudio::CallKind;

namespace {

const std::string Meter = "Canvas/PowerMeterScreen";
// Somewhere on the screen that no button covers.
const Vector2 Anywhere{540.0f, 1700.0f};
// The length of one ordinary frame in seconds. It goes in as the first clock of a step, while the
// second argument, the game time, is chosen separately.
constexpr float Frame = 1.0f / 60.0f;

class PowerMeterMenuManagerTest : public SideScreens::Fixture {
protected:
    // The template through its first frame.
    PowerMeterMenuManager& PlaceMeter() {
        Place("PowerMeterScreen");
        Headless::Step();
        return ScreenOf<PowerMeterMenuManager>(MenuTypes::Opportunity);
    }

    // A press and its release that take no game time: the gauge does not fall
    // and the clock stands still, so the presses add up exactly.
    static void QuickTap() {
        Headless::Press(Anywhere);
        Headless::StepClocks(Frame, 0.0f);
        Headless::Release();
        Headless::StepClocks(Frame, 0.0f);
    }
    static void QuickTaps(int n) {
        for (int i = 0; i < n; ++i) QuickTap();
    }

    static std::string Count() { return TextAt(Meter + "/Text_Count"); }
    // The needle's angle once its turn tween is done: 90 - v.
    static float Needle() { return ZAngle(Meter + "/PowerMeter_Pointer"); }

    // The total since the recorder was last cleared, not for one showing, so numbers add up over
    // repeated showings.
    std::size_t Plays(const char* clip) const { return audio->Count(CallKind::Play, clip); }
};

TEST_F(PowerMeterMenuManagerTest, TheTemplateRegistersUnderOpportunityTranslatedAndHidden) {
    PowerMeterMenuManager& meter = PlaceMeter();
    EXPECT_EQ(UIManager::Menus().At(MenuTypes::Opportunity).Get(), &meter);
    EXPECT_EQ(TextAt(Meter + "/Text_PowerMeter"), "Power Meter");
    EXPECT_EQ(TextAt(Meter + "/Btn_NoThanks/Text"), "No, thanks");
    EXPECT_EQ(TextAt(Meter + "/Btn_GetPower/Text"), "Get");
    EXPECT_EQ(Count(), "x0") << "the prefix and 0 at the first frame";
    EXPECT_FALSE(Active(Meter + "/PowerMeter_Meter"));
    EXPECT_FALSE(meter.IsMenuVisible);
    EXPECT_FALSE(meter.IsPlayerRewarded());
    // A current score of 0 against a required 1 means the score is not reached, which is why tests
    // that leave both alone get the button with the ad picture.
    EXPECT_EQ(meter.CurrentScore(), 0);
    EXPECT_EQ(meter.RequiredScore(), 1);
}

TEST_F(PowerMeterMenuManagerTest, ARunStartsWithAnEmptyGaugeTheHintAndTheSpin) {
    PlaceMeter();
    UIManager::ShowMenu(MenuTypes::Opportunity);
    for (const char* on : {"Fade", "PowerMeter_Meter", "PowerMeter_Pointer", "Text_Count", "Finger", "Power_Icon",
                           "Power_Icon/Light", "Text_PowerMeter"})
        EXPECT_TRUE(Active(Meter + "/" + on)) << on;
    for (const char* off : {"Btn_GetPower", "Btn_NoThanks"}) EXPECT_FALSE(Active(Meter + "/" + off)) << off;
    EXPECT_NEAR(Needle(), 90.0f, 1e-3f);
    // This is the count's starting place. When a run ends with a count, the label moves from here
    // to midway between the title and the get button.
    EXPECT_FLOAT_EQ(TransformAt(Meter + "/Text_Count").LocalPosition().y, -680.9299f);

    // The hint taps four times a second, the flash on for a moment of each tap.
    int flashes = 0;
    bool was = false;
    for (int i = 0; i < 60; ++i) {
        Headless::Step();
        const bool now = Active(Meter + "/Tap");
        if (now && !was) ++flashes;
        was = now;
    }
    EXPECT_EQ(flashes, 4);
    const float before = TransformAt(Meter + "/Power_Icon/Light").LocalEulerAngles().z;
    Headless::StepSeconds(1.25f);
    float turned = TransformAt(Meter + "/Power_Icon/Light").LocalEulerAngles().z - before;
    // Euler angles wrap at 360, so a turn from 300 to 30 would give -270; adding 360 restores the
    // 90 really turned. At 5 s a turn, 1.25 s is a quarter of it.
    if (turned < 0.0f) turned += 360.0f;
    EXPECT_NEAR(turned, 90.0f, 2.0f) << "a whole turn every 5 s";
    EXPECT_GT(TransformAt(Meter + "/Text_PowerMeter").LocalScale().x, 1.0f) << "the title pulses";
}

TEST_F(PowerMeterMenuManagerTest, WithoutTheIconItStaysOff) {
    PowerMeterMenuManager& meter = PlaceMeter();
    // The flag has to be set before the showing, because that is when the icon is switched on and
    // its light starts to turn.
    meter.ShowPowerMeterIcon = false;
    UIManager::ShowMenu(MenuTypes::Opportunity);
    EXPECT_FALSE(Active(Meter + "/Power_Icon"));
    EXPECT_FALSE(Tweens::IsTweening(TransformAt(Meter + "/Power_Icon/Light")));
}

TEST_F(PowerMeterMenuManagerTest, AHeldPressLiftsTheGaugeOnceAndTheGaugeFallsAt180ASecond) {
    PowerMeterMenuManager& meter = PlaceMeter();
    meter.PowerMeterTotalCount = 180; // the count is then the highest value, in whole units
    UIManager::ShowMenu(MenuTypes::Opportunity);
    Headless::Press(Anywhere);
    Headless::StepClocks(Frame, 0.0f);
    EXPECT_EQ(Count(), "x30");
    Headless::StepClocks(Frame, 0.05f); // the needle's turn ends
    Headless::StepClocks(Frame, 0.05f); // still held: no new lift, and the fall goes on
    // One lift of 30 less two falls of 0.05 * 180 = 9 leaves 12. The count stays at 30 because it
    // follows the highest value, not the present one.
    EXPECT_NEAR(Needle(), 90.0f - 12.0f, 1e-3f) << "the needle stands at 90 - v";
    EXPECT_EQ(Count(), "x30");
    Headless::Release();
    // This fall would be 18 with only 12 left, so the value stops at 0 and the needle returns to
    // 90.
    Headless::StepClocks(Frame, 0.1f);
    EXPECT_NEAR(Needle(), 90.0f, 1e-3f) << "never below an empty gauge";

    Headless::Press(Anywhere); // a new press lifts again, to no new highest value
    Headless::StepClocks(Frame, 0.0f);
    Headless::Release();
    Headless::StepClocks(Frame, 0.05f);
    Headless::StepClocks(Frame, 0.0f);
    // The lift from empty reaches 30 and 0.05 s takes 9, leaving 21. The last frame passes no game
    // time and so adds no fall.
    EXPECT_NEAR(Needle(), 90.0f - 21.0f, 1e-3f);
    EXPECT_EQ(Count(), "x30");
    Headless::Press(Anywhere);
    Headless::StepClocks(Frame, 0.0f);
    Headless::Release();
    Headless::StepClocks(Frame, 0.05f);
    Headless::StepClocks(Frame, 0.0f);
    // The press lifts 21 to 51, a new highest value that the count keeps, and the fall of 9 then
    // brings the needle's value to 42.
    EXPECT_NEAR(Needle(), 90.0f - 42.0f, 1e-3f);
    EXPECT_EQ(Count(), "x51");
}

TEST_F(PowerMeterMenuManagerTest, APressAlreadyHeldAtTheShowingCountsOnTheFirstFrame) {
    PowerMeterMenuManager& meter = PlaceMeter();
    meter.PowerMeterTotalCount = 6;
    // The button goes down a whole frame before the showing, so the meter cannot have seen the
    // moment of the press. It still gets one lift: 30 * 6 / 180 = 1.
    Headless::Press(Anywhere);
    Headless::Step();
    UIManager::ShowMenu(MenuTypes::Opportunity);
    Headless::Step();
    EXPECT_EQ(Count(), "x1");
}

// With a total count of 3 the count steps at a highest value of 60, 120 and 180.
TEST_F(PowerMeterMenuManagerTest, TheCountStepsAtItsShareOfTheFullGauge) {
    PowerMeterMenuManager& meter = PlaceMeter();
    meter.PowerMeterTotalCount = 3;
    // One press now equals one share, 180 / 3 = 60, so each tap lands exactly on a step and checks
    // that reaching the border is enough.
    meter.RaiseSpeed = 60;
    UIManager::ShowMenu(MenuTypes::Opportunity);
    QuickTap();
    EXPECT_EQ(Count(), "x1");
    QuickTap();
    EXPECT_EQ(Count(), "x2");
    EXPECT_TRUE(meter.IsMenuVisible);
    QuickTap();
    EXPECT_EQ(Count(), "x3");
    EXPECT_FALSE(Active(Meter + "/PowerMeter_Meter")) << "the full gauge ends the run in that frame";
}

TEST_F(PowerMeterMenuManagerTest, JustBelowAShareGivesNothingAndTimeUpHidesWithoutAReward) {
    PowerMeterMenuManager& meter = PlaceMeter();
    meter.PowerMeterTotalCount = 3;
    meter.PowerMeterRewardCount = 7;
    // A flag left over from an earlier reward; the run that follows has to clear it, while the old
    // reward count of 7 stays untouched.
    meter.SetIsPlayerRewarded(true);
    std::vector<MenuTypes> closed;
    UIManager::MenuClosed.AddCallback([&](Object*, const MenuClosedEventArgs& e) { closed.push_back(e.ClosedMenu()); });
    UIManager::ShowMenu(MenuTypes::Opportunity);
    QuickTap(); // 30
    Headless::StepClocks(Frame, 0.01f / 180.0f); // falls by 0.01
    QuickTap(); // 59.99
    // The value is 30 - 0.01 + 30 = 59.99, and 59.99 * 3 / 180 is just under 1, which is cut to 0
    // and not rounded up.
    EXPECT_EQ(Count(), "x0");

    // The taps used next to no game time, so this stops at about 4.9 s, inside the five-second
    // run, and the next step passes its end.
    Headless::StepSeconds(4.9f);
    EXPECT_TRUE(meter.IsMenuVisible);
    Headless::StepSeconds(0.2f);
    EXPECT_FALSE(meter.IsMenuVisible);
    EXPECT_FALSE(Active(Meter + "/Fade"));
    EXPECT_FALSE(meter.IsPlayerRewarded());
    EXPECT_EQ(meter.PowerMeterRewardCount, 7);
    EXPECT_EQ(closed, std::vector<MenuTypes>{MenuTypes::Opportunity});
}

TEST_F(PowerMeterMenuManagerTest, FastTappingFillsTheGaugeAndFreezesItWithTheButtons) {
    SoundOn();
    PowerMeterMenuManager& meter = PlaceMeter();
    meter.PowerMeterTotalCount = 1;
    UIManager::ShowMenu(MenuTypes::Opportunity);
    // Late enough for the first count-down sound at 1 s and early enough to miss the second at 2
    // s, so the run ends with the sequence half played.
    Headless::StepSeconds(1.5f);
    ASSERT_EQ(Plays("CountDown1"), 1u);
    // Five lifts make 150, and 150 * 1 / 180 is cut to 0. The sixth makes 180 and the count
    // becomes 1.
    QuickTaps(5);
    EXPECT_EQ(Count(), "x0") << "a total count of 1 comes only with the full gauge";
    QuickTap();
    EXPECT_EQ(Count(), "x1");
    for (const char* off : {"PowerMeter_Pointer", "Tap", "Finger", "PowerMeter_Meter"})
        EXPECT_FALSE(Active(Meter + "/" + off)) << off;
    EXPECT_FALSE(Active(Meter + "/Btn_GetPower")) << "the buttons come when the count has moved";
    // Both clips are stopped when the gauge fills, although only the first has played so far.
    EXPECT_EQ(audio->Count(CallKind::Stop, "CountDown1"), 1u);
    EXPECT_EQ(audio->Count(CallKind::Stop, "CountDown2"), 1u);

    Headless::StepSeconds(0.55f);
    // The target is worked out from where the title and the button stand, in world positions,
    // since local ones would depend on each object's parent.
    const float middle =
        (TransformAt(Meter + "/Btn_GetPower").Position().y + TransformAt(Meter + "/Text_PowerMeter").Position().y) /
        2.0f;
    EXPECT_NEAR(TransformAt(Meter + "/Text_Count").Position().y, middle, 0.01f);
    EXPECT_TRUE(Active(Meter + "/Btn_GetPower"));
    EXPECT_TRUE(Active(Meter + "/Btn_NoThanks"));
    EXPECT_TRUE(Active(Meter + "/Btn_GetPower/Ad"));
    EXPECT_FALSE(Active(Meter + "/Btn_GetPower/Image"));
    EXPECT_EQ(TextAt(Meter + "/Btn_GetPower/Text"), "Get");

    // Frozen: presses and time change nothing, and the count-down stays silent.
    QuickTaps(3);
    // This goes past 8 s since the showing, beyond the time limit and the remaining count-down
    // marks, so a run that was still alive would hide or sound here.
    Headless::StepSeconds(6.0f);
    EXPECT_TRUE(meter.IsMenuVisible);
    EXPECT_EQ(Count(), "x1");
    EXPECT_EQ(Plays("CountDown1"), 1u);
    EXPECT_EQ(Plays("CountDown2"), 0u);
    // The pulse may be anywhere in its cycle, including its start at scale 1, so the bound leaves
    // a little room for rounding.
    EXPECT_GT(TransformAt(Meter + "/Btn_GetPower").LocalScale().x, 1.0f - 1e-6f) << "the get button pulses";
}

TEST_F(PowerMeterMenuManagerTest, GetOnlyAsksForTheVideoAndNoThanksHidesWithTheOutcomeKept) {
    SoundOn();
    PowerMeterMenuManager& meter = PlaceMeter();
    UIManager::ShowMenu(MenuTypes::Opportunity);
    QuickTaps(6);
    Headless::StepSeconds(0.6f);
    // Forgets the sounds of the run, so the tap sounds counted below come from the two buttons
    // alone.
    audio->Clear();

    // The default score is not reached, so the button takes the video path: it stops the pulses of
    // button and title but neither hides the screen nor sets a reward.
    Headless::TapControl(Meter + "/Btn_GetPower");
    EXPECT_TRUE(meter.IsMenuVisible) << "no video is granted, so the screen stays";
    EXPECT_EQ(TapSounds(), 0u);
    EXPECT_FALSE(Tweens::IsTweening(TransformAt(Meter + "/Btn_GetPower")));
    EXPECT_FALSE(Tweens::IsTweening(TransformAt(Meter + "/Text_PowerMeter")));

    Headless::TapControl(Meter + "/Btn_NoThanks");
    EXPECT_FALSE(meter.IsMenuVisible);
    EXPECT_EQ(TapSounds(), 1u);
    EXPECT_FALSE(meter.IsPlayerRewarded());
    EXPECT_EQ(meter.PowerMeterRewardCount, 0);
}

TEST_F(PowerMeterMenuManagerTest, WithTheScoreReachedGetRewardsTheCount) {
    PowerMeterMenuManager& meter = PlaceMeter();
    meter.PowerMeterTotalCount = 3;
    // With 5 held and 4 required the button shows the picture and the price 4 in place of the ad,
    // and a tap rewards at once without a video.
    meter.SetCurrentScore(5);
    meter.SetRequiredScore(4);
    UIManager::ShowMenu(MenuTypes::Opportunity);
    QuickTaps(6);
    Headless::StepSeconds(0.6f);
    EXPECT_TRUE(Active(Meter + "/Btn_GetPower/Image"));
    EXPECT_FALSE(Active(Meter + "/Btn_GetPower/Ad"));
    EXPECT_EQ(TextAt(Meter + "/Btn_GetPower/Text"), "4");
    Headless::TapControl(Meter + "/Btn_GetPower");
    EXPECT_FALSE(meter.IsMenuVisible);
    EXPECT_TRUE(meter.IsPlayerRewarded());
    EXPECT_EQ(meter.PowerMeterRewardCount, 3);
}

TEST_F(PowerMeterMenuManagerTest, ASecondChanceRewardEndsAVisibleMeterOnly) {
    // One row per situation: the location and amount the ad event carries, whether the meter is up
    // when it comes, whether the event should hide it, and whether the player then counts as
    // rewarded.
    struct Case {
        std::string location;
        int amount;
        bool shown;
        bool hidden;
        bool rewarded;
    };
    const Case cases[] = {
        {"SecondChance", 1, true, true, true},
        {"SecondChance", 0, true, true, false},
        {"Opportunity", 1, true, false, false},
        {"SecondChance", 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location + " " + std::to_string(c.amount) + (c.shown ? " shown" : " hidden"));
        // Each row starts from a fresh scene, so a reward or a visible screen from the previous
        // row cannot leak into it.
        Restart();
        PowerMeterMenuManager& meter = PlaceMeter();
        meter.PowerMeterTotalCount = 2;
        if (c.shown) {
            UIManager::ShowMenu(MenuTypes::Opportunity);
            // Three lifts make 90, and 90 * 2 / 180 gives a count of 1, the number expected below
            // as the reward count.
            QuickTaps(3);
        }
        AdManager::Instance().RewardedVideoRewarded.Raise(nullptr,
                                                          RewardedVideoRewardedEventArgs(c.location, c.amount));
        EXPECT_EQ(meter.IsMenuVisible, c.shown && !c.hidden);
        EXPECT_EQ(meter.IsPlayerRewarded(), c.rewarded);
        // The count is handed over whenever the event ends the run, even with an amount of 0; only
        // the rewarded flag depends on the amount.
        EXPECT_EQ(meter.PowerMeterRewardCount, c.hidden ? 1 : 0);
    }
}

TEST_F(PowerMeterMenuManagerTest, ASecondShowingStartsAtZeroWhileTheLabelKeepsTheLastNumber) {
    PowerMeterMenuManager& meter = PlaceMeter();
    meter.PowerMeterTotalCount = 6;
    UIManager::ShowMenu(MenuTypes::Opportunity);
    QuickTaps(2);
    EXPECT_EQ(Count(), "x2");
    Headless::StepSeconds(5.6f); // time up with a count: the buttons come
    ASSERT_TRUE(Active(Meter + "/Btn_NoThanks"));
    Headless::TapControl(Meter + "/Btn_NoThanks");

    UIManager::ShowMenu(MenuTypes::Opportunity);
    // Showing resets the run but does not rewrite the label, so the old 60 * 6 / 180 = 2 stands
    // until the count next changes.
    EXPECT_EQ(Count(), "x2");
    QuickTap();
    EXPECT_EQ(Count(), "x1") << "the run's count starts again from 0";
    EXPECT_TRUE(Active(Meter + "/PowerMeter_Meter"));
}

// The count-down is one sequence, rewound at each showing; hiding does not pause it.
TEST_F(PowerMeterMenuManagerTest, TheCountDownSoundsAtOneTwoThreeAndFourSecondsOfEachShowing) {
    SoundOn();
    PowerMeterMenuManager& meter = PlaceMeter();
    // No press may lift the gauge, so the run ends at five seconds with nothing and the screen
    // hides itself, as asserted before the second showing.
    meter.RaiseSpeed = 0;
    UIManager::ShowMenu(MenuTypes::Opportunity);
    Headless::StepSeconds(0.95f);
    EXPECT_EQ(Plays("CountDown1"), 0u);
    Headless::StepSeconds(0.1f);
    EXPECT_EQ(Plays("CountDown1"), 1u);
    // Now 3.05 s into the showing: the first clip has marked seconds 1, 2 and 3, and the second
    // clip is kept for second 4.
    Headless::StepSeconds(2.0f);
    EXPECT_EQ(Plays("CountDown1"), 3u);
    EXPECT_EQ(Plays("CountDown2"), 0u);
    Headless::StepSeconds(1.0f);
    EXPECT_EQ(Plays("CountDown2"), 1u);
    Headless::StepSeconds(2.0f);
    ASSERT_FALSE(meter.IsMenuVisible);

    UIManager::ShowMenu(MenuTypes::Opportunity);
    Headless::StepSeconds(1.05f);
    // The totals run on from the first showing, so 3 + 1 proves that the sequence went back to its
    // start.
    EXPECT_EQ(Plays("CountDown1"), 4u);
    UIManager::HideMenu(MenuTypes::Opportunity);
    Headless::StepSeconds(2.0f);
    EXPECT_EQ(Plays("CountDown1"), 6u);
    EXPECT_EQ(Plays("CountDown2"), 1u) << "3.05 s after a showing";
    Headless::StepSeconds(1.0f);
    EXPECT_EQ(Plays("CountDown2"), 2u);
}

TEST_F(PowerMeterMenuManagerTest, WithSoundOffNoCountDownPlays) {
    PlaceMeter();
    // The audio manager exists here but sound was not switched on, and 4.5 s covers all four
    // count-down marks before the run's time is up.
    Platform::SceneObject::Create("Audio").AddComponent<AudioManager>();
    UIManager::ShowMenu(MenuTypes::Opportunity);
    Headless::StepSeconds(4.5f);
    EXPECT_EQ(Plays("CountDown1") + Plays("CountDown2"), 0u);
}

TEST_F(PowerMeterMenuManagerTest, AHugeTotalCountSaturatesInsteadOfOverflowing) {
    PowerMeterMenuManager& meter = PlaceMeter();
    meter.PowerMeterTotalCount = std::numeric_limits<int>::max();
    // A single press fills the gauge, so the count should equal the total. As a float the largest
    // int rounds up to 2147483648, one too many for an int, so the conversion needs a limit.
    meter.RaiseSpeed = 180;
    UIManager::ShowMenu(MenuTypes::Opportunity);
    QuickTap();
    EXPECT_EQ(Count(), "x2147483647");
}

// Mend: the meter and the opportunity screen share the key; each hides
// through it only when the key is its own.
TEST_F(PowerMeterMenuManagerTest, SharingTheKeyNoThanksHidesOnlyTheScreenTapped) {
    for (bool meterFirst : {true, false}) {
        SCOPED_TRACE(meterFirst ? "meter first" : "offer first");
        Restart();
        if (meterFirst) Place("PowerMeterScreen");
        Place("OpportunityScreen");
        if (!meterFirst) Place("PowerMeterScreen");
        Headless::Step();
        auto& meter = *SceneObject::FindObjectOfType<PowerMeterMenuManager>(true);
        auto& offer = *SceneObject::FindObjectOfType<OpportunityMenuManager>(true);
        // The screen placed first keeps the key. The cast gives both branches of the choice one
        // pointer type.
        EXPECT_EQ(UIManager::Menus().At(MenuTypes::Opportunity).Get(),
                  meterFirst ? static_cast<MenuManagerBase*>(&meter) : &offer);
        int closed = 0;
        UIManager::MenuClosed.AddCallback([&](Object*, const MenuClosedEventArgs&) { ++closed; });

        // The manager can reach only the screen that holds the key, so both are shown by a direct
        // call to get them visible together.
        meter.CallMethod("ShowMenu");
        offer.CallMethod("ShowMenu");
        meter.PowerMeterTotalCount = 2;
        QuickTaps(3);
        Headless::StepSeconds(0.6f);
        meter.NoThanksPowerMeterTapped();
        EXPECT_FALSE(meter.IsMenuVisible);
        EXPECT_FALSE(Active(Meter + "/Btn_NoThanks")) << "the meter's own no thanks leaves it";
        EXPECT_TRUE(offer.IsMenuVisible);
        // A hide through the manager raises the closed event, while the screen without the key
        // hides itself silently.
        EXPECT_EQ(closed, meterFirst ? 1 : 0);

        meter.CallMethod("ShowMenu");
        offer.NoThanksTapped();
        EXPECT_FALSE(offer.IsMenuVisible);
        EXPECT_FALSE(Active("Canvas/OpportunityScreen/Fade"));
        EXPECT_TRUE(meter.IsMenuVisible);
        // Either order arrives at 1: with the meter first the event came from the meter and the
        // offer adds none, and with the offer first it comes now.
        EXPECT_EQ(closed, 1);
        Headless::StepSeconds(5.1f); // time up with nothing: the meter hides itself
        EXPECT_FALSE(meter.IsMenuVisible);
        EXPECT_FALSE(offer.IsMenuVisible);
        EXPECT_EQ(closed, meterFirst ? 2 : 1);
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

// Mend: the hide stops the pulses too, so showings do not stack them.
TEST_F(PowerMeterMenuManagerTest, HidingStopsEveryEndlessTweenOfTheScreen) {
    PowerMeterMenuManager& meter = PlaceMeter();
    UIManager::ShowMenu(MenuTypes::Opportunity);
    Headless::Step();
    // The baseline is taken one frame into a showing, the same moment as in the loop below, so a
    // single leftover tween would make the numbers differ.
    const std::size_t running = Tweens::ActiveCount();
    QuickTaps(6);
    Headless::StepSeconds(0.6f); // the get button pulses
    ASSERT_TRUE(Tweens::IsTweening(TransformAt(Meter + "/Btn_GetPower")));
    Headless::TapControl(Meter + "/Btn_NoThanks");
    ASSERT_FALSE(meter.IsMenuVisible);
    for (const char* path : {"Finger", "Tap", "Power_Icon/Light", "Text_PowerMeter", "Btn_GetPower", "Text_Count"})
        EXPECT_FALSE(Tweens::IsTweening(TransformAt(Meter + "/" + path))) << path;

    for (int showing = 0; showing < 3; ++showing) {
        UIManager::ShowMenu(MenuTypes::Opportunity);
        Headless::Step();
        EXPECT_EQ(Tweens::ActiveCount(), running) << "showing " << showing;
        UIManager::HideMenu(MenuTypes::Opportunity);
    }
    // Two showings with no hide between them: the second has to drop the tweens of the first, or
    // the count would exceed the baseline.
    meter.CallMethod("ShowMenu");
    meter.CallMethod("ShowMenu");
    Headless::Step();
    EXPECT_EQ(Tweens::ActiveCount(), running) << "a showing over a showing replaces its tweens";
}

TEST_F(PowerMeterMenuManagerTest, RemovedMidRunNothingOfItRunsOn) {
    SoundOn();
    PowerMeterMenuManager& meter = PlaceMeter();
    UIManager::ShowMenu(MenuTypes::Opportunity);
    QuickTaps(6);
    // Stops while the count label is still on its way and the buttons are not yet due, so the
    // removal meets a running tween and pending work.
    Headless::StepSeconds(0.2f);
    const std::size_t handlers = AdManager::Instance().RewardedVideoRewarded.HandlerCount();
    Destroy(meter.GetSceneObject());
    Headless::Step();
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_EQ(AdManager::Instance().RewardedVideoRewarded.HandlerCount(), handlers - 1);
    // Steps past the time when the buttons and the end of the run would have come; a callback into
    // the removed screen would show up as an engine error.
    Headless::StepSeconds(5.0f);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

} // namespace
