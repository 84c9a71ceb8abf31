// A crowded battle: the real stage scene with 200 enemies and 200 soldiers marching into each
// other along the lane and a board stacked high with pieces. Reports the cost of one frame of
// logic plus physics (no drawing) and the heap allocations per frame. A second variant sends
// two bosses of a pair of kinds pacing over the crowd and casting on the board and the army.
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
#include <vector>

#include "army/ArmySpawner.h"
#include "army/Knight.h"
#include "army/MyBasement.h"
#include "bench/AllocCounter.h"
#include "board/Block.h"
#include "board/BoardBot.h"
#include "board/BoardConsole.h"
#include "board/BoardDefines.h"
#include "board/Ice.h"
#include "board/TetrisSpawner.h"
#include "config/GameData.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySetup.h"
#include "enemies/EnemySpawner.h"
#include "engine/Log.h"
#include "engine/ObjectPool.h"
#include "engine/Paths.h"
#include "engine/World.h"
#include "scenes/ManagerScene.h"
#include "scenes/SplashScene.h"
#include "ui/CoinFly.h"
#include "units/Health.h"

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

// Two bosses of the shipped data pacing over the crowd and casting, each pair of kinds by name.
constexpr const char* kBossPairs[][2] = {{"Archer_Boss", "TNT_Boss"},
                                         {"Cloud_Boss", "Wind_Boss"},
                                         {"Lazer_Boss", "Rocker_Boss"},
                                         {"Ice_Boss", "FrozenWater_Boss"}};
constexpr int kBossHP = 1000000000;

// Sends the two bosses of `pair` in from the pool as a boss wave would, on the stage's wander
// points; the spawner's list keeps them for the console and the soldiers.
std::vector<engine::Handle<rg::Boss>> FieldBosses(engine::World& world, const rg::GameData& data, int pair) {
    std::vector<engine::Handle<rg::Boss>> bosses;
    for (int i = 0; i < 2; ++i) {
        for (const rg::CharacterStageInfo& kind : data.enemyStageDataSO.enemyDataList) {
            if (kind.unitTemplate.kind != kBossPairs[pair][i]) continue;
            if (!world.pool().IsRegistered(kind.opTag))
                world.pool().Register(
                    kind.opTag,
                    [info = kind](engine::World& w) { return rg::EnemySpawner::CreateEnemy(w, info); }, 2,
                    true);
            engine::GameObject* o = world.pool().Get(kind.opTag);
            if (!o) break;
            o->transform().localPosition = {i == 0 ? rg::BossWanderFarX : rg::BossWanderNearX,
                                            rg::EnemyLaneY};
            o->SetActive(true);
            auto* boss = o->GetComponent<rg::Boss>();
            boss->health->SetMaxHP(kBossHP);
            boss->health->SetHP(kBossHP);
            boss->moveSpeed = 1.2f;
            if (rg::EnemySpawner* spawner = rg::EnemySpawner::Instance())
                spawner->enemiesList.emplace_back(boss);
            bosses.emplace_back(boss);
        }
    }
    return bosses;
}

// The crowded battle; with `bossPair` >= 0 two bosses of that pair cast over it all along.
void RunCrowdedBattle(benchmark::State& state, int bossPair) {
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
    std::vector<engine::Handle<rg::Boss>> bosses;
    if (bossPair >= 0) {
        bosses = FieldBosses(world, *load.data, bossPair);
        // Ice for a board's worth of frozen blocks: frozen blocks outlive the clears of their
        // rows, so an ice boss keeps more of them at once than the stage's first few overlays.
        rg::Ice::RegisterPool(world, rg::BoardDefines::RowCount * rg::BoardDefines::ColCount / 2);
        // Under the bosses the board fills long before the plain crowd's does: rows pushed in,
        // fast drops, blasts that leave holes. The computer player steers every piece, as a
        // player would, and its cleared rows pay no experience, so no level-up offer stops the
        // fight; should the stack still reach the danger rows, it is cleared (as the clear-all
        // power-up does) between two measured frames.
        board->gameObject().AddComponent<rg::BoardBot>();
        if (rg::StageManager* stage = rg::StageManager::Instance()) stage->expMultiplier.reduction = 0.0f;
    }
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
    // Past the first clash, until the pools, queues and coin effects have grown to the fight
    // (and each boss has cast a few times, making what its skill reuses).
    auto stackTooHigh = [&] {
        return bossPair >= 0 && board->FindTopBlock_Y() >= rg::BoardDefines::DangerRow - 1;
    };
    for (int i = 0; i < 900; ++i) {
        if (stackTooHigh()) board->RemoveAllGrids();
        crowd.TopUp();
        world.Step(kStep);
    }
    int castsBefore = 0;
    for (const auto& h : bosses)
        if (const rg::Boss* b = h.Get()) castsBefore += b->skillCount;

    std::uint64_t allocations = 0;
    long long frames = 0;
    const long long fieldedBefore = crowd.fielded;
    int boardClears = 0;
    for (auto _ : state) {
        if (stackTooHigh()) {
            state.PauseTiming();
            board->RemoveAllGrids();
            ++boardClears;
            state.ResumeTiming();
        }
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
    state.counters["game_state"] = static_cast<double>(rg::GameManager::Instance()->currentGameState);
    if (bossPair >= 0) {
        int casts = 0;
        for (const auto& h : bosses)
            if (const rg::Boss* b = h.Get()) casts += b->skillCount;
        state.counters["boss_casts"] = static_cast<double>(casts - castsBefore);
        state.counters["board_clears"] = static_cast<double>(boardClears);
        state.SetLabel(std::string(kBossPairs[bossPair][0]) + "+" + kBossPairs[bossPair][1]);
    }
}

void BM_CrowdedBattle(benchmark::State& state) { RunCrowdedBattle(state, -1); }
BENCHMARK(BM_CrowdedBattle)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The same crowd under two bosses; the argument picks the pair of kinds. 1200 frames, so each
// boss casts in the measured time (every 5 to 8 seconds).
void BM_CrowdedBattleWithBosses(benchmark::State& state) {
    RunCrowdedBattle(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_CrowdedBattleWithBosses)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
