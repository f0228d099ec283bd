/*
 * Checks how a character works through its command queue, frame by frame. A test makes a character
 * through the fixture, appends commands with Queue and moves time with Headless. The character
 * takes a command off the front of Commands, holds it as CurrentCommand until its tween or wait
 * completes, and goes on to the next in that same call. The tests then look at the body, the
 * animator, the tweens and the error count. A plain Step advances 0.1 s, while StepClocks takes
 * real seconds first and scaled seconds second, so one clock can stand still.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Time.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Common/Game.h"
#include "game/Base/CharacterTestScene.h"

using namespace Platform;
using CharacterTestScene::CommandName;
using ::testing::HasSubstr;

namespace {

class CharacterRunnerTest : public CharacterTestScene::Fixture {};

TEST_F(CharacterRunnerTest, ARunOfImmediateCommandsEndsWithinOneFrame) {
    TestCharacter& c = Make();
    // With no duration part the turn is made at once; from the origin, a target at (3, 0, 0) gives
    // the facing (1, 0, 0) checked below.
    Queue(CharacterCommands::LookAt, Point({3, 0, 0}));
    Queue(CharacterCommands::Animate, "Jump");
    Queue(CharacterCommands::CallMethod, "MoveFinished");

    Headless::Step();

    EXPECT_TRUE(c.Commands.empty());
    EXPECT_FALSE(c.CurrentCommand());
    EXPECT_VEC3_NEAR(Facing(), (Vector3{1, 0, 0}));
    // The character's own record and the animator's state are separate, so both are checked.
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Jump);
    EXPECT_EQ(Anim().CurrentState(), "Jump");
    // The call by name runs in the same frame's delayed-call pass.
    EXPECT_EQ(c.MoveFinishedCalls, 1);
    EXPECT_EQ(NewErrors(), 0u);
}

TEST_F(CharacterRunnerTest, TheNextCommandStartsInsideTheCompletionOfTheOneThatWaited) {
    TestCharacter& c = Make();
    // The queue mixes commands that take time (Walk, Wait) with ones that end at once (LookAt, and
    // Animate without a duration), so one completion has to start several commands.
    Queue(CharacterCommands::Walk, Point({0, 0, 2}) + ",1");
    Queue(CharacterCommands::LookAt, Point({-5, 0, 2}));
    Queue(CharacterCommands::Wait, "0.5");
    Queue(CharacterCommands::Animate, "Hit");

    Headless::Step();
    ASSERT_EQ(c.CurrentCommand()->Command, CharacterCommands::Walk);
    EXPECT_EQ(c.CurrentTween().IsActive(), true);
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Walk);
    EXPECT_VEC3_NEAR(Facing(), (Vector3{0, 0, 1}));
    // A command leaves the queue when it starts, not when it ends: four were queued, the walk is
    // running and three remain.
    EXPECT_EQ(c.Commands.size(), 3u);

    // The walk's tween ends in the frame at 1 s; the turn and the wait start in its completion.
    Headless::Step(8);
    // Nine frames have run, and the frame that started the walk already counted, so it stands at
    // 0.9 s of its 1 s. The next frame is the tenth and ends it.
    EXPECT_EQ(c.CurrentCommand()->Command, CharacterCommands::Walk);
    Headless::Step();
    EXPECT_VEC3_NEAR(Body().Position(), (Vector3{0, 0, 2}));
    // The turn is measured from where the walk ended: from (0, 0, 2) to (-5, 0, 2) is straight
    // along -x. Taken from the origin it would give about (-0.93, 0, 0.37), so this also shows
    // that the turn did not start early.
    EXPECT_VEC3_NEAR(Facing(), (Vector3{-1, 0, 0}));
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Idle);
    ASSERT_TRUE(c.CurrentCommand());
    EXPECT_EQ(c.CurrentCommand()->Command, CharacterCommands::Wait);

    // Appended while it waits: picked up at the wait's completion, in the same call. A
    // wait made inside a completion starts counting in the next frame.
    c.Commands.emplace_back(CharacterCommands::CallMethod, "MoveFinished");
    Headless::Step(4);
    // The wait began inside the tenth frame without counting it, so four more frames make 0.4 s of
    // 0.5 s and the fifth ends it.
    EXPECT_EQ(c.CurrentCommand()->Command, CharacterCommands::Wait);
    Headless::Step();
    EXPECT_FALSE(c.CurrentCommand());
    EXPECT_TRUE(c.Commands.empty());
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Hit);

    // Appended while the runner is free: the next frame's step takes it.
    c.Commands.emplace_back(CharacterCommands::Animate, "Jump");
    Headless::Step();
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Jump);
    EXPECT_EQ(c.MoveFinishedCalls, 1);
    EXPECT_EQ(NewErrors(), 0u);
}

// Waits go by the real clock; moves, jumps and timed turns by the scaled one.
TEST_F(CharacterRunnerTest, WaitsRunOnRealTimeAndMovesOnScaledTime) {
    // Each lasts 0.5 s of its clock.
    struct Case {
        CharacterCommands command;
        const char* parameters;
        // True if the command ends by the real clock, which can differ from the clock that moves
        // the body: the jumps are marked real although their tweens run on scaled time.
        bool realToFinish;
    };
    const Case cases[] = {
        {CharacterCommands::Wait, "0.5", true},
        {CharacterCommands::Animate, "Hit,0.5", true},
        {CharacterCommands::JumpTo, "0#0#4,1,0.5", true},
        {CharacterCommands::JumpBy, "0#0#4,1,0.5", true},
        {CharacterCommands::LookAtItem, "Ball,0.5", true},
        {CharacterCommands::Walk, "0#0#4,0.5", false},
        {CharacterCommands::RunBy, "0#0#4,0.5", false},
        {CharacterCommands::LookAt, "4#0#0,0.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(CommandName(c.command)) + " " + c.parameters);
        // Each row needs a fresh scene and a fresh error mark. The framework has already called
        // SetUp once and calls TearDown after the body, so tearing down first keeps the calls
        // paired.
        TearDown();
        SetUp();
        // Only the LookAtItem row looks for this object; the other rows ignore it.
        SceneObject::Create("Ball").GetTransform().SetPosition({2, 0, 2});
        TestCharacter& ch = Make();
        Queue(c.command, c.parameters);
        const bool real = c.realToFinish;
        // A frame in which no time passes starts the command without using up any of its 0.5 s.
        Headless::StepClocks(0.0f, 0.0f);
        ASSERT_TRUE(ch.CurrentCommand());
        // Only the other clock moves: the command does not end.
        Headless::StepClocks(real ? 0.0f : 2.0f, real ? 2.0f : 0.0f);
        EXPECT_TRUE(ch.CurrentCommand());
        // The 2 s on the other clock must not have counted: 0.4 s on the right one still leaves
        // the command running, and the last 0.1 s brings it to 0.5 s.
        Headless::StepClocks(real ? 0.4f : 0.0f, real ? 0.0f : 0.4f);
        EXPECT_TRUE(ch.CurrentCommand());
        Headless::StepClocks(real ? 0.1f : 0.0f, real ? 0.0f : 0.1f);
        EXPECT_FALSE(ch.CurrentCommand());
        EXPECT_EQ(NewErrors(), 0u);
    }
}

// A jump has two timers: a wait on the real clock that ends the command, and a tween on the scaled
// clock that moves the body. Here both last 1 s and are run one after the other to tell them
// apart.
TEST_F(CharacterRunnerTest, AJumpCompletesByItsWaitNotByItsTween) {
    TestCharacter& c = Make();
    Queue(CharacterCommands::JumpTo, "0#0#4,2,1");
    Headless::StepClocks(0.0f, 0.0f);
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Jump);
    // One real second with the scaled clock standing still: the jump has not moved, the command is done.
    Headless::StepClocks(1.0f, 0.0f);
    EXPECT_FALSE(c.CurrentCommand());
    EXPECT_VEC3_NEAR(Body().Position(), (Vector3{0, 0, 0}));
    // The tween outlives its command, so an empty CurrentCommand does not mean that the body has
    // stopped moving.
    EXPECT_TRUE(Tweens::IsTweening(Body()));
    // The return to Idle is on the scaled clock too.
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Jump);
    Headless::StepClocks(0.0f, 1.0f);
    EXPECT_VEC3_NEAR(Body().Position(), (Vector3{0, 0, 4}));
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Idle);
}

// A jump started from another animation goes back to it at the end, as the test before this one
// shows with Idle. If Jump is already playing, there is nothing to go back to and the character
// stays in Jump.
TEST_F(CharacterRunnerTest, AForcedAnimateBeforeAJumpLeavesNoReturnToIdle) {
    TestCharacter& c = Make();
    Queue(CharacterCommands::Animate, "Jump");
    Queue(CharacterCommands::JumpBy, "0#0#4,2,0.5");
    Headless::Step();
    EXPECT_EQ(c.CurrentCommand()->Command, CharacterCommands::JumpBy);
    // No animation is stored to return to and no SetEndAnimation call is pending, so nothing can
    // change the animation later.
    EXPECT_EQ(c.MyAnimatorEndRunAnimation, CharacterAnimations::None);
    EXPECT_FALSE(c.IsInvoking("SetEndAnimation"));
    // Two seconds are well past the 0.5 s jump, so a late return to Idle would show here.
    Headless::StepSeconds(2.0f);
    EXPECT_FALSE(c.CurrentCommand());
    EXPECT_VEC3_NEAR(Body().Position(), (Vector3{0, 0, 4}));
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Jump);
    EXPECT_EQ(Anim().CurrentState(), "Jump");
}

// The handler runs inside the command that changes the state. What it appends must be seen by the
// loop that is still going through the queue, even when that queue has just become empty.
TEST_F(CharacterRunnerTest, AGameStateHandlerCanQueueCommandsThatRunInTheSameCall) {
    TestCharacter& c = Make();
    std::vector<GameStates> seen;
    Game::GameStateChanged.AddCallback([&](Object*, const GameStateChangedEventArgs&) {
        seen.push_back(Game::GameState());
        // The command that raised it is still current.
        EXPECT_EQ(c.CurrentCommand()->Command, CharacterCommands::GameState);
        // At this point the queue is empty, as the second GameState command was the last one. The
        // runner must look at Commands again after the handler returns, or Hit would wait for the
        // next frame.
        if (Game::GameState() == GameStates::Completed) c.Commands.emplace_back(CharacterCommands::Animate, "Hit");
    });
    Queue(CharacterCommands::GameState, "InGame");
    // A state can be given by number as well as by name; 3 is read as Completed.
    Queue(CharacterCommands::GameState, "3");
    Headless::Step();
    EXPECT_EQ(seen, (std::vector<GameStates>{GameStates::InGame, GameStates::Completed}));
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Hit);
    EXPECT_TRUE(c.Commands.empty());
}

// Each failure is reported and ends its command; the next one runs in the same frame.
TEST_F(CharacterRunnerTest, AFailedCommandIsReportedAndTheQueueGoesOn) {
    struct Case {
        CharacterCommands command;
        const char* parameters;
        // Text that must appear in Engine::LastError for this row.
        const char* kind;
    };
    // The rows cover missing parts, text that is no number, unknown names and a number out of
    // range: 99999999999 is above 2147483647, the largest 32-bit int.
    const Case cases[] = {
        {CharacterCommands::Wait, "", "FormatError"}, // one empty part
        {CharacterCommands::Wait, "soon", "FormatError"},
        {CharacterCommands::Walk, "1#0#1", "OutOfRangeError"}, // no duration
        {CharacterCommands::Walk, "1#0,1", "OutOfRangeError"}, // two numbers for a point
        {CharacterCommands::RunBy, "1#x#1,1", "FormatError"},
        {CharacterCommands::Walk, "1#0#1,1,fast", "FormatError"},
        {CharacterCommands::JumpTo, "1#0#1,2", "OutOfRangeError"},
        {CharacterCommands::LookAt, "1#0#1,", "FormatError"}, // an empty duration part
        {CharacterCommands::Animate, "jump", "ArgumentError"}, // names are case-sensitive
        {CharacterCommands::Animate, "24", "ArgumentError"},
        {CharacterCommands::Animate, "Hit,", "FormatError"},
        {CharacterCommands::GameState, "Playing", "ArgumentError"},
        {CharacterCommands::GameState, "-1", "ArgumentError"},
        {CharacterCommands::CallMethod, "Unpublished", "ArgumentError"},
        {CharacterCommands::CallMethod, "ProcessCommands", "ArgumentError"}, // not in the published table
        {CharacterCommands::CallMethod, "MoveFinished,later", "FormatError"},
        {CharacterCommands::LookAtItem, "Ball", "OutOfRangeError"},
        {CharacterCommands::UpdateHUD, "Score,5", "KeyNotFoundError"}, // no HUD registered
        {CharacterCommands::UpdateHUD, "Score", "OutOfRangeError"},
        {CharacterCommands::Vibrate, "long", "FormatError"},
        {CharacterCommands::Vibrate, "50,99999999999", "OverflowError"},
    };
    // One character serves all the rows, so whatever a failed command left behind would show in a
    // later row or in the checks after the loop.
    TestCharacter& c = Make();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(CommandName(k.command)) + " \"" + k.parameters + "\"");
        // The capture must be closed by GetCapturedStderr before the next row opens another one.
        testing::internal::CaptureStderr();
        Queue(k.command, k.parameters);
        // Two good commands follow the bad one. Ending on Idle puts the character back in the same
        // state for the next row.
        Queue(CharacterCommands::Animate, "Hit");
        Queue(CharacterCommands::Animate, "Idle");
        Headless::Step();
        const std::string report = testing::internal::GetCapturedStderr();
        // Exactly one report for each row: the failure is not repeated by the commands after it.
        // Reading the count also resets it for the next row.
        EXPECT_EQ(NewErrors(), 1u);
        EXPECT_THAT(Engine::LastError(), HasSubstr(k.kind));
        // The report quotes the parameters as they were given; for the empty ones this looks for a
        // pair of quotes.
        EXPECT_THAT(report, HasSubstr(std::string("\"") + k.parameters + "\""));
        EXPECT_THAT(report, HasSubstr(CommandName(k.command)));
        // The commands after it ran: Hit, then Idle.
        EXPECT_TRUE(c.Commands.empty());
        EXPECT_FALSE(c.CurrentCommand());
        EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Idle);
        EXPECT_EQ(Anim().CurrentState(), "Idle");
        EXPECT_FALSE(c.CurrentTween().IsActive());
    }
    // "MoveFinished,later" names a published method, yet its unreadable delay keeps the call from
    // being made at all.
    EXPECT_EQ(c.MoveFinishedCalls, 0);
    // The rows with a usable point but a bad later part, such as "1#0#1,1,fast", did not move the
    // body either.
    EXPECT_VEC3_NEAR(Body().Position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(Game::GameState(), GameStates::None);
}

// These commands neither hold up the queue nor count as errors, unlike the failures in the test
// before.
TEST_F(CharacterRunnerTest, IgnoredCommandsCompleteAtOnce) {
    TestCharacter& c = Make();
    Queue(CharacterCommands::Wander, "");
    Queue(CharacterCommands::SpeechBubble, "Hello,2");
    Queue(CharacterCommands::ChangeDirection, "");
    // A raw 99 cast to the enum is passed over like the rest, without a report.
    c.Commands.emplace_back(static_cast<CharacterCommands>(99), "x");
    // With no object to look at, the 3 s are not waited for; otherwise the queue could not be
    // empty after one frame.
    Queue(CharacterCommands::LookAtItem, "Nobody,3"); // no such object
    // Placed last, so its call shows that the runner got through everything before it.
    Queue(CharacterCommands::CallMethod, "MoveFinished");
    Headless::Step();
    EXPECT_TRUE(c.Commands.empty());
    EXPECT_FALSE(c.CurrentCommand());
    EXPECT_EQ(c.MoveFinishedCalls, 1);
    EXPECT_EQ(NewErrors(), 0u);
}

// The delay belongs to the call, not to the command: CallMethod ends at once and Hit runs in the
// same frame, while MoveFinished stays pending for 0.5 s of scaled time.
TEST_F(CharacterRunnerTest, ACallByNameWaitsForItsScaledDelayButTheQueueDoesNot) {
    TestCharacter& c = Make();
    Queue(CharacterCommands::CallMethod, "MoveFinished,0.5");
    Queue(CharacterCommands::Animate, "Hit");
    Headless::Step();
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Hit);
    EXPECT_EQ(c.MoveFinishedCalls, 0);
    // Ten times the delay on the real clock alone must not trigger the call.
    Headless::StepClocks(5.0f, 0.0f);
    EXPECT_EQ(c.MoveFinishedCalls, 0);
    Headless::StepClocks(0.0f, 0.5f);
    EXPECT_EQ(c.MoveFinishedCalls, 1);
}

TEST_F(CharacterRunnerTest, StopCurrentCommandKillsItsTweensWithoutCompletingThem) {
    TestCharacter& c = Make();
    Queue(CharacterCommands::Walk, "0#0#2,1");
    Queue(CharacterCommands::Animate, "Hit");
    Headless::Step(5);
    // Taken by value, to compare with the position after the stop.
    const Vector3 halfway = Body().Position();
    EXPECT_GT(halfway.z, 0.5f);

    c.StopCurrentCommand();
    EXPECT_FALSE(c.CurrentCommand());
    EXPECT_FALSE(Tweens::IsTweening(Body()));
    // Stopping drops only the running command; Hit stays queued and starts in the next frame.
    EXPECT_EQ(c.Commands.size(), 1u);
    // No completion ran: the walk animation stays until the next command.
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Walk);
    Headless::Step();
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Hit);
    Headless::StepSeconds(2.0f);
    EXPECT_VEC3_NEAR(Body().Position(), halfway);

    // A wait, too.
    Queue(CharacterCommands::Wait, "1");
    Queue(CharacterCommands::Animate, "Idle");
    Headless::Step();
    // The handle is copied before the stop so that this same wait can be asked about afterwards.
    const Tween wait = c.CurrentTween();
    c.StopCurrentCommand();
    EXPECT_FALSE(wait.IsActive());
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Hit);
    Headless::Step();
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Idle);
}

// Every wait a character starts ends with it: no completion runs into what is gone.
TEST_F(CharacterRunnerTest, ItsTweensAndDelayedCallsEndWithIt) {
    struct Case {
        CharacterCommands command;
        const char* parameters;
    };
    const Case cases[] = {
        {CharacterCommands::Walk, "0#0#2,1"},      {CharacterCommands::Run, "0#0#2,1,1,local"},
        {CharacterCommands::LookAt, "2#0#2,1"},    {CharacterCommands::Wait, "1"},
        {CharacterCommands::Animate, "Hit,1"},     {CharacterCommands::JumpTo, "0#0#2,1,1"},
        {CharacterCommands::LookAtItem, "Ball,1"}, {CharacterCommands::CallMethod, "MoveFinished,1"},
    };
    // Removing the whole object and removing only the component are separate paths, so every row
    // runs through both.
    for (bool objectGoes : {true, false}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(objectGoes ? "object " : "component ") + CommandName(k.command) + " " +
                         k.parameters);
            TearDown();
            SetUp();
            SceneObject::Create("Ball").GetTransform().SetPosition({2, 0, 2});
            TestCharacter& c = Make({}, true);
            Queue(k.command, k.parameters);
            // A completion that still ran after the removal would have this command to start.
            Queue(CharacterCommands::Animate, "Jump");
            Headless::Step();
            // CallMethod is the exception because it completes at once; what is left of it is the
            // pending call, due after 1 s.
            ASSERT_TRUE(c.CurrentCommand() || k.command == CharacterCommands::CallMethod);
            // Fetched before the removal; c must not be used after it.
            SceneObject& object = c.GetSceneObject();
            if (objectGoes)
                Destroy(object);
            else
                Destroy(c);
            Headless::Step();
            // For a removed component the tween count is checked only after the longer run below.
            if (objectGoes) {
                EXPECT_EQ(Tweens::ActiveCount(), 0u);
            }
            // Past every wait and pause: nothing runs into the removed character.
            Headless::StepSeconds(6.0f);
            EXPECT_EQ(Tweens::ActiveCount(), 0u);
            EXPECT_EQ(NewErrors(), 0u);
        }
    }
}

// The copy is made in the middle of a walk, when the original has a current command, a live tween
// and one command left in its queue.
TEST_F(CharacterRunnerTest, ACopyTakesTheTablesAndTheQueueButNoneOfTheRunningState) {
    TestCharacter& c = Make({}, true);
    Queue(CharacterCommands::Walk, "0#0#2,1");
    Queue(CharacterCommands::Animate, "Hit");
    Headless::Step(3);
    ASSERT_TRUE(c.CurrentCommand());

    TestCharacter& copy = *Instantiate(c.GetSceneObject()).GetComponent<TestCharacter>();
    EXPECT_FALSE(copy.CurrentCommand());
    EXPECT_FALSE(copy.CurrentTween().IsActive());
    EXPECT_EQ(copy.CurrentAnimation(), CharacterAnimations::Idle);
    EXPECT_EQ(copy.Animations.size(), 5u);
    EXPECT_EQ(copy.IdleAnimations.size(), 2u);
    // Walk left the queue when it started, so the copy gets only Hit and does not repeat the walk.
    ASSERT_EQ(copy.Commands.size(), 1u);
    EXPECT_EQ(copy.Commands[0].Parameters, "Hit");
    // It drives its own animator.
    Headless::Step();
    EXPECT_EQ(copy.CurrentAnimation(), CharacterAnimations::Hit);
    EXPECT_EQ(copy.GetSceneObject().GetComponent<Animator>()->CurrentState(), "Hit");
    // Anim still reads the original, which is 0.4 s into its 1 s walk and not touched by the
    // copy's Hit.
    EXPECT_EQ(Anim().CurrentState(), "Walk");
}

} // namespace
