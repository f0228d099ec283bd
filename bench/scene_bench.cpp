#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "Platform/Core/Time.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/PublisherSdk.h"
#include "Scripts/Common/AppInit.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchMain.h"

using namespace Platform;

namespace {

// The least a per-frame component does: reads the clock, keeps a sum.
class Ticker : public Component {
    PLATFORM_COMPONENT(Ticker, Component)
public:
    float Elapsed = 0;
    void OnFrame() override { Elapsed += Time::DeltaTime(); }
    void OnPhysicsStep() override { Elapsed += Time::FixedDeltaTime() * 0.0f; }
};

} // namespace

PLATFORM_REGISTER_COMPONENT(Ticker) {}

namespace {

using Clock = std::chrono::steady_clock;

// Seconds of single frames; the median stands for them, so that a frame
// another process interrupted does not move a ratio.
class FrameTimes {
public:
    explicit FrameTimes(std::size_t expected = 4096) { MySamples.reserve(expected); }
    template <class F>
    void Time(F&& frame) {
        const Clock::time_point start = Clock::now();
        frame();
        MySamples.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    double Median() {
        if (MySamples.empty()) return 0.0;
        auto middle = MySamples.begin() + static_cast<std::ptrdiff_t>(MySamples.size() / 2);
        std::nth_element(MySamples.begin(), middle, MySamples.end());
        return *middle;
    }

private:
    std::vector<double> MySamples;
};

// Reports `slow / fast` as the counter `name` and fails the case when it is above `limit`.
void ReportRatio(benchmark::State& state, const char* name, double slow, double fast, double limit) {
    const double ratio = fast > 0.0 ? slow / fast : 0.0;
    state.counters[name] = ratio;
    if (ratio > limit)
        state.SkipWithError(
            (std::string(name) + " is " + std::to_string(ratio) + ", above " + std::to_string(limit)).c_str());
}

// A boot for frames that are compared: one physics step in each, so that
// no frame is cheaper for missing one.
void BootForComparison() {
    Headless::Boot();
    Time::SetFixedDeltaTime(Headless::FrameSeconds());
}

void AddTickers(std::size_t count, SceneObject* parent = nullptr) {
    for (std::size_t i = 0; i < count; ++i) SceneObject::Create("Object", parent).AddComponent<Ticker>();
}

// Frames of a scene of `range(0)` objects with one component each, after
// their first frames: the cost of the step passes per object, and the
// allocations of a steady frame (there must be none).
void BM_SteadyFrame(benchmark::State& state) {
    Headless::Boot();
    const auto count = static_cast<std::size_t>(state.range(0));
    AddTickers(count);
    Headless::Step(3); // first frames and the lists' growth are behind

    const long long before = gAllocations.load();
    for (auto _ : state) Headless::Step();
    const long long allocations = gAllocations.load() - before;

    state.SetComplexityN(state.range(0));
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["per object"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (allocations != 0) state.SkipWithError("a steady frame allocated memory");
    Headless::Boot();
}
BENCHMARK(BM_SteadyFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// Beside 100,000 live objects, frames that each create one object and
// remove one made a second earlier, against steady frames of the same scene,
// taken in turns. Goal: at most 1.2 times a steady frame.
void BM_CreateAndRemovePerFrame(benchmark::State& state) {
    BootForComparison();
    AddTickers(100000);
    std::deque<Ref<SceneObject>> spawned;
    auto spawn = [&spawned] {
        SceneObject& o = SceneObject::Create("Spawned");
        o.AddComponent<Ticker>();
        spawned.push_back(o);
    };
    for (int i = 0; i < 60; ++i) spawn();
    Headless::Step(3);

    FrameTimes steady, churn;
    for (auto _ : state) {
        steady.Time([] { Headless::Step(); });
        churn.Time([&] {
            Destroy(*spawned.front());
            spawned.pop_front();
            spawn();
            Headless::Step();
        });
    }
    ReportRatio(state, "churn/steady", churn.Median(), steady.Median(), 1.2);
    Headless::Boot();
}
// Fixed counts: the ratio is judged in one run of enough frames.
BENCHMARK(BM_CreateAndRemovePerFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The same number of objects as roots and in parent chains 64 deep. Goal:
// a chained object costs at most 1.5 times a root one.
void BM_DeepChains(benchmark::State& state) {
    constexpr std::size_t Depth = 64;
    constexpr std::size_t Chains = 160;
    auto build = [](bool chained) {
        BootForComparison();
        for (std::size_t c = 0; c < Chains; ++c) {
            SceneObject* parent = nullptr;
            for (std::size_t d = 0; d < Depth; ++d) {
                SceneObject& o = SceneObject::Create("Link", chained ? parent : nullptr);
                o.AddComponent<Ticker>();
                parent = &o;
            }
        }
        Headless::Step(3);
    };
    FrameTimes flat, deep;
    for (auto _ : state) {
        state.PauseTiming();
        build(false);
        state.ResumeTiming();
        for (int i = 0; i < 20; ++i) flat.Time([] { Headless::Step(); });
        state.PauseTiming();
        build(true);
        state.ResumeTiming();
        for (int i = 0; i < 20; ++i) deep.Time([] { Headless::Step(); });
    }
    ReportRatio(state, "deep/flat", deep.Median(), flat.Median(), 1.5);
    Headless::Boot();
}
BENCHMARK(BM_DeepChains)->Iterations(40)->Unit(benchmark::kMillisecond);

// A frame of 1,000 live objects, then the same beside 100,000 inactive ones:
// half switched off after their first frame, half under switched-off parents
// from the start. Goal: they add at most 10%.
void BM_InactiveObjects(benchmark::State& state) {
    BootForComparison();
    AddTickers(1000);
    Headless::Step(3);
    FrameTimes alone, beside;
    for (int i = 0; i < 3000; ++i) alone.Time([] { Headless::Step(); });

    std::vector<SceneObject*> off;
    for (int i = 0; i < 50000; ++i) {
        SceneObject& o = SceneObject::Create("Off");
        o.AddComponent<Ticker>();
        off.push_back(&o);
    }
    Headless::Step();
    for (SceneObject* o : off) o->SetActive(false);
    for (int p = 0; p < 50; ++p) {
        SceneObject& parent = SceneObject::Create("OffParent");
        parent.SetActive(false);
        AddTickers(1000, &parent);
    }
    Headless::Step(3);

    for (auto _ : state) beside.Time([] { Headless::Step(); });
    ReportRatio(state, "inactive/alone", beside.Median(), alone.Median(), 1.10);
    Headless::Boot();
}
BENCHMARK(BM_InactiveObjects)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Reading the world position of the last object of a chain 64 deep.
void BM_WorldPositionOfDeepChild(benchmark::State& state) {
    Headless::Boot();
    SceneObject* o = nullptr;
    for (int d = 0; d < 64; ++d) {
        o = &SceneObject::Create("Link", o);
        o->GetTransform().SetLocalPosition({1, 0, 0});
    }
    Transform& leaf = o->GetTransform();
    for (auto _ : state) benchmark::DoNotOptimize(leaf.Position());
    Headless::Boot();
}
BENCHMARK(BM_WorldPositionOfDeepChild);

// The game as the program starts it, on its game scene once the start-up
// has settled: an idle frame allocates nothing.
void BM_GameSceneIdleFrame(benchmark::State& state) {
    Headless::Boot();
    Headless::RunStartupHook(&AppInit::InitializeGame);
    PublisherSdk::SetReadyMode(PublisherSdk::ReadyMode::NextFrame);
    Headless::LoadFirstScene("BootScene");
    const bool loaded = Headless::StepUntil(
        [] { return SceneManager::SceneCount() == 1 && SceneManager::SceneName(0) == "GameScene"; }, 10.0f);
    if (!loaded) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    Headless::StepSeconds(5.0f); // fades and first tweens are over

    const long long before = gAllocations.load();
    for (auto _ : state) Headless::Step();
    const long long allocations = gAllocations.load() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    if (Engine::ErrorCount() != 0)
        state.SkipWithError(("the game reported " + Engine::LastError()).c_str());
    else if (allocations != 0)
        state.SkipWithError(("idle frames of the game scene made " + std::to_string(allocations) + " allocations in " +
                             std::to_string(state.iterations()) + " frames")
                                .c_str());
    Headless::Boot();
}
BENCHMARK(BM_GameSceneIdleFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace

STICKMAN_BENCHMARK_MAIN()
