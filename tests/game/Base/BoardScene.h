#pragma once

// A level board made for the tests: a scene "Board" with a level object on a
// map of named layers, beside the shipped templates and materials, in an
// assets folder of its own. Roots the case adds come before the level object,
// so that the first-frame order, not the scene order, decides who runs first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Scene/EngineConfig.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Base/LevelLayer.h"
#include "Scripts/Base/TileLevelManagerBase.h"
#include "platform/TestScene.h"

namespace BoardScene {

// One layer of the map: its object's name and its children (JSON objects).
struct Layer {
    std::string name;
    std::vector<std::string> tiles;
};

// A plain tile object at a local position; `more` adds members ("tag": ...).
std::string Tile(const std::string& name, Platform::Vector3 position, const std::string& more = "");
// An instance of a shipped template at a local position; `more` adds
// members (component overrides and the like).
std::string Piece(const std::string& templateName, const std::string& name, Platform::Vector3 position,
                  const std::string& more = "");
std::string Json(Platform::Vector3 v);

// The object "Map" holding the layers.
std::string Map(const std::vector<Layer>& layers);
// The level's screens on a 1080 x 1920 canvas "Canvas", each a shipped
// template: "HUD", "LevelStart", "Completed", "Failed", "Unlocked" and
// "MessageBox", with the timer label "Canvas/Timer" (id "timer") and, after
// them, the objects of `more` (JSON objects).
std::string Screens(const std::vector<std::string>& more = {});

class Fixture : public ::testing::Test {
protected:
    Fixture();
    void SetUp() override;
    void TearDown() override;

    // The scene: `roots`, then the level object "Level" (a component of
    // `levelType` on the map "Map", with `levelFields` added), the map, and
    // last `rootsAfter`.
    void WriteBoard(const std::vector<Layer>& layers, const std::string& levelFields = "",
                    const std::vector<std::string>& roots = {}, const std::string& levelType = "LevelManager");
    // Loads it, nothing stepped.
    void LoadBoard(const std::vector<Layer>& layers, const std::string& levelFields = "",
                   const std::vector<std::string>& roots = {}, const std::string& levelType = "LevelManager");
    // Loads it and runs its first frame.
    void StartBoard(const std::vector<Layer>& layers, const std::string& levelFields = "",
                    const std::vector<std::string>& roots = {}, const std::string& levelType = "LevelManager");

    static TileLevelManagerBase& Level();
    static LevelLayer& LayerNamed(const std::string& name);
    static Platform::SceneObject& Object(const std::string& path);
    // The tile object on a cell of a layer, or null for none.
    static Platform::SceneObject* TileAt(const std::string& layer, Platform::Vector2Int cell);

    TestScene::TempAssets assets;
    std::vector<std::string> rootsAfter;
    // Started with the game; set before SetUp.
    std::vector<Platform::EngineModule> modules;
    // Likewise.
    float frameSeconds = 1.0f / 60.0f;
    // Likewise: the preferences live in this file rather than in memory.
    std::string preferencesFile;
};

} // namespace BoardScene
