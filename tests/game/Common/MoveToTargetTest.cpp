/*
 * Checks the tween that moves one transform to an offset from another, which may itself move
 * meanwhile. Each test places the two transforms, starts the tween and steps fixed frames past its
 * end or up to a kill.
 */
#include <gtest/gtest.h>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Common/Extensions.h"

using namespace Platform;

namespace {

class MoveToTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Headless::Options options;
        // At 0.1 seconds a frame, a tween of 1 second needs ten frames; the tests step twelve to
        // be past its end.
        options.frameSeconds = 0.1f;
        Headless::Boot(options);
        Tweens::Init();
        mover = &SceneObject::Create("Mover").GetTransform();
        target = &SceneObject::Create("Target").GetTransform();
    }
    void TearDown() override { Headless::Boot(); }

    static void ExpectAt(const Transform& t, Vector3 p) {
        EXPECT_NEAR(t.Position().x, p.x, 1e-4f);
        EXPECT_NEAR(t.Position().y, p.y, 1e-4f);
        EXPECT_NEAR(t.Position().z, p.z, 1e-4f);
    }

    Transform* mover = nullptr;
    Transform* target = nullptr;
};

} // namespace

TEST_F(MoveToTargetTest, EndsAtTheOffsetFromAMovingTarget) {
    mover->SetPosition({10, 2, 0});
    target->SetPosition({0, 0, 0});
    Extensions::MoveToTarget(*mover, *target, {1, 1, 0}, 1.0f, false);
    Headless::Step(5);
    target->SetPosition({5, 0, 3}); // the mover follows
    Headless::Step(7);
    ExpectAt(*mover, {6, 1, 3});
    EXPECT_FALSE(Tweens::IsTweening(*mover));
}

// With true as the last argument the height stays 3; following the target would end at -4 + 0 =
// -4. The other axes still take the offset.
TEST_F(MoveToTargetTest, KeepSourceYLeavesTheHeightAloneForAnEndHeightOfZero) {
    mover->SetPosition({10, 3, 0});
    target->SetPosition({0, -4, 0});
    Extensions::MoveToTarget(*mover, *target, {2, 0, 1}, 1.0f, true);
    Headless::Step(12);
    ExpectAt(*mover, {2, 3, 1});
}

// The tween is registered under the mover, so killing by that transform finds exactly one and
// leaves it where it stood.
TEST_F(MoveToTargetTest, BelongsToTheMovedTransform) {
    mover->SetPosition({4, 0, 0});
    Tween tween = Extensions::MoveToTarget(*mover, *target, {}, 1.0f, false);
    Headless::Step(2);
    EXPECT_TRUE(Tweens::IsTweening(*mover));
    EXPECT_EQ(Tweens::Kill(*mover), 1);
    EXPECT_FALSE(tween.IsActive());
    const Vector3 stoppedAt = mover->Position();
    Headless::Step(10);
    ExpectAt(*mover, stoppedAt);
}
