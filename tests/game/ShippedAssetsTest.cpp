#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Common/AppInit.h"
#include "game/Base/BoardScene.h"
#include "platform/TestScene.h"

using namespace Platform;

namespace {

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(STICKMAN_SOURCE_DIR) + "/Assets/" + folder))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    return names;
}

// Every class a shipped file names must be registered by the engine or the
// game: a file that names one that is not fails to load here. A level scene
// only runs beside the game scene's level object; the level tests
// (tests/game/Levels) load each one so, and fail on any error.
TEST(ShippedAssets, EverySceneLoadsAndRunsAFrameWithoutAnError) {
    const std::vector<std::string> scenes = NamesIn("Scenes");
    ASSERT_FALSE(scenes.empty());
    for (const std::string& name : scenes) {
        if (name.rfind("Level_", 0) == 0) continue;
        SCOPED_TRACE(name);
        Headless::Boot();
        Headless::RunStartupHook(&AppInit::InitializeGame); // the sentences the screens read
        EXPECT_NO_THROW(SceneManager::LoadScene(name));
        Headless::Step();
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
    Engine::Shutdown();
}

// A board piece reads the running level at its first frame (a hole its cell
// size), so each template is placed where the game places it: into a scene
// whose level object runs, on a board of no tiles, beside the screens it reads.
TEST(ShippedAssets, EveryTemplateInstantiatesIntoARunningLevelWithoutAnError) {
    const std::vector<std::string> templates = NamesIn("Templates");
    ASSERT_FALSE(templates.empty());
    TestScene::TempAssets stage;
    std::filesystem::copy(std::string(STICKMAN_SOURCE_DIR) + "/Assets", stage.Root(),
                          std::filesystem::copy_options::recursive);
    stage.Write("Scenes/TemplateStage.json",
                R"({"objects": [
  {"name": "Audio", "components": [{"type": "AudioManager"}]},
  )" + BoardScene::Screens() +
                    R"(,
  {"name": "Level", "components": [{"type": "LevelManager", "fields": {
     "HasAdditiveLevels": false, "NeedsInternet": false, "LevelMapParent": "Board", "TimerText": "timer"}}]},
  {"name": "Board"}
]})");
    Headless::Options options;
    options.assets = stage.Root();
    for (const std::string& name : templates) {
        SCOPED_TRACE(name);
        Headless::Boot(options);
        Headless::RunStartupHook(&AppInit::InitializeGame); // the sentences the screens read
        SceneManager::LoadScene("TemplateStage");
        Headless::Step();
        ASSERT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
        EXPECT_NO_THROW(Instantiate(name));
        Headless::Step();
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
    Engine::Shutdown();
}

} // namespace
