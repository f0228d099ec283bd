#include <benchmark/benchmark.h>

#include "Platform/Core/Time.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Scene/SceneObject.h"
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

// Frames of a scene of `range(0)` objects with one component each, after
// their first frames: the cost of the step passes per object, and the
// allocations of a steady frame (there must be none).
void BM_SteadyFrame(benchmark::State& state) {
    Headless::Boot();
    const auto count = static_cast<std::size_t>(state.range(0));
    for (std::size_t i = 0; i < count; ++i) SceneObject::Create("Object").AddComponent<Ticker>();
    Headless::Step(3);  // first frames and the lists' growth are behind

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

} // namespace

STICKMAN_BENCHMARK_MAIN()
