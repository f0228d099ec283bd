#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Game/LevelManager.h"
#include "Scripts/Game/Stickman.h"
#include "Scripts/Game/WarpPipe.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchMain.h"

using namespace Platform;

namespace {

// Two kinds of board of n x n cells, all of them ground, swiped right:
//  - full: a stickman on every cell but those of the last column, so each
//    one slides one cell and is stopped by the one in front;
//  - sparse: one stickman a row at its left end and a pipe at its right end
//    (of its colour in every other row), with a colour wheel every tenth
//    cell, so each slides the whole row, picking up colours on the way.
enum class BoardKind { Full, Sparse };

struct Board {
    LevelManager* level = nullptr;
    std::vector<Stickman*> stickmen;
    // The items layer as built, put back after every swipe.
    LevelLayer::TileArray items;
    // Cells whose ground and items a swipe looks at: each step of a slide,
    // the blocked one that ends it included.
    long long steps = 0;
};

Board Build(BoardKind kind, int n) {
    Headless::Boot();
    SceneObject& map = SceneObject::Create("Map");
    SceneObject& ground = SceneObject::Create("Ground", &map);
    SceneObject& items = SceneObject::Create("Items", &map);
    Board board;
    auto place = [](SceneObject& object, int x, int y) {
        object.GetTransform().SetLocalPosition({x * 0.5f, 0, y * 0.5f});
    };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const bool wheel = kind == BoardKind::Sparse && x % 10 == 5 && x < n - 1;
            place(Instantiate(wheel ? "ColorWheelTile" : "GroundTile", &ground), x, y);
            const bool stickman = kind == BoardKind::Full ? x < n - 1 : x == 0;
            if (stickman) {
                SceneObject& object = Instantiate("Stickman", &items);
                place(object, x, y);
                board.stickmen.push_back(object.GetComponent<Stickman>());
            }
            if (kind == BoardKind::Sparse && x == n - 1) {
                SceneObject& pipe = Instantiate("Pipe", &items);
                place(pipe, x, y);
                pipe.GetComponent<WarpPipe>()->PipeColor = y % 2 == 0 ? ItemColors::Green : ItemColors::Blue;
            }
        }
    }
    board.steps = kind == BoardKind::Full ? 2LL * n * (n - 1) : static_cast<long long>(n) * (n - 1);

    // Set up before it is added, so that its creation already sees a level
    // without additive scenes or an internet check.
    auto level = std::make_unique<LevelManager>();
    level->HasAdditiveLevels = false;
    level->NeedsInternet = false;
    level->LevelMapParent = "Map";
    level->GroundLayer = "Ground";
    level->ItemsLayer = "Items";
    board.level = &static_cast<LevelManager&>(SceneObject::Create("Level").AddComponent(std::move(level)));
    Headless::Step();
    board.items = board.level->LevelMap().At("Items")->Tiles();
    return board;
}

// The board as it was before the swipe: nothing queued, nothing moving.
void Reset(Board& board) {
    board.level->LevelMap().At("Items")->SetTiles(board.items);
    for (Stickman* stickman : board.stickmen) {
        stickman->Commands.clear();
        stickman->ColorChangeList().clear();
        stickman->SetDidEnterPipe(false);
    }
    board.level->SetMovingStickmanCount(0);
    Tweens::KillAll();
}

void BM_MoveStickmans(benchmark::State& state, BoardKind kind) {
    const int n = static_cast<int>(state.range(0));
    Board board = Build(kind, n);
    long long allocations = 0;
    int moved = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load();
        board.level->MoveStickmans(SwipeDirections::Right);
        allocations += gAllocations.load() - before;
        moved = board.level->MovingStickmanCount();
        state.PauseTiming();
        Reset(board);
        state.ResumeTiming();
    }
    if (Engine::ErrorCount() != 0) state.SkipWithError(Engine::LastError().c_str());
    const double cells = static_cast<double>(n) * n;
    state.counters["cells"] = cells;
    state.counters["steps"] = static_cast<double>(board.steps);
    state.counters["moved"] = moved;
    state.counters["ns/cell"] =
        benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["ns/step"] = benchmark::Counter(
        static_cast<double>(board.steps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs/move"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations()) / (moved ? moved : 1);
    Engine::Shutdown();
}

BENCHMARK_CAPTURE(BM_MoveStickmans, Full, BoardKind::Full)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MoveStickmans, Sparse, BoardKind::Sparse)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);

} // namespace

STICKMAN_BENCHMARK_MAIN()
