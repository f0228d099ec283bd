/*
 * Builds 3D scenes, draws them into memory and compares pixels with colours worked out from the
 * material and the light. A probe is mostly given as a world point that Shown projects through the
 * main camera, so the tests also check that the drawing agrees with the camera's own projection.
 * The helpers make a camera, a light and meshes; a scene without a light shows materials in their
 * full colour. The pose of the stick figure is tested first on the mesh computed from its Animator
 * and then in the drawing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Platform/Headless/Headless.h"
#include "Platform/Render/Animator.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Light.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/Outline.h"
#include "Platform/Render/WorldLabel.h"
#include "Platform/Render/WorldPicture.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Sdl/StickFigurePose.h"
#include "Platform/Sdl/WorldRenderer.h"
#include "platform/Sdl/DrawingTest.h"

using namespace Platform;

namespace {

using DrawingTest::Close;
using DrawingTest::Near;

// A world built in code, drawn the way the window draws it, into memory.
class WorldDrawing : public DrawingTest::Drawing {
protected:
    Camera& MakeCamera(Vector3 position, Vector3 euler, float fieldOfView = 40) {
        SceneObject& o = SceneObject::Create("Main Camera");
        // The tag is what makes this the main camera: with another tag the renderer falls back to
        // its default background, and Shown has no camera to work with.
        o.SetTag("MainCamera");
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        Camera& camera = o.AddComponent<Camera>();
        camera.SetFieldOfView(fieldOfView);
        camera.SetBackgroundColor(Color(0.1f, 0.1f, 0.1f));
        return camera;
    }
    Light& MakeLight(Vector3 euler, float intensity = 1) {
        SceneObject& o = SceneObject::Create("Sun");
        o.GetTransform().SetEulerAngles(euler);
        Light& light = o.AddComponent<Light>();
        light.SetIntensity(intensity);
        return light;
    }
    MeshRenderer& MakeMesh(const std::string& name, PrimitiveType mesh, Vector3 position, Vector3 scale, Color color,
                           SceneObject* parent = nullptr) {
        SceneObject& o = SceneObject::Create(name, parent);
        // The position is set in world space after the parent is given, so it holds whatever the
        // parent's place. The scale is local and multiplies with the parent's.
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetLocalScale(scale);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        r.SetMaterial(Material::Create(name, color));
        return r;
    }

    // Where a world point shows, in screen pixels.
    static Vector2 Shown(Vector3 world) {
        // Camera::Main() is used without a check, so a camera with the main tag must be made
        // first. The depth in z is dropped.
        const Vector3 s = Camera::Main()->WorldToScreenPoint(world);
        return Vector2{s.x, s.y};
    }
};

const Color32 Dark = Color32::From(Color(0.1f, 0.1f, 0.1f));

// The red of a mesh's material as drawn: in full, or the ambient share of it.
const Color Red(0.8f, 0.2f, 0.2f);
// A share of 1 is the plain material, about (204, 51, 51). The share expected from the light is
// Ambient + (1 - Ambient) * intensity * cosine, where the cosine is that of the angle between the
// light and the face, and 0 for a face turned away.
Color32 RedShaded(float share) { return Color32::From(Color(Red.r * share, Red.g * share, Red.b * share)); }

TEST_F(WorldDrawing, WithoutAMainCameraOnlyTheBackgroundShows) {
    MakeMesh("Cube", PrimitiveType::Cube, {0, 0, 0}, {2, 2, 2}, Red);
    Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    camera.GetSceneObject().SetTag("Untagged");
    Draw();
    // Fixed pixels are used because there is no main camera to project with. The middle is where
    // the cube would show, and the others lie near two opposite corners.
    for (Vector2 p : {Vector2{540, 960}, Vector2{10, 10}, Vector2{1070, 1910}})
        EXPECT_TRUE(Near(At(p), Color32::From(Sdl::WorldRenderer::DefaultBackground)));
    camera.GetSceneObject().SetTag("MainCamera");
    Draw();
    EXPECT_TRUE(Near(At({10, 10}), Dark)) << "the camera's own background";
    EXPECT_TRUE(Near(At({540, 960}), RedShaded(1)));
}

TEST_F(WorldDrawing, AMeshShowsWhereTheCameraProjectsItShadedByTheLight) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    MakeMesh("Cube", PrimitiveType::Cube, {0, 0, 0}, {2, 2, 2}, Red); // its front face at z -1
    const Vector2 centre = Shown({0, 0, -1});
    // The front face is nearer than the back one and so looks larger, which makes its edge at x 1,
    // z -1 the cube's outline. Probes 3 pixels inside and outside pin the edge down closely
    // without landing on the border itself.
    const Vector2 edge = Shown({1, 0, -1});
    Draw();
    EXPECT_TRUE(Near(At(centre), RedShaded(1))) << "no light: the material's colour";
    EXPECT_TRUE(Near(At(edge - Vector2{3, 0}), RedShaded(1)));
    EXPECT_TRUE(Near(At(edge + Vector2{3, 0}), Dark)) << "the camera's picture of it, to the pixel";
    EXPECT_TRUE(Near(At(Shown({0, 1, -1}) + Vector2{0, 3}), Dark));

    Light& light = MakeLight({0, 0, 0}); // shining along +z, onto the front face
    Draw();
    EXPECT_TRUE(Near(At(centre), RedShaded(1)));
    // The front face now looks away from the light. It keeps the ambient share instead of turning
    // black or being lit by a negative amount.
    light.GetTransform().SetEulerAngles({0, 180, 0}); // from behind
    Draw();
    EXPECT_TRUE(Near(At(centre), RedShaded(Sdl::WorldRenderer::Ambient)));
    light.GetTransform().SetEulerAngles({0, 0, 0});
    // Intensity scales the part above the ambient share and leaves the ambient itself alone, so
    // half intensity lands halfway between Ambient and 1.
    light.SetIntensity(0.5f);
    Draw();
    EXPECT_TRUE(Near(At(centre), RedShaded(Sdl::WorldRenderer::Ambient + (1 - Sdl::WorldRenderer::Ambient) * 0.5f)));
}

TEST_F(WorldDrawing, AFaceTurnedFromTheLightIsDarkerThanOneFacingIt) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    MakeLight({0, 90, 0}); // shining along +x
    MeshRenderer& cube = MakeMesh("Cube", PrimitiveType::Cube, {0, 0, 0}, {2, 2, 2}, Red);
    // The left face now points along (-0.7071, 0, -0.7071) and the right one along (0.7071, 0,
    // -0.7071). Light along +x meets the left at 45 degrees, whose cosine is 0.7071, and the right
    // from behind. The probes lie at about the middle of each face, 1 unit from the cube's centre.
    cube.GetTransform().SetEulerAngles({0, 45, 0}); // two faces to the camera, left and right
    Draw();
    const Color32 lit = At(Shown({-0.7f, 0, -0.7f}));
    const Color32 unlit = At(Shown({0.7f, 0, -0.7f}));
    EXPECT_TRUE(Near(unlit, RedShaded(Sdl::WorldRenderer::Ambient)));
    EXPECT_TRUE(Near(lit, RedShaded(Sdl::WorldRenderer::Ambient + (1 - Sdl::WorldRenderer::Ambient) * 0.7071f)));
}

TEST_F(WorldDrawing, NearerTrianglesCoverFartherOnesWhateverTheOrderTheyWereMadeIn) {
    MakeCamera({0, 8, -6}, {50, 0, 0});
    const Color green(0.2f, 0.8f, 0.2f), blue(0.2f, 0.2f, 0.8f);
    MakeMesh("Near", PrimitiveType::Cube, {0.5f, 0.5f, -2}, {1, 1, 1}, green);
    MakeMesh("Far", PrimitiveType::Cube, {0, 1, 2}, {2, 2, 2}, Red);
    // A stickman's foot on its tile: the tile's far corner is behind it.
    MakeMesh("Tile", PrimitiveType::Cube, {0, -0.1f, 0}, {1, 0.2f, 1}, blue);
    // The foot fills y 0 to 0.1 on the tile's top at y 0. The tile's near corners are about 9.7
    // units from the camera and the foot's top about 9.9, so sorting whole meshes by their nearest
    // point would paint the tile over the foot.
    MakeMesh("Foot", PrimitiveType::Cube, {0, 0.05f, 0}, {0.1f, 0.1f, 0.1f}, green);
    Draw();
    EXPECT_TRUE(Near(At(Shown({0.5f, 1, -2})), Color32::From(green))) << "the near cube's top";
    EXPECT_TRUE(Near(At(Shown({-0.9f, 2, 1.5f})), RedShaded(1))) << "the far cube beside it";
    EXPECT_TRUE(Near(At(Shown({0, 0.1f, 0})), Color32::From(green))) << "the foot stands on the tile";
    EXPECT_TRUE(Near(At(Shown({0.3f, 0, 0.3f})), Color32::From(blue)));
}

TEST_F(WorldDrawing, ThePartOfAMeshBeforeTheNearPlaneIsCutOff) {
    MakeCamera({0, 1, 0}, {0, 0, 0});
    // Corners behind the camera have no valid projection: dividing by their negative depth would
    // flip them to the other side of the screen. The triangles must be cut at the near plane
    // before they are projected.
    MakeMesh("Ground", PrimitiveType::Plane, {0, 0, 0}, {100, 1, 100}, Red); // under and behind the camera
    Draw();
    // The camera looks level, so the horizon is at the middle, y 960. The ground has to show below
    // it and not above, also close to the camera, where the cut is made.
    EXPECT_TRUE(Near(At({540, 100}), RedShaded(1)));
    EXPECT_TRUE(Near(At({540, 1800}), Dark));
    EXPECT_TRUE(Near(At(Shown({0, 0, 20}) - Vector2{0, 2}), RedShaded(1)));
}

TEST_F(WorldDrawing, AnOutlineIsABandOfItsWidthAroundTheMeshesItCovers) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    SceneObject& group = SceneObject::Create("Group");
    Outline& outline = group.AddComponent<Outline>();
    outline.SetColor(Color(1, 1, 0));
    // The width is in screen pixels: 5 pixels outside the edge is within the band and 15 is past
    // it. The outline sits on the parent and still surrounds the child's mesh.
    outline.SetWidth(10);
    MakeMesh("Cube", PrimitiveType::Cube, {0, 0, 0}, {2, 2, 2}, Red, &group);
    const Vector2 edge = Shown({1, 0, -1});
    Draw();
    EXPECT_TRUE(Near(At(edge + Vector2{5, 0}), Color32(255, 255, 0, 255)));
    EXPECT_TRUE(Near(At(edge + Vector2{15, 0}), Dark));
    EXPECT_TRUE(Near(At(edge - Vector2{5, 0}), RedShaded(1))) << "the mesh stays over its outline";
    outline.SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(At(edge + Vector2{5, 0}), Dark));
}

TEST_F(WorldDrawing, LabelsAndPicturesShowOverTheMeshes) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    MakeMesh("Cube", PrimitiveType::Cube, {0, 0, 0}, {2, 2, 2}, Red);
    SceneObject& disc = SceneObject::Create("Disc");
    // At z 3 the disc is behind the whole cube, which ends at z 1, so a depth test against the
    // meshes would hide it.
    disc.GetTransform().SetPosition({0, 0, 3}); // behind the cube
    auto& picture = disc.AddComponent<WorldPicture>();
    picture.SetColor(Color(0, 0, 1));
    picture.SetSize({0.5f, 0.5f});
    // At y 2 the label stands clear of the cube's top at y 1, so its glyphs are over the dark
    // background, and neither that nor the red cube can be counted as white.
    SceneObject& count = SceneObject::Create("Count");
    count.GetTransform().SetPosition({0, 2, 0});
    auto& label = count.AddComponent<WorldLabel>();
    label.SetText("88");
    label.SetFacing(WorldFacing::Camera);
    Draw();
    EXPECT_TRUE(Near(At(Shown({0, 0, 3})), Color32(0, 0, 255, 255)));
    int white = 0;
    const Vector2 at = Shown({0, 2, 0});
    // Counts over 121 x 61 pixels around the label's point, since the place of each stroke depends
    // on the font. Close gives true or false, which adds 1 or 0.
    for (int y = -30; y <= 30; ++y)
        for (int x = -60; x <= 60; ++x)
            white += Close(At(at + Vector2{float(x), float(y)}), Color32(255, 255, 255, 255), 30);
    EXPECT_GT(white, 100) << "the label's glyphs";
}

TEST(StickFigurePose, TheStatesNameTheMotion) {
    using Motion = Sdl::StickFigurePose::Motion;
    // Case does not matter and part of a name is enough: "run_fast" walks and "JumpIn" jumps. An
    // empty name falls back to Idle.
    const struct {
        const char* state;
        Motion motion;
    } cases[] = {{"Idle", Motion::Idle}, {"", Motion::Idle},     {"Walk", Motion::Walk},  {"run_fast", Motion::Walk},
                 {"Move", Motion::Walk}, {"JUMP", Motion::Jump}, {"JumpIn", Motion::Jump}};
    for (const auto& c : cases) EXPECT_EQ(Sdl::StickFigurePose::MotionOf(c.state), c.motion) << c.state;
}

// The figure's lowest point and its reach along z (forward and back), from the side.
struct Extent {
    float lowest, front, back;
};
// Measures the posed mesh directly, without a camera or a drawing. The bounds take in the whole
// figure, so whichever part reaches furthest decides each value.
Extent ExtentOf(const Sdl::StickFigurePose::Angles& angles) {
    const Mesh mesh = Sdl::StickFigurePose::Posed(angles);
    return {mesh.BoundsMin().y, mesh.BoundsMax().z, mesh.BoundsMin().z};
}

TEST_F(WorldDrawing, AStickFiguresPoseFollowsItsAnimator) {
    MakeCamera({0, 8, -6}, {50, 0, 0});
    SceneObject& man = SceneObject::Create("Stickman");
    Animator& animator = man.AddComponent<Animator>();
    animator.SetStates({{"Idle", 1, true, ""}, {"Walk", 1, true, ""}, {"Jump", 1, false, ""}});
    MakeMesh("Body", PrimitiveType::StickFigure, {0, 0, 0}, {1, 1, 1}, Red, &man);
    using Pose = Sdl::StickFigurePose;

    const Extent rest = ExtentOf(Pose::Of(&animator));
    EXPECT_NEAR(rest.lowest, 0, 0.01f) << "standing on its feet";
    // A fade of 0 seconds switches at once, so the pose measured next is the walk alone, with
    // nothing of Idle mixed in.
    animator.CrossFadeInFixedTime("Walk", 0);
    animator.Advance(0.25f); // the legs furthest apart
    const Extent walk = ExtentOf(Pose::Of(&animator));
    EXPECT_GT(walk.front, rest.front + 0.05f) << "a leg swung forward";
    EXPECT_LT(walk.back, rest.back - 0.05f) << "and one back";
    animator.CrossFadeInFixedTime("Jump", 0);
    animator.Advance(0.5f); // the top of the jump
    const Extent jump = ExtentOf(Pose::Of(&animator));
    EXPECT_GT(jump.lowest, 0.2f) << "the legs tucked up";

    // A fade lies between the two poses; and the drawing shows the pose.
    animator.CrossFadeInFixedTime("Jump", 0);
    animator.Advance(0.25f);
    // The jump keeps playing under the fade: 0.25 before it and 0.25 during it bring it to 0.5,
    // its top. A quarter of the 1 second fade has passed by then, so the feet must be lower than
    // in the full jump and still off the ground.
    animator.CrossFadeInFixedTime("Idle", 1.0f);
    animator.Advance(0.25f); // the jump, at its top beneath, a quarter gone
    EXPECT_TRUE(animator.IsInTransition());
    const Extent fading = ExtentOf(Pose::Of(&animator));
    EXPECT_GT(fading.lowest, 0.01f);
    EXPECT_LT(fading.lowest, jump.lowest);

    auto drawnFeet = [&] {
        Draw();
        int red = 0;
        const Vector2 feet = Shown({0, 0.02f, 0});
        // Looks at 81 x 13 pixels around the place where the feet stand. There is no light, so the
        // figure's red is about 204 and the background's about 26; the limit of 120 separates
        // them.
        for (int y = -6; y <= 6; ++y)
            for (int x = -40; x <= 40; ++x) red += At(feet + Vector2{float(x), float(y)}).r > 120 ? 1 : 0;
        return red;
    };
    // Ends the fade that is still running, so the first drawing shows the figure standing.
    animator.CrossFadeInFixedTime("Idle", 0);
    EXPECT_GT(drawnFeet(), 20) << "feet on the ground";
    animator.CrossFadeInFixedTime("Jump", 0);
    // Stops one frame short of 0.5, so that a frame stepped while drawing brings the jump to its
    // top and not past it.
    animator.Advance(0.5f - Headless::FrameSeconds());
    EXPECT_EQ(drawnFeet(), 0) << "tucked up in the jump";
}

} // namespace
