/*
 * Starts the shipped levels one after another and holds each to layout rules, so a badly edited
 * level fails here with its name in the trace. Apart from the template test, which also reads the
 * level's JSON, the checks look at the live scene once play has begun. Pieces are turned into
 * cells from their local positions and then looked up in the ground and items layers. That leans
 * on the first test, which keeps the layers and the holes' parents at the origin. The layer
 * helpers go through the running level, so they need StartLevel first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Physics/Collider.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Game/Ground.h"
#include "Scripts/Game/Hole.h"
#include "Scripts/Game/Stickman.h"
#include "Scripts/Game/WarpPipe.h"
#include "game/Levels/LevelPlay.h"
#include "game/VectorNear.h"

using Platform::SceneObject;
using Platform::Vector2Int;
using Platform::Vector3;

namespace {

// The rules the game's code trusts a level scene to keep and tests nowhere
// itself: each break here would show as a stickman walking through a wall, a
// hole that never releases, a wrong colour or a board off the screen.
class LevelBoardRules : public LevelPlay::Fixture {
protected:
    // The game scene is loaded beside the level's, so the level's own is picked by name. A level
    // that is not loaded throws, so callers get a reference they need not check.
    static const Platform::Scene& LevelScene(int level) {
        for (const Platform::Scene* scene : Platform::SceneManager::LoadedScenes())
            if (scene->Name() == "Level_" + std::to_string(level)) return *scene;
        throw Platform::MissingReferenceError("Level_" + std::to_string(level) + " is not loaded");
    }
    // Every object of the level scene, inactive ones too.
    static std::vector<SceneObject*> ObjectsOf(const Platform::Scene& scene) {
        std::vector<SceneObject*> all;
        // A stack of objects still to visit replaces recursion. Children are pushed whether active
        // or not, and the last one pushed is visited first, so the result is not in scene order
        // and callers must not rely on it.
        std::vector<SceneObject*> open(scene.RootObjects().begin(), scene.RootObjects().end());
        while (!open.empty()) {
            SceneObject* object = open.back();
            open.pop_back();
            all.push_back(object);
            for (SceneObject* child : object->Children()) open.push_back(child);
        }
        return all;
    }
    static LevelLayer& Layer(const std::string& name) { return *Level().LevelMap().At(name); }
    static LevelLayer& GroundLayer() { return Layer(Level().GroundLayer); }
    static LevelLayer& ItemsLayer() { return Layer(Level().ItemsLayer); }

    // The cell a piece stands on exactly, or a failure.
    static ::testing::AssertionResult OnACell(const SceneObject& piece, Vector2Int& cell) {
        // The local position is measured against the piece's own parent, so it names a grid cell
        // only while that parent stands at the origin.
        const Vector3 local = piece.GetTransform().LocalPosition();
        const float size = Level().CellSize;
        // World z becomes the cell's y. With a cell size of 2, a local position of (4, 0, -2)
        // gives cell (2, -1), while (4.5, 0, -2) gives x = 2.25 and fails, being a quarter of a
        // cell off. The tolerance is a ten-thousandth of a cell for x and z, and of a unit for the
        // height. The cell is filled in even on failure, so use it only after the result was
        // checked.
        const float x = local.x / size, z = local.z / size;
        cell = {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(z))};
        if (std::fabs(x - static_cast<float>(cell.x)) > 1e-4f || std::fabs(z - static_cast<float>(cell.y)) > 1e-4f ||
            std::fabs(local.y) > 1e-4f)
            return ::testing::AssertionFailure() << piece.Path() << " stands between cells";
        return ::testing::AssertionSuccess();
    }
    static bool InGrid(Vector2Int cell) {
        // The lookup is made for its side effect: WasOutOfBounds tells about a lookup already
        // made, so the two lines must stay in this order.
        GroundLayer().GetTileFromPosition(cell);
        return !GroundLayer().WasOutOfBounds();
    }
    // An active tile that carries a Ground.
    static bool ActiveGround(Vector2Int cell) {
        // A cell without a tile gives null here and counts as no ground, as does a tile that is
        // switched off itself or through a parent.
        const Platform::Transform* tile = GroundLayer().GetTileFromPosition(cell).Get();
        return tile && tile->GetSceneObject().ActiveInHierarchy() && tile->GetSceneObject().GetComponent<Ground>();
    }
    static ::testing::AssertionResult AtTheOrigin(const SceneObject& object) {
        const Platform::Transform& t = object.GetTransform();
        // These are world values, so a moved ancestor fails the check too. An unturned quaternion
        // has w of 1 or -1, both meaning the same rotation, hence the absolute value inside. The
        // limit of 1e-6 on w lets through a turn of about 0.16 degrees, and 1e-10 on a squared
        // length means 1e-5 units.
        if (t.Position().SqrMagnitude() > 1e-10f || std::fabs(std::fabs(t.Rotation().w) - 1.0f) > 1e-6f ||
            (t.LossyScale() - Vector3::one()).SqrMagnitude() > 1e-10f)
            return ::testing::AssertionFailure() << object.Path() << " is moved, turned or scaled";
        return ::testing::AssertionSuccess();
    }
    static std::string MaterialOf(const SceneObject& object) {
        const auto* renderer = object.GetComponent<Platform::MeshRenderer>();
        return renderer && renderer->GetMaterial() ? renderer->GetMaterial()->Name() : "(none)";
    }
    // The first row of the colour decides. A colour without a row gives a text of its own, so that
    // it can be told from a row whose material is empty.
    static std::string RowMaterial(const std::vector<ItemColor>& table, ItemColors colour) {
        for (const ItemColor& row : table)
            if (row.Color == colour) return row.Material ? row.Material->Name() : "(none)";
        return "(no row)";
    }

    // Each level is started anew before its check, so a check may change the scene. An ASSERT in
    // the check returns from that lambda only: the rest of this level is skipped and the next
    // level still runs. An exception from StartLevel ends the whole test.
    void ForEachLevel(const std::function<void(int)>& check) {
        for (int level = 1; level <= LevelPlay::LevelCount(); ++level) {
            SCOPED_TRACE("Level_" + std::to_string(level));
            StartLevel(level);
            check(level);
        }
    }
};

// OnACell reads local positions and compares them with grid cells. A layer or hole parent that is
// moved, turned or scaled would leave those numbers looking right while the pieces show elsewhere.
TEST_F(LevelBoardRules, TheLayersAndTheHolesParentsStandAtTheOriginUnturnedAndUnscaled) {
    ForEachLevel([&](int) {
        for (const std::string& name : {Level().GroundLayer, Level().ItemsLayer}) {
            ASSERT_NE(Level().LevelMap().Find(name), nullptr) << "no layer named " << name;
            const SceneObject* layer = SceneObject::Find(Level().LevelMapParent)->FindChild(name);
            ASSERT_NE(layer, nullptr);
            EXPECT_TRUE(AtTheOrigin(*layer));
        }
        for (const Hole* hole : SceneObject::FindObjectsOfType<Hole>(true)) {
            // The next line dereferences the parent, so a hole at the root of the scene has to
            // stop the check here.
            ASSERT_NE(hole->GetSceneObject().Parent(), nullptr) << hole->DebugPath() << " has no parent";
            EXPECT_TRUE(AtTheOrigin(*hole->GetSceneObject().Parent()));
        }
    });
}

TEST_F(LevelBoardRules, EveryStickmanAndPipeIsAnItemOnActiveGroundAndNoCellHoldsTwo) {
    ForEachLevel([&](int level) {
        const SceneObject& items = *SceneObject::Find(Level().LevelMapParent)->FindChild(Level().ItemsLayer);
        int stickmen = 0;
        // The whole level scene is walked, not just the items layer, so that a stickman or pipe
        // dropped under another parent is found and reported.
        for (SceneObject* object : ObjectsOf(LevelScene(level))) {
            // Either mark is enough to count as a piece. A piece with the tag but no component, or
            // the reverse, then reaches the check below that wants both, where asking for both
            // here would skip it silently.
            const bool isStickman = object->CompareTag("Stickman") || object->GetComponent<Stickman>();
            const bool isPipe = object->CompareTag("Pipe") || object->GetComponent<WarpPipe>();
            if (!isStickman && !isPipe) continue;
            SCOPED_TRACE(object->Path());
            stickmen += isStickman;
            EXPECT_EQ(object->Parent(), &items) << "not a direct child of the items layer";
            EXPECT_TRUE(object->ActiveSelf());
            EXPECT_TRUE(isStickman ? object->CompareTag("Stickman") && object->GetComponent<Stickman>()
                                   : object->CompareTag("Pipe") && object->GetComponent<WarpPipe>())
                << "its tag and its component disagree";
            Vector2Int cell;
            ASSERT_TRUE(OnACell(*object, cell));
            EXPECT_TRUE(ActiveGround(cell)) << "no active ground under it";
        }
        // Without this, a level in which no stickman was found would pass, since the checks above
        // would never run.
        EXPECT_GT(stickmen, 0);
        // All children of the items layer are entered, whatever their kind. Inserting a cell that
        // is already in the set returns false, so the second item on it is the one named.
        std::set<std::pair<int, int>> taken;
        for (const SceneObject* item : items.Children()) {
            Vector2Int cell;
            ASSERT_TRUE(OnACell(*item, cell));
            EXPECT_TRUE(taken.insert({cell.x, cell.y}).second) << item->Path() << " shares its cell";
            EXPECT_TRUE(item->ActiveSelf()) << item->Path();
        }
    });
}

TEST_F(LevelBoardRules, HolesStandOnACellOffTheGroundWithAFreeExitOnActiveGround) {
    ForEachLevel([&](int) {
        for (Hole* hole : SceneObject::FindObjectsOfType<Hole>(true)) {
            SCOPED_TRACE(hole->GetSceneObject().Path());
            Vector2Int cell;
            ASSERT_TRUE(OnACell(hole->GetSceneObject(), cell));
            // A hole may stand outside the grid or on a cell whose tile is missing or switched
            // off; an active ground tile under it is what fails.
            EXPECT_FALSE(ActiveGround(cell)) << "stickmen would walk over the hole";
            EXPECT_EQ(ItemsLayer().GetTileFromPosition(cell).Get(), nullptr);
            const Directions exitSide = hole->JumpDirection;
            EXPECT_TRUE(exitSide == Directions::Up || exitSide == Directions::Right || exitSide == Directions::Down ||
                        exitSide == Directions::Left)
                << "a slanted exit is released downwards";
            // The exit cell comes from the hole's own direction function, so the test follows the
            // same mapping as the Hole class and not a copy of it.
            const Vector2Int exit = cell + Hole::GetDirectionVector2Int(exitSide);
            // Checked apart from the ground, so the report tells an exit beyond the grid from one
            // on a missing tile.
            EXPECT_TRUE(InGrid(exit));
            EXPECT_TRUE(ActiveGround(exit));
            EXPECT_EQ(ItemsLayer().GetTileFromPosition(exit).Get(), nullptr) << "the exit is taken";
            // The arrow on the ground points the way released stickmen jump.
            const SceneObject& arrow = *hole->GetSceneObject().FindChild("ExitArrow");
            EXPECT_TRUE(arrow.ActiveInHierarchy());
            EXPECT_VEC3_NEAR(arrow.GetTransform().Up(), Hole::GetDirectionVector3(exitSide));
            EXPECT_FALSE(hole->Stickmen.empty());
            // What it releases shows every colour it holds.
            SceneObject& released = Platform::Instantiate(hole->StickmanObject);
            const Stickman* stickman = released.GetComponent<Stickman>();
            ASSERT_NE(stickman, nullptr);
            for (ItemColors colour : hole->Stickmen)
                EXPECT_NE(RowMaterial(stickman->StickmanColorList, colour), "(no row)");
            Platform::Destroy(released);
        }
    });
}

TEST_F(LevelBoardRules, ColourWheelDiscsShowExactlyOnColourWheelTilesAndHaveAColourToHandOut) {
    ForEachLevel([&](int level) {
        bool wheels = false;
        for (const SceneObject* object : ObjectsOf(LevelScene(level))) {
            const Ground* ground = object->GetComponent<Ground>();
            if (!ground) continue;
            SCOPED_TRACE(object->Path());
            const bool wheel = ground->GroundType == GroundType::ColorWheel;
            // Gathered over all tiles, because the pipe colours below matter only if the level has
            // at least one wheel.
            wheels |= wheel;
            EXPECT_EQ(object->Parent()->Name(), Level().GroundLayer) << "a ground tile off the ground layer";
            const SceneObject* disc = ground->ColorWheel.Get();
            // A missing disc counts as not shown. A plain tile therefore passes with no disc or a
            // hidden one, while an active wheel fails without a visible disc.
            EXPECT_EQ(disc && disc->ActiveInHierarchy(), wheel && object->ActiveSelf());
            if (wheel) {
                EXPECT_TRUE(object->ActiveSelf()) << "a switched-off wheel";
            }
        }
        // A set counts each colour once: three pipes of one colour give a size of 1 and fail
        // beside a wheel, and adding a pipe of a second colour gives 2 and passes.
        std::set<ItemColors> pipeColours;
        for (const WarpPipe* pipe : SceneObject::FindObjectsOfType<WarpPipe>()) pipeColours.insert(pipe->PipeColor);
        if (wheels) {
            EXPECT_GE(pipeColours.size(), 2u) << "a wheel hands out a pipe colour other than the stickman's";
        }
    });
}

TEST_F(LevelBoardRules, PlacedStickmenAndPipesAlreadyShowTheirColour) {
    ForEachLevel([&](int) {
        for (const Stickman* stickman : SceneObject::FindObjectsOfType<Stickman>()) {
            SCOPED_TRACE(stickman->GetSceneObject().Path());
            ASSERT_TRUE(stickman->MaterialObject);
            // Material names are compared, not objects. A colour missing from the table yields
            // "(no row)" against the material actually worn, and so fails.
            EXPECT_EQ(MaterialOf(*stickman->MaterialObject),
                      RowMaterial(stickman->StickmanColorList, stickman->StickmanColor));
        }
        for (const WarpPipe* pipe : SceneObject::FindObjectsOfType<WarpPipe>()) {
            SCOPED_TRACE(pipe->GetSceneObject().Path());
            EXPECT_EQ(MaterialOf(pipe->GetSceneObject()), RowMaterial(pipe->PipeColorList, pipe->PipeColor));
        }
    });
}

// A piece written out in a level file would miss every later change of its template.
TEST_F(LevelBoardRules, EveryPieceOfTheBoardIsATemplateInstance) {
    // The level is started although the pieces are read from its file, because the name of the
    // map's parent comes from the running LevelManager.
    for (int level = 1; level <= LevelPlay::LevelCount(); ++level) {
        SCOPED_TRACE("Level_" + std::to_string(level));
        StartLevel(level);
        int pieces = 0;
        const nlohmann::ordered_json file = LevelPlay::LevelFile(level);
        for (const nlohmann::ordered_json& root : file.at("objects")) {
            if (!root.contains("children")) continue;
            // The map's children are its layers; the pieces are theirs. Beside it
            // stands the holes' parent.
            std::vector<const nlohmann::ordered_json*> lists;
            // The map is one level deeper than the holes' parent, so its layers are listed one by
            // one while any other root with children is itself the list. The pointers lead into
            // the parsed file, which outlives them.
            if (root.value("name", "") == Level().LevelMapParent)
                for (const nlohmann::ordered_json& layer : root.at("children")) lists.push_back(&layer);
            else
                lists.push_back(&root);
            for (const nlohmann::ordered_json* list : lists)
                for (const nlohmann::ordered_json& piece : list->at("children")) {
                    ++pieces;
                    EXPECT_TRUE(piece.contains("template")) << piece.value("name", "(unnamed)");
                }
        }
        // A renamed key or an emptied file would leave the loops with nothing to check, and the
        // test must not pass on that.
        EXPECT_GT(pieces, 0);
    }
}

// Nothing hides a stickman from the jump power-up's ray.
TEST_F(LevelBoardRules, OnlyStickmenHaveColliders) {
    ForEachLevel([&](int) {
        // The collider list is not narrowed to the level scene's objects, so a collider elsewhere
        // that could catch the ray is reported as well.
        Platform::Collider::All().ForEach([](const Platform::Collider& collider) {
            const SceneObject& object = collider.GetSceneObject();
            EXPECT_TRUE(object.CompareTag("Stickman") && object.GetComponent<Stickman>()) << object.Path();
        });
    });
}

TEST_F(LevelBoardRules, EveryLevelSetsItsTimeHintAndCamera) {
    ForEachLevel([&](int level) {
        int found = 0;
        // Components are counted, not objects, so two on one object give 2. Exactly one is needed
        // because Data() returns the first it finds.
        for (const SceneObject* object : ObjectsOf(LevelScene(level)))
            found += static_cast<int>(object->GetComponents<LevelData>().size());
        EXPECT_EQ(found, 1);
        const LevelData& data = Data();
        EXPECT_GE(data.LevelTime, 20.0f);
        const Directions hint = data.HintSwipeDirection;
        EXPECT_TRUE(hint == Directions::Up || hint == Directions::Right || hint == Directions::Down ||
                    hint == Directions::Left);
        EXPECT_TRUE(data.HasCameraPosition());
    });
}

// The whole board and the holes beside it, the heads of the far row included,
// show between the HUD at the top and the buttons at the bottom of the
// portrait screen.
TEST_F(LevelBoardRules, TheCameraFramesTheWholeBoard) {
    ForEachLevel([&](int) {
        const Platform::Camera& camera = *Platform::Camera::Main();
        EXPECT_EQ(camera.GetTransform().Position(), Data().CameraPosition);
        // The pixel limits further down are written for this screen size and mean nothing on
        // another.
        EXPECT_EQ(camera.PixelWidth(), 1080);
        EXPECT_EQ(camera.PixelHeight(), 1920);
        const Platform::BoundsInt box = GroundLayer().Bounds();
        // The grid's bounds run from its first cell to its last.
        int xMin = box.xMin(), xMax = box.xMax(), yMin = box.yMin(), yMax = box.yMax();
        // Holes stand off the active ground and may lie outside the grid, so the box is widened to
        // take them in.
        for (Hole* hole : SceneObject::FindObjectsOfType<Hole>()) {
            Vector2Int cell;
            ASSERT_TRUE(OnACell(hole->GetSceneObject(), cell));
            xMin = std::min(xMin, cell.x), xMax = std::max(xMax, cell.x);
            yMin = std::min(yMin, cell.y), yMax = std::max(yMax, cell.y);
        }
        // Cell positions are cell centres, so the edge lies half a cell further out. With a cell
        // size of 2 and cells 0 to 4, the board reaches from -1 to 9.
        const float size = Level().CellSize, half = size / 2;
        // Two values on each axis give the eight corners of a box around the board. If all of them
        // project inside the limits from in front of the camera, everything within the box does
        // too.
        for (const float x : {xMin * size - half, xMax * size + half})
            for (const float z : {yMin * size - half, yMax * size + half})
                for (const float y : {0.0f, 0.55f}) {
                    const Vector3 shown = camera.WorldToScreenPoint({x, y, z});
                    SCOPED_TRACE("corner " + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z));
                    // Depth comes first, since a point behind the camera can still yield screen
                    // coordinates that look valid.
                    EXPECT_GT(shown.z, camera.NearClipPlane());
                    // This leaves 60 pixels free at either side of 1080, and the limits on y leave
                    // 360 and 400 pixels at the two ends of 1920.
                    EXPECT_GE(shown.x, 60.0f);
                    EXPECT_LE(shown.x, 1020.0f);
                    EXPECT_GE(shown.y, 360.0f);
                    EXPECT_LE(shown.y, 1520.0f);
                }
    });
}

} // namespace
