// A crowded battle: the real stage scene with 200 enemies and 200 soldiers marching into each
// other along the lane and a board stacked high with pieces. Reports the cost of one frame of
// logic plus physics (no drawing) and the heap allocations per frame.
//
// Contacts trade hit points, so the front line is a grinder: units die there every few frames.
// The crowd is kept at full strength the way the game fields units, through the pools, so
// every measured frame has deaths, dying sequences, flying coins and fresh units marching in,
// over a board that keeps dropping pieces. The warm-up runs until the fight has reached that
// steady state.

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>

#include "army/ArmySpawner.h"
#include "units/Health.h"
#include "army/Knight.h"
#include "army/MyBasement.h"
#include "bench/AllocCounter.h"
#include "board/Block.h"
#include "board/BoardDefines.h"
#include "board/BoardConsole.h"
#include "board/TetrisSpawner.h"
#include "config/GameData.h"
#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "engine/Log.h"
#include "engine/ObjectPool.h"
#include "engine/Paths.h"
#include "engine/World.h"
#include "scenes/ManagerScene.h"
#include "scenes/SplashScene.h"
#include "ui/CoinFly.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kCrowd = 200;
// Pool instances made at set-up: the crowd, the ones still dying and the stage's own waves.
constexpr int kPoolReserve = kCrowd + 120;
constexpr int kCrowdHP = 1000000;
constexpr int kCoinReserve = 96;

// Keeps kCrowd enemies and kCrowd soldiers on the lane: a slot whose unit has died (or left the
// battle) is filled again from the pool at the slot's own starting place.
struct Crowd {
    engine::World* world = nullptr;
    std::string enemyTag, soldierTag;
    std::array<engine::Handle<rg::Enemy>, kCrowd> enemies{};
    std::array<engine::Handle<rg::Knight>, kCrowd> soldiers{};
    long long fielded = 0;  // units sent in to fill a slot

    static bool Fighting(const engine::GameObject* o, const rg::Health* h) {
        return o && o->activeSelf() && h && !h->isDead();
    }

    void TopUp() {
        for (int i = 0; i < kCrowd; ++i) {
            rg::Enemy* enemy = enemies[static_cast<std::size_t>(i)].Get();
            if (!enemy || !Fighting(&enemy->gameObject(), enemy->health)) {
                if (engine::GameObject* e = world->pool().Get(enemyTag)) {
                    e->transform().localPosition = {12.0f + (i % 50) * 0.6f, rg::Knight::GroundY + (i / 50) * 0.1f};
                    e->SetActive(true);
                    enemy = e->GetComponent<rg::Enemy>();
                    enemy->health->SetMaxHP(kCrowdHP);
                    enemy->health->SetHP(kCrowdHP);
                    enemies[static_cast<std::size_t>(i)] = enemy;
                    ++fielded;
                }
            }
            rg::Knight* knight = soldiers[static_cast<std::size_t>(i)].Get();
            if (!knight || !Fighting(&knight->gameObject(), knight->health)) {
                if (engine::GameObject* s = world->pool().Get(soldierTag)) {
                    s->transform().localPosition = {-10.0f + (i % 50) * 0.2f, rg::Knight::GroundY + (i / 50) * 0.1f};
                    s->SetActive(true);
                    knight = s->GetComponent<rg::Knight>();
                    knight->CanRun();
                    knight->health->SetMaxHP(kCrowdHP);
                    knight->health->SetHP(kCrowdHP);
                    soldiers[static_cast<std::size_t>(i)] = knight;
                    ++fielded;
                }
            }
        }
    }
};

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

    // The crowd's pools, made at set-up (the stage may have made them already, smaller).
    const rg::CharacterStageInfo& enemyKind = load.data->enemyStageDataSO.enemyDataList.front();
    const rg::CharacterStageInfo& soldierKind = load.data->armyStageDataSO.armyDataList.front();
    const rg::ArmyDataSO* card = load.data->FindArmyData(soldierKind.id);
    world.pool().Register(
        enemyKind.opTag, [info = enemyKind](engine::World& w) { return rg::EnemySpawner::CreateEnemy(w, info); },
        kPoolReserve, true);
    world.pool().Register(
        soldierKind.opTag,
        [info = soldierKind, card](engine::World& w) { return rg::ArmySpawner::CreateSoldier(w, info, card); },
        kPoolReserve, true);
    // The kill coins of such a crowd (dozens of kills a second, each effect flying for about a
    // second) and the hit-point labels over every unit on the lane.
    world.pool().Register(rg::CoinFly::PoolTag, rg::CoinFly::Create, kCoinReserve, true);
    rg::Health::RegisterHealthTextPool(world, 2 * kPoolReserve);
    // Making all these instances used up the memory the board readied for its blocks when it
    // started; ready it again, as it stands after a set-up that sized its pools first.
    rg::Block::Reserve(world, rg::BoardDefines::RowCount * rg::BoardDefines::ColCount + 4);
    // The base holds out, so the battle goes on however many enemies slip through.
    if (rg::MyBasement* base = world.FindObjectOfType<rg::MyBasement>(); base && base->health) {
        base->health->SetMaxHP(1000000000);
        base->health->SetHP(1000000000);
    }
    Crowd crowd;
    crowd.world = &world;
    crowd.enemyTag = enemyKind.opTag;
    crowd.soldierTag = soldierKind.opTag;
    // Past the first clash, until the pools, queues and coin effects have grown to the fight.
    for (int i = 0; i < 900; ++i) {
        crowd.TopUp();
        world.Step(kStep);
    }

    std::uint64_t allocations = 0;
    long long frames = 0;
    const long long fieldedBefore = crowd.fielded;
    for (auto _ : state) {
        bench::AllocationScope scope;
        crowd.TopUp();
        world.Step(kStep);
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["objects"] = static_cast<double>(world.objects().size());
    state.counters["fielded_per_frame"] =
        static_cast<double>(crowd.fielded - fieldedBefore) / static_cast<double>(frames);
    state.counters["in_battle"] =
        rg::GameManager::Instance()->currentGameState == rg::CurrentGameState::Battle ? 1.0 : 0.0;
}
BENCHMARK(BM_CrowdedBattle)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
