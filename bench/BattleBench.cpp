// A crowded battle: the real stage scene with 200 enemies and 200 soldiers marching into each
// other along the lane and a board stacked high with pieces. Reports the cost of one frame of
// logic plus physics (no drawing) and the heap allocations per frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "army/ArmySpawner.h"
#include "army/Health.h"
#include "army/Knight.h"
#include "bench/AllocCounter.h"
#include "board/BoardConsole.h"
#include "board/TetrisSpawner.h"
#include "config/GameData.h"
#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/World.h"
#include "scenes/ManagerScene.h"
#include "scenes/SplashScene.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

void BM_CrowdedBattle(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const auto dir = std::filesystem::temp_directory_path() / "rowguard-bench-battle";
    std::filesystem::remove_all(dir);
    engine::Paths::SetPersistentDataPath(dir.string());
    rg::GameDataLoad load = rg::LoadGameData(std::nullopt);
    if (!load.data) {
        state.SkipWithError("the game data did not load");
        return;
    }
    engine::World world;
    rg::ManagerSceneSettings settings;
    settings.gameData = load.data.get();
    rg::RegisterGameScenes(world, settings);
    world.scenes().LoadSceneAsync(rg::kSplashSceneName);
    for (int i = 0; i < 600 && !(rg::GameManager::Instance() &&
                                 rg::GameManager::Instance()->currentGameState == rg::CurrentGameState::Battle);
         ++i)
        world.Step(kStep);
    for (int i = 0; i < 120; ++i) world.Step(kStep);  // past the loading cover and the board's start
    rg::TetrisSpawner* board = world.FindObjectOfType<rg::TetrisSpawner>();
    if (!board || rg::GameManager::Instance()->currentGameState != rg::CurrentGameState::Battle) {
        state.SkipWithError("the battle did not start");
        return;
    }

    // Stack the board: pieces dropped across the columns, never high enough to end the game.
    std::string error;
    const char* moves[] = {"left", "right"};
    for (int piece = 0; piece < 18; ++piece) {
        for (int m = 0; m < piece % 5; ++m) rg::RunPieceCommand(*board, moves[piece % 2], error);
        rg::RunPieceCommand(*board, "drop", error);
        for (int f = 0; f < 20; ++f) world.Step(kStep);
    }

    // The crowd: strong enough that nobody dies while the benchmark runs.
    const rg::CharacterStageInfo& enemyKind = load.data->enemyStageDataSO.enemyDataList.front();
    const rg::CharacterStageInfo& soldierKind = load.data->armyStageDataSO.armyDataList.front();
    const rg::ArmyDataSO* card = load.data->FindArmyData(soldierKind.id);
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* e = rg::EnemySpawner::CreateEnemy(world, enemyKind);
        e->transform().localPosition = {12.0f + (i % 50) * 0.6f, -1.0f + (i / 50) * 0.1f};
        e->SetActive(true);
        auto* enemy = e->GetComponent<rg::Enemy>();
        enemy->health->SetMaxHP(1000000);
        enemy->health->SetHP(1000000);

        engine::GameObject* s = rg::ArmySpawner::CreateSoldier(world, soldierKind, card);
        s->transform().localPosition = {-10.0f + (i % 50) * 0.2f, -1.0f + (i / 50) * 0.1f};
        s->SetActive(true);
        auto* knight = s->GetComponent<rg::Knight>();
        knight->CanRun();
        knight->health->SetMaxHP(1000000);
        knight->health->SetHP(1000000);
    }
    for (int i = 0; i < 60; ++i) world.Step(kStep);

    std::uint64_t allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        world.Step(kStep);
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["objects"] = static_cast<double>(world.objects().size());
    state.counters["in_battle"] =
        rg::GameManager::Instance()->currentGameState == rg::CurrentGameState::Battle ? 1.0 : 0.0;
}
BENCHMARK(BM_CrowdedBattle)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
