#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Render/Animator.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Light.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/Outline.h"
#include "Platform/Render/WorldLabel.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Sdl/OffscreenScreen.h"
#include "Platform/Sdl/TtfTextMeasurer.h"
#include "Platform/UI/TextMeasurer.h"
#include "Scripts/Common/AppInit.h"
#include "Scripts/Common/Mobile/MessageBox.h"
#include "bench/BenchMain.h"

using namespace Platform;

namespace {

constexpr double FrameBudgetMs = 1000.0 / 60.0;

// The game booted into its scene as the program does, at the 1080 x 1920
// screen; optionally with the message box open over the HUD.
void BootIntoTheGame(bool withMessageBox) {
    Headless::Boot();
    Headless::RunStartupHook(&AppInit::InitializeGame);
    Headless::LoadFirstScene("BootScene");
    Headless::StepUntil([] { return SceneManager::SceneCount() == 1 && SceneManager::SceneName(0) == "GameScene"; },
                        10.0f);
    Headless::Step(10);
    if (withMessageBox) {
        MessageBox::ShowMessageBox("Out of moves", "Try the level again?", 1, std::vector<std::string>{"Yes", "No"});
        Headless::Step(60); // the box is in place
    }
}

// One frame of the game's screen drawn by SDL's software renderer: what a
// machine without a GPU (and every test run) does each frame. The counter
// "of 16.7 ms" is the share of a 16.7 ms frame it takes.
void BM_DrawGameScene(benchmark::State& state) {
    BootIntoTheGame(state.range(0) != 0);
    Sdl::OffscreenScreen screen(dynamic_cast<Sdl::TtfTextMeasurer&>(TextMeasurer::Current()));
    screen.Draw(); // textures and text lines made once
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) screen.Draw();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    state.SetLabel(std::to_string(screen.Size().x) + " x " + std::to_string(screen.Size().y) +
                   (state.range(0) ? ", message box open" : ", HUD"));
    state.counters["ms/frame"] = ms;
    state.counters["of 16.7 ms"] = ms / FrameBudgetMs;
    Engine::Shutdown();
}
BENCHMARK(BM_DrawGameScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

MeshRenderer& Mesh(const std::string& name, PrimitiveType mesh, Vector3 at, Vector3 scale, Color color,
                   SceneObject* parent = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetLocalScale(scale);
    auto& r = o.AddComponent<MeshRenderer>();
    r.SetMesh(mesh);
    r.SetMaterial(Material::Create(name, color));
    return r;
}

// A level's world as big as a level gets: a board of 6 x 8 tiles, `range(0)`
// walking stickmen (every third outlined), pipes and hole counts, under the
// game scene's HUD.
void BM_DrawWorld(benchmark::State& state) {
    BootIntoTheGame(false);
    SceneObject& camera = SceneObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 11, -8});
    camera.GetTransform().SetEulerAngles({55, 0, 0});
    camera.AddComponent<Camera>().SetFieldOfView(40);
    SceneObject& sun = SceneObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
    for (int x = 0; x < 6; ++x)
        for (int z = 0; z < 8; ++z)
            Mesh("Tile", PrimitiveType::Cube, {x - 2.5f, -0.1f, z - 3.5f}, {0.95f, 0.2f, 0.95f},
                 (x + z) % 2 ? Color(0.85f, 0.85f, 0.8f) : Color(0.6f, 0.65f, 0.7f));
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& man = SceneObject::Create("Stickman");
        man.GetTransform().SetPosition({static_cast<float>(i % 6) - 2.5f, 0, static_cast<float>(i / 6) - 3.5f});
        if (i % 3 == 0) man.AddComponent<Outline>();
        auto& animator = man.AddComponent<Animator>();
        animator.SetStates({{"Idle", 1, true, ""}, {"Walk", 0.6f, true, ""}});
        animator.CrossFadeInFixedTime("Walk", 0);
        Mesh("Body", PrimitiveType::StickFigure, man.GetTransform().Position(), {1, 1, 1}, Color(0.9f, 0.2f, 0.2f),
             &man);
    }
    for (int i = 0; i < 6; ++i) {
        Mesh("Pipe", PrimitiveType::Cylinder, {i - 2.5f, 0.4f, 4.8f}, {0.6f, 0.4f, 0.6f}, Color(0.2f, 0.7f, 0.3f));
        SceneObject& count = SceneObject::Create("Count");
        count.GetTransform().SetPosition({i - 2.5f, 1.2f, 4.8f});
        auto& label = count.AddComponent<WorldLabel>();
        label.SetText(std::to_string(i + 1));
        label.SetFacing(WorldFacing::Camera);
    }
    Headless::Step();
    Sdl::OffscreenScreen screen(dynamic_cast<Sdl::TtfTextMeasurer&>(TextMeasurer::Current()));
    screen.Draw();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Headless::Step(); // the stickmen walk on
        screen.Draw();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    state.SetLabel("1080 x 1920, board and HUD, frame steps included");
    state.counters["ms/frame"] = ms;
    state.counters["of 16.7 ms"] = ms / FrameBudgetMs;
    Engine::Shutdown();
}
BENCHMARK(BM_DrawWorld)->Arg(0)->Arg(12)->Arg(36)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

STICKMAN_BENCHMARK_MAIN()
