/*
 * Feeds a character commands as text and checks their effect on its facing, the sounds, the HUD
 * score and the vibration. Commands are taken up in a step, and one that finishes at once lets the
 * next run in that same step, so a case often queues a plain command behind the one it tests to
 * see that the queue moved on. A command with bad parameters reports to stderr, adds to the count
 * of new errors and does not stop the queue. The table cases go through the recorded audio calls,
 * the recorded vibrations or the score row by row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessAudio.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/HUDManager.h"
#include "game/Base/CharacterTestScene.h"

using namespace Platform;
using Kind = Headless::HeadlessAudio::CallKind;
using Quorvane::Settings;
using ::testing::HasSubstr;

namespace {

class CharacterCommandsTest : public CharacterTestScene::Fixture {
protected:
    // Faces +x, so that a turn that should not happen shows.
    TestCharacter& MakeFacingX(Vector3 position = {}) {
        TestCharacter& c = Make(position);
        // A yaw of 90 degrees turns the forward axis from +z to +x.
        Body().SetRotation(Quaternion::Euler(0, 90, 0));
        return c;
    }
};

// ---- turns

TEST_F(CharacterCommandsTest, LookAtTurnsFullyAtOnceOrByAScaledTweenThatReturnsToIdle) {
    TestCharacter& c = Make();
    // Without a duration the turn is complete within the step. Seen from the origin, (0, 3, 3) has
    // the length 4.243, so the forward axis becomes 3 / 4.243 = 0.7071 in both y and z.
    Queue(CharacterCommands::LookAt, Point({0, 3, 3}));
    Headless::Step();
    EXPECT_VEC3_NEAR(Body().Forward(), (Vector3{0, 0.70710677f, 0.70710677f})); // tilt included

    // Leaves the character in Hit, so that Idle at the end of the timed turn is a change and not
    // simply the state it began in.
    Queue(CharacterCommands::Animate, "Hit");
    Queue(CharacterCommands::LookAt, Point({-2, 0, 0}) + ",0.5");
    Headless::Step();
    ASSERT_TRUE(c.CurrentCommand());
    // The turn is not the command's tween; it completes the command all the same.
    EXPECT_FALSE(c.CurrentTween().IsActive());
    // The step that began the turn already counted for 0.1 s. This frame brings it to 0.4 s of its
    // 0.5 s in scaled time, and the 2 s of real time do not finish it; the next 0.1 s does.
    Headless::StepClocks(2.0f, 0.3f);
    EXPECT_TRUE(c.CurrentCommand());
    Headless::StepClocks(0.0f, 0.1f);
    EXPECT_FALSE(c.CurrentCommand());
    EXPECT_VEC3_NEAR(Body().Forward(), (Vector3{-1, 0, 0}));
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Idle);
}

TEST_F(CharacterCommandsTest, LookAtItemFollowsItsItemAndKeepsTheLastFacingWhenItGoes) {
    SceneObject& ball = SceneObject::Create("Ball");
    ball.GetTransform().SetPosition({3, 5, 0}); // its height is not looked at
    TestCharacter& c = Make();
    Queue(CharacterCommands::LookAtItem, "Ball,1");
    // Must wait its turn: Hit may not start before the look has lasted its full second.
    Queue(CharacterCommands::Animate, "Hit");

    Headless::Step();
    EXPECT_VEC3_NEAR(Body().Forward(), (Vector3{1, 0, 0}));
    // The ball is moved between frames, so the new facing shows that the target's position is read
    // again in each of them, not once at the start.
    ball.GetTransform().SetPosition({0, 0, 3});
    Headless::Step();
    EXPECT_VEC3_NEAR(Body().Forward(), (Vector3{0, 0, 1}));
    ball.GetTransform().SetPosition({-3, -1, 0});
    Headless::Step();
    EXPECT_VEC3_NEAR(Body().Forward(), (Vector3{-1, 0, 0}));

    // Removed mid-wait: the facing stays and the wait ends on time, at 1 s.
    Destroy(ball);
    // Three frames of 0.1 s have passed, and six more make 0.9 s, so the command must still be
    // waiting. The single step after them completes the second, although the ball is gone.
    Headless::Step(6);
    EXPECT_VEC3_NEAR(Body().Forward(), (Vector3{-1, 0, 0}));
    ASSERT_TRUE(c.CurrentCommand());
    EXPECT_EQ(c.CurrentCommand()->Command, CharacterCommands::LookAtItem);
    Headless::Step();
    EXPECT_FALSE(c.CurrentCommand());
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Hit);
    EXPECT_EQ(NewErrors(), 0u);
}

TEST_F(CharacterCommandsTest, LookAtItemFindsOnlyAnActiveObject) {
    TestCharacter& c = Make();
    SceneObject& hidden = SceneObject::Create("Ball");
    hidden.GetTransform().SetPosition({3, 0, 0});
    // An inactive object counts as not found, and the command then ends in its first step instead
    // of waiting out the second it was given.
    hidden.SetActive(false);
    Queue(CharacterCommands::LookAtItem, "Ball,1");
    Headless::Step();
    EXPECT_FALSE(c.CurrentCommand());
}

// A target at the character's own horizontal position leaves its rotation as it was.
TEST_F(CharacterCommandsTest, ATargetStraightAboveOrBelowLeavesTheRotation) {
    struct Case {
        CharacterCommands command;
        std::string parameters;
    };
    // In each row the target lies at the character's own x and z, which leaves no horizontal
    // direction to face, whatever the height. The rows cover world, relative and local moves, an
    // item, and a look with and without a duration.
    const Case cases[] = {
        {CharacterCommands::Walk, Point({1, -4, 2}) + ",0.5"},
        {CharacterCommands::RunBy, Point({0, 3, 0}) + ",0.5"},
        {CharacterCommands::Walk, Point({1, 0, 2}) + ",0.5,1,local"}, // local: the same local x and z
        {CharacterCommands::WalkBy, Point({0, 0, 0}) + ",0.5"},
        {CharacterCommands::LookAtItem, "Ball,0.5"},
        {CharacterCommands::LookAt, Point({1, 0, 2})}, // its own position
        {CharacterCommands::LookAt, Point({1, 0, 2}) + ",0.5"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(CharacterTestScene::CommandName(k.command) + " " + k.parameters);
        // Rebuilt by hand for each row, as the framework sets up once per test; otherwise balls
        // and characters of earlier rows would still be there.
        TearDown();
        SetUp();
        SceneObject::Create("Ball").GetTransform().SetPosition({1, 7, 2});
        TestCharacter& c = MakeFacingX({1, 0, 2});
        Queue(k.command, k.parameters);
        // One second outlasts the 0.5 s durations, so the rotation is checked after the command
        // has ended and not just at its start.
        Headless::StepSeconds(1.0f);
        EXPECT_FALSE(c.CurrentCommand());
        EXPECT_VEC3_NEAR(Body().Forward(), (Vector3{1, 0, 0}));
        EXPECT_EQ(NewErrors(), 0u);
    }
}

TEST_F(CharacterCommandsTest, AWorldWalkFacesItsTargetAtItsOwnHeight) {
    TestCharacter& c = Make({0, 1, 0});
    // The target is 4 higher than the character. The facing is still the flat (0, 0, -1), unlike
    // LookAt, which tilts, while the move itself climbs to the full height of 5.
    Queue(CharacterCommands::Walk, Point({0, 5, -4}) + ",1");
    Headless::Step();
    EXPECT_VEC3_NEAR(Body().Forward(), (Vector3{0, 0, -1}));
    Headless::StepSeconds(1.0f);
    EXPECT_FALSE(c.CurrentCommand());
    EXPECT_VEC3_NEAR(Body().Position(), (Vector3{0, 5, -4}));
}

// A local walk looks along its target point taken as a direction, not toward the target.
TEST_F(CharacterCommandsTest, ALocalWalkLooksAlongItsTargetPointAsADirection) {
    SceneObject& board = SceneObject::Create("Board");
    board.GetTransform().SetPosition({0, 2, 0});
    TestCharacter& c = Make();
    Body().SetParent(&board.GetTransform(), false);
    // Puts the character away from its parent's origin so the two readings differ: toward the
    // target would be (-5, 0, 3), whereas the target point taken as a direction has no -5 in it.
    Body().SetLocalPosition({5, 0, 0});
    Queue(CharacterCommands::Run, Point({0, 0, 3}) + ",1,1,Local");
    Headless::Step();
    // The direction (0, 2, 3): the world height 2 with the target's x and z.
    EXPECT_VEC3_NEAR(Body().LocalRotation() * Vector3::forward(), (Vector3{0, 2, 3}.Normalized()));
    Headless::StepSeconds(1.0f);
    EXPECT_FALSE(c.CurrentCommand());
    EXPECT_VEC3_NEAR(Body().LocalPosition(), (Vector3{0, 0, 3}));
}

// ---- sounds

class CharacterSoundTest : public CharacterCommandsTest {
protected:
    // The sound file has to be on disk before the manager can load it, so it is written before the
    // component is added. The character is made here too, so the sound cases use it without
    // calling Make.
    void SetUp() override {
        CharacterCommandsTest::SetUp();
        assets.Write("Resources/Sounds/Walk.wav", TestAudio::Wav(1000));
        audioManager = &SceneObject::Create("Audio").AddComponent<AudioManager>();
        Make();
    }
    // Dereferences the manager's lookup unchecked, which holds because SetUp provides a sound of
    // this name. A name that was not loaded must not be looked up this way.
    AudioSource& Walk() const { return *(*audioManager)["Walk"]; }

    // Borrowed: the component belongs to its scene object, and SetUp points this at the new one
    // for each case.
    AudioManager* audioManager = nullptr;
};

TEST_F(CharacterSoundTest, PlaySoundByItsKeywordOnlyWhileTheSoundIsOn) {
    struct Case {
        const char* parameters;
        float soundVolume;
        std::size_t plays, oneShots;
        bool loopAfter; // the loop flag starts set
    };
    // A bare name clears the loop flag, while an empty or unknown keyword plays with the flag as
    // it stands, and "once" makes a one-shot without touching it. The case of the keyword's
    // letters does not matter. The volume must be above 0: at 0 or -1 nothing plays and the flag
    // stays as it was.
    const Case cases[] = {
        {"Walk", 1.0f, 1, 0, false},
        {"Walk,loop", 0.5f, 1, 0, true},
        {"Walk,LooP", 0.5f, 1, 0, true},
        {"Walk,once", 1.0f, 0, 1, true},
        {"Walk,ONCE", 1.0f, 0, 1, true},
        {"Walk,twice", 1.0f, 1, 0, true},
        {"Walk,", 1.0f, 1, 0, true},
        {"Walk", 0.0f, 0, 0, true},
        {"Walk,loop", -1.0f, 0, 0, true},
        {"Walk,once", 0.0f, 0, 0, true},
        // Not loaded: skipped, whichever form.
        {"Missing", 1.0f, 0, 0, true},
        {"Missing,loop", 1.0f, 0, 0, true},
        {"Missing,once", 1.0f, 0, 0, true},
        {"Missing,other", 1.0f, 0, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.parameters) + " at volume " + std::to_string(k.soundVolume));
        Settings::WriteSetting("SoundVolume", k.soundVolume);
        // Set again for each row, because a bare name in an earlier row clears it on the same
        // shared source.
        Walk().SetLoop(true);
        audio->Clear();
        Queue(CharacterCommands::PlaySound, k.parameters);
        // Both must run in the same step, which shows that a sound command, played or skipped,
        // does not hold up the queue. The second puts the character back in Idle for the next row.
        Queue(CharacterCommands::Animate, "Hit");
        Queue(CharacterCommands::Animate, "Idle");
        Headless::Step();
        EXPECT_FALSE(character->CurrentCommand());
        EXPECT_TRUE(character->Commands.empty());
        EXPECT_EQ(audio->Count(Kind::Play), k.plays);
        EXPECT_EQ(audio->Count(Kind::PlayOneShot), k.oneShots);
        EXPECT_EQ(Walk().Loop(), k.loopAfter);
        if (k.plays > 0) {
            // Reads the flag as recorded at the moment of the play call, so the loop flag has to
            // be set before the sound is started, not after.
            EXPECT_EQ(audio->CallsOf(Kind::Play, "Walk").at(0).loop, k.loopAfter);
        }
        EXPECT_EQ(NewErrors(), 0u);
        // Requests to play are counted, so without this a sound still held by one row would carry
        // over into the next.
        audioManager->StopAllSounds();
    }
}

TEST_F(CharacterSoundTest, AOneShotAsTheLastCommandLeavesTheRunnerFree) {
    Settings::WriteSetting("SoundVolume", 1.0f);
    Queue(CharacterCommands::PlaySound, "Walk,once");
    Headless::Step();
    EXPECT_EQ(audio->Count(Kind::PlayOneShot, "Walk"), 1u);
    // Lets some frames pass with an empty queue before the next command, which must still be taken
    // up in its first step.
    Headless::Step(3);
    Queue(CharacterCommands::Animate, "Jump");
    Headless::Step();
    EXPECT_EQ(character->CurrentAnimation(), CharacterAnimations::Jump);
}

TEST_F(CharacterSoundTest, StopSoundIsACountedStopWhileTheSoundIsOn) {
    Settings::WriteSetting("SoundVolume", 1.0f);
    Queue(CharacterCommands::PlaySound, "Walk,loop");
    Queue(CharacterCommands::PlaySound, "Walk,loop");
    // Two requests to play less one stop leaves one, so the sound goes on.
    Queue(CharacterCommands::StopSound, "Walk");
    Headless::Step();
    EXPECT_TRUE(Walk().IsPlaying()) << "one requester is left";

    Settings::WriteSetting("SoundVolume", 0.0f);
    // With the sound off the command is skipped without being counted. Had it counted, it would
    // have taken the last request and stopped the sound. A name that is not loaded raises no error
    // either.
    Queue(CharacterCommands::StopSound, "Walk");
    Queue(CharacterCommands::StopSound, "Missing");
    Headless::Step();
    EXPECT_TRUE(Walk().IsPlaying());

    Settings::WriteSetting("SoundVolume", 1.0f);
    // The second counted stop brings the requests to 0. In all, the audio has then seen a single
    // Stop call, although four stop commands were queued.
    Queue(CharacterCommands::StopSound, "Walk");
    Headless::Step();
    EXPECT_FALSE(Walk().IsPlaying());
    EXPECT_EQ(audio->Count(Kind::Stop, "Walk"), 1u);
    EXPECT_EQ(NewErrors(), 0u);
}

// ---- HUD and vibration

TEST_F(CharacterCommandsTest, UpdateHUDAddsToTheScoreOnlyForTheScoreField) {
    struct Case {
        const char* parameters;
        int score; // from 5
        const char* error; // the kind reported, or ""
    };
    // The field must be exactly "Score", letter case included, for the number to be added: 5 + 3 =
    // 8, and " -7" with its leading space gives -2. The number is read whatever the field, so
    // "Coins,abc" reports an error as well. 3000000000 is above the 32-bit limit of 2147483647 and
    // is reported as an overflow, not as bad text.
    const Case cases[] = {
        {"Score,3", 8, ""},
        {"Score, -7", -2, ""},
        {"Coins,5", 5, ""},
        {"score,5", 5, ""},
        {",5", 5, ""},
        {"Score,abc", 5, "FormatError"},
        {"Score,2.5", 5, "FormatError"},
        {"Coins,abc", 5, "FormatError"},
        {"Score,3000000000", 5, "OverflowError"},
    };
    TestCharacter& c = Make();
    SceneObject& icon = SceneObject::Create("Icon", nullptr, true);
    HUDManager& hud = SceneObject::Create("HUD").AddComponent<HUDManager>();
    hud.ScoreIcon = &icon.AddComponent<Image>();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.parameters);
        hud.SetScore(5);
        // Setting the score back to 5 can itself start the pulse, so it is killed here. A tween
        // found after the step then comes from the command.
        Tweens::Kill(icon.GetTransform());
        testing::internal::CaptureStderr();
        Queue(CharacterCommands::UpdateHUD, k.parameters);
        // A counter for the queue: it runs once per row, also after a reported error, so the total
        // at the end must equal the number of rows.
        Queue(CharacterCommands::CallMethod, "MoveFinished");
        Headless::Step();
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(hud.Score(), k.score);
        // The score pulses with each change of it.
        EXPECT_EQ(Tweens::IsTweening(icon.GetTransform()), k.score != 5);
        EXPECT_EQ(NewErrors(), *k.error ? 1u : 0u);
        EXPECT_THAT(report, HasSubstr(k.error)); // "" is in every report
        EXPECT_FALSE(c.CurrentCommand());
    }
    EXPECT_EQ(c.MoveFinishedCalls, static_cast<int>(std::size(cases)));
}

TEST_F(CharacterCommandsTest, UpdateHUDReadsItsNumberBeforeItLooksForTheHUD) {
    TestCharacter& c = Make();
    testing::internal::CaptureStderr();
    // No HUD exists in this case. This command must fail on its number alone, and the next, whose
    // number is good, on the missing HUD. Two errors in all show that the first command stopped at
    // its number and did not go on to look for the HUD.
    Queue(CharacterCommands::UpdateHUD, "Coins,abc");
    Queue(CharacterCommands::UpdateHUD, "Coins,5"); // any field: the registry is asked all the same
    Queue(CharacterCommands::Animate, "Hit");
    Headless::Step();
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(NewErrors(), 2u);
    const std::size_t format = report.find("FormatError"), missing = report.find("KeyNotFoundError");
    ASSERT_NE(format, std::string::npos) << report;
    ASSERT_NE(missing, std::string::npos) << report;
    EXPECT_LT(format, missing);
    // The third command ran although both before it failed.
    EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Hit);
}

TEST_F(CharacterCommandsTest, VibrateReadsBothNumbersThenVibratesOnlyWhenVibrationIsOn) {
    struct Case {
        const char* parameters;
        bool vibration;
        bool vibrates;
        std::int64_t milliseconds;
        std::int32_t amplitude;
        const char* error;
    };
    // Without a second number the default amplitude is used. The milliseconds are 64 bits wide, so
    // 5000000000 passes, while the amplitude has 32 bits and the same number overflows there. Both
    // numbers are read before the setting is looked at, which is why bad text is reported even
    // with vibration off.
    const Case cases[] = {
        {"50", true, true, 50, Haptics::DefaultAmplitude, ""},
        {"50,128", true, true, 50, 128, ""},
        {"-20,-7", true, true, -20, -7, ""}, // passed on unchecked
        {"5000000000", true, true, 5000000000LL, Haptics::DefaultAmplitude, ""},
        {"50", false, false, 0, 0, ""},
        {"abc", false, false, 0, 0, "FormatError"},
        {"50,loud", false, false, 0, 0, "FormatError"},
        {"50,5000000000", true, false, 0, 0, "OverflowError"},
    };
    TestCharacter& c = Make();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.parameters) + (k.vibration ? " on" : " off"));
        // Empties the record, so that the count and entry 0 below belong to this row alone.
        Haptics::ResetForTests();
        Settings::WriteSetting("Vibration", k.vibration);
        testing::internal::CaptureStderr();
        Queue(CharacterCommands::Vibrate, k.parameters);
        Queue(CharacterCommands::Animate, "Hit");
        Queue(CharacterCommands::Animate, "Idle");
        Headless::Step();
        const std::string report = testing::internal::GetCapturedStderr();
        // Has to be an ASSERT: the lines below read entry 0, which must not happen when nothing
        // was recorded.
        ASSERT_EQ(Haptics::Recorded().size(), k.vibrates ? 1u : 0u);
        if (k.vibrates) {
            EXPECT_EQ(Haptics::Recorded()[0].milliseconds, k.milliseconds);
            EXPECT_EQ(Haptics::Recorded()[0].amplitude, k.amplitude);
            // A new vibration asks for the one still running to be cancelled first, so that they
            // do not pile up.
            EXPECT_TRUE(Haptics::Recorded()[0].cancelFirst);
        }
        EXPECT_EQ(NewErrors(), *k.error ? 1u : 0u);
        EXPECT_THAT(report, HasSubstr(k.error)); // "" is in every report
        // Hit and Idle both ran within the one step, after a reported error as well as after a
        // vibration.
        EXPECT_TRUE(c.Commands.empty());
        EXPECT_EQ(c.CurrentAnimation(), CharacterAnimations::Idle);
    }
}

} // namespace
