// The crowded battle (see CrowdedBattle.h), logic plus physics, no drawing: the cost of one frame
// and the heap allocations per frame, for crowds of 50 to 800 of each side. A second variant
// sends two bosses of a pair of kinds pacing over a crowd of 200 and casting on the board and
// the army all along.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocCounter.h"
#include "bench/CrowdedBattle.h"
#include "engine/core/World.h"
#include "engine/draw/HeadlessRenderBackend.h"
#include "engine/draw/Renderer.h"
#include "engine/physics/Physics2D.h"

namespace {

void RunCrowdedBattle(benchmark::State& state, int crowd, int bossPair) {
    bench::CrowdedBattle battle;  // outlives the world, as the game's session does
    engine::World world;
    engine::HeadlessRenderBackend backend;
    engine::Renderer renderer(backend);
    std::string error;
    if (!battle.SetUp(world, renderer, crowd, bossPair, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int castsBefore = battle.bossCasts();
    std::uint64_t allocations = 0;
    long long frames = 0, contacts = 0;
    const long long fieldedBefore = battle.fielded();
    int boardClears = 0;
    for (auto _ : state) {
        if (battle.StackTooHigh()) {
            state.PauseTiming();
            battle.ClearBoard();
            ++boardClears;
            state.ResumeTiming();
        }
        bench::AllocationScope scope;
        battle.Frame();
        allocations += scope.Count();
        contacts += world.physics().ContactCount();
        ++frames;
    }
    const auto perFrame = [&](double v) { return v / static_cast<double>(frames); };
    state.counters["allocs_per_frame"] = perFrame(static_cast<double>(allocations));
    state.counters["contacts"] = perFrame(static_cast<double>(contacts));
    state.counters["objects"] = static_cast<double>(world.objects().size());
    state.counters["fielded_per_frame"] = perFrame(static_cast<double>(battle.fielded() - fieldedBefore));
    state.counters["board_clears"] = static_cast<double>(boardClears);
    state.counters["in_battle"] = battle.inBattle() ? 1.0 : 0.0;
    state.counters["game_state"] = battle.gameState();
    if (bossPair >= 0) {
        state.counters["boss_casts"] = battle.bossCasts() - castsBefore;
        state.SetLabel(std::string(bench::kBossPairs[bossPair][0]) + "+" + bench::kBossPairs[bossPair][1]);
    }
}

// The argument is the crowd of each side.
void BM_CrowdedBattle(benchmark::State& state) {
    RunCrowdedBattle(state, static_cast<int>(state.range(0)), -1);
}
BENCHMARK(BM_CrowdedBattle)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

// The crowd of 200 under two bosses; the argument picks the pair of kinds. 1200 frames, so each
// boss casts in the measured time (every 5 to 8 seconds).
void BM_CrowdedBattleWithBosses(benchmark::State& state) {
    RunCrowdedBattle(state, 200, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_CrowdedBattleWithBosses)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
