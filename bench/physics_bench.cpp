#include <benchmark/benchmark.h>

#include <string>

#include "Platform/Core/Random.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CapsuleCollider.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Physics/SphereCollider.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Common/GameModule.h"
#include "bench/AllocationCounter.h"

using namespace Platform;

namespace {

bool gFailed = false;

// `count` colliders of the three kinds on a board of 100 x 100 cells, each
// under a parent as the board's pieces are, one in ten inactive or disabled;
// the cast looks down from a camera's height onto the board's middle.
void BuildBoard(int count) {
    Headless::Boot();
    SceneObject& board = SceneObject::Create("Board");
    for (int i = 0; i < count; ++i) {
        SceneObject& piece = SceneObject::Create("Piece", &board);
        Transform& t = piece.GetTransform();
        t.SetLocalPosition({Random::Range(-50.0f, 50.0f), 0, Random::Range(-50.0f, 50.0f)});
        t.SetLocalEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
        t.SetLocalScale({0.5f, 0.5f, 0.5f});
        Collider* c = nullptr;
        switch (i % 3) {
        case 0: c = &piece.AddComponent<BoxCollider>(); break;
        case 1: c = &piece.AddComponent<SphereCollider>(); break;
        default: c = &piece.AddComponent<CapsuleCollider>(); break;
        }
        if (i % 10 == 4) piece.SetActive(false);
        if (i % 10 == 7) c->SetEnabled(false);
    }
}

void BM_Raycast(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BuildBoard(count);
    // A fan of rays from above, like taps over the board.
    const Ray rays[] = {Ray({0, 20, -20}, {0, -1, 1}), Ray({5, 20, -20}, {0.1f, -1, 1}),
                        Ray({-5, 20, -20}, {-0.1f, -1, 1}), Ray({0, 20, -20}, {0, -1, 2})};
    int hits = 0;
    for (const Ray& ray : rays) hits += Physics::Raycast(ray).has_value() ? 1 : 0;
    const long long before = gAllocations.load();
    std::size_t i = 0;
    for (auto _ : state) {
        auto hit = Physics::Raycast(rays[i++ % 4]);
        benchmark::DoNotOptimize(hit);
    }
    const long long allocations = gAllocations.load() - before;
    state.counters["colliders"] = static_cast<double>(Physics::ColliderCount());
    state.counters["hits/4"] = hits;
    state.counters["allocs/cast"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["ns/collider"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (allocations != 0) {
        gFailed = true;
        state.SkipWithError(("ray casts made " + std::to_string(allocations) + " allocations").c_str());
    }
    Engine::Shutdown();
}
BENCHMARK(BM_Raycast)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

// As STICKMAN_BENCHMARK_MAIN, and a cast that allocates fails the program.
int main(int argc, char** argv) {
    Headless::SetProcessDefaults({std::string(STICKMAN_SOURCE_DIR) + "/Assets", {GameModule::Module()}});
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return gFailed ? 1 : 0;
}
