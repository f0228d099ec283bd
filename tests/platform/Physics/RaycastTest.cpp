/*
 * Casts rays at colliders in a headless scene and compares the hits with values worked out by
 * hand. Place makes an object with a given transform; the table test builds one collider a case on
 * top of it, casts a ray and checks distance, point, normal and owner. Other tests destroy,
 * disable or deactivate objects between casts to see which colliders still answer. The engine is
 * shared static state, booted before a test and shut down after it, and a destroyed object goes
 * only at the next Headless::Step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Platform/Headless/Headless.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CapsuleCollider.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Physics/SphereCollider.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

using namespace Platform;

namespace {

class Raycast : public ::testing::Test {
protected:
    void SetUp() override { Headless::Boot(); }
    void TearDown() override { Engine::Shutdown(); }
};

// The transform values are local, so with a parent they are relative to it, and without one they
// are world values. The scene owns the object; the reference is good until the object is
// destroyed.
SceneObject& Place(const std::string& name, Vector3 position, Vector3 euler = {}, Vector3 scale = Vector3::one(),
                   SceneObject* parent = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent);
    Transform& t = o.GetTransform();
    t.SetLocalPosition(position);
    t.SetLocalEulerAngles(euler);
    t.SetLocalScale(scale);
    return o;
}

// Compares by component, within a thousandth of a unit, because the hits come out of float
// arithmetic through rotations.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

enum class Kind { Box, Sphere, Capsule };

// One collider on an object named "Target", or on its child "Child" when nested.
struct Shape {
    Kind kind = Kind::Box;
    Vector3 position = {};
    Vector3 euler = {};
    Vector3 scale = Vector3::one();
    // An offset in the object's own space, added to its position: a unit box at z 5 with centre z
    // 1 has its middle at 6 and is hit at 5.5.
    Vector3 center = {};
    Vector3 boxSize = Vector3::one();
    CapsuleDirection direction = CapsuleDirection::Y;
    bool nested = false; // under a parent at (0, 0, 10) turned 180 degrees about y and scaled 2
};

// Exactly one collider is made, and the name "Target" goes to the outermost object, so the test
// can find it by name and step down to the child in the nested case.
void Build(const Shape& s) {
    SceneObject* parent = nullptr;
    // Works out for a child at local z 2 as follows: scaled by 2 it is 4, turned 180 degrees it is
    // -4, and from the parent at 10 it lands at world z 6. The unit box is 2 wide there, so its
    // near face is at 5.
    if (s.nested) parent = &Place("Target", {0, 0, 10}, {0, 180, 0}, {2, 2, 2});
    SceneObject& o = Place(s.nested ? "Child" : "Target", s.position, s.euler, s.scale, parent);
    Collider* c = nullptr;
    switch (s.kind) {
    case Kind::Box:
        c = &o.AddComponent<BoxCollider>();
        static_cast<BoxCollider*>(c)->SetSize(s.boxSize);
        break;
    case Kind::Sphere: c = &o.AddComponent<SphereCollider>(); break;
    case Kind::Capsule:
        c = &o.AddComponent<CapsuleCollider>();
        static_cast<CapsuleCollider*>(c)->SetDirection(s.direction);
        break;
    }
    c->SetCenter(s.center);
}

struct ShapeCase {
    const char* name;
    Shape shape;
    Ray ray;
    float distance; // < 0: no hit
    // A zero vector stands for a normal that is left unchecked, as for misses and for a hit on an
    // edge.
    Vector3 normal; // checked when not zero
};

TEST_F(Raycast, EachColliderKindPlacedByItsWorldTransform) {
    // Half the diagonal of a unit square, about 0.707. A unit box turned 45 degrees points an edge
    // at the ray, so the hit comes at 5 - 0.707 = 4.293.
    const float r2 = std::sqrt(0.5f);
    const Vector3 ahead{0, 0, 5};
    const Ray forward({0, 0, 0}, {0, 0, 1});
    // A default sphere has radius 0.5. A ray 0.3 off its centre enters sqrt(0.25 - 0.09) = 0.4
    // before the middle, hence 4.6 and the normal (0, 0.6, -0.8). Scaled by (1, 3, 1) the radius
    // is 1.5, hence 3.5. A default capsule reaches 1 from its centre, with caps centred 0.5 along
    // its axis, so a ray at height 0.8 is again 0.3 off a cap's centre. Stretched by 2 along its
    // axis its straight side reaches 1.5, and a ray at 1.4 still meets the side.
    const ShapeCase cases[] = {
        {"unit box", {.position = ahead}, forward, 4.5f, {0, 0, -1}},
        {"box size and object scale",
         {.position = ahead, .scale = {1, 1, 3}, .boxSize = {2, 1, 1}},
         forward,
         3.5f,
         {0, 0, -1}},
        {"box hit from the side", {.position = {5, 0, 0}}, Ray({0, 0.4f, 0}, {1, 0, 0}), 4.5f, {-1, 0, 0}},
        {"box turned: its long side stands up",
         {.position = ahead, .euler = {90, 0, 0}, .boxSize = {1, 1, 3}},
         Ray({0, 1.2f, 0}, {0, 0, 1}),
         4.5f,
         {0, 0, -1}},
        {"box turned 45 degrees: hit on its edge", {.position = ahead, .euler = {0, 45, 0}}, forward, 5.0f - r2, {}},
        {"box centre offset", {.position = ahead, .center = {0, 0, 1}}, forward, 5.5f, {0, 0, -1}},
        {"box missed beside it", {.position = ahead}, Ray({0.6f, 0, 0}, {0, 0, 1}), -1, {}},
        {"box behind the origin", {.position = {0, 0, -5}}, forward, -1, {}},
        {"sphere", {.kind = Kind::Sphere, .position = ahead}, forward, 4.5f, {0, 0, -1}},
        {"sphere grows with the largest scale",
         {.kind = Kind::Sphere, .position = ahead, .scale = {1, 3, 1}},
         forward,
         3.5f,
         {0, 0, -1}},
        {"sphere hit off centre",
         {.kind = Kind::Sphere, .position = ahead},
         Ray({0, 0.3f, 0}, {0, 0, 1}),
         4.6f,
         {0, 0.6f, -0.8f}},
        {"sphere missed", {.kind = Kind::Sphere, .position = ahead}, Ray({0, 0.6f, 0}, {0, 0, 1}), -1, {}},
        {"capsule side", {.kind = Kind::Capsule, .position = ahead}, Ray({0, 0.3f, 0}, {0, 0, 1}), 4.5f, {0, 0, -1}},
        {"capsule cap",
         {.kind = Kind::Capsule, .position = ahead},
         Ray({0, 0.8f, 0}, {0, 0, 1}),
         4.6f,
         {0, 0.6f, -0.8f}},
        {"capsule above its cap", {.kind = Kind::Capsule, .position = ahead}, Ray({0, 1.1f, 0}, {0, 0, 1}), -1, {}},
        {"capsule along its axis",
         {.kind = Kind::Capsule, .position = ahead},
         Ray({0, -10, 5}, {0, 1, 0}),
         9.0f,
         {0, -1, 0}},
        {"capsule lying along x",
         {.kind = Kind::Capsule, .position = ahead, .direction = CapsuleDirection::X},
         Ray({0.8f, 0, 0}, {0, 0, 1}),
         4.6f,
         {0.6f, 0, -0.8f}},
        {"capsule stretched along its axis",
         {.kind = Kind::Capsule, .position = ahead, .scale = {1, 2, 1}},
         Ray({0, 1.4f, 0}, {0, 0, 1}),
         4.5f,
         {0, 0, -1}},
        {"capsule turned to lie along z",
         {.kind = Kind::Capsule, .position = ahead, .euler = {90, 0, 0}},
         forward,
         4.0f,
         {0, 0, -1}},
        {"nested under a scaled, turned parent", {.position = {0, 0, 2}, .nested = true}, forward, 5.0f, {0, 0, -1}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts over for each case, since a collider left from the case before could stand in the
        // way of the ray or answer to the same name.
        Headless::Boot();
        Build(c.shape);
        const std::optional<RaycastHit> hit = Physics::Raycast(c.ray);
        if (c.distance < 0) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        // ASSERT rather than EXPECT, because the lines below read through the optional.
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        ExpectNear(hit->point, c.ray.GetPoint(c.distance), "point");
        if (c.normal.SqrMagnitude() > 0) ExpectNear(hit->normal, c.normal, "normal");
        SceneObject* target = SceneObject::Find("Target");
        ASSERT_NE(target, nullptr);
        // The hit has to name the object that carries the collider, which is the child in the
        // nested case and not its parent.
        const SceneObject* owner = target->ChildCount() > 0 ? &target->Child(0) : target;
        EXPECT_EQ(hit->object.Get(), owner);
        EXPECT_EQ(&hit->collider->GetSceneObject(), owner);
    }
}

TEST_F(Raycast, TheNearestHitWinsWhateverTheOrderOfMaking) {
    // The farther object is made first, so a cast that took the first collider in the list would
    // return the wrong one.
    SceneObject& far = Place("Far", {0, 0, 8});
    far.AddComponent<SphereCollider>();
    SceneObject& near = Place("Near", {0, 0, 5});
    near.AddComponent<BoxCollider>();
    // Closer than both, but its box spans x from 2.5 to 3.5 and the ray runs along x 0.
    Place("Beside", {3, 0, 2}).AddComponent<BoxCollider>();
    const Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Physics::Raycast(ray)->object.Get(), &near);
    // The near box has its face at 5 - 0.5 = 4.5, so a limit of 4 falls short and a limit of 4.5
    // just reaches it.
    EXPECT_FALSE(Physics::Raycast(ray, 4.0f).has_value()) << "beyond the distance asked";
    EXPECT_EQ(Physics::Raycast(ray, 4.5f)->object.Get(), &near) << "the distance asked is included";

    Destroy(near);
    EXPECT_EQ(Physics::Raycast(ray)->object.Get(), &near) << "until the end of the frame it is there";
    Headless::Step();
    EXPECT_EQ(Physics::Raycast(ray)->object.Get(), &far);
    // Far and Beside remain.
    EXPECT_EQ(Physics::ColliderCount(), 2u);
}

TEST_F(Raycast, InactiveObjectsAndDisabledCollidersAreNotHit) {
    SceneObject& parent = Place("Parent", {0, 0, 3});
    // At its parent's origin, so in the world it is at z 3 and comes first on the ray.
    SceneObject& inChild = Place("Child", {0, 0, 0}, {}, Vector3::one(), &parent);
    inChild.AddComponent<BoxCollider>();
    SceneObject& disabled = Place("Disabled", {0, 0, 5});
    disabled.AddComponent<SphereCollider>().SetEnabled(false);
    SceneObject& inactive = Place("Inactive", {0, 0, 7});
    inactive.AddComponent<CapsuleCollider>();
    inactive.SetActive(false);
    SceneObject& last = Place("Last", {0, 0, 9});
    last.AddComponent<BoxCollider>();
    const Ray ray({0, 0, 0}, {0, 0, 1});

    EXPECT_EQ(Physics::Raycast(ray)->object.Get(), &inChild);
    // The colliders at 5 and 7 are already out, one disabled and one on an inactive object, so the
    // ray runs through to the box at 9. The steps after this bring them back from far to near, and
    // each one takes over as the nearest hit.
    parent.SetActive(false);
    EXPECT_EQ(Physics::Raycast(ray)->object.Get(), &last) << "an inactive parent hides its children's colliders";
    inactive.SetActive(true);
    EXPECT_EQ(Physics::Raycast(ray)->object.Get(), &inactive);
    disabled.GetComponent<SphereCollider>()->SetEnabled(true);
    EXPECT_EQ(Physics::Raycast(ray)->object.Get(), &disabled);
}

TEST_F(Raycast, ARayStartingInsideAColliderPassesOutOfIt) {
    // Scale 4 gives this sphere a radius of 2, and scale 3 gives the box below a half side of 1.5.
    // The ray starts inside all three shapes and none may report the point where it leaves, so the
    // first hit is the box at 6 - 0.5 = 5.5.
    Place("Around", {0, 0, 0}, {}, {4, 4, 4}).AddComponent<SphereCollider>();
    Place("Box around", {0, 0, 0}, {}, {3, 3, 3}).AddComponent<BoxCollider>();
    Place("Capsule around", {0, 0, 0}).AddComponent<CapsuleCollider>();
    SceneObject& ahead = Place("Ahead", {0, 0, 6});
    ahead.AddComponent<BoxCollider>();
    const std::optional<RaycastHit> hit = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object.Get(), &ahead);
    EXPECT_NEAR(hit->distance, 5.5f, 1e-4f);
}

TEST_F(Raycast, NoDirectionOrANegativeDistanceHitsNothing) {
    // The box lies straight ahead of the three rays below, so a miss can only come from the
    // direction or the distance given.
    Place("Target", {0, 0, 0}).AddComponent<BoxCollider>();
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 0})).has_value());
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), -1.0f).has_value());
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 2})).has_value()) << "the direction's length does not matter";
}

TEST_F(Raycast, TheEngineKeepsTheListOfCollidersAsObjectsComeAndGo) {
    EXPECT_EQ(Physics::ColliderCount(), 0u);
    SceneObject& a = Place("A", {0, 0, 5});
    a.AddComponent<BoxCollider>();
    SceneObject& copy = Instantiate(a);
    EXPECT_EQ(Physics::ColliderCount(), 2u) << "a copy joins as it is made";
    // Destroys the component alone; the copied object stays in the scene without a collider.
    Destroy(*copy.GetComponent<BoxCollider>());
    Headless::Step();
    EXPECT_EQ(Physics::ColliderCount(), 1u) << "a collider destroyed on its own leaves";
    SceneObject& many = Place("Many", {0, 0, 0});
    for (int i = 0; i < 100; ++i) Place("Child", {0, 0, 0}, {}, Vector3::one(), &many).AddComponent<SphereCollider>();
    // A hundred children and the one collider of A. Destroying their parent takes the hundred with
    // it at the next step.
    EXPECT_EQ(Physics::ColliderCount(), 101u);
    Destroy(many);
    Headless::Step();
    EXPECT_EQ(Physics::ColliderCount(), 1u);
    EXPECT_EQ(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}))->object.Get(), &a);
    // TearDown calls Shutdown once more after this, so a second call in a row has to be harmless.
    Engine::Shutdown();
    EXPECT_EQ(Physics::ColliderCount(), 0u) << "scenes dropped without steps leave no collider behind";
}

} // namespace
