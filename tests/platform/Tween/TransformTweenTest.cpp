/*
 * Checks tweens that move, rotate and scale a real transform, driven through the headless frame
 * loop. The fixture boots the engine and builds an object under a displaced parent; tests start a
 * tween, run frames of chosen length and compare the transform with values worked out by hand or
 * from the ease function. Later tests cover lifetime: removal takes effect at the end of a frame,
 * after the tweens have run, so checks after a Destroy depend on how many frames have passed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/Time.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"

using namespace Platform;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Angle between a rotation and the one of the given Euler angles.
float AngleTo(Quaternion q, Vector3 euler) { return Quaternion::Angle(q, Quaternion::Euler(euler)); }

class TransformTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Headless::Boot();
        Tweens::Init();
        parent = &SceneObject::Create("Parent");
        // The offset makes world and local positions differ by 100 on x, so a tween that mixed up
        // the two spaces would miss its expected value.
        parent->GetTransform().SetPosition({100, 0, 0});
        object = &SceneObject::Create("Object", parent);
        t = &object->GetTransform();
    }

    // One frame of the headless loop, of the given length on both clocks.
    static void Frame(float seconds) { Headless::StepClocks(seconds, seconds); }

    // Plain pointers into the scene: once a test destroys the object and a frame has removed it,
    // object and t must not be used.
    SceneObject* parent = nullptr;
    SceneObject* object = nullptr;
    Transform* t = nullptr;
};

struct PositionCase {
    const char* name;
    std::function<Tween(Transform&)> make;
    Ease ease;
    Vector3 localAtQuarter; // expected local position a quarter of the way in
};

TEST_F(TransformTweenTest, PositionTweensAgainstTheirEase) {
    const float q = Evaluate(Ease::InSine, 0.25f), o = Evaluate(Ease::OutSine, 0.25f);
    // World targets are given with the parent's offset: 104 is local 4, so a quarter of a linear
    // move is 1, and 108 is local 8, scaled by the ease at a quarter.
    const PositionCase cases[] = {
        {"Move (world)",
         [](Transform& x) {
             return Tweens::Move(x, {104, 8, -4}, 1);
         },
         Ease::Linear,
         {1, 2, -1}},
        {"MoveX", [](Transform& x) { return Tweens::MoveX(x, 108, 1); }, Ease::InSine, {8 * q, 0, 0}},
        {"MoveY", [](Transform& x) { return Tweens::MoveY(x, 8, 1); }, Ease::OutSine, {0, 8 * o, 0}},
        {"LocalMove",
         [](Transform& x) {
             return Tweens::LocalMove(x, {4, 8, -4}, 1);
         },
         Ease::Linear,
         {1, 2, -1}},
        {"LocalMoveX", [](Transform& x) { return Tweens::LocalMoveX(x, -8, 1); }, Ease::Linear, {-2, 0, 0}},
        {"LocalMoveY",
         [](Transform& x) { return Tweens::LocalMoveY(x, 8, 1); },
         DefaultEase,
         {0, 8 * Evaluate(DefaultEase, 0.25f), 0}},
    };
    for (const PositionCase& c : cases) {
        // The previous case is only a quarter done and would go on writing to the same transform,
        // so it is killed and the position put back to zero.
        Tweens::KillAll();
        t->SetLocalPosition({0, 0, 0});
        c.make(*t).SetEase(c.ease);
        Frame(0.25f);
        ExpectNear(t->LocalPosition(), c.localAtQuarter, c.name);
    }
}

TEST_F(TransformTweenTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    Tweens::LocalMoveX(*t, 10, 1).SetEase(Ease::Linear);
    Tweens::LocalMoveY(*t, -10, 1).SetEase(Ease::Linear);
    Frame(0.5f);
    // Half way, x is 5 and y is -5. If a single-axis tween wrote the whole position, the two could
    // undo each other's axis.
    ExpectNear(t->LocalPosition(), {5, -5, 0}, "both axes move together");
}

TEST_F(TransformTweenTest, ScaleUniformAndPerAxis) {
    // The start differs per axis on purpose: with one target of 1, x and y have to shrink from 1.5
    // while z grows from 0.
    t->SetLocalScale({1.5f, 1.5f, 0});
    Tweens::Scale(*t, 1.0f, 0.25f).SetEase(Ease::InSine);
    Frame(0.125f);
    const float e = Evaluate(Ease::InSine, 0.5f);
    ExpectNear(t->LocalScale(), {1.5f - 0.5f * e, 1.5f - 0.5f * e, e}, "uniform scale, z from 0 to 1");
    Frame(0.125f);
    ExpectNear(t->LocalScale(), {1, 1, 1}, "ends on 1");

    Tweens::Scale(*t, Vector3{50, 50, 50}, 1).SetEase(Ease::Linear);
    Frame(0.5f);
    // The scale is 1 after the first tween, so half way to 50 is 1 + 49 / 2 = 25.5.
    ExpectNear(t->LocalScale(), {25.5f, 25.5f, 25.5f}, "vector scale");
}

struct RotationCase {
    const char* name;
    Vector3 startEuler;
    std::function<Tween(Transform&)> make;
    Vector3 eulerAtHalf;
};

TEST_F(TransformTweenTest, RotationsTheShortWayBeyond360AndRelative) {
    // By default a turn to 270 goes the short way, -90, and is at -45 half way. Beyond 360 the
    // angles are taken as given, so -360 passes -180 and 450 passes 225. A relative turn adds to
    // the start: 30 + 360 / 2 = 210.
    const RotationCase cases[] = {
        {"fast",
         {0, 0, 0},
         [](Transform& x) {
             return Tweens::LocalRotate(x, {0, 0, 90}, 1);
         },
         {0, 0, 45}},
        {"fast takes the short way",
         {0, 0, 0},
         [](Transform& x) {
             return Tweens::LocalRotate(x, {0, 0, 270}, 1);
         },
         {0, 0, -45}},
        {"beyond 360: a full turn",
         {0, 0, 0},
         [](Transform& x) {
             return Tweens::LocalRotate(x, {0, 0, -360}, 1, RotateMode::FastBeyond360);
         },
         {0, 0, -180}},
        {"relative adds the full angle",
         {0, 0, 30},
         [](Transform& x) {
             return Tweens::LocalRotate(x, {0, 0, 360}, 1).SetRelative();
         },
         {0, 0, 210}},
        {"world beyond 360",
         {0, 0, 0},
         [](Transform& x) {
             return Tweens::Rotate(x, {180, 450, 0}, 1, RotateMode::FastBeyond360);
         },
         {90, 225, 0}},
    };
    for (const RotationCase& c : cases) {
        Tweens::KillAll();
        t->SetLocalEulerAngles(c.startEuler);
        c.make(*t).SetEase(Ease::Linear);
        Frame(0.5f);
        // Compared as an angle between rotations, because different Euler triples can describe the
        // same rotation.
        EXPECT_LT(AngleTo(t->LocalRotation(), c.eulerAtHalf), 0.05f) << c.name;
    }
}

TEST_F(TransformTweenTest, EndlessFullTurnRestartsFromTheAnglesItWasMadeWith) {
    t->SetLocalEulerAngles({0, 0, 10});
    // From 10 to -350 is one full turn in 2 s. After 1 s the angle is 10 - 180 = -170; half a
    // second into the second turn it is 10 - 90 = -80.
    Tween ring = Tweens::LocalRotate(*t, {0, 0, -350}, 2, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetLoops(-1);
    Frame(1.0f);
    EXPECT_LT(AngleTo(t->LocalRotation(), {0, 0, -170}), 0.05f);
    Frame(1.5f); // 2.5 s: the second turn, a quarter in
    EXPECT_LT(AngleTo(t->LocalRotation(), {0, 0, -80}), 0.05f);
    EXPECT_TRUE(ring.IsActive());
}

TEST_F(TransformTweenTest, WorldRotationUnderARotatedParent) {
    parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
    Tweens::Rotate(*t, {0, 0, 90}, 1).SetEase(Ease::Linear);
    Frame(1.0f);
    // The target is a world rotation, so the world value is checked; the local one has to make up
    // for the parent's 90 degrees.
    EXPECT_LT(AngleTo(t->Rotation(), {0, 0, 90}), 0.05f);
}

TEST_F(TransformTweenTest, LookAtTurnsToFaceThePointOverTheDuration) {
    t->SetPosition({100, 0, 0});
    t->SetRotation(Quaternion::identity()); // facing +z
    Tweens::LookAt(*t, {110, 0, 0}, 1).SetEase(Ease::Linear);
    Frame(0.5f);
    // The point lies along +x, a quarter turn from +z. Half way is 45 degrees, where both
    // components are the square root of a half.
    ExpectNear(t->Forward(), {std::sqrt(0.5f), 0, std::sqrt(0.5f)}, "half way");
    Frame(0.5f);
    ExpectNear(t->Forward(), {1, 0, 0}, "facing the point");
}

TEST_F(TransformTweenTest, JumpArcsOnTheWayToTheEnd) {
    t->SetPosition({100, 0, 0});
    // One hop of height 2 in 1 s. The height follows a parabola, 4 * 2 * p * (1 - p), which gives
    // 1.5 at a quarter and 2 in the middle, while x moves evenly.
    Tween one = Tweens::Jump(*t, {104, 0, 0}, 2, 1, 1).SetEase(Ease::Linear);
    Frame(0.25f);
    ExpectNear(t->Position(), {101, 1.5f, 0}, "a quarter in");
    Frame(0.25f);
    ExpectNear(t->Position(), {102, 2, 0}, "the top of the arc");
    Frame(0.5f);
    ExpectNear(t->Position(), {104, 0, 0}, "landed");
    EXPECT_FALSE(one.IsActive());

    t->SetLocalPosition({0, 1, 0});
    // Two hops share 1 s, so each lasts 0.5 s and peaks 0.2 above the start at 0.25 s. At 1.25 s
    // in total the next run is at its first peak again.
    Tweens::LocalJump(*t, {0, 1, 0}, 0.2f, 2, 1).SetEase(Ease::Linear).SetLoops(-1); // hops in place
    Frame(0.25f);
    ExpectNear(t->LocalPosition(), {0, 1.2f, 0}, "top of the first hop");
    Frame(0.25f);
    ExpectNear(t->LocalPosition(), {0, 1, 0}, "between hops");
    Frame(0.75f);
    ExpectNear(t->LocalPosition(), {0, 1.2f, 0}, "next run, first hop again");
}

TEST_F(TransformTweenTest, ATargetRemovedMidTweenEndsItsTweensWithoutCallbacks) {
    int completions = 0, updates = 0, sequenceCalls = 0;
    Tween move = Tweens::LocalMove(*t, {10, 0, 0}, 1).OnComplete([&] { ++completions; }).OnUpdate([&] { ++updates; });
    // The sequence has no target of its own; the scale tween inside it is what ties it to the
    // object.
    Sequence seq = Tweens::CreateSequence()
                       .Append(Tweens::Scale(*t, 2.0f, 1))
                       .AppendCallback([&] { ++sequenceCalls; })
                       .OnComplete([&] { ++sequenceCalls; });
    Tweens::LocalMoveX(parent->GetTransform(), 5, 1); // another object's tween goes on
    Frame(0.5f);
    EXPECT_EQ(updates, 1);
    // The reference is taken before the removal, since it can report afterwards that the transform
    // is gone, which the plain pointer t cannot.
    Ref<Transform> ref(t);
    Destroy(*object);
    EXPECT_TRUE(Tweens::IsTweening(*t)) << "until the end of the frame the object is still there";
    Frame(0.1f); // removal takes effect at the end of this frame
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(seq.IsActive());
    Frame(1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(sequenceCalls, 0);
    // The parent's move takes 1 s and has had 1.6 s by now, so nothing may be left.
    EXPECT_EQ(Tweens::ActiveCount(), 0u) << "the parent's tween has completed";
}

TEST_F(TransformTweenTest, AGenericTweenWithATargetStopsWithIt) {
    int sets = 0;
    // A tween made from a getter and setter knows no object, so SetTarget is its only tie to one.
    Tween value = Tweens::To([] { return 0.0f; }, [&](float) { ++sets; }, 1, 1).SetTarget(*t);
    Frame(0.1f);
    EXPECT_EQ(sets, 1);
    Destroy(*object);
    Frame(0.1f); // the setter runs once more: the removal takes effect after the tweens
    Frame(0.1f);
    EXPECT_EQ(sets, 2);
    EXPECT_FALSE(value.IsActive());
}

TEST_F(TransformTweenTest, ATransformTweenGivenAnotherTargetStillDrivesItsOwnTransform) {
    SceneObject& owner = SceneObject::Create("Owner");
    Tween move = Tweens::LocalMove(*t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetTarget(owner);
    Frame(0.5f);
    ExpectNear(t->LocalPosition(), {5, 0, 0}, "moved through its own transform, not its target");
    // Asking or killing by object goes by the target that was set, so this tween is now found
    // under owner and no longer under the transform it moves.
    EXPECT_FALSE(Tweens::IsTweening(*t));
    EXPECT_TRUE(Tweens::IsTweening(owner));
    EXPECT_EQ(Tweens::Kill(owner), 1);
    EXPECT_FALSE(move.IsActive());

    // It still dies with its transform, whatever its target.
    Tween other = Tweens::LocalMove(*t, {0, 10, 0}, 1).SetTarget(owner);
    Destroy(*object);
    // The first frame removes the object at its end; the second shows that the tween neither runs
    // on nor reports an error, although its target still lives.
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_FALSE(other.IsActive());
    EXPECT_TRUE(Tweens::Kill(owner) == 0);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(TransformTweenTest, KillAndIsTweeningByTransform) {
    Tween pulse = Tweens::Scale(*t, 1.0f, 0.25f);
    pulse.Pause();
    EXPECT_TRUE(Tweens::IsTweening(*t)) << "paused tweens count";
    EXPECT_FALSE(Tweens::IsTweening(parent->GetTransform()));
    Sequence loop = Tweens::CreateSequence().AppendInterval(1).Append(Tweens::Scale(*t, 1.1f, 0.5f)).SetLoops(-1);
    Tween other = Tweens::LocalMoveX(parent->GetTransform(), 5, 1);
    // Counts the pulse and the sequence: a nested tween on the transform is enough to find the
    // whole sequence, and killing it ends the loop.
    EXPECT_EQ(Tweens::Kill(*t), 2);
    EXPECT_FALSE(Tweens::IsTweening(*t));
    EXPECT_FALSE(loop.IsActive());
    EXPECT_TRUE(other.IsActive());
}

TEST_F(TransformTweenTest, TweensRunOnScaledTimeAndDelayedCallsOnRealTime) {
    int calls = 0;
    Tweens::LocalMoveX(*t, 10, 1).SetEase(Ease::Linear);
    Tweens::DelayedCall(1, [&] { ++calls; });
    // The first argument is real time and the second scaled time. One real second fires the
    // delayed call while the move has not started to advance.
    Headless::StepClocks(1.0f, 0.0f); // real time only
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->LocalPosition().x, 0.0f);
    Headless::StepClocks(0.0f, 0.5f); // scaled time only
    EXPECT_NEAR(t->LocalPosition().x, 5.0f, 1e-4f);
}

TEST_F(TransformTweenTest, AFailingCallbackIsReportedByTheFrameLoopAndEndsOnlyThatCall) {
    // The count belongs to the engine, not to the fixture, so it is cleared before counting.
    Engine::ResetErrorCount();
    int completions = 0;
    Tweens::LocalMoveX(*t, 10, 0.1f).OnUpdate([] { throw OutOfRangeError("bad index"); }).OnComplete([&] {
        ++completions;
    });
    Frame(0.05f);
    Frame(0.05f);
    // The tween lasts two frames and its update callback throws in both. Each throw is counted,
    // and neither keeps the tween from completing.
    EXPECT_EQ(Engine::ErrorCount(), 2u);
    EXPECT_NE(Engine::LastError().find("bad index"), std::string::npos);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransformTweenTest, BootClearsTheTweensOfThePreviousRun) {
    Tween old = Tweens::LocalMoveX(*t, 10, 1);
    Headless::Boot();
    // The fixture has no TearDown and relies on this: tweens left over from one test, with
    // callbacks that refer to its locals, are dropped by the boot in the next SetUp before a frame
    // can run them.
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

} // namespace
