/*
 * Runs scenes on a headless engine to check how the game leaves its boot scene. The loader waits
 * for the publisher SDK to report ready and then loads the scene named in its LoadSceneName field;
 * the tests step the engine after a report so that the change can take effect. One group uses the
 * game's own scenes, the other uses small scenes written as JSON, which lets it vary or omit the
 * target.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/PublisherSdk.h"
#include "Scripts/Common/AppInit.h"
#include "Scripts/Other/LoadSceneManager.h"
#include "platform/TestScene.h"

using Platform::Engine;
using Platform::PublisherSdk;
using Platform::Ref;
using Platform::SceneManager;
using Platform::SceneObject;
namespace Headless = Platform::Headless;

namespace {

std::string OnlyScene() {
    // This expectation does not stop the function, so the count is tested again before asking for
    // scene 0.
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    return SceneManager::SceneCount() > 0 ? SceneManager::SceneName(0) : "";
}

// The game scene with the level it loads beside it, or the scene alone.
std::string GameScenes() {
    std::string names;
    for (int i = 0; i < SceneManager::SceneCount(); ++i) names += (i ? " + " : "") + SceneManager::SceneName(i);
    return names;
}

// The game's own boot and game scenes, started as the game starts them.
class BootSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Headless::Boot();
        Headless::RunStartupHook(&AppInit::InitializeGame);
        // On-request mode holds ready back until a test calls ReportReady, so a test can watch the
        // waiting.
        PublisherSdk::SetReadyMode(PublisherSdk::ReadyMode::OnRequest);
    }
    void TearDown() override { Headless::Boot(); }
};

TEST_F(BootSceneTest, WaitsForReadyAsLongAsItTakesThenLoadsTheGameScene) {
    Headless::LoadFirstScene("BootScene");
    EXPECT_TRUE(PublisherSdk::IsInitialised());
    Headless::StepSeconds(30.0f);
    EXPECT_EQ(OnlyScene(), "BootScene") << "there is no time-out";

    PublisherSdk::ReportReady();
    Headless::Step();
    EXPECT_EQ(GameScenes(), "GameScene + Level_1");
    EXPECT_EQ(SceneObject::Find("LoadSceneManager"), nullptr);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(BootSceneTest, EachReadyLoadsTheSceneAgain) {
    Headless::LoadFirstScene("BootScene");
    Headless::Step();
    PublisherSdk::ReportReady();
    Headless::Step();
    // The Ref becomes false when its object is destroyed. That is how the test sees that the
    // second ready replaced the scene, as the scene names are the same before and after.
    Ref<SceneObject> first = SceneObject::Find("AudioManager");
    ASSERT_TRUE(first);

    // The boot scene is gone by now; its handler still answers.
    PublisherSdk::ReportReady();
    Headless::Step();
    EXPECT_FALSE(first) << "the game scene was replaced";
    EXPECT_NE(SceneObject::Find("AudioManager"), nullptr);
    EXPECT_EQ(GameScenes(), "GameScene + Level_1");
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

class LoadSceneManagerTest : public TestScene::SceneTest {};

TEST_F(LoadSceneManagerTest, TheSceneNamesTheTargetAndReadyComesTheNextFrame) {
    assets.Write("Scenes/Boot.json", R"({"objects": [{"name": "Loader", "components": [
        {"type": "LoadSceneManager", "fields": {"LoadSceneName": "Menu"}}]}]})");
    assets.Write("Scenes/Menu.json", R"({"objects": [{"name": "MenuThing"}]})");
    Headless::LoadFirstScene("Boot");
    EXPECT_EQ(OnlyScene(), "Boot");
    Headless::Step();
    EXPECT_EQ(OnlyScene(), "Menu");
    EXPECT_EQ(PublisherSdk::ReadyCount(), 1);

    // With the boot scene gone, a later ready still loads the scene it named.
    assets.Write("Scenes/GameScene.json", R"({"objects": []})");
    // GameScene now exists too, so a handler that fell back to the code default would load it and
    // fail the name check.
    PublisherSdk::ReportReady();
    Headless::Step();
    EXPECT_EQ(OnlyScene(), "Menu");
    EXPECT_NE(SceneObject::Find("MenuThing"), nullptr);
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

TEST_F(LoadSceneManagerTest, AMissingTargetIsReportedAndTheBootSceneStays) {
    assets.Write("Scenes/Boot.json", R"({"objects": [{"name": "Loader", "components": [
        {"type": "LoadSceneManager", "fields": {"LoadSceneName": "Nowhere"}}]}]})");
    Headless::LoadFirstScene("Boot");
    testing::internal::CaptureStderr();
    // Five frames pass but one error is expected: the failed load is reported once, not on each
    // frame.
    Headless::Step(5);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Engine::ErrorCount(), 1u);
    EXPECT_NE(err.find("Nowhere"), std::string::npos) << err;
    EXPECT_EQ(OnlyScene(), "Boot");
}

TEST_F(LoadSceneManagerTest, TheCodeDefaultIsTheGameScene) {
    assets.Write("Scenes/Boot.json",
                 R"({"objects": [{"name": "Loader", "components": [{"type": "LoadSceneManager"}]}]})");
    assets.Write("Scenes/GameScene.json", R"({"objects": []})");
    Headless::LoadFirstScene("Boot");
    // The field is read before stepping, as the loader goes away with the boot scene.
    EXPECT_EQ(SceneObject::Find("Loader")->GetComponent<LoadSceneManager>()->LoadSceneName, "GameScene");
    Headless::Step();
    EXPECT_EQ(OnlyScene(), "GameScene");
}

} // namespace
