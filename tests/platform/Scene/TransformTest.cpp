/*
 * Checks the conversion between local and world placement in a hierarchy: positions, rotations,
 * scales, directions and LookAt. Small parent and child trees are built, local or world values are
 * set, and the results are compared with numbers worked out by hand. The last test guards the
 * world values that a Transform keeps between reads: after each change it compares them with a
 * newly built chain that has the same local values and nothing kept.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Platform/Scene/Transform.h"
#include "platform/TestScene.h"

using namespace Platform;

namespace {

// Wide enough for float rounding in sines and cosines, which seldom give an exact 0 or 1 at 90
// degrees.
constexpr float Tolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, Tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, Tolerance) << what;
}

class Transforms : public TestScene::SceneTest {};

struct Placement {
    const char* name;
    Vector3 parentPosition, parentEuler, parentScale;
    Vector3 childLocal;
    Vector3 expectedWorld;
};

TEST_F(Transforms, WorldPositionComposesTheParentsPlacement) {
    // A child's point is scaled first, then turned, then moved. In "all at once" (0, 0, 1) grows
    // to (0, 0, 2), the turn of 90 about y makes it (2, 0, 0), and adding (1, 2, 3) gives (3, 2,
    // 3). Another order would give another result.
    const Placement cases[] = {
        {"identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
        {"moved", {10, 0, -5}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {11, 2, -2}},
        {"scaled", {0, 0, 0}, {0, 0, 0}, {2, 3, 4}, {1, 1, 1}, {2, 3, 4}},
        {"turned about y", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, -1}},
        {"turned about z", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {"all at once", {1, 2, 3}, {0, 90, 0}, {2, 2, 2}, {0, 0, 1}, {3, 2, 3}},
    };
    for (const Placement& c : cases) {
        SceneObject& parent = SceneObject::Create("parent");
        SceneObject& child = SceneObject::Create("child", &parent);
        Transform& p = parent.GetTransform();
        Transform& t = child.GetTransform();
        p.SetLocalPosition(c.parentPosition);
        p.SetLocalEulerAngles(c.parentEuler);
        p.SetLocalScale(c.parentScale);
        t.SetLocalPosition(c.childLocal);
        ExpectNear(t.Position(), c.expectedWorld, c.name);
        ExpectNear(p.TransformPoint(c.childLocal), c.expectedWorld, c.name);
        // The same row read backwards: the world point has to lead back to the child's local one.
        ExpectNear(p.InverseTransformPoint(c.expectedWorld), c.childLocal, c.name);

        // Setting the world position gives the local one back.
        t.SetPosition(c.expectedWorld + Vector3(1, 0, 0));
        ExpectNear(t.Position(), c.expectedWorld + Vector3(1, 0, 0), c.name);
        // The parent is a root, so its world scale is just its local scale; multiplying by ones
        // changes nothing.
        ExpectNear(Vector3::Scale(p.LossyScale(), Vector3(1, 1, 1)), c.parentScale, c.name);
    }
}

TEST_F(Transforms, WorldRotationAndDirections) {
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& child = SceneObject::Create("child", &parent);
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    child.GetTransform().SetLocalEulerAngles({0, 45, 0});
    ExpectNear(child.GetTransform().EulerAngles(), {0, 135, 0}, "composed");
    child.GetTransform().SetEulerAngles({0, 30, 0});
    // A world turn of 30 under a parent turned by 90 needs a local turn of -60, which reads back
    // as 300.
    ExpectNear(child.GetTransform().LocalEulerAngles(), {0, 300, 0}, "local from world");
    ExpectNear(parent.GetTransform().Forward(), {1, 0, 0}, "forward");
    ExpectNear(parent.GetTransform().Right(), {0, 0, -1}, "right");
    ExpectNear(parent.GetTransform().Up(), {0, 1, 0}, "up");
    ExpectNear(parent.GetTransform().TransformDirection({0, 0, 2}), {2, 0, 0}, "direction");
}

TEST_F(Transforms, LookAtTurnsForwardToThePoint) {
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& eye = SceneObject::Create("eye", &parent);
    parent.GetTransform().SetEulerAngles({0, 0, 30}); // the parent's turn must not matter
    eye.GetTransform().SetPosition({1, 1, 1});
    // If the result were stored as a local rotation, the parent's 30 degrees about z would tip Up
    // away from (0, 1, 0).
    eye.GetTransform().LookAt({1, 1, 5});
    ExpectNear(eye.GetTransform().Forward(), {0, 0, 1}, "ahead");
    ExpectNear(eye.GetTransform().Up(), {0, 1, 0}, "upright");
    eye.GetTransform().LookAt({4, 1, 1});
    ExpectNear(eye.GetTransform().Forward(), {1, 0, 0}, "right");
    const Quaternion before = eye.GetTransform().Rotation();
    // The point is the eye's own position, so the direction has zero length and gives no rotation
    // to turn to.
    eye.GetTransform().LookAt(eye.GetTransform().Position()); // no direction: unchanged
    EXPECT_EQ(eye.GetTransform().Rotation(), before);
}

// A fresh chain of the same local values: its world values are computed, none kept.
Transform& FreshCopyOfChain(const Transform& leaf) {
    std::vector<const Transform*> chain;
    // Inserting at the front puts the root first, so that below each parent is created before its
    // child.
    for (const Transform* t = &leaf; t; t = t->Parent()) chain.insert(chain.begin(), t);
    // Null for the first object, which makes it a root; afterwards it holds the copy made last,
    // and so at the end the leaf's copy.
    SceneObject* parent = nullptr;
    for (const Transform* t : chain) {
        parent = &SceneObject::Create("fresh", parent);
        Transform& copy = parent->GetTransform();
        copy.SetLocalPosition(t->LocalPosition());
        copy.SetLocalRotation(t->LocalRotation());
        copy.SetLocalScale(t->LocalScale());
    }
    return parent->GetTransform();
}

TEST_F(Transforms, KeptWorldValuesFollowEveryChangeAtOrAboveTheObject) {
    SceneObject& top = SceneObject::Create("top");
    SceneObject& middle = SceneObject::Create("middle", &top);
    SceneObject& leaf = SceneObject::Create("leaf", &middle);
    SceneObject& other = SceneObject::Create("other");
    other.GetTransform().SetLocalPosition({0, 5, 0});
    Transform& t = leaf.GetTransform();
    t.SetLocalPosition({1, 0, 0});
    middle.GetTransform().SetLocalPosition({0, 0, 2});

    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The order matters, because the changes add up. The old parent can only be moved in vain
    // after the middle has gone to the other one, and the last step leaves the leaf at its local
    // (0, 2, 0), now its world position too.
    const Step steps[] = {
        {"the top moves",
         [&] {
             top.GetTransform().SetLocalPosition({3, 0, 0});
         }},
        {"the middle turns",
         [&] {
             middle.GetTransform().SetLocalEulerAngles({0, 90, 0});
         }},
        {"the top grows",
         [&] {
             top.GetTransform().SetLocalScale({2, 1, 1});
         }},
        {"the middle is placed in the world",
         [&] {
             middle.GetTransform().SetPosition({-4, 1, 0});
         }},
        {"the top is turned in the world",
         [&] {
             top.GetTransform().SetRotation(Quaternion::Euler({0, 0, 45}));
         }},
        {"the leaf itself moves",
         [&] {
             t.SetLocalPosition({0, 2, 0});
         }},
        {"two changes above before a read",
         [&] {
             // Nothing is read between the two, so the second change comes when the leaf's kept
             // values are already out of date.
             middle.GetTransform().SetLocalScale({1, 3, 1});
             top.GetTransform().SetLocalEulerAngles({10, 0, 0});
         }},
        {"the middle moves under another parent", [&] { middle.SetParent(&other); }},
        {"the new parent moves",
         [&] {
             other.GetTransform().SetLocalPosition({7, 7, 7});
         }},
        {"the old parent moves, which is no longer above",
         [&] {
             top.GetTransform().SetLocalPosition({100, 0, 0});
         }},
        {"the leaf becomes a root, keeping its local values", [&] { leaf.SetParent(nullptr, false); }},
    };
    for (const Step& step : steps) {
        (void)t.Position(), (void)t.Rotation(), (void)t.LossyScale(); // kept from here on
        step.change();
        // Built after the change, so it copies the parents and local values as they are now. Both
        // sides then start from equal inputs, which is why they are compared without Tolerance.
        const Transform& fresh = FreshCopyOfChain(t);
        EXPECT_EQ(t.Position(), fresh.Position()) << step.name;
        EXPECT_EQ(t.Rotation(), fresh.Rotation()) << step.name;
        EXPECT_EQ(t.LossyScale(), fresh.LossyScale()) << step.name;
        EXPECT_EQ(t.Forward(), fresh.Forward()) << step.name;
    }
}

} // namespace
