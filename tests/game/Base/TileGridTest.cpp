/*
 * Checks how a level turns the tiles under its map object into a grid. A tile goes to the cell
 * given by its local x and z divided by CellSize, and one box around the tiles of all layers sizes
 * the array of each layer. The grid is built in the first frame, so a test either lets StartGrid
 * run that frame or calls LoadBoard, changes something and steps by itself. Errors in the build do
 * not reach the test as exceptions: the engine counts them and keeps the text of the last one, and
 * the level map stays empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tweens.h"
#include "game/Base/BoardScene.h"

using BoardScene::Layer;
using BoardScene::Tile;
using Platform::BoundsInt;
using Platform::Engine;
using Platform::Vector2Int;
using Platform::Vector3;
using Platform::Vector3Int;
namespace Headless = Platform::Headless;

namespace {

class TileGrid : public BoardScene::Fixture {
protected:
    // The grid of a plain tile level (no board pieces needed).
    void StartGrid(const std::vector<Layer>& layers, const std::string& fields = "") {
        // The last argument picks the component of the level object, here the base class that
        // builds the grid.
        StartBoard(layers, fields, {}, "TileLevelManagerBase");
    }

    // Gives an empty cell a name as well, so that it can be compared and printed like a tile.
    static std::string Name(const Platform::SceneObject* tile) { return tile ? tile->Name() : "(none)"; }
};

// The quotient of the local position and CellSize, rounded to the nearest
// cell with halves going to the even one, for the column (x) and the row (z).
TEST_F(TileGrid, FilesATileOnTheNearestCellWithHalvesGoingToTheEvenOne) {
    struct Case {
        float local; // x and z alike
        int cell;
    };
    const Case cases[] = {
        {0.0f, 0},    {0.5f, 1},    {1.0f, 2}, {1.25f, 2}, // 2.5 goes to 2
        {1.75f, 4}, // 3.5 goes to 4
        {0.74f, 1},   {-0.25f, 0}, // -0.5 goes to 0
        {-0.75f, -2}, // -1.5 goes to -2
        {-0.76f, -2}, {-1.25f, -2}, // -2.5 goes to -2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("local " + std::to_string(c.local));
        // A fresh engine for each case, so that the error count starts at 0 and nothing of the
        // last board is left.
        SetUp();
        // The height of 0.3 plays no part in the cell. At the default cell size of 0.5, 0.74 gives
        // 1.48 and goes to 1, while -0.76 gives -1.52 and goes to -2.
        StartGrid({{"Ground", {Tile("T", Vector3(c.local, 0.3f, c.local))}}});
        ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
        // The size of the box is the last cell minus the first and not a count, so a single tile
        // gives 0. The array is one longer than that in each direction.
        EXPECT_EQ(LayerNamed("Ground").Bounds(), BoundsInt(Vector3Int(c.cell, c.cell, 0), Vector3Int(0, 0, 0)));
        EXPECT_EQ(Name(TileAt("Ground", {c.cell, c.cell})), "T");
    }
}

TEST_F(TileGrid, TheCellSizeOfTheSceneDividesThePositions) {
    // B is at 3 / 1.0 and 2 / 1.0; with the default size of 0.5 it would be on cell 6, 4.
    StartGrid({{"Ground", {Tile("A", Vector3(0, 0, 0)), Tile("B", Vector3(3, 0, 2))}}}, R"("CellSize": 1.0)");
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    EXPECT_EQ(Name(TileAt("Ground", {3, 2})), "B");
    EXPECT_EQ(LayerNamed("Ground").Bounds(), BoundsInt(Vector3Int(0, 0, 0), Vector3Int(3, 2, 0)));
}

// A later tile in child order replaces an earlier one on the same cell,
// whatever its height.
TEST_F(TileGrid, ALaterTileOnTheSameCellReplacesTheEarlierOne) {
    struct Case {
        const char* what;
        Vector3 first;
        Vector3 second;
    };
    const Case cases[] = {
        {"1.25 after 1.0", Vector3(1.0f, 0, 0), Vector3(1.25f, 0, 0)},
        {"1.0 after 1.25", Vector3(1.25f, 0, 0), Vector3(1.0f, 0, 0)},
        {"another height", Vector3(1.0f, 0, 0.5f), Vector3(1.0f, 2.0f, 0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        StartGrid({{"Ground", {Tile("First", c.first), Tile("Second", c.second)}}});
        // 1.0 / 0.5 is 2 and 1.25 / 0.5 is 2.5, which goes to 2, so both tiles land in column 2 in
        // either order. The row is 0, or 1 where z is 0.5.
        const Vector2Int cell(2, static_cast<int>(c.first.z * 2));
        EXPECT_EQ(Name(TileAt("Ground", cell)), "Second");
        EXPECT_EQ(LayerNamed("Ground").Tiles().GetLength(0), 1u);
    }
}

// Every layer gets the one box that holds the tiles of all layers.
TEST_F(TileGrid, EveryLayerSharesTheBoxOfAllTiles) {
    // Twenty tiles on columns 0 to 4 and rows 0 to 3. The two items lie on cells 1, 2 and 2, 2, so
    // a box of their own would be much smaller than the shared one checked below.
    std::vector<std::string> ground;
    for (int x = 0; x <= 4; ++x)
        for (int y = 0; y <= 3; ++y)
            ground.push_back(Tile("G" + std::to_string(x) + std::to_string(y), Vector3(x * 0.5f, 0, y * 0.5f)));
    StartGrid(
        {{"Ground", ground}, {"Items", {Tile("I1", Vector3(0.5f, 0, 1.0f)), Tile("I2", Vector3(1.0f, 0, 1.0f))}}});
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    ASSERT_EQ(Level().LevelMap().Count(), 2u);
    for (const char* name : {"Ground", "Items"}) {
        SCOPED_TRACE(name);
        const LevelLayer& layer = LayerNamed(name);
        EXPECT_EQ(layer.Bounds(), BoundsInt(Vector3Int(0, 0, 0), Vector3Int(4, 3, 0)));
        EXPECT_EQ(layer.Tiles().GetLength(0), 5u);
        EXPECT_EQ(layer.Tiles().GetLength(1), 4u);
    }
    EXPECT_EQ(Name(TileAt("Items", {1, 2})), "I1");
    // Inside the shared box but without an item: the cell exists and is empty.
    EXPECT_EQ(Name(TileAt("Items", {0, 0})), "(none)");
    EXPECT_EQ(Name(TileAt("Ground", {4, 3})), "G43");
}

TEST_F(TileGrid, ABoxWithANegativeCornerIndexesFromIt) {
    StartGrid({{"Ground", {Tile("Far", Vector3(-1.0f, 0, 0)), Tile("Near", Vector3(0.5f, 0, 0.5f))}}});
    LevelLayer& layer = LayerNamed("Ground");
    // -1.0 / 0.5 = -2 is the corner and 1 - -2 = 3 the size, which makes four columns. An index is
    // the cell less the corner, so column -2 becomes 0 and column 1 becomes 3.
    EXPECT_EQ(layer.Bounds(), BoundsInt(Vector3Int(-2, 0, 0), Vector3Int(3, 1, 0)));
    EXPECT_EQ(layer.GetTileIndexFromPosition({-2, 0}), Vector2Int(0, 0));
    EXPECT_EQ(layer.GetTileIndexFromPosition({1, 1}), Vector2Int(3, 1));
    EXPECT_EQ(Name(TileAt("Ground", {-2, 0})), "Far");
}

// Cells run from min to max, both included: one past either end is off the
// grid, and the flag says so only for the last call.
TEST_F(TileGrid, WasOutOfBoundsTellsACellOffTheGridFromAnEmptyOne) {
    // Tiles on cells 0, 0 and 2, 1 make a grid of three columns and two rows, four of its cells
    // empty.
    StartGrid({{"Ground", {Tile("A", Vector3(0, 0, 0)), Tile("B", Vector3(1.0f, 0, 0.5f))}}});
    LevelLayer& layer = LayerNamed("Ground");
    struct Case {
        Vector2Int cell;
        const char* tile;
        bool off;
    };
    // Cells on and off the grid are mixed on purpose: a flag left over from one call would show in
    // a later row. The last row takes the extreme integers, whose index must not wrap round into
    // the array.
    const Case cases[] = {
        {{3, 0}, "(none)", true},
        {{1, 0}, "(none)", false},
        {{2, 1}, "B", false},
        {{-1, 0}, "(none)", true},
        {{0, 2}, "(none)", true},
        {{0, 0}, "A", false},
        {{0, -1}, "(none)", true},
        {{2, 0}, "(none)", false},
        {{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}, "(none)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cell.x) + ", " + std::to_string(c.cell.y));
        Platform::Transform* tile = layer.GetTileFromPosition(c.cell).Get();
        EXPECT_EQ(Name(tile ? &tile->GetSceneObject() : nullptr), c.tile);
        EXPECT_EQ(layer.WasOutOfBounds(), c.off);
    }
}

TEST_F(TileGrid, SettingACellOffTheArrayIsAnIndexErrorAndNoneEmptiesACell) {
    StartGrid({{"Ground", {Tile("A", Vector3(0, 0, 0)), Tile("B", Vector3(0.5f, 0, 0))}}});
    LevelLayer& layer = LayerNamed("Ground");
    // The grid is two columns wide and one row high. Reading a cell off it gives none and sets the
    // flag, but writing throws, since the tile would have nowhere to go.
    for (Vector2Int off : {Vector2Int(2, 0), Vector2Int(-1, 0), Vector2Int(0, 1), Vector2Int(0, -1),
                           Vector2Int(std::numeric_limits<int>::max(), 0)})
        EXPECT_THROW(layer.SetTileAtPosition(off, nullptr), Platform::OutOfRangeError);

    layer.SetTileAtPosition({1, 0}, nullptr);
    EXPECT_EQ(Name(TileAt("Ground", {1, 0})), "(none)");
    EXPECT_FALSE(layer.WasOutOfBounds());
    // A is the tile of cell 0, 0. The layer takes the reference as it is and does not compare the
    // tile's position with the cell.
    layer.SetTileAtPosition({1, 0}, Platform::Ref<Platform::Transform>(Object("Map/Ground/A").GetTransform()));
    EXPECT_EQ(Name(TileAt("Ground", {1, 0})), "A");
}

// A layer whose box was set by hand reaches cells far from it without
// overflowing: the index is computed in 64 bits and tested against the array.
TEST_F(TileGrid, AHandSetBoxFarFromACellNeverOverflows) {
    StartGrid({{"Ground", {Tile("A", Vector3(0, 0, 0))}}});
    LevelLayer& layer = LayerNamed("Ground");
    const int max = std::numeric_limits<int>::max();
    // With a negative size the lower corner is the other end of the box: max + -max = 0 for the
    // columns, while the rows start at -max. Cell 0, -max is therefore index 0, 0, the one cell
    // that the array still has, as setting the box does not resize it.
    layer.SetBounds(BoundsInt(Vector3Int(max, -max, 0), Vector3Int(-max, max, 0)));
    EXPECT_EQ(layer.GetTileIndexFromPosition({0, -max}), Vector2Int(0, 0));
    EXPECT_EQ(Name(TileAt("Ground", {0, -max})), "A");
    EXPECT_EQ(Name(TileAt("Ground", {std::numeric_limits<int>::min(), max})), "(none)");
    EXPECT_TRUE(layer.WasOutOfBounds());
    EXPECT_THROW(layer.GetTileIndexFromPosition({0, max}), Platform::OverflowError); // max - -max
    // Here max - -max is too large for a 32-bit index as well, yet writing reports a cell off the
    // array and not an overflow.
    EXPECT_THROW(layer.SetTileAtPosition({max, max}, nullptr), Platform::OutOfRangeError);
}

// Cells hold references: a stickman that has gone (into a pipe) leaves an
// empty cell behind, without anyone clearing it.
TEST_F(TileGrid, ARemovedStickmanReadsAsAnEmptyCell) {
    StartGrid({{"Ground", {Tile("A", Vector3(0, 0, 0))}},
               {"Items", {BoardScene::Piece("Stickman", "Stickman", Vector3(0, 0, 0))}}});
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    Platform::Destroy(Object("Map/Items/Stickman"));
    EXPECT_EQ(Name(TileAt("Items", {0, 0})), "Stickman"); // until the end of the frame
    Headless::Step();
    // The cell's reference no longer leads to a live object. The box has not changed, so the cell
    // is empty but still on the grid.
    EXPECT_EQ(Name(TileAt("Items", {0, 0})), "(none)");
    EXPECT_FALSE(LayerNamed("Items").WasOutOfBounds());
}

TEST_F(TileGrid, LayersAreKeyedByTheirObjectsNames) {
    // A layer without tiles is filed under its name all the same.
    StartGrid({{"Ground", {Tile("A", Vector3(0, 0, 0))}}, {"Items", {}}});
    EXPECT_EQ(Level().LevelMap().Count(), 2u);
    EXPECT_NO_THROW(LayerNamed("Items"));
    EXPECT_THROW(LayerNamed("Walls"), Platform::KeyNotFoundError);
}

// The cells are emptied before the map, so what a caller kept of a layer
// holds no tile of a level that is gone.
TEST_F(TileGrid, RemovalEmptiesEveryCellAndTheMap) {
    StartGrid({{"Ground", {Tile("A", Vector3(0, 0, 0)), Tile("B", Vector3(0.5f, 0, 0))}}});
    // Shares ownership, so the layer outlives the map that held it and its cells can still be
    // read.
    const std::shared_ptr<LevelLayer> kept = Level().LevelMap().At("Ground");
    TileLevelManagerBase& level = Level();
    // Destroys the component alone; its object and the map with the tiles stay in the scene.
    Platform::Destroy(level);
    Headless::Step();
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    EXPECT_TRUE(Object("Map/Ground/A").ActiveSelf()); // the tiles stay
    for (int x = 0; x <= 1; ++x) {
        EXPECT_FALSE(kept->GetTileFromPosition({x, 0}));
        EXPECT_FALSE(kept->WasOutOfBounds());
    }
}

TEST_F(TileGrid, TheGridIsBuiltBeforeTheFirstFrameIsOverAndTheLevelFadesIn) {
    // Loads without running a frame, so that the map can be seen empty before the build.
    LoadBoard({{"Ground", {Tile("A", Vector3(0, 0, 0))}}}, "", {}, "TileLevelManagerBase");
    EXPECT_EQ(Level().LevelMap().Count(), 0u);
    Headless::Step();
    EXPECT_EQ(Level().LevelMap().Count(), 1u);
    EXPECT_TRUE(Platform::Tweens::IsTweening(Level())); // the fade-in
}

// Scene errors the builder raises to the step runner, each naming what is wrong.
TEST_F(TileGrid, AMissingMapObjectOrATwiceUsedLayerNameFailsTheBuild) {
    // The kind is the error type that opens the message, and the last member is the part that
    // tells where in the scene to look.
    struct Case {
        const char* what;
        std::vector<Layer> layers;
        const char* fields;
        const char* kind;
        const char* named;
    };
    const Case cases[] = {
        {"no map object",
         {{"Ground", {Tile("A", Vector3())}}},
         R"("LevelMapParent": "Board")",
         "MissingReferenceError",
         "'Board'"},
        {"a layer name twice",
         {{"Ground", {Tile("A", Vector3())}}, {"Ground", {}}},
         "",
         "DuplicateKeyError",
         "object 'Map/Ground'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        StartGrid(c.layers, c.fields);
        // The step runner catches what the build throws and counts it, so the test reads the
        // outcome here and needs no EXPECT_THROW.
        EXPECT_EQ(Engine::ErrorCount(), 1u);
        EXPECT_NE(Engine::LastError().find(std::string(c.kind) + ": "), std::string::npos) << Engine::LastError();
        EXPECT_NE(Engine::LastError().find(c.named), std::string::npos) << Engine::LastError();
        // With the doubled name the first Ground layer was good, yet the map is empty: a failed
        // build leaves no part of itself behind.
        EXPECT_EQ(Level().LevelMap().Count(), 0u);
    }
}

// ---- what the grid does where a scene would have made it fail or run away

TEST_F(TileGrid, AnEmptyFirstLayerTakesTheBoxFromTheFirstTileOfAnyLayer) {
    // A is on cell 3, 4 and B on cell 5, 5, so the box starts at 3, 4 with the size 2, 1. A box
    // begun at 0, 0 because of the empty layer would reach from there to 5, 5.
    StartGrid({{"Walls", {}}, {"Ground", {Tile("A", Vector3(1.5f, 0, 2.0f)), Tile("B", Vector3(2.5f, 0, 2.5f))}}});
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    for (const char* name : {"Walls", "Ground"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LayerNamed(name).Bounds(), BoundsInt(Vector3Int(3, 4, 0), Vector3Int(2, 1, 0)));
        EXPECT_EQ(LayerNamed(name).Tiles().GetLength(0), 3u);
    }
    EXPECT_EQ(Name(TileAt("Ground", {3, 4})), "A");
}

TEST_F(TileGrid, ABoardWithoutATileHasNoCellOnTheGrid) {
    StartGrid({{"Ground", {}}, {"Items", {}}});
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    ASSERT_EQ(Level().LevelMap().Count(), 2u);
    LevelLayer& ground = LayerNamed("Ground");
    // Cell 0, 0 matters most: a box left at zero with a size of 0 would hold just that cell.
    for (Vector2Int cell : {Vector2Int(0, 0), Vector2Int(1, 0), Vector2Int(-1, -1)}) {
        EXPECT_FALSE(ground.GetTileFromPosition(cell));
        EXPECT_TRUE(ground.WasOutOfBounds());
        EXPECT_THROW(ground.SetTileAtPosition(cell, nullptr), Platform::OutOfRangeError);
    }
}

// A grid at the cap builds; one tile more in either direction fails the
// build, naming the layer and the tile, before anything is allocated.
TEST_F(TileGrid, AGridAboveTheCellCapFailsTheBuildNamingTheLayerAndTheTile) {
    // The cases below are worked out from 1024 by 1024. With another cap they would test the wrong
    // edges, so the compile stops first.
    static_assert(TileLevelManagerBase::MaxCellCount == 1024 * 1024);
    struct Case {
        const char* what;
        Vector3 near;
        Vector3 far;
        bool builds;
    };
    // 511.5 / 0.5 = 1023, the last of 1024 cells counted from 0.
    const float edge = 1023 * 0.5f;
    // A power of two, so the float is exact and the tile falls on that very cell. From -2^30 to
    // 2^30 the extent is 2^31, one more than the largest 32-bit int.
    const float half = 0.5f * 1073741824.0f; // the cell 2^30
    const Case cases[] = {
        {"1024 x 1024", Vector3(), Vector3(edge, 0, edge), true},
        {"1025 x 1024", Vector3(), Vector3(edge + 0.5f, 0, edge), false},
        {"1024 x 1025", Vector3(), Vector3(edge, 0, edge + 0.5f), false},
        {"one row of 2^20 + 1", Vector3(), Vector3(0.5f * 1024 * 1024, 0, 0), false},
        // Extents that no 32-bit integer holds.
        {"columns -2^30 to 2^30", Vector3(-half, 0, 0), Vector3(half, 0, 0), false},
        {"both axes", Vector3(-half, 0, -half), Vector3(half, 0, half), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // The two tiles lie in different layers, each tiny by itself, since the cap applies to the
        // box they share. Far comes second and is the tile that makes the box too large, which is
        // why the error names it and its layer.
        StartGrid({{"Ground", {Tile("Near", c.near)}}, {"Items", {Tile("Far", c.far)}}});
        if (c.builds) {
            EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
            // Items holds a single tile and still gets all the rows.
            EXPECT_EQ(LayerNamed("Items").Tiles().GetLength(1), 1024u);
            continue;
        }
        EXPECT_EQ(Engine::ErrorCount(), 1u);
        const std::string error = Engine::LastError();
        // Searching backwards from position 0 can match only at the very start, so this tests how
        // the message begins.
        EXPECT_EQ(error.rfind("FormatError: ", 0), 0u) << error;
        EXPECT_NE(error.find("object 'Map/Items/Far'"), std::string::npos) << error;
        EXPECT_NE(error.find("layer 'Items'"), std::string::npos) << error;
        EXPECT_EQ(Level().LevelMap().Count(), 0u);
    }
}

TEST_F(TileGrid, ATileWhoseCellIsNoThirtyTwoBitCellFailsTheBuild) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 1.1e9 / 0.5 = 2.2e9 is above 2147483647, the largest 32-bit int. 3e38 is still a float, but
    // divided by 0.5 it passes the largest one, about 3.4e38.
    const Vector3 places[] = {Vector3(1.1e9f, 0, 0), Vector3(0, 0, -1.1e9f), Vector3(3e38f, 0, 0), Vector3(inf, 0, 0),
                              Vector3(0, 0, nan)};
    for (const Vector3& place : places) {
        SCOPED_TRACE(std::to_string(place.x) + ", " + std::to_string(place.z));
        SetUp();
        LoadBoard({{"Ground", {Tile("A", Vector3()), Tile("Stray", Vector3())}}}, "", {}, "TileLevelManagerBase");
        // Moved in the loaded scene, since JSON has no way to write infinity or NaN. The build
        // runs in the step after this, so it sees the new place.
        Object("Map/Ground/Stray").GetTransform().SetLocalPosition(place);
        Headless::Step();
        EXPECT_EQ(Engine::ErrorCount(), 1u);
        const std::string error = Engine::LastError();
        EXPECT_EQ(error.rfind("FormatError: ", 0), 0u) << error;
        EXPECT_NE(error.find("object 'Map/Ground/Stray', a tile of layer 'Ground'"), std::string::npos) << error;
        EXPECT_EQ(Level().LevelMap().Count(), 0u);
    }
}

TEST_F(TileGrid, ACellSizeThatIsNoPositiveNumberFailsTheBuild) {
    // Sizes that floats would divide by without complaint: 0 gives infinity or NaN, -0.5 would
    // mirror the board, and infinity would put each tile on cell 0.
    const float sizes[] = {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (float size : sizes) {
        SCOPED_TRACE(std::to_string(size));
        SetUp();
        LoadBoard({{"Ground", {Tile("A", Vector3(0.5f, 0, 0))}}}, "", {}, "TileLevelManagerBase");
        // Set between the load and the first frame, which reads it for the build.
        Level().CellSize = size;
        Headless::Step();
        EXPECT_EQ(Engine::ErrorCount(), 1u);
        const std::string error = Engine::LastError();
        // The message leads to the field of the level object, so no tile is blamed for a bad size.
        EXPECT_EQ(
            error.rfind("FormatError: Board: object 'Level', component 'TileLevelManagerBase', field 'CellSize'", 0),
            0u)
            << error;
        EXPECT_EQ(Level().LevelMap().Count(), 0u);
    }
}

} // namespace
