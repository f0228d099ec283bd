/*
 * Checks the pieces of a board one by one: stickmen, holes, ground tiles, warp pipes and the level
 * data. A test describes a small scene as JSON pieces, starts it through the board fixture and
 * then looks at the components, materials, labels and tweens that result. Errors raised while a
 * frame runs are read from the engine's error count and last message, whereas direct calls throw
 * into the test. Tests with a table of cases call SetUp before each board, because one test body
 * puts several boards through the engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/WorldLabel.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Game/Ground.h"
#include "Scripts/Game/Hole.h"
#include "Scripts/Game/LevelData.h"
#include "Scripts/Game/Stickman.h"
#include "Scripts/Game/WarpPipe.h"
#include "game/Base/BoardScene.h"

using BoardScene::Piece;
using BoardScene::Tile;
using Platform::Engine;
using Platform::Vector2Int;
using Platform::Vector3;
namespace Headless = Platform::Headless;
namespace Tweens = Platform::Tweens;

namespace {

// A small board: one ground tile at the origin, so that the level builds.
const std::vector<BoardScene::Layer> OneTile = {{"Ground", {Piece("GroundTile", "G", Vector3())}}, {"Items", {}}};
// A fragment of JSON fields without braces, so that a test can append more, such as a cell size,
// after a comma.
const char* const Layers = R"("GroundLayer": "Ground", "ItemsLayer": "Items")";

// The argument is the inside of a JSON object, names and values without the outer braces, which
// are added here.
std::string HoleFields(const std::string& fields) {
    return R"("components": [{"type": "Hole", "fields": {)" + fields + "}}]";
}

// The angle in degrees by which a rotation about z turns the x axis, in (-180, 180].
float TurnAboutZ(const Platform::Quaternion& rotation) {
    // Full turns cannot be told apart this way: a turn of -270 degrees takes the x axis to (0, 1)
    // and reads as +90, and -360 reads as 0.
    const Vector3 x = rotation * Vector3::right();
    return std::atan2(x.y, x.x) * Platform::Rad2Deg;
}

class BoardPieces : public BoardScene::Fixture {
protected:
    Hole& HoleAt(const std::string& path) { return *Object(path).GetComponent<Hole>(); }
};

// ---- Stickman

std::string StickmanFields(const std::string& fields) {
    return R"("components": [{"type": "Stickman", "fields": {)" + fields + "}}]";
}

TEST_F(BoardPieces, APlacedStickmanShowsTheMaterialStoredWithTheScene) {
    StartBoard({{"Ground", {Piece("GroundTile", "G", Vector3())}},
                {"Items", {Piece("Stickman", "Red one", Vector3(), StickmanFields(R"("StickmanColor": "Red")"))}}},
               Layers);
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    Stickman& stickman = *Object("Map/Items/Red one").GetComponent<Stickman>();
    const Platform::MeshRenderer& body = *Object("Map/Items/Red one/Body").GetComponent<Platform::MeshRenderer>();
    EXPECT_EQ(stickman.StickmanColor, ItemColors::Red);
    // The colour field says Red, yet the body keeps the Green material of the scene. Starting the
    // board does not apply the field; the explicit update below does.
    EXPECT_EQ(body.GetMaterial()->Name(), "Green");
    EXPECT_FALSE(stickman.DidEnterPipe());
    EXPECT_TRUE(stickman.ColorChangeList().empty());
    stickman.UpdateStickmanColor();
    EXPECT_EQ(body.GetMaterial()->Name(), "Red");
}

// The first row of the colour; without a row of it, rows or a material
// object, the material stays as it is.
TEST_F(BoardPieces, AStickmansColourShowsThroughItsTable) {
    struct Case {
        const char* what;
        const char* fields;
        const char* shown;
    };
    // In the first case the Blue row is passed over, the first Turquise row is used and the later
    // one with the red material is ignored. A matching row without a material differs from no
    // matching row: it clears the material, while the others leave Green in place.
    const Case cases[] = {
        {"the first row of the colour",
         R"("StickmanColorList": [{"Color": "Blue", "Material": "Materials/Yellow"},
                                  {"Color": "Turquise", "Material": "Materials/Turquise"},
                                  {"Color": "Turquise", "Material": "Materials/Red"}])",
         "Turquise"},
        {"no row of the colour", R"("StickmanColorList": [{"Color": "Red", "Material": "Materials/Red"}])", "Green"},
        {"no rows", R"("StickmanColorList": [])", "Green"},
        {"no material object", R"("MaterialObject": null)", "Green"},
        {"a row without a material", R"("StickmanColorList": [{"Color": "Turquise", "Material": null}])", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        StartBoard({{"Ground", {Piece("GroundTile", "G", Vector3())}},
                    {"Items",
                     {Piece("Stickman", "S", Vector3(),
                            StickmanFields(std::string(R"("StickmanColor": "Turquise", )") + c.fields))}}},
                   Layers);
        ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
        Object("Map/Items/S").GetComponent<Stickman>()->UpdateStickmanColor();
        const auto& material = Object("Map/Items/S/Body").GetComponent<Platform::MeshRenderer>()->GetMaterial();
        EXPECT_EQ(material ? material->Name() : "(none)", c.shown);
    }
}

TEST_F(BoardPieces, AStickmanWhoseMaterialObjectHasNoRendererIsAMissingReferenceNamingIt) {
    StartBoard({{"Ground", {Piece("GroundTile", "G", Vector3())}}, {"Items", {Piece("Stickman", "S", Vector3())}}},
               Layers);
    Platform::SceneObject& body = Object("Map/Items/S/Body");
    // This removes the renderer component and leaves the body object, so the stickman's reference
    // still leads to an object that can be named in the message. The step carries out the removal.
    Platform::Destroy(*body.GetComponent<Platform::MeshRenderer>());
    Headless::Step();
    try {
        Object("Map/Items/S").GetComponent<Stickman>()->UpdateStickmanColor();
        FAIL() << "no error";
    } catch (const Platform::MissingReferenceError& e) {
        // Searching backwards from position 0 can match at the start alone, so this is a test for
        // a prefix, and text after it is free to change.
        EXPECT_EQ(std::string(e.what()).rfind("Board: object 'Map/Items/S/Body' has no MeshRenderer", 0), 0u)
            << e.what();
    }
}

// A copy (Instantiate of a live stickman) takes the editor fields and the
// character's, not what its moves have done.
TEST_F(BoardPieces, ACopyOfAStickmanTakesItsFieldsButNotItsMoves) {
    StartBoard({{"Ground", {Piece("GroundTile", "G", Vector3())}},
                {"Items",
                 {Piece("Stickman", "S", Vector3(),
                        StickmanFields(R"("StickmanColor": "Purple", "PipeEnterEffect": "Pipe")"))}}},
               Layers);
    Stickman& original = *Object("Map/Items/S").GetComponent<Stickman>();
    // Both pieces of move state are made to differ from their defaults before the copy is taken;
    // otherwise the checks on the twin would pass even if the state were copied.
    original.SetDidEnterPipe(true);
    original.ColorChangeList().push_back(ItemColors::Blue);
    Platform::SceneObject& copy = Platform::Instantiate(original.GetSceneObject());
    const Stickman& twin = *copy.GetComponent<Stickman>();
    EXPECT_EQ(twin.StickmanColor, ItemColors::Purple);
    EXPECT_EQ(twin.PipeEnterEffect.Name(), "Pipe");
    EXPECT_EQ(twin.StickmanColorList.size(), 7u);
    EXPECT_EQ(twin.MaterialObject.Get(), &copy.FindChildOrThrow("Body")) << "its own body";
    EXPECT_EQ(twin.Animations.size(), 3u);
    EXPECT_FALSE(twin.DidEnterPipe());
    EXPECT_TRUE(twin.ColorChangeList().empty());
}

// ---- Hole

// Local x and z over the cell size, truncated toward zero where the grid
// rounds to the nearest cell.
TEST_F(BoardPieces, AHoleTakesItsCellByTruncation) {
    struct Case {
        Vector3 local;
        float cellSize;
        Vector2Int cell;
    };
    // For the first row 1.0 / 0.5 = 2 and 1.5 / 0.5 = 3. In the second, -0.74 / 0.5 = -1.48 goes
    // to -1 and 0.26 / 0.5 = 0.52 to 0. The height of 3 in the third row plays no part, and the
    // cell's second number comes from z.
    const Case cases[] = {
        {Vector3(1.0f, 0, 1.5f), 0.5f, {2, 3}},
        {Vector3(-0.74f, 0, 0.26f), 0.5f, {-1, 0}}, // the grid's rounding would give (-1, 1)
        {Vector3(0.74f, 3.0f, -0.74f), 0.5f, {1, -1}},
        {Vector3(0.24f, 0, -0.24f), 0.5f, {0, 0}},
        {Vector3(2.9f, 0, -2.9f), 1.0f, {2, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BoardScene::Json(c.local));
        SetUp();
        StartBoard(OneTile, std::string(Layers) + R"(, "CellSize": )" + std::to_string(c.cellSize),
                   {Piece("Hole", "Hole", c.local)});
        ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
        EXPECT_EQ(HoleAt("Hole").TilePosition(), c.cell);
    }
}

TEST_F(BoardPieces, AHoleShowsHowManyStickmenItHolds) {
    struct Case {
        const char* queue;
        const char* shown;
    };
    const Case cases[] = {{"[]", "0"}, {R"(["Red", "Turquise", "Green"])", "3"}, {R"(["Blue"])", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        SetUp();
        StartBoard(OneTile, Layers,
                   {Piece("Hole", "Hole", Vector3(), HoleFields(std::string(R"("Stickmen": )") + c.queue))});
        ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
        EXPECT_EQ(Object("Hole/CountText").GetComponent<Platform::WorldLabel>()->GetText(), c.shown);
    }
    // The board of the last case is still running, with one stickman in its hole. Changing the
    // queue directly leaves the label alone, so UpdateCountText has to be called after it.
    Hole& hole = HoleAt("Hole");
    hole.Stickmen.clear();
    hole.UpdateCountText();
    EXPECT_EQ(hole.CountText->GetText(), "0");
}

// The ring turns the full -360 degrees about its own axis (not the shortest
// way, which would be none), in CircleRotateInSeconds, over and over.
TEST_F(BoardPieces, AHolesRingTurnsAFullTurnEndlessly) {
    StartBoard(OneTile, Layers, {Piece("Hole", "Hole", Vector3(), HoleFields(R"("CircleRotateInSeconds": 2)"))});
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    Platform::Transform& ring = Object("Hole/RingBase/Circle").GetTransform();
    // The default ease (out-quad) has turned three quarters at half time: -270 degrees is +90.
    Headless::StepSeconds(1.0f);
    // Half time passes at 180 degrees a second (360 degrees in 2 seconds, and out-quad has its
    // average speed there), so the tolerance of 4 degrees allows about a fiftieth of a second of
    // frame timing.
    EXPECT_NEAR(TurnAboutZ(ring.LocalRotation()), 90.0f, 4.0f);
    // The forward axis keeps its full length along z, so the ring has not tilted about x or y,
    // which the angle above would not reveal.
    EXPECT_NEAR((ring.LocalRotation() * Vector3::forward()).z, 1.0f, 1e-5f) << "about z only";
    Headless::StepSeconds(4.0f); // two turns on, each from the start again
    EXPECT_TRUE(Tweens::IsTweening(ring));
    EXPECT_NEAR(TurnAboutZ(ring.LocalRotation()), 90.0f, 4.0f);
}

TEST_F(BoardPieces, AHolesRingStopsWithIt) {
    StartBoard(OneTile, Layers, {Piece("Hole", "Hole", Vector3())});
    Platform::Transform& ring = Object("Hole/RingBase/Circle").GetTransform();
    // This also guarantees that at least one tween runs, so the unsigned subtraction below cannot
    // wrap around.
    ASSERT_TRUE(Tweens::IsTweening(ring));
    const std::size_t running = Tweens::ActiveCount();
    Platform::Destroy(Object("Hole"));
    Headless::Step();
    // Exactly one tween fewer means that the ring's endless turn ended with the hole and that no
    // other tween was stopped along with it.
    EXPECT_EQ(Tweens::ActiveCount(), running - 1);
}

// Up, Right and Left as themselves; Down and every diagonal leave downwards.
TEST_F(BoardPieces, AHoleReleasesUpRightLeftOrElseDown) {
    struct Case {
        Directions direction;
        Vector2Int step;
    };
    const Case cases[] = {
        {Directions::Up, {0, 1}},        {Directions::Right, {1, 0}},    {Directions::Left, {-1, 0}},
        {Directions::Down, {0, -1}},     {Directions::UpRight, {0, -1}}, {Directions::DownRight, {0, -1}},
        {Directions::DownLeft, {0, -1}}, {Directions::UpLeft, {0, -1}},  {static_cast<Directions>(7), {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        EXPECT_EQ(Hole::GetDirectionVector2Int(c.direction), c.step);
        // The second number of a cell step becomes z in the world and the height stays 0, so Up,
        // (0, 1), is (0, 0, 1).
        EXPECT_EQ(Hole::GetDirectionVector3(c.direction),
                  Vector3(static_cast<float>(c.step.x), 0.0f, static_cast<float>(c.step.y)));
    }
}

TEST_F(BoardPieces, AHoleReadsItsFieldsFromTheScene) {
    StartBoard(
        OneTile, Layers,
        {Piece("Hole", "Hole", Vector3(), HoleFields(R"("Stickmen": ["Purple", "Turquise"], "JumpDirection": "DownLeft",
                                    "CircleRotateInSeconds": 3, "StickmanObject": "Pipe")"))});
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    const Hole& hole = HoleAt("Hole");
    // The order of the queue has to survive the reading, so the whole list is compared and not
    // just its size.
    EXPECT_EQ(hole.Stickmen, (std::vector<ItemColors>{ItemColors::Purple, ItemColors::Turquise}));
    EXPECT_EQ(hole.JumpDirection, Directions::DownLeft);
    EXPECT_EQ(hole.CircleRotateInSeconds, 3.0f);
    EXPECT_EQ(hole.StickmanObject.Name(), "Pipe");
    // The field must refer to the ring in this hole's own hierarchy, since that is the transform
    // the hole turns.
    EXPECT_EQ(hole.Circle.Get(), &Object("Hole/RingBase/Circle").GetTransform());
}

// What the hole would otherwise do with a position it cannot turn into a
// cell: the cast of an infinite or huge quotient to an integer.
TEST_F(BoardPieces, AHoleWhosePositionIsNoCellIsADataErrorNamingIt) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vector3 local;
        float cellSize;
        const char* axis;
    };
    // 1.1e9 / 0.5 = 2.2e9 is more than a 32-bit integer holds (2147483647), and the negative row
    // falls below its lower end. 3e38 is still a finite float, but divided by 0.1 it is not. NaN
    // fails every ordered comparison, so a check for too large or too small alone would let it
    // through.
    const Case cases[] = {
        {Vector3(1.1e9f, 0, 0), 0.5f, "x"}, {Vector3(0, 0, -1.1e9f), 0.5f, "z"},
        {Vector3(inf, 0, 0), 0.5f, "x"},    {Vector3(0, 0, std::numeric_limits<float>::quiet_NaN()), 0.5f, "z"},
        {Vector3(3e38f, 0, 0), 0.1f, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BoardScene::Json(c.local));
        SetUp();
        // The board is loaded but not yet stepped, so the position can be replaced before the hole
        // works out its cell in the first frame. It is set in code because JSON has no numbers for
        // infinity or NaN.
        LoadBoard(OneTile, std::string(Layers) + R"(, "CellSize": )" + std::to_string(c.cellSize),
                  {Piece("Hole", "Far hole", Vector3())});
        Object("Far hole").GetTransform().SetLocalPosition(c.local);
        Headless::Step();
        // The error is raised inside the frame, where the engine counts it instead of passing it
        // on to the test. A count of one also shows that the hole does not report it twice.
        EXPECT_EQ(Engine::ErrorCount(), 1u);
        const std::string error = Engine::LastError();
        EXPECT_EQ(error.rfind(std::string("FormatError: Board: object 'Far hole': the hole's ") + c.axis, 0), 0u)
            << error;
    }
}

TEST_F(BoardPieces, AHoleWithoutARunningLevelIsAMissingReferenceNamingIt) {
    // The board is started with another manager type in place of the usual one, so the hole's
    // search for a LevelManager finds none.
    StartBoard(OneTile, "", {Piece("Hole", "Lost hole", Vector3())}, "TileLevelManagerBase");
    EXPECT_EQ(Engine::ErrorCount(), 1u);
    EXPECT_EQ(Engine::LastError().rfind("MissingReferenceError: Board: object 'Lost hole': the hole found no running "
                                        "LevelManager",
                                        0),
              0u)
        << Engine::LastError();
}

// ---- Ground

TEST_F(BoardPieces, AColorWheelTurnsAFullTurnEveryFiveSecondsEndlessly) {
    StartBoard({{"Ground", {Piece("ColorWheelTile", "Wheel", Vector3())}}, {"Items", {}}}, Layers);
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    Platform::Transform& wheel = Object("Map/Ground/Wheel/WheelBase/ColorWheel").GetTransform();
    Headless::StepSeconds(2.5f);
    EXPECT_NEAR(TurnAboutZ(wheel.LocalRotation()), 90.0f, 4.0f); // -270 at half time, out-quad
    // Ten seconds are two more whole turns; a tween that ran once or a fixed two times would be
    // over by now.
    Headless::StepSeconds(10.0f);
    EXPECT_TRUE(Tweens::IsTweening(wheel));
}

// Only a colour-wheel tile with a wheel turns; one without a wheel is still a
// colour wheel to the rules, and shows nothing.
TEST_F(BoardPieces, OnlyAColorWheelTileWithItsWheelTurns) {
    struct Case {
        const char* what;
        const char* fields;
        bool turns;
    };
    // In the last case just the reference is null. The wheel object is still in the scene, which
    // is why the check below can look it up and find it at rest.
    const Case cases[] = {
        {"colour wheel", "", true},
        {"plain tile", R"("GroundType": "Default")", false},
        {"no wheel", R"("ColorWheel": null)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // An empty field text adds no components entry at all, so the tile keeps what its prefab
        // stores, a colour wheel with its wheel.
        const std::string more =
            *c.fields ? R"("components": [{"type": "Ground", "fields": {)" + std::string(c.fields) + "}}]" : "";
        StartBoard({{"Ground", {Piece("ColorWheelTile", "Wheel", Vector3(), more)}}, {"Items", {}}}, Layers);
        ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
        EXPECT_EQ(Tweens::IsTweening(Object("Map/Ground/Wheel/WheelBase/ColorWheel").GetTransform()), c.turns);
    }
}

// The wheel's tween is stopped, not completed, when its tile's Ground goes,
// even where the wheel itself stays.
TEST_F(BoardPieces, AColorWheelStopsWhenItsGroundIsRemoved) {
    StartBoard({{"Ground", {Piece("ColorWheelTile", "Wheel", Vector3())}}, {"Items", {}}}, Layers);
    Platform::Transform& wheel = Object("Map/Ground/Wheel/WheelBase/ColorWheel").GetTransform();
    Headless::StepSeconds(1.0f);
    ASSERT_TRUE(Tweens::IsTweening(wheel));
    // Just the Ground component is destroyed. The wheel object outlives it, so a tween left
    // running would go on turning it.
    Platform::Destroy(*Object("Map/Ground/Wheel").GetComponent<Ground>());
    Headless::Step();
    EXPECT_FALSE(Tweens::IsTweening(wheel));
    const Platform::Quaternion stopped = wheel.LocalRotation();
    // After 1 of 5 seconds out-quad has covered 1 - 0.8 * 0.8 = 0.36 of the turn, about -130
    // degrees. Completing the tween would have put the wheel at -360, which reads as 0.
    EXPECT_GT(std::fabs(TurnAboutZ(stopped)), 10.0f) << "not completed back to the start";
    Headless::StepSeconds(1.0f);
    // A second later the angle is exactly the same, so nothing else turns the wheel any further.
    EXPECT_EQ(TurnAboutZ(wheel.LocalRotation()), TurnAboutZ(stopped));
}

TEST_F(BoardPieces, InTheEditorAWheelShowsExactlyOnAColorWheelTile) {
    StartBoard({{"Ground", {Piece("ColorWheelTile", "Wheel", Vector3())}}, {"Items", {}}}, Layers);
    Ground& ground = *Object("Map/Ground/Wheel").GetComponent<Ground>();
    Platform::SceneObject& wheel = Object("Map/Ground/Wheel/WheelBase/ColorWheel");
    // Setting the field alone does not touch the wheel. OnEditorChange is called by hand to apply
    // it, first to hide the wheel and then to show it again, so both directions are covered.
    ground.GroundType = GroundType::Default;
    ground.OnEditorChange();
    EXPECT_FALSE(wheel.ActiveSelf());
    ground.GroundType = GroundType::ColorWheel;
    ground.OnEditorChange();
    EXPECT_TRUE(wheel.ActiveSelf());
}

// ---- WarpPipe

TEST_F(BoardPieces, APlacedPipeKeepsTheMaterialStoredWithTheScene) {
    StartBoard({{"Ground", {Piece("GroundTile", "G", Vector3())}},
                {"Items",
                 {Piece("Pipe", "Pipe", Vector3(),
                        R"("components": [{"type": "WarpPipe", "fields": {"PipeColor": "Red"}}])")}}},
               Layers);
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    Platform::SceneObject& pipe = Object("Map/Items/Pipe");
    EXPECT_EQ(pipe.GetComponent<WarpPipe>()->PipeColor, ItemColors::Red);
    // As with the stickman, the running game leaves the stored material alone although the colour
    // is Red. The renderer sits on the pipe object itself, and OnEditorChange is what applies the
    // colour.
    EXPECT_EQ(pipe.GetComponent<Platform::MeshRenderer>()->GetMaterial()->Name(), "Green");
    pipe.GetComponent<WarpPipe>()->OnEditorChange();
    EXPECT_EQ(pipe.GetComponent<Platform::MeshRenderer>()->GetMaterial()->Name(), "Red");
}

// In the editor a pipe shows its colour through its table, and keeps its
// material when the table has no row for it.
TEST_F(BoardPieces, InTheEditorAPipeShowsItsColourFromItsTable) {
    struct Case {
        const char* table;
        const char* shown;
    };
    // With two Turquise rows the first one counts, so its material is shown and not the red one. A
    // table without the colour and an empty table both leave the stored Green.
    const Case cases[] = {
        {R"([{"Color": "Turquise", "Material": "Materials/Turquise"}, {"Color": "Turquise", "Material": "Materials/Red"}])",
         "Turquise"},
        {R"([{"Color": "Red", "Material": "Materials/Red"}])", "Green"},
        {"[]", "Green"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        SetUp();
        StartBoard(
            {{"Ground", {Piece("GroundTile", "G", Vector3())}},
             {"Items",
              {Piece("Pipe", "Pipe", Vector3(),
                     R"("components": [{"type": "WarpPipe", "fields": {"PipeColor": "Turquise", "PipeColorList": )" +
                         std::string(c.table) + "}}]")}}},
            Layers);
        ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
        Platform::SceneObject& pipe = Object("Map/Items/Pipe");
        pipe.GetComponent<WarpPipe>()->OnEditorChange();
        EXPECT_EQ(pipe.GetComponent<Platform::MeshRenderer>()->GetMaterial()->Name(), c.shown);
    }
}

// ---- LevelData

TEST_F(BoardPieces, LevelDataStartsWithItsDefaults) {
    StartBoard(OneTile, Layers, {R"({"name": "Data", "components": [{"type": "LevelData"}]})"});
    const LevelData* data = LevelData::FindFirst();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->LevelTime, 60.0f);
    EXPECT_EQ(data->HintSwipeDirection, Directions::Up);
    EXPECT_EQ(data->CameraPosition, Vector3());
    // The default position is zero, which stands for no camera position of the level's own.
    EXPECT_FALSE(data->HasCameraPosition());
}

TEST_F(BoardPieces, OfSeveralLevelDataTheFirstFoundIsUsedAndNoneWithoutOne) {
    // The inactive object comes first in the scene but is passed over, so the search ends at First
    // and its time of 30 and not at the 10 of the one switched off.
    StartBoard(
        OneTile, Layers,
        {R"({"name": "Off", "active": false, "components": [{"type": "LevelData", "fields": {"LevelTime": 10}}]})",
         R"({"name": "First", "components": [{"type": "LevelData", "fields": {"LevelTime": 30, "HintSwipeDirection": "Left"}}]})",
         R"({"name": "Second", "components": [{"type": "LevelData", "fields": {"LevelTime": 45}}]})"});
    ASSERT_NE(LevelData::FindFirst(), nullptr);
    EXPECT_EQ(&LevelData::FindFirst()->GetSceneObject(), &Object("First"));
    EXPECT_EQ(LevelData::FindFirst()->HintSwipeDirection, Directions::Left);
    // A new board without level data must give null. This also shows that no pointer from the
    // earlier scene is handed out again.
    SetUp();
    StartBoard(OneTile, Layers);
    EXPECT_EQ(LevelData::FindFirst(), nullptr);
}

// A camera vector whose squared length is below 1e-10 counts as zero and
// leaves the scene's camera where it is.
TEST_F(BoardPieces, TheLevelsCameraPositionMovesTheMainCameraUnlessItCountsAsZero) {
    struct Case {
        Vector3 position;
        bool moves;
    };
    // The squared lengths decide: 0.001 gives 1e-6 and moves the camera, 1e-6 gives 1e-12 and does
    // not. Close to the limit, 9e-6 gives 8.1e-11, just below 1e-10, and 2e-5 gives 4e-10, just
    // above it.
    const Case cases[] = {
        {Vector3(0, 0, 0), false},      {Vector3(0, 0, 0.001f), true}, {Vector3(0, 0, 1e-6f), false},
        {Vector3(-9e-6f, 0, 0), false}, {Vector3(2e-5f, 0, 0), true},  {Vector3(0, 12, -7), true},
    };
    const Vector3 sceneCamera(0, 10, -5);
    for (const Case& c : cases) {
        SCOPED_TRACE(BoardScene::Json(c.position));
        SetUp();
        StartBoard(OneTile, Layers,
                   {R"({"name": "Main Camera", "tag": "MainCamera", "transform": {"position": )" +
                        BoardScene::Json(sceneCamera) + R"(}, "components": [{"type": "Camera"}]})",
                    R"({"name": "Data", "components": [{"type": "LevelData", "fields": {"CameraPosition": )" +
                        BoardScene::Json(c.position) + "}}]}"});
        const LevelData& data = *LevelData::FindFirst();
        EXPECT_EQ(data.HasCameraPosition(), c.moves);
        data.PlaceMainCamera();
        // The level's position replaces the camera's as a whole and is not added to it: (0, 12,
        // -7) is expected as it stands, not offset by (0, 10, -5).
        EXPECT_EQ(Platform::Camera::Main()->GetTransform().Position(), c.moves ? c.position : sceneCamera);
    }
}

TEST_F(BoardPieces, ACameraPositionWithoutAMainCameraIsAMissingReferenceNamingTheLevelData) {
    StartBoard(OneTile, Layers,
               {R"({"name": "Data", "components": [{"type": "LevelData", "fields": {"CameraPosition": [0, 5, 0]}}]})"});
    try {
        LevelData::FindFirst()->PlaceMainCamera();
        FAIL() << "no error";
    } catch (const Platform::MissingReferenceError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Board: object 'Data'", 0), 0u) << e.what();
    }
    // With a position that counts as zero there is nothing to move, so a scene without a main
    // camera is no error here.
    SetUp();
    StartBoard(OneTile, Layers, {R"({"name": "Zero", "components": [{"type": "LevelData"}]})"});
    EXPECT_NO_THROW(LevelData::FindFirst()->PlaceMainCamera());
}

} // namespace
