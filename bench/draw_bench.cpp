#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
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

} // namespace

STICKMAN_BENCHMARK_MAIN()
