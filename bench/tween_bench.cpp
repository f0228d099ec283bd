/*
 * Measures the time and allocations of tweens: endless ones that keep running, and batches that
 * are made, updated once and killed, on plain floats and on transforms of scene objects. Each case
 * sets up its tweens, runs one frame ahead of the loop, and takes the difference of gAllocations
 * across the loop, so that set-up does not count as per-frame cost. Tweens are state of the whole
 * process, so the cases reset them, or boot again, at both ends. Allocation figures are reported
 * here and fail nothing.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchMain.h"

using namespace Platform;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// `count` endless tweens of floats, each eased and looping, updated once per frame.
void BM_UpdateRunning(benchmark::State& state) {
    Tweens::ResetForTests();
    const int count = static_cast<int>(state.range(0));
    // The tweens below keep raw pointers into this vector, so it must not be resized while they
    // live; the reset at the end drops them before it is destroyed.
    std::vector<float> values(static_cast<std::size_t>(count));
    for (float& v : values) {
        float* p = &v;
        // Without endless loops the one-second tweens would end after about 60 updates and the
        // rest of the run would time an empty pass.
        Tweens::To([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 1.0f).SetLoops(-1).SetEase(Ease::InSine);
    }
    // One update ahead of the count keeps one-off work of new tweens out of the steady figure.
    Tweens::Update(Frame, Frame);
    const long long before = gAllocations.load();
    for (auto _ : state) {
        Tweens::Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
    // An inverted rate gives time divided by tweens updated: 1,000 tweens in a frame of 20
    // microseconds show as 20 ns each.
    state.counters["ns/tween"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Tweens::ResetForTests();
}
BENCHMARK(BM_UpdateRunning)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Per frame 1,000 tweens made, updated once and killed, beside `range(0)` running ones.
void BM_CreateAndKill(benchmark::State& state) {
    Tweens::ResetForTests();
    const int running = static_cast<int>(state.range(0));
    constexpr int PerFrame = 1000;
    // The first `running` floats belong to the endless tweens and the last 1,000 to the made ones,
    // so no two tweens write the same float: with 10,000 running, the made ones use 10,000 to
    // 10,999.
    std::vector<float> values(static_cast<std::size_t>(running + PerFrame));
    for (int i = 0; i < running; ++i) {
        float* p = &values[static_cast<std::size_t>(i)];
        Tweens::To([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 1.0f).SetLoops(-1);
    }
    std::vector<Tween> made(PerFrame);
    auto frame = [&] {
        for (int i = 0; i < PerFrame; ++i) {
            float* p = &values[static_cast<std::size_t>(running + i)];
            // The 0.1 delay is longer than one Frame of about 0.017, so the single update falls
            // within the delay.
            made[static_cast<std::size_t>(i)] = Tweens::To([p] { return *p; }, [p](float x) { *p = x; }, 2.0f, 0.5f)
                                                    .SetEase(Ease::OutSine)
                                                    .SetDelay(0.1f);
        }
        Tweens::Update(Frame, Frame);
        for (Tween& t : made) t.Kill();
    };
    frame(); // the pool and its lists reach their working size
    const long long before = gAllocations.load();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
    // The whole frame is divided by the 1,000 made tweens, so with 10,000 running ones their
    // update is part of this figure too.
    state.counters["ns/made+killed"] =
        benchmark::Counter(PerFrame, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Tweens::ResetForTests();
}
BENCHMARK(BM_CreateAndKill)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Objects of the headless scene, for the transform shortcuts.
std::vector<Transform*> MakeObjects(int count) {
    Headless::Boot();
    Tweens::Init();
    std::vector<Transform*> out;
    out.reserve(static_cast<std::size_t>(count));
    // The transforms belong to their scene objects; the caller gets plain pointers and owns
    // nothing.
    for (int i = 0; i < count; ++i) out.push_back(&SceneObject::Create("Object").GetTransform());
    return out;
}

// `count` transforms each moving endlessly, updated by the tween pass alone.
void BM_UpdateTransformMoves(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Transform*> objects = MakeObjects(count);
    for (Transform* t : objects) Tweens::LocalMove(*t, {1, 2, 3}, 1.0f).SetLoops(-1).SetEase(Ease::OutSine);
    Tweens::Update(Frame, Frame);
    const long long before = gAllocations.load();
    for (auto _ : state) Tweens::Update(Frame, Frame);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
    state.counters["ns/tween"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Headless::Boot();
}
BENCHMARK(BM_UpdateTransformMoves)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Per frame 1,000 scale tweens made on transforms, updated once and killed by target.
void BM_CreateAndKillByTarget(benchmark::State& state) {
    constexpr int PerFrame = 1000;
    std::vector<Transform*> objects = MakeObjects(PerFrame);
    auto frame = [&] {
        for (Transform* t : objects) Tweens::Scale(*t, 2.0f, 0.25f).SetEase(Ease::InSine);
        Tweens::Update(Frame, Frame);
        // No handles are kept, so the transform is the key to its tween. Without this kill the
        // 0.25 second tweens would pile up over some 15 frames.
        for (Transform* t : objects) Tweens::Kill(*t);
    };
    frame();
    const long long before = gAllocations.load();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
    state.counters["ns/made+killed"] =
        benchmark::Counter(PerFrame, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Headless::Boot();
}
BENCHMARK(BM_CreateAndKillByTarget)->Unit(benchmark::kMicrosecond);

} // namespace

STICKMAN_BENCHMARK_MAIN()
