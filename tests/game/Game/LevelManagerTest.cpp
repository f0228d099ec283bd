#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Common/UI/MenuManagerBase.h"
#include "Scripts/Game/Hole.h"
#include "Scripts/Game/LevelManager.h"
#include "game/Base/BoardScene.h"

using BoardScene::Piece;
using BoardScene::Tile;
using Platform::Engine;
using Platform::Vector3;
namespace Headless = Platform::Headless;

namespace {

const char* const Layers = R"("GroundLayer": "Ground", "ItemsLayer": "Items")";

// A screen that notes what it finds of the level at its first frame.
class ProbeScreen : public MenuManagerBase {
    PLATFORM_COMPONENT(ProbeScreen, MenuManagerBase)
public:
    static inline std::vector<std::string> Seen;
    void OnFirstFrame() override {
        Seen.push_back(std::string("screen, level ") + (LevelManager::Instance() ? "published" : "not published"));
    }
};

// An ordinary component (order 0) that notes whether the holes had their first frame.
class ProbeItem : public Platform::Component {
    PLATFORM_COMPONENT(ProbeItem, Platform::Component)
public:
    void OnFirstFrame() override {
        const Hole* hole = Platform::SceneObject::FindObjectOfType<Hole>();
        ProbeScreen::Seen.push_back(
            std::string("item, hole ") +
            (hole && hole->TilePosition() == Platform::Vector2Int(2, 1) ? "placed" : "unplaced"));
    }
};

PLATFORM_REGISTER_COMPONENT(ProbeScreen) {}
PLATFORM_REGISTER_COMPONENT(ProbeItem) {}

class LevelManagerTest : public BoardScene::Fixture {
protected:
    LevelManagerTest() {
        modules = {TestScene::ComponentsOf<ProbeScreen, ProbeItem>("level object tests")};
        ProbeScreen::Seen.clear();
    }

    static std::vector<BoardScene::Layer> Board(std::vector<std::string> items = {}) {
        return {{"Ground", {Piece("GroundTile", "G0", Vector3()), Piece("GroundTile", "G1", Vector3(0.5f, 0, 0))}},
                {"Items", std::move(items)}};
    }
};

TEST_F(LevelManagerTest, TheLevelIsPublishedFromItsFirstFrameUntilItIsRemoved) {
    LoadBoard(Board(), Layers);
    EXPECT_FALSE(LevelManager::Instance());
    Headless::Step();
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    ASSERT_TRUE(LevelManager::Instance());
    EXPECT_EQ(LevelManager::Instance().Get(), &Level());
    EXPECT_EQ(LevelManager::Instance()->LevelMap().Count(), 2u);

    Platform::Destroy(Object("Level"));
    EXPECT_TRUE(LevelManager::Instance()) << "until the end of the frame";
    Headless::Step();
    EXPECT_FALSE(LevelManager::Instance());
    EXPECT_FALSE(LevelManager::Instance().WasSet()) << "withdrawn, not only gone";
}

// A level object removed after another one has published itself leaves that one published.
TEST_F(LevelManagerTest, ARemovedLevelWithdrawsOnlyItself) {
    StartBoard(Board(), Layers);
    Platform::SceneObject& second = Platform::Instantiate(Object("Level"));
    Headless::Step();
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    const LevelManager* secondLevel = second.GetComponent<LevelManager>();
    ASSERT_EQ(LevelManager::Instance().Get(), secondLevel);

    Platform::Destroy(Object("Level"));
    Headless::Step();
    EXPECT_EQ(LevelManager::Instance().Get(), secondLevel);
    Platform::Destroy(second);
    Headless::Step();
    EXPECT_FALSE(LevelManager::Instance());
}

TEST_F(LevelManagerTest, ASceneChangeWithdrawsTheLevel) {
    StartBoard(Board(), Layers);
    ASSERT_TRUE(LevelManager::Instance());
    assets.Write("Scenes/Empty.json", R"({"objects": [{"name": "Nothing"}]})");
    Platform::SceneManager::LoadScene("Empty");
    Headless::Step();
    EXPECT_FALSE(LevelManager::Instance());
}

// The screens set themselves up first, then the level object builds the grid
// and publishes itself, then the holes read it; the scene order says the
// opposite, and what is left runs after them.
TEST_F(LevelManagerTest, TheFirstFrameRunsScreensThenTheLevelThenHoles) {
    rootsAfter = {R"({"name": "Screen", "components": [{"type": "ProbeScreen"}]})"};
    StartBoard(
        Board(), Layers,
        {R"({"name": "Item", "components": [{"type": "ProbeItem"}]})", Piece("Hole", "Hole", Vector3(1.0f, 0, 0.5f))});
    ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    EXPECT_EQ(ProbeScreen::Seen, (std::vector<std::string>{"screen, level not published", "item, hole placed"}));
    EXPECT_EQ(Object("Hole").GetComponent<Hole>()->TilePosition(), Platform::Vector2Int(2, 1));
}

// A piece the rules would read a component of is refused when the level is
// built, naming it, instead of failing at a later swipe.
TEST_F(LevelManagerTest, ABoardPieceWithoutItsComponentIsADataErrorNamingIt) {
    struct Case {
        const char* what;
        std::vector<BoardScene::Layer> layers;
        const char* error;
    };
    const Case cases[] = {
        {"a ground tile without Ground",
         {{"Ground", {Piece("GroundTile", "G0", Vector3()), Tile("Bare", Vector3(0.5f, 0, 0))}}, {"Items", {}}},
         "FormatError: Board: object 'Map/Ground/Bare': a tile of the ground layer 'Ground' carries no Ground"},
        {"a pipe without WarpPipe",
         {{"Ground", {Piece("GroundTile", "G0", Vector3())}},
          {"Items", {Tile("Fake pipe", Vector3(), R"("tag": "Pipe")")}}},
         "FormatError: Board: object 'Map/Items/Fake pipe': an item tagged \"Pipe\" carries no WarpPipe"},
        {"a stickman without Stickman",
         {{"Ground", {Piece("GroundTile", "G0", Vector3())}},
          {"Items", {Piece("Pipe", "Pipe", Vector3()), Tile("Doll", Vector3(0, 0, 0.5f), R"("tag": "Stickman")")}}},
         "FormatError: Board: object 'Map/Items/Doll': an item tagged \"Stickman\" carries no Stickman"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        StartBoard(c.layers, Layers);
        EXPECT_EQ(Engine::ErrorCount(), 1u);
        EXPECT_EQ(Engine::LastError().rfind(c.error, 0), 0u) << Engine::LastError();
    }
}

// Items of other tags block like walls and need nothing; a tile that a later
// one replaced is off the grid, so nothing reads it.
TEST_F(LevelManagerTest, OtherItemsAndReplacedTilesNeedNoComponent) {
    StartBoard({{"Ground", {Tile("Replaced", Vector3()), Piece("GroundTile", "G0", Vector3())}},
                {"Items",
                 {Tile("Wall", Vector3(), R"("tag": "Wall")"), Piece("Pipe", "Pipe", Vector3(0, 0, 0.5f)),
                  Piece("Stickman", "Stickman", Vector3(0, 0, 1.0f))}}},
               Layers);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(LevelManagerTest, ACopyOfTheLevelObjectTakesItsFieldsButNotItsGrid) {
    StartBoard(Board(), std::string(Layers) + R"(, "CellSize": 0.25)");
    const LevelManager& level = *LevelManager::Instance();
    const LevelManager copy(level);
    EXPECT_EQ(copy.GroundLayer, "Ground");
    EXPECT_EQ(copy.ItemsLayer, "Items");
    EXPECT_EQ(copy.CellSize, 0.25f);
    EXPECT_EQ(copy.LevelMapParent, "Map");
    EXPECT_EQ(copy.LevelMap().Count(), 0u);
}

} // namespace
