/*
 * Writes scene and material files into a test asset folder, loads them through SceneManager and
 * reads the result back from the live components. One large scene covers the fields of the
 * cameras, lights, meshes, outlines, colliders and world graphics. A table of broken files then
 * checks that a load fails as a whole with a message that leads to the fault, while bad camera
 * values are only reported and replaced. The last test builds its objects in code, because it
 * checks placement and size and needs no file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CapsuleCollider.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Physics/SphereCollider.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Light.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/Outline.h"
#include "Platform/Render/WorldLabel.h"
#include "Platform/Render/WorldPicture.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Services/Resources.h"
#include "platform/TestScene.h"

using namespace Platform;
using ::testing::HasSubstr;

namespace {

// Gives the tests two materials that differ on purpose. Red has no name and no alpha, so it shows
// what is filled in (the file name and an alpha of 1), while Blue sets both.
class WorldSceneFiles : public TestScene::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        assets.Write("Resources/Materials/Red.json", R"({"color": [0.9, 0.1, 0.1]})");
        assets.Write("Resources/Materials/Blue.json", R"({"name": "Deep blue", "color": [0.1, 0.2, 0.9, 0.5]})");
    }

    static SceneObject& At(const std::string& path) { return Headless::FindByPath(path); }
};

// The Outline and the SphereCollider start disabled, so the tests can tell a component that exists
// from one that is in effect. Body and Pipe name the same material path to show that it is shared.
const char* const Board = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 8, -6], "rotation": [50, 0, 0]},
   "components": [{"type": "Camera", "fields": {"FieldOfView": 40, "NearClipPlane": 0.5, "FarClipPlane": 100,
                                                "BackgroundColor": [0.2, 0.3, 0.4]}}]},
  {"name": "Sun", "transform": {"rotation": [50, -30, 0]},
   "components": [{"type": "Light", "fields": {"Color": [1, 0.95, 0.9], "Intensity": 1.2}}]},
  {"name": "Stickman", "tag": "Stickman",
   "components": [{"type": "CapsuleCollider", "fields": {"Radius": 0.2, "Height": 1, "Center": [0, 0.5, 0]}},
                  {"type": "Outline", "enabled": false, "fields": {"Color": [0, 0, 0, 1], "Width": 6}}],
   "children": [{"name": "Body", "components": [{"type": "MeshRenderer",
                                                 "fields": {"Mesh": "StickFigure", "Material": "Materials/Red"}}]}]},
  {"name": "Pipe", "components": [{"type": "MeshRenderer", "fields": {"Mesh": "Cylinder", "Material": "Materials/Red"}},
                                  {"type": "BoxCollider", "fields": {"Size": [1, 2, 1]}},
                                  {"type": "SphereCollider", "enabled": false, "fields": {"Radius": 2}}]},
  {"name": "Hole", "children": [
     {"name": "Count", "components": [{"type": "WorldLabel", "fields": {"Text": "3", "FontSize": 0.4, "Facing": "Camera",
                                                                        "Color": [1, 1, 0]}}]},
     {"name": "Wheel", "transform": {"rotation": [90, 0, 0]},
      "components": [{"type": "WorldPicture", "fields": {"Size": [0.5, 0.5]}}]}]}
]})";

TEST_F(WorldSceneFiles, TheWorldLoadsWithItsFields) {
    assets.Write("Scenes/Board.json", Board);
    SceneManager::LoadScene("Board");
    // One frame runs before the error count is read, so a failure in a first frame or while
    // drawing would show up as well as one from the load.
    Headless::Step();
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();

    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&camera->GetSceneObject(), &At("Main Camera"));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 100);
    EXPECT_EQ(camera->BackgroundColor(), (Color{0.2f, 0.3f, 0.4f, 1}));

    Light* sun = Light::Main();
    ASSERT_NE(sun, nullptr);
    EXPECT_FLOAT_EQ(sun->Intensity(), 1.2f);
    // The dot product of two unit vectors is 1 when they point the same way, so this ties the
    // light's direction to the forward axis of its transform.
    EXPECT_NEAR(Vector3::Dot(sun->Direction(), At("Sun").GetTransform().Forward()), 1.0f, 1e-5f);

    auto& body = *At("Stickman/Body").GetComponent<MeshRenderer>();
    auto& pipe = *At("Pipe").GetComponent<MeshRenderer>();
    EXPECT_EQ(body.GetMesh(), PrimitiveType::StickFigure);
    ASSERT_NE(body.GetMaterial(), nullptr);
    // This compares pointers, not contents: two equal copies of the material would fail here.
    EXPECT_EQ(body.GetMaterial(), pipe.GetMaterial()) << "one material, shared by path";
    EXPECT_EQ(body.GetMaterial()->Name(), "Red") << "named after its file";
    EXPECT_EQ(body.GetMaterial()->GetColor(), (Color{0.9f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(Material::Load("Materials/Blue")->Name(), "Deep blue");
    EXPECT_EQ(MeshRenderer::All().Count(), 2u);

    // Recolouring is giving the renderer another material.
    body.SetMaterial(Material::Load("Materials/Blue"));
    // Blue's fourth number arrives as an alpha of 0.5. Pipe, checked next, keeps Red, because the
    // renderer was given another material and the shared one was not changed.
    EXPECT_EQ(body.DrawnMaterial().GetColor(), (Color{0.1f, 0.2f, 0.9f, 0.5f}));
    EXPECT_EQ(pipe.GetMaterial()->Name(), "Red");
    // Null is a valid material for a renderer: it then draws with the default one, so
    // DrawnMaterial can still return a reference.
    body.SetMaterial(nullptr);
    EXPECT_EQ(&body.DrawnMaterial(), &Material::Default());

    // The outline covers the meshes below its object while it is enabled.
    auto& outline = *At("Stickman").GetComponent<Outline>();
    EXPECT_FLOAT_EQ(outline.Width(), 6);
    // The outline sits on the parent, Stickman, and was loaded disabled, so the search from Body
    // finds nothing until it is switched on below.
    EXPECT_EQ(body.FindOutline(), nullptr);
    outline.SetEnabled(true);
    outline.SetColor(Color::white());
    EXPECT_EQ(body.FindOutline(), &outline);
    // Pipe is a root object of its own, not below Stickman, so the outline does not reach it.
    EXPECT_EQ(pipe.FindOutline(), nullptr);

    auto& capsule = *At("Stickman").GetComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule.Radius(), 0.2f);
    EXPECT_EQ(capsule.Center(), (Vector3{0, 0.5f, 0}));
    EXPECT_EQ(At("Pipe").GetComponent<BoxCollider>()->Size(), (Vector3{1, 2, 1}));
    EXPECT_FALSE(At("Pipe").GetComponent<SphereCollider>()->Enabled());
    // Capsule, box and sphere make three: the count includes the disabled sphere.
    EXPECT_EQ(Physics::ColliderCount(), 3u);

    auto& count = *At("Hole/Count").GetComponent<WorldLabel>();
    EXPECT_EQ(count.GetText(), "3");
    EXPECT_EQ(count.Facing(), WorldFacing::Camera);
    EXPECT_EQ(count.GetColor(), (Color{1, 1, 0, 1}));
    auto& wheel = *At("Hole/Wheel").GetComponent<WorldPicture>();
    EXPECT_EQ(wheel.Size(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(wheel.GetSprite(), nullptr);
    // The label and the picture are different components but share the one list of WorldGraphic.
    EXPECT_EQ(WorldGraphic::All().Count(), 2u);
}

// One broken input with the part of the message that must point to it. A null material means the
// case writes no material file.
struct BadFile {
    const char* name;
    const char* material; // the file Materials/Bad.json, or null
    const char* fields; // of a MeshRenderer
    const char* message;
};

TEST_F(WorldSceneFiles, ABadMaterialFailsNamingTheSceneObjectFieldAndFile) {
    const BadFile cases[] = {
        {"no such material", nullptr, R"({"Material": "Materials/Green"})", "no material \"Materials/Green\""},
        {"a path out of the resources", nullptr, R"({"Material": "../Secrets"})", "leaves the resource folder"},
        {"colour of too few parts", R"({"color": [1, 0]})", R"({"Material": "Materials/Bad"})",
         "Bad.json: \"color\" is"},
        {"colour not numbers", R"({"color": [1, "red", 0]})", R"({"Material": "Materials/Bad"})", "holds numbers"},
        {"unknown key", R"({"colour": [1, 1, 1]})", R"({"Material": "Materials/Bad"})", "unknown key \"colour\""},
        {"not JSON", R"({"color": [1, 1, )", R"({"Material": "Materials/Bad"})", "Bad.json: a material file holds"},
        {"unknown mesh", nullptr, R"({"Mesh": "Teapot"})", "unknown PrimitiveType name \"Teapot\""},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        Headless::Options options;
        options.assets = assets.Root();
        // Booting again for each case starts it from an empty world, so the renderer count at the
        // end speaks for this case alone.
        Headless::Boot(options);
        // A Bad.json left by an earlier case does no harm to the cases without a material, since
        // none of them refers to that path.
        if (c.material) assets.Write("Resources/Materials/Bad.json", c.material);
        assets.Write("Scenes/Bad.json",
                     std::string(R"({"objects": [{"name": "Board", "children": [{"name": "Tile",
            "components": [{"type": "MeshRenderer", "fields": )") +
                         c.fields + "}]}]}]}");
        try {
            SceneManager::LoadScene("Bad");
            // This records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const FormatError& e) {
            // The scene file and the material file are both called Bad.json. This text matches the
            // scene file and the place in it; the expected part may name the material file as
            // well. It stops at the quote because the field is Material in some cases and Mesh in
            // another.
            EXPECT_THAT(e.what(), HasSubstr("Bad.json: object 'Board/Tile', component 'MeshRenderer', field '"));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
        // The renderer belongs to a child, so a count of zero shows that a late failure leaves no
        // half-built tree behind.
        EXPECT_EQ(MeshRenderer::All().Count(), 0u) << "nothing of the file is made";
    }
}

TEST_F(WorldSceneFiles, ACameraWithBadValuesIsReportedAndUsesTheDefaults) {
    assets.Write("Scenes/Cam.json", R"({"objects": [{"name": "Cam", "tag": "MainCamera", "components": [
        {"type": "Camera", "fields": {"FieldOfView": 0, "NearClipPlane": 5, "FarClipPlane": 1}}]}]})");
    SceneManager::LoadScene("Cam");
    // The field of view is zero and the near plane (5) lies beyond the far plane (1), yet both
    // faults come in a single report. It is made during the load, as no frame has run yet.
    EXPECT_EQ(Engine::ErrorCount(), 1u);
    EXPECT_THAT(Engine::LastError(), HasSubstr("Cam (Camera) has FieldOfView 0, NearClipPlane 5 with FarClipPlane 1"));
    // The getters return the replacements, so code that asks the camera never sees the values that
    // were turned down.
    EXPECT_FLOAT_EQ(Camera::Main()->FieldOfView(), 60);
    EXPECT_FLOAT_EQ(Camera::Main()->NearClipPlane(), 0.3f);
}

TEST_F(WorldSceneFiles, WorldGraphicsStandFlatOrFaceTheCamera) {
    SceneObject& cam = SceneObject::Create("Camera");
    cam.GetTransform().SetPosition({0, 5, -5});
    cam.GetTransform().SetEulerAngles({45, 0, 0});
    Camera& camera = cam.AddComponent<Camera>();
    SceneObject& o = SceneObject::Create("Picture");
    o.GetTransform().SetPosition({1, 0, 2});
    o.GetTransform().SetEulerAngles({90, 0, 0});
    o.GetTransform().SetLocalScale({2, 2, 2});
    WorldPicture& picture = o.AddComponent<WorldPicture>();
    picture.SetSize({1, 0.5f});

    // A size of 1 by 0.5 under a scale of 2 covers 2 by 1 units, so the half extents are 1 and
    // 0.5. The turn of 90 degrees about x carries the height from y to z.
    WorldGraphic::Placement flat = picture.PlaceFor(camera.View());
    EXPECT_EQ(flat.centre, (Vector3{1, 0, 2}));
    EXPECT_NEAR(flat.halfWidth.x, 1.0f, 1e-5f);
    EXPECT_NEAR(flat.halfHeight.y, 0.0f, 1e-5f) << "lying flat on the ground";
    EXPECT_NEAR(flat.halfHeight.Magnitude(), 0.5f, 1e-5f);

    picture.SetFacing(WorldFacing::Camera);
    WorldGraphic::Placement facing = picture.PlaceFor(camera.View());
    // The half vectors carry the size in their length, so they are normalized before their
    // direction is compared with the camera's axes.
    EXPECT_NEAR(Vector3::Dot(facing.halfHeight.Normalized(), camera.GetTransform().Up()), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(facing.halfWidth.Normalized(), camera.GetTransform().Right()), 1.0f, 1e-5f);

    WorldLabel& label = SceneObject::Create("Label").AddComponent<WorldLabel>();
    // A label without text takes up no room.
    EXPECT_EQ(label.Size(), (Vector2{0, 0}));
    label.SetText("12");
    label.SetFontSize(0.5f);
    const Vector2 two = label.Size();
    EXPECT_NEAR(two.y, 0.5f, 1e-5f) << "one line is FontSize tall";
    label.SetText("12\n34");
    EXPECT_NEAR(label.Size().y, 1.0f, 1e-5f);
    label.SetText("1234");
    // Twice the characters should be about twice as wide. The factor 1.8 leaves room for spacing
    // that does not double exactly.
    EXPECT_GT(label.Size().x, two.x * 1.8f);
}

} // namespace
