/*
 * Drives an Animator by hand-fed frames and checks which state it plays, how far it has got and
 * how a fade mixes two states. The fixture gives it four states, two looping, one that leads on to
 * another and one that simply ends. Frame advances the clocks by a chosen time, so the progress
 * expected can be worked out as time played over state length. The last tests cover names that
 * match no state and states read from a scene file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Render/Animator.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "platform/TestScene.h"

using namespace Platform;
using ::testing::HasSubstr;

namespace {

class AnimatorTest : public TestScene::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        animator = &SceneObject::Create("Stickman").AddComponent<Animator>();
        // The values are name, length in seconds, whether the state loops, and the state that
        // follows it, where an empty name means none. The first one listed is where the animator
        // starts.
        animator->SetStates({{"Idle", 1.0f, true, ""},
                             {"Walk", 0.5f, true, ""},
                             {"Jump", 0.6f, false, "Idle"},
                             {"Hit", 0.4f, false, ""}});
    }

    // One frame of `seconds` of scaled time.
    static void Frame(float seconds) { Headless::StepClocks(seconds, seconds); }

    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndLoopsOnScaledTime) {
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0);
    Frame(0.25f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-5f);
    // Idle is 1 second long, so 1.25 seconds played wraps round to 0.25.
    Frame(1.0f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-5f) << "a looping state starts over at its end";
    Headless::StepClocks(1.0f, 0.0f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-5f) << "real time alone does not move it";
    // At double speed a quarter of a second counts as 0.5, which takes the state from 0.25 to
    // 0.75.
    animator->SetSpeed(2);
    Frame(0.25f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.75f, 1e-5f) << "speed scales its clock";
    animator->SetSpeed(-1);
    Frame(0.25f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.75f, 1e-5f) << "a negative speed holds";
    animator->SetSpeed(1);
    animator->SetEnabled(false);
    Frame(0.25f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.75f, 1e-5f) << "a disabled animator holds";
}

TEST_F(AnimatorTest, ACrossFadeBlendsFromTheStateItLeaves) {
    Frame(0.5f);
    animator->CrossFadeInFixedTime("Walk", 0.2f, 0);
    EXPECT_EQ(animator->CurrentState(), "Walk");
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->PreviousState(), "Idle");
    EXPECT_FLOAT_EQ(animator->TransitionProgress(), 0);
    // Half of the 0.2 second fade is over. Idle has gone from 0.5 to 0.6 of its 1 second, and Walk
    // is at 0.1 / 0.5 = 0.2.
    Frame(0.1f);
    EXPECT_NEAR(animator->TransitionProgress(), 0.5f, 1e-5f);
    EXPECT_NEAR(animator->PreviousNormalizedTime(), 0.6f, 1e-5f) << "the state left plays on beneath";
    EXPECT_NEAR(animator->NormalizedTime(), 0.2f, 1e-5f);
    // The fade ends exactly here, and the state left behind is forgotten: its name reads as empty.
    Frame(0.1f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->PreviousState(), "");
    EXPECT_NEAR(animator->NormalizedTime(), 0.4f, 1e-5f);

    animator->CrossFadeInFixedTime("Walk", 0, 0);
    EXPECT_FALSE(animator->IsInTransition()) << "no fade time switches at once";
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0) << "fading to the current state starts it over";
    animator->SetSpeed(2);
    animator->CrossFadeInFixedTime("Idle", 0.4f, 0);
    // At speed 2 this frame counts as 0.2 seconds, half of the 0.4 second fade.
    Frame(0.1f);
    EXPECT_NEAR(animator->TransitionProgress(), 0.5f, 1e-5f) << "the fade runs on the animator's clock";
}

TEST_F(AnimatorTest, AStateThatDoesNotLoopGoesOnToItsNextStateOrHolds) {
    animator->CrossFadeInFixedTime("Jump", 0, 0);
    Frame(0.3f);
    EXPECT_EQ(animator->CurrentState(), "Jump");
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-5f);
    // Jump has now had 0.7 seconds and is 0.6 long. The 0.1 left over goes to Idle, which is 1
    // second long and so stands at 0.1.
    Frame(0.4f);
    EXPECT_EQ(animator->CurrentState(), "Idle") << "back to idle by itself at the end";
    EXPECT_NEAR(animator->NormalizedTime(), 0.1f, 1e-4f) << "with the time left over";

    animator->CrossFadeInFixedTime("Hit", 0.1f, 0);
    // Far past both the 0.1 second fade and the 0.4 second length, so the progress has to stop at
    // 1.
    Frame(1.0f);
    EXPECT_EQ(animator->CurrentState(), "Hit");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1) << "no next state: it holds its end";
}

TEST_F(AnimatorTest, AnUnknownStateIsReportedOncePerNameAndIgnored) {
    // Moves Idle off its start, so that a refused fade which restarted the state would show in the
    // time below.
    Frame(0.5f);
    ::testing::internal::CaptureStderr();
    animator->CrossFadeInFixedTime("Jmup", 0.1f, 0);
    animator->CrossFadeInFixedTime("Jmup", 0.1f, 0);
    animator->CrossFadeInFixedTime("", 0.0f, 0);
    // A second animator reports the same name again, so what has been reported is kept per
    // animator and not for the whole program.
    Animator& other = SceneObject::Create("Other").AddComponent<Animator>();
    other.CrossFadeInFixedTime("Jmup", 0.1f, 0);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-5f);
    EXPECT_THAT(report, HasSubstr("Stickman (Animator) has no state \"Jmup\""));
    EXPECT_THAT(report, HasSubstr("Stickman (Animator) has no state \"\""));
    EXPECT_THAT(report, HasSubstr("Other (Animator) has no state \"Jmup\""));
    // Four refused calls give three lines, as the repeated name on the first animator is reported
    // once.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 3) << report;
    EXPECT_EQ(Engine::ErrorCount(), 0u) << "it is no error of the frame";
    // A third argument other than the 0 used elsewhere throws, even though the state exists.
    EXPECT_THROW(animator->CrossFadeInFixedTime("Walk", 0.1f, 1), ArgumentError);
}

TEST_F(AnimatorTest, StatesComeFromTheSceneFile) {
    // The file has to be written before LoadScene looks for it. DefaultState names the second
    // state, so starting in Run shows that it overrides the first in the list.
    assets.Write("Scenes/Body.json", R"({"objects": [{"name": "Body", "components": [
        {"type": "Animator", "fields": {"DefaultState": "Run", "Speed": 1.5, "States": [
            {"Name": "Idle", "Length": 2},
            {"Name": "Run", "Length": 0.75},
            {"Name": "Jump", "Length": 0.5, "Loop": false, "Next": "Run"}]}}]}]})");
    SceneManager::LoadScene("Body");
    Animator& body = *SceneObject::Find("Body")->GetComponent<Animator>();
    EXPECT_EQ(body.CurrentState(), "Run");
    EXPECT_FLOAT_EQ(body.Speed(), 1.5f);
    ASSERT_EQ(body.States().size(), 3u);
    EXPECT_TRUE(body.States()[0].Loop) << "states loop unless told";
    EXPECT_EQ(body.States()[2].Next, "Run");
    body.CrossFadeInFixedTime("Jump", 0, 0);
    // Jump is 0.5 long, so reaching the end exactly is enough to go on to the next state.
    Frame(0.5f);
    EXPECT_EQ(body.CurrentState(), "Run");
}

} // namespace
