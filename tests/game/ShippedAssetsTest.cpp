#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Common/AppInit.h"

using namespace Platform;

namespace {

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(STICKMAN_SOURCE_DIR) + "/Assets/" + folder))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    return names;
}

// Every class a shipped file names must be registered by the engine or the
// game: a file that names one that is not fails to load here.
TEST(ShippedAssets, EverySceneLoadsAndRunsAFrameWithoutAnError) {
    const std::vector<std::string> scenes = NamesIn("Scenes");
    ASSERT_FALSE(scenes.empty());
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        Headless::Boot();
        Headless::RunStartupHook(&AppInit::InitializeGame);  // the sentences the screens read
        EXPECT_NO_THROW(SceneManager::LoadScene(name));
        Headless::Step();
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
    Engine::Shutdown();
}

TEST(ShippedAssets, EveryTemplateInstantiatesWithoutAnError) {
    const std::vector<std::string> templates = NamesIn("Templates");
    ASSERT_FALSE(templates.empty());
    for (const std::string& name : templates) {
        SCOPED_TRACE(name);
        Headless::Boot();
        Headless::RunStartupHook(&AppInit::InitializeGame);  // the sentences the screens read
        EXPECT_NO_THROW(Instantiate(name));
        Headless::Step();
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
    Engine::Shutdown();
}

} // namespace
