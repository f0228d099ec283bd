/*
 * Checks a Camera's mapping between screen and world in both directions, its choice as the main
 * camera and the limits on its settings. The projection test sends screen points out as rays and
 * brings points on them back to the same pixel, then compares the ray angles with plain
 * trigonometry. The last test joins the camera to physics: a world point goes to the screen, back
 * out as a ray and into Physics::Raycast. The engine and the screen size are shared state, so each
 * test boots before it starts and shuts down at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Platform/Headless/Headless.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Services/Screen.h"

using namespace Platform;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Headless::Boot(); }
    void TearDown() override { Engine::Shutdown(); }

    // With the default tag the camera can be found by Camera::Main; a test that wants one left out
    // passes another tag.
    Camera& MakeCamera(const std::string& name, Vector3 position, Vector3 euler,
                       const std::string& tag = "MainCamera") {
        SceneObject& o = SceneObject::Create(name);
        o.SetTag(tag);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        return o.AddComponent<Camera>();
    }
};

float AngleBetween(Vector3 a, Vector3 b) {
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN,
    // so it is clamped first. The result is in degrees.
    return std::acos(Mathf::Clamp(Vector3::Dot(a.Normalized(), b.Normalized()), -1.0f, 1.0f)) * Rad2Deg;
}

TEST_F(CameraTest, TheTwoProjectionsAgreeAtTheCornersAndTheCentre) {
    struct Pose {
        Vector3 position;
        Vector3 euler;
        float fieldOfView;
    };
    const Pose poses[] = {{{0, 0, 0}, {0, 0, 0}, 60}, {{1, 8, -6}, {55, 20, 0}, 40}, {{-3, 2, 4}, {10, 200, 15}, 90}};
    // The screen size after a boot, which the expected pixels and angles below rely on.
    const float w = 1080, h = 1920;
    // The last point lies off both middle lines, so a flipped or swapped axis would not go
    // unnoticed.
    const Vector2 points[] = {{0, 0}, {w, 0}, {0, h}, {w, h}, {w / 2, h / 2}, {270, 1500}};
    for (const Pose& pose : poses) {
        // Starts over for each pose, so only one camera is in the scene at a time.
        Headless::Boot();
        Camera& camera = MakeCamera("Camera", pose.position, pose.euler);
        camera.SetFieldOfView(pose.fieldOfView);
        for (const Vector2 p : points) {
            SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
            const Ray ray = camera.ScreenPointToRay({p.x, p.y, 0});
            for (float along : {0.0f, 2.5f, 40.0f}) {
                const Vector3 world = ray.GetPoint(along);
                const Vector3 back = camera.WorldToScreenPoint(world);
                EXPECT_NEAR(back.x, p.x, 0.05f);
                EXPECT_NEAR(back.y, p.y, 0.05f);
                // Measured along the forward axis and not as a straight distance to the camera;
                // the two differ for points away from the centre of the screen.
                const float depth = Vector3::Dot(world - pose.position, camera.GetTransform().Forward());
                EXPECT_NEAR(back.z, depth, 1e-3f) << "z is the depth along the camera's forward axis";
            }
            EXPECT_NEAR(Vector3::Dot(ray.origin - pose.position, camera.GetTransform().Forward()),
                        camera.NearClipPlane(), 1e-4f)
                << "rays start on the near plane";
            // Here the z passed in is a depth and not a third screen coordinate, so projecting the
            // result has to give 7 back.
            const Vector3 onScreenAt = camera.ScreenToWorldPoint({p.x, p.y, 7});
            EXPECT_NEAR(camera.WorldToScreenPoint(onScreenAt).z, 7, 1e-3f);
        }
        const Vector3 forward = camera.GetTransform().Forward();
        EXPECT_NEAR(AngleBetween(camera.ScreenPointToRay({w / 2, h / 2, 0}).direction, forward), 0, 0.01f);
        // The top middle of the screen is half the field of view away from forward: 30 degrees for
        // a field of 60.
        EXPECT_NEAR(AngleBetween(camera.ScreenPointToRay({w / 2, h, 0}).direction, forward), pose.fieldOfView / 2,
                    0.01f)
            << "the field of view is vertical";
        // Width follows from height through the tangent, not through the angle itself. For 60
        // degrees, tan 30 = 0.577 times 1080 / 1920 gives 0.325, an angle of about 18 degrees to
        // the side.
        const float across = std::atan(std::tan(pose.fieldOfView / 2 * Deg2Rad) * w / h) * Rad2Deg;
        EXPECT_NEAR(AngleBetween(camera.ScreenPointToRay({w, h / 2, 0}).direction, forward), across, 0.01f);
    }
}

TEST_F(CameraTest, ScreenPointsHaveTheirOriginAtTheBottomLeft) {
    Camera& camera = MakeCamera("Camera", {0, 0, -10}, {0, 0, 0});
    const Vector3 above = camera.WorldToScreenPoint({0, 1, 0});
    const Vector3 right = camera.WorldToScreenPoint({1, 0, 0});
    // The camera looks along z from -10, so the world origin falls in the middle of a 1080 by 1920
    // screen, 10 units deep.
    EXPECT_EQ(camera.WorldToScreenPoint({0, 0, 0}), (Vector3{540, 960, 10}));
    EXPECT_GT(above.y, 960.0f);
    EXPECT_GT(right.x, 540.0f);
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -20}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, TheAspectFollowsTheScreen) {
    Camera& camera = MakeCamera("Camera", {0, 0, 0}, {0, 0, 0});
    EXPECT_FLOAT_EQ(camera.Aspect(), 1080.0f / 1920.0f);
    // The camera was made before the change, so it has to take the size from the screen and not
    // keep the one it started with.
    Screen::SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1920.0f / 1080.0f);
    EXPECT_EQ(camera.PixelWidth(), 1920);
    const Vector3 corner = camera.WorldToScreenPoint(camera.ScreenPointToRay({1920, 1080, 0}).GetPoint(3));
    EXPECT_NEAR(corner.x, 1920, 0.05f);
    EXPECT_NEAR(corner.y, 1080, 0.05f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& untagged = MakeCamera("Other", {}, {}, "Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera("First", {}, {});
    Camera& second = MakeCamera("Second", {}, {});
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    first.SetEnabled(true);
    // The camera component stays enabled; its inactive object alone is enough to rule it out.
    first.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second);
    Destroy(second.GetSceneObject());
    // Destruction waits for the end of the frame, so the step has to come before the check.
    Headless::Step();
    EXPECT_EQ(Camera::Main(), nullptr);
    first.GetSceneObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), &first);
    // The untagged camera and the first one; the tag matters for Main but not for this list.
    EXPECT_EQ(Camera::All().Count(), 2u);
    (void)untagged;
}

TEST_F(CameraTest, BadClipsAndFieldsOfViewAreRefused) {
    Camera& camera = MakeCamera("Camera", {}, {});
    // Both ends of the range are refused: at 0 the view has no height, and at 180 the tangent of
    // half the angle has no finite value.
    EXPECT_THROW(camera.SetFieldOfView(0), ArgumentError);
    EXPECT_THROW(camera.SetFieldOfView(180), ArgumentError);
    EXPECT_THROW(camera.SetNearClipPlane(0), ArgumentError);
    EXPECT_THROW(camera.SetNearClipPlane(2000), ArgumentError) << "beyond the far plane";
    EXPECT_THROW(camera.SetFarClipPlane(0.1f), ArgumentError) << "before the near plane";
    // A refused call leaves the old value in place, so these are still the defaults.
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 60);
    EXPECT_FLOAT_EQ(camera.NearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(camera.FarClipPlane(), 1000);
}

TEST_F(CameraTest, ATapThroughTheMainCameraHitsWhatItShows) {
    MakeCamera("Camera", {0, 10, -6}, {60, 0, 0});
    SceneObject& target = SceneObject::Create("Target");
    target.GetTransform().SetPosition({1.5f, 0, 2});
    target.AddComponent<BoxCollider>();
    // The pixel where the box's centre appears, so a ray sent back through it has to meet the box.
    const Vector3 shown = Camera::Main()->WorldToScreenPoint(target.GetTransform().Position());
    const std::optional<RaycastHit> hit = Physics::Raycast(Camera::Main()->ScreenPointToRay(shown));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object.Get(), &target);
    // The box is about 12.7 units deep, where one unit covers some 131 pixels. A shift of 300
    // pixels is then over 2 units, well past its half width of 0.5.
    EXPECT_FALSE(Physics::Raycast(Camera::Main()->ScreenPointToRay({shown.x + 300, shown.y, 0})).has_value());
}

} // namespace
