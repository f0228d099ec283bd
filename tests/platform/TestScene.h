#pragma once

// Shared by the suites that drive the engine: a throw-away assets folder and
// a fixture that boots the headless engine on it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/ComponentType.h"
#include "Platform/Scene/Engine.h"

namespace TestScene {

// An empty Assets/ folder of its own, removed with the object.
class TempAssets {
public:
    TempAssets() {
        static std::atomic<int> counter{0};
        MyRoot = std::filesystem::temp_directory_path() /
            ("stickman-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(MyRoot);
        std::filesystem::create_directories(MyRoot);
    }
    ~TempAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(MyRoot, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    std::string Root() const { return MyRoot.string(); }

    // Writes `text` to a path relative to the folder, making folders on the way.
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path = MyRoot / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

private:
    std::filesystem::path MyRoot;
};

// A module that registers a test's own component classes, so that its scene
// files can name them.
template <class... Components>
Platform::EngineModule ComponentsOf(std::string name) {
    Platform::EngineModule module;
    module.name = std::move(name);
    module.registerComponents = [](Platform::ComponentRegistry& registry) { (registry.Add<Components>(), ...); };
    return module;
}

// Boots the headless engine on a fresh assets folder before each test.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Headless::Options options;
        options.assets = assets.Root();
        options.frameSeconds = frameSeconds;
        options.modules = modules;
        Platform::Headless::Boot(options);
    }
    void TearDown() override { Platform::Engine::Shutdown(); } // frees what the test made

    TempAssets assets;
    float frameSeconds = Platform::Headless::Options{}.frameSeconds; // set before SetUp to change
    std::vector<Platform::EngineModule> modules; // likewise
};

} // namespace TestScene
