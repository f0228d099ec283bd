/*
 * Drives a PointerAnimation frame by frame on the headless engine and compares the object's pose,
 * and the number of active tweens, with what its flags ask for. The flags are set before the first
 * frame runs, because that frame makes the tweens. The expected poses follow from the frame count,
 * at 60 frames a second: the spin repeats after 5 s and the hop after `JumpDuration`, 3 s unless a
 * test changes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Other/PointerAnimation.h"

using namespace Platform;

namespace {

class PointerAnimationTest : public ::testing::Test {
protected:
    // The tween and error counts read below belong to the whole process, so the engine is booted
    // anew on both sides of a test.
    void SetUp() override { Headless::Boot(); }
    void TearDown() override { Headless::Boot(); }

    // A decoration at `Start`, turned by `StartTurn`; its first frame not yet run.
    PointerAnimation& Decoration(bool rotate, bool jump) {
        SceneObject& object = SceneObject::Create("Pointer");
        object.GetTransform().SetLocalPosition(Start);
        object.GetTransform().SetEulerAngles(StartTurn);
        auto& animation = object.AddComponent<PointerAnimation>();
        animation.Rotate = rotate;
        animation.Jump = jump;
        return animation;
    }

    // How far apart two rotations are, in degrees.
    static float Apart(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

    const Vector3 Start{1.0f, 2.0f, 3.0f};
    const Vector3 StartTurn{0.0f, 30.0f, 0.0f};
};

TEST_F(PointerAnimationTest, WithBothFlagsOffNothingMoves) {
    PointerAnimation& still = Decoration(false, false);
    Headless::StepSeconds(2.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_EQ(still.GetTransform().LocalPosition(), Start);
    EXPECT_LT(Apart(still.GetTransform().Rotation(), Quaternion::Euler(StartTurn)), 1e-3f);
}

// Frames are counted from the first one, which makes the tweens and runs their first step.
TEST_F(PointerAnimationTest, ItSpinsThroughTheFullAnglesAndStartsEachSpinFromTheFirstPose) {
    PointerAnimation& spinner = Decoration(true, false);
    Transform& t = spinner.GetTransform();
    Headless::Step();
    const Quaternion first = t.Rotation();
    Headless::Step(149); // 2.5 s
    // As an orientation, 450 degrees is the same as 90, so a shortest-way turn would pass through
    // another pose here. By angles, halfway is (0 + 180) / 2 = 90 and (30 + 450) / 2 = 240.
    EXPECT_LT(Apart(t.Rotation(), Quaternion::Euler(Vector3(90.0f, 240.0f, 0.0f))), 0.5f)
        << "halfway from (0, 30, 0) to (180, 450, 0) through the full angles, not the shortest way";
    EXPECT_EQ(t.LocalPosition(), Start) << "no hop";
    // 1 + 149 + 151 = 301 frames, one frame into the second spin, just as `first` was taken one
    // frame into the first.
    Headless::Step(151); // 5 s and one frame: a new spin from the first pose
    EXPECT_LT(Apart(t.Rotation(), first), 0.5f);
    Headless::Step(300);
    EXPECT_LT(Apart(t.Rotation(), first), 0.5f) << "and so on, endlessly";
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

TEST_F(PointerAnimationTest, ItHopsInPlaceByItsPowerOnceEveryJumpDuration) {
    PointerAnimation& hopper = Decoration(false, true);
    Transform& t = hopper.GetTransform();
    float highest = Start.y;
    for (int frame = 1; frame <= 3 * 180; ++frame) {
        Headless::Step();
        highest = std::max(highest, t.LocalPosition().y);
        EXPECT_FLOAT_EQ(t.LocalPosition().x, Start.x);
        EXPECT_FLOAT_EQ(t.LocalPosition().z, Start.z);
        if (frame % 180 == 0) {
            SCOPED_TRACE(frame);
            EXPECT_NEAR(highest, Start.y + 0.2f, 0.005f);
            EXPECT_NEAR(t.LocalPosition().y, Start.y, 1e-4f) << "back on its place every 3 s";
            // Starting over makes the next hop reach the full height by itself.
            highest = Start.y;
        }
    }
    EXPECT_LT(Apart(t.Rotation(), Quaternion::Euler(StartTurn)), 1e-3f) << "no spin";
}

TEST_F(PointerAnimationTest, BothMotionsRunOnTheirOwnClocks) {
    PointerAnimation& both = Decoration(true, true);
    both.JumpDuration = 1.0f;
    both.JumpPower = 2.0f;
    Headless::Step();
    EXPECT_EQ(Tweens::ActiveCount(), 2u);
    // 1 + 59 = 60 frames, exactly the 1 s of the shortened hop, while the spin is a fifth of the
    // way through its 5 s.
    Headless::Step(59);
    EXPECT_NEAR(both.GetTransform().LocalPosition().y, Start.y, 1e-3f) << "one hop done";
    EXPECT_GT(Apart(both.GetTransform().Rotation(), Quaternion::Euler(StartTurn)), 30.0f) << "the spin goes on";
}

TEST_F(PointerAnimationTest, RemovingTheObjectStopsBothMotions) {
    PointerAnimation& both = Decoration(true, true);
    Headless::StepSeconds(1.0f);
    ASSERT_EQ(Tweens::ActiveCount(), 2u);
    Destroy(both.GetSceneObject());
    Headless::Step();
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    // A tween that still reached for the destroyed object would show up as an engine error during
    // this second.
    Headless::StepSeconds(1.0f);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

} // namespace
