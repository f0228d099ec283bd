/*
 * Checks which animator state a character plays, at what speed, and how it finds its way back to
 * Idle. Queued commands are text and are taken up in a step, while a direct RunAnimation acts at
 * once. The character keeps its logical animation apart from the animator's state, and the idle
 * loop changes just the latter. StepClocks takes real seconds first and scaled seconds second,
 * which lets a case show which clock a delay follows. Where the idle loop picks its rows at
 * random, the draws are scripted beforehand.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Core/Random.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "game/Base/CharacterTestScene.h"

using namespace Platform;

namespace {

class CharacterAnimationTest : public CharacterTestScene::Fixture {};

// The speed part is taken when above -1; otherwise the row's own speed (Walk's is 2, Run's 1.5).
TEST_F(CharacterAnimationTest, AMoveRunsTheAnimatorAtItsSpeedPartAboveMinusOneElseAtTheRowsSpeed) {
    struct Case {
        CharacterCommands command;
        const char* speedParts;
        float speed;
        const char* state;
    };
    // The parts follow a target point and a duration of 1 s. Neither -1 nor -3 is above -1, so
    // both give the Walk row's 2, while -0.5 is above it and is used as it stands, negative. In
    // the WalkBy row the speed is followed by a further part, LOCAL, which must not disturb it.
    const Case cases[] = {
        {CharacterCommands::Walk, "", 1.0f, "Walk"}, // no speed part: 1, whatever the row says
        {CharacterCommands::Walk, ",-1", 2.0f, "Walk"},        {CharacterCommands::Walk, ",-3", 2.0f, "Walk"},
        {CharacterCommands::Walk, ",-0.5", -0.5f, "Walk"},     {CharacterCommands::Walk, ",0.25", 0.25f, "Walk"},
        {CharacterCommands::WalkBy, ",3,LOCAL", 3.0f, "Walk"}, {CharacterCommands::Run, "", 1.0f, "Run"},
        {CharacterCommands::RunBy, ",-1", 1.5f, "Run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CharacterTestScene::CommandName(c.command) + c.speedParts);
        // The framework sets up once per test, so each row rebuilds the scene by hand; the
        // framework's own TearDown then closes the last row's scene.
        TearDown();
        SetUp();
        TestCharacter& ch = Make();
        Queue(c.command, Point({0, 0, 3}) + ",1" + c.speedParts);
        Headless::Step();
        EXPECT_EQ(Anim().CurrentState(), c.state);
        EXPECT_FLOAT_EQ(Anim().Speed(), c.speed);
        // Back at Idle, the Idle row's speed.
        Headless::StepSeconds(1.0f);
        // One second covers the duration of the move, so the command is gone and the character has
        // gone back to Idle by itself.
        EXPECT_FALSE(ch.CurrentCommand());
        EXPECT_EQ(ch.CurrentAnimation(), CharacterAnimations::Idle);
        EXPECT_FLOAT_EQ(Anim().Speed(), 1.0f);
    }
}

TEST_F(CharacterAnimationTest, RunAnimationSwitchesOnlyWhenTheAnimationChangesOrIsForced) {
    TestCharacter& c = Make();
    Headless::Step(3);
    const float idleTime = Anim().NormalizedTime();
    // The time must have moved off 0, or the two checks below could not tell an animation left
    // running from one started over.
    ASSERT_GT(idleTime, 0.0f);

    c.RunAnimation(CharacterAnimations::Idle);
    EXPECT_EQ(Anim().NormalizedTime(), idleTime) << "an unforced switch to the current animation does nothing";
    c.RunAnimation(CharacterAnimations::Idle, true);
    EXPECT_EQ(Anim().NormalizedTime(), 0.0f) << "a forced one starts it over";

    // The row's speed and cross-fade in the animator's own seconds.
    c.RunAnimation(CharacterAnimations::Hit);
    EXPECT_EQ(Anim().CurrentState(), "Hit");
    EXPECT_EQ(Anim().PreviousState(), "Idle");
    EXPECT_FLOAT_EQ(Anim().Speed(), 0.5f);
    EXPECT_EQ(c.MyCurrentCharacterAnimation.Name, "Hit");
    // A frame is 0.1 s and Hit runs at speed 0.5, so a frame moves the animator's clock by 0.05 s.
    // Three frames leave it inside the 0.2 s cross-fade and the fourth ends it.
    Headless::Step(3); // 0.15 s of the animator's clock
    EXPECT_TRUE(Anim().IsInTransition());
    Headless::Step(); // 0.2 s
    EXPECT_FALSE(Anim().IsInTransition());
}

TEST_F(CharacterAnimationTest, AnAnimationWithoutARowFadesToNoStateAtSpeedOneAndAddsNoRow) {
    TestCharacter& c = Make();
    // Hit comes first because its row has speed 0.5 and a name: the 1 and the empty name found
    // after Roll are then seen to be set anew, not left over.
    c.RunAnimation(CharacterAnimations::Hit);
    testing::internal::CaptureStderr();
    // Roll has no row, so a default one with an empty name is used. The animator reports that name
    // as an unknown state, yet the character's logical animation still becomes Roll.
    c.RunAnimation(CharacterAnimations::Roll);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("no state \"\""), std::string::npos) << report;
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Roll);
    EXPECT_FLOAT_EQ(Anim().Speed(), 1.0f);
    EXPECT_EQ(c.MyCurrentCharacterAnimation.Animation, CharacterAnimations::None);
    EXPECT_EQ(c.MyCurrentCharacterAnimation.Name, "");
    // The table keeps its five rows: asking for a missing animation must not insert one.
    EXPECT_EQ(c.Animations.size(), 5u);
    EXPECT_EQ(c.GetCharacterAnimation(CharacterAnimations::Roll).CrossFadeDuration, 0.0f);
}

TEST_F(CharacterAnimationTest, AResetReturnsAfterItsScaledDelayAndANewSwitchCancelsIt) {
    TestCharacter& c = Make();
    // Plays Hit unforced and asks for Jump after 0.5 s.
    c.RunAnimation(CharacterAnimations::Hit, false, CharacterAnimations::Jump, 0.5f);
    EXPECT_EQ(c.MyAnimatorEndRunAnimation, CharacterAnimations::Jump);
    // Three seconds of real time pass but just 0.4 s of scaled time, so the reset is not yet due;
    // the next 0.1 s of scaled time brings it to 0.5 s.
    Headless::StepClocks(3.0f, 0.4f);
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Hit);
    Headless::StepClocks(0.0f, 0.1f);
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Jump);
    EXPECT_EQ(c.MyAnimatorEndRunAnimation, CharacterAnimations::None);

    c.RunAnimation(CharacterAnimations::Hit, false, CharacterAnimations::Idle, 0.5f);
    Headless::StepSeconds(0.2f);
    // Comes 0.2 s into the 0.5 s delay. Were the old reset still pending, it would put Idle back
    // within the second that follows.
    c.RunAnimation(CharacterAnimations::Run);
    Headless::StepSeconds(1.0f);
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Run);
}

// Hit,0.8 from Idle, with idle rows and the first idle animation played.
TEST_F(CharacterAnimationTest, ATimedAnimateEndsTheIdleLoopAndReturnsToIdleWithAPause) {
    TestCharacter& c = Make({}, true);
    // The ints pick the idle rows, 1 for Idle_B and then 0 for Idle_A. The floats are the pauses:
    // the 4 s one is cancelled by the Animate command, and the 3 s one is drawn when the loop
    // starts again.
    Random::ScriptInts({1, 0});
    Random::ScriptFloats({4.0f, 3.0f});
    // A frame of no length on either clock: it lets the character act without using up any delay.
    Headless::StepClocks(0.0f, 0.0f);
    EXPECT_EQ(Anim().CurrentState(), "Idle_B") << "the first idle animation plays at once";
    EXPECT_FALSE(c.SkipFirstDelayOnIdleLoop);
    EXPECT_TRUE(c.IsInvoking("RunNextIdleAnimation"));

    Queue(CharacterCommands::Animate, "Hit,0.8");
    Headless::StepClocks(0.0f, 0.0f);
    EXPECT_EQ(Anim().CurrentState(), "Hit");
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Hit);
    EXPECT_FALSE(c.IsInvoking("RunNextIdleAnimation"));
    // The return to Idle is a delayed call of its own, separate from the command's wait, which is
    // why the two can end at different times below.
    EXPECT_TRUE(c.IsInvoking("SetEndAnimation"));

    // Completes by 0.8 s of real time; the animation stays until 0.8 s of scaled time.
    Headless::StepClocks(0.8f, 0.0f);
    EXPECT_FALSE(c.CurrentCommand());
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Hit);
    Headless::StepClocks(0.0f, 0.7f);
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Hit);
    Headless::StepClocks(0.0f, 0.1f);
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Idle);
    EXPECT_EQ(Anim().CurrentState(), "Idle");

    // The loop starts again with the drawn pause of 3 s, not at once.
    EXPECT_TRUE(c.IsInvoking("RunNextIdleAnimation"));
    Headless::StepClocks(0.0f, 2.9f);
    EXPECT_EQ(Anim().CurrentState(), "Idle");
    Headless::StepClocks(0.0f, 0.1f);
    EXPECT_EQ(Anim().CurrentState(), "Idle_A");
    // An idle step changes neither the logical animation nor the speed.
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Idle);
    EXPECT_EQ(c.MyCurrentCharacterAnimation.Name, "Idle");
    EXPECT_FLOAT_EQ(Anim().Speed(), 1.0f);
    EXPECT_TRUE(c.IsInvoking("RunNextIdleAnimation"));
}

TEST_F(CharacterAnimationTest, TheIdleLoopPausesWithinItsTimingAndCanBeRunAtOnce) {
    TestCharacter& c = Make({}, true);
    c.SkipFirstDelayOnIdleLoop = false;
    // Equal ends fix the pause at 1 s, so no float has to be scripted.
    c.IdleLoopTiming = {1.0f, 1.0f};
    // Rows in the order they are drawn: Idle_A after the first pause, Idle_B when run by hand,
    // then Idle_A again.
    Random::ScriptInts({0, 1, 0});
    Headless::StepClocks(0.0f, 0.0f);
    EXPECT_EQ(Anim().CurrentState(), "Idle");
    Headless::StepClocks(0.0f, 0.9f);
    EXPECT_EQ(Anim().CurrentState(), "Idle");
    Headless::StepClocks(0.0f, 0.1f);
    EXPECT_EQ(Anim().CurrentState(), "Idle_A");

    // Uses up half of the pending 1 s pause before the loop is run by hand.
    Headless::StepClocks(0.0f, 0.5f);
    c.RunIdleLoopImmediately();
    EXPECT_EQ(Anim().CurrentState(), "Idle_B");
    // The pending one was cancelled; the next comes a whole pause later.
    Headless::StepClocks(0.0f, 0.9f);
    // The old pause would have ended 0.5 s after the run by hand, and the next drawn row is
    // Idle_A, so Idle_B still showing at 0.9 s proves that it was cancelled.
    EXPECT_EQ(Anim().CurrentState(), "Idle_B");
    Headless::StepClocks(0.0f, 0.1f);
    EXPECT_EQ(Anim().CurrentState(), "Idle_A");
}

TEST_F(CharacterAnimationTest, WithoutIdleRowsThereIsNoIdleLoop) {
    TestCharacter& c = Make();
    Headless::Step();
    EXPECT_FALSE(c.IsInvoking("RunNextIdleAnimation"));
    // The flag is cleared when the first idle animation plays, as the timed case shows; still set,
    // it tells that the loop never began.
    EXPECT_TRUE(c.SkipFirstDelayOnIdleLoop);
    // Run by name with no rows: an error of its own, not a read past the table.
    testing::internal::CaptureStderr();
    Queue(CharacterCommands::CallMethod, "RunNextIdleAnimation");
    Headless::Step();
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("OutOfRangeError"), std::string::npos) << report;
    EXPECT_EQ(NewErrors(), 1u);
}

TEST_F(CharacterAnimationTest, ASceneSetsTheTablesAndTheIdleTiming) {
    // Enum values are given by name, and the state names differ from them on purpose: "Stand" for
    // Idle and "Stroll" for Walk show that the animator is driven by the row's Name.
    assets.Write("Scenes/Characters.json", R"({"objects": [{"name": "Stick", "components": [
        {"type": "Animator", "fields": {"States": [{"Name": "Stand"}, {"Name": "Stroll"}, {"Name": "Yawn"}]}},
        {"type": "CharacterBase", "fields": {
            "Animations": [{"Animation": "Idle", "Name": "Stand"},
                           {"Animation": "Walk", "Name": "Stroll", "BaseSpeed": 1.25, "CrossFadeDuration": 0.1}],
            "SkipFirstDelayOnIdleLoop": false,
            "IdleLoopTiming": {"Min": 0.5, "Max": 0.5},
            "IdleAnimations": [{"Name": "Yawn"}]}}]}]})");
    SceneManager::LoadScene("Characters");
    Headless::Step();
    CharacterBase& c = *SceneObject::Find("Stick")->GetComponent<CharacterBase>();
    ASSERT_EQ(c.Animations.size(), 2u);
    EXPECT_EQ(c.Animations[1].Animation, CharacterAnimations::Walk);
    EXPECT_FLOAT_EQ(c.Animations[1].BaseSpeed, 1.25f);
    Animator& animator = *c.GetSceneObject().GetComponent<Animator>();
    EXPECT_EQ(animator.CurrentState(), "Stand");
    Headless::StepSeconds(0.5f);
    EXPECT_EQ(animator.CurrentState(), "Yawn");

    // Goes straight into the list of the character found in the scene. The offset's parts are
    // split by '#', then come the duration 1 and the speed -1, which is not above -1 and so yields
    // the row's 1.25.
    c.Commands.emplace_back(CharacterCommands::WalkBy, "1#0#0,1,-1");
    Headless::Step();
    EXPECT_EQ(animator.CurrentState(), "Stroll");
    EXPECT_FLOAT_EQ(animator.Speed(), 1.25f);
}

} // namespace
