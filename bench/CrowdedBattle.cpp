#include "bench/CrowdedBattle.h"

#include <filesystem>

#include "army/ArmySpawner.h"
#include "army/Knight.h"
#include "army/MyBasement.h"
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
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/World.h"
#include "engine/draw/Renderer.h"
#include "scenes/GameSetup.h"
#include "ui/CoinFly.h"
#include "units/Health.h"

namespace bench {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kBossHP = 1000000000;

bool Fighting(const engine::GameObject* o, const rg::Health* h) {
    return o && o->activeSelf() && h && !h->isDead();
}

}  // namespace

CrowdedBattle::CrowdedBattle() = default;
CrowdedBattle::~CrowdedBattle() = default;

bool CrowdedBattle::SetUp(engine::World& world, engine::Renderer& renderer, int crowd, int bossPair,
                          std::string& error) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    const auto dir = std::filesystem::temp_directory_path() / "rowguard-bench-battle";
    std::filesystem::remove_all(dir);
    engine::Paths::SetPersistentDataPath(dir.string());
    world_ = &world;
    crowd_ = crowd;
    session_ = rg::SetUpGame(world, renderer, rg::GameSettings{}, error);
    if (!session_) return false;
    const rg::GameData& data = *session_->data;
    for (int i = 0;
         i < 600 && !(rg::GameManager::Instance() &&
                      rg::GameManager::Instance()->currentGameState == rg::CurrentGameState::Battle);
         ++i)
        world.Step(kStep);
    for (int i = 0; i < 120; ++i) world.Step(kStep);  // past the loading cover and the board's start
    board_ = world.FindObjectOfType<rg::TetrisSpawner>();
    if (!board_ || rg::GameManager::Instance()->currentGameState != rg::CurrentGameState::Battle) {
        error = "the battle did not start";
        return false;
    }

    // Stack the board: pieces dropped across the columns, never high enough to end the game.
    const char* moves[] = {"left", "right"};
    for (int piece = 0; piece < 18; ++piece) {
        if (finishGuide && piece == 0)  // the tour's four steps: left, right, turn, drop
            for (const char* step : {"left", "right", "rotate"}) {
                rg::RunPieceCommand(*board_, step, error);
                for (int f = 0; f < 150; ++f) world.Step(kStep);  // the next step shows after a pause
            }
        for (int m = 0; m < piece % 5; ++m) rg::RunPieceCommand(*board_, moves[piece % 2], error);
        rg::RunPieceCommand(*board_, "drop", error);
        for (int f = 0; f < 20; ++f) world.Step(kStep);
    }
    error.clear();

    // The crowd's pools, made at set-up (the stage may have made them already, smaller): the
    // crowd, the ones still dying and the stage's own waves.
    const int reserve = crowd + 120;
    const rg::CharacterStageInfo& enemyKind = data.enemyStageDataSO.enemyDataList.front();
    const rg::CharacterStageInfo& soldierKind = data.armyStageDataSO.armyDataList.front();
    const rg::ArmyDataSO* card = data.FindArmyData(soldierKind.id);
    world.pool().Register(
        enemyKind.opTag,
        [info = enemyKind](engine::World& w) { return rg::EnemySpawner::CreateEnemy(w, info); }, reserve,
        true);
    world.pool().Register(
        soldierKind.opTag,
        [info = soldierKind, card](engine::World& w) {
            return rg::ArmySpawner::CreateSoldier(w, info, card);
        },
        reserve, true);
    // The kill coins of such a crowd (dozens of kills a second, each effect flying for about a
    // second) and the hit-point labels over every unit on the lane.
    world.pool().Register(rg::CoinFly::PoolTag, rg::CoinFly::Create, std::max(96, crowd / 2), true);
    rg::Health::RegisterHealthTextPool(world, 2 * reserve);
    if (bossPair >= 0) {
        for (int i = 0; i < 2; ++i) {
            for (const rg::CharacterStageInfo& kind : data.enemyStageDataSO.enemyDataList) {
                if (kind.unitTemplate.kind != kBossPairs[bossPair][i]) continue;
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
                if (rg::EnemySpawner* spawner = rg::EnemySpawner::Instance()) spawner->AddEnemyToList(*boss);
                bosses_.emplace_back(boss);
            }
        }
        // Ice for a board's worth of frozen blocks: frozen blocks outlive the clears of their
        // rows, so an ice boss keeps more of them at once than the stage's first few overlays.
        rg::Ice::RegisterPool(world, rg::BoardDefines::RowCount * rg::BoardDefines::ColCount / 2);
        // Under the bosses the board fills long before the plain crowd's does: rows pushed in,
        // fast drops, blasts that leave holes. The computer player steers every piece, as a
        // player would, and its cleared rows pay no experience, so no level-up offer stops the
        // fight.
        board_->gameObject().AddComponent<rg::BoardBot>();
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
    enemyTag_ = enemyKind.opTag;
    soldierTag_ = soldierKind.opTag;
    enemies_.assign(static_cast<std::size_t>(crowd), {});
    soldiers_.assign(static_cast<std::size_t>(crowd), {});
    // Past the first clash, until the pools, queues and coin effects have grown to the fight
    // (and each boss has cast a few times, making what its skill reuses).
    for (int i = 0; i < 900; ++i) {
        if (StackTooHigh()) ClearBoard();
        Frame();
    }
    return true;
}

void CrowdedBattle::TopUp() {
    // Ranks of fifty: a crowd of 800 stands sixteen deep.
    for (int i = 0; i < crowd_; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const float rank = static_cast<float>(i / 50) * 0.1f;
        rg::Enemy* enemy = enemies_[slot].Get();
        if (!enemy || !Fighting(&enemy->gameObject(), enemy->health)) {
            if (engine::GameObject* e = world_->pool().Get(enemyTag_)) {
                e->transform().localPosition = {12.0f + static_cast<float>(i % 50) * 0.6f,
                                                rg::Knight::GroundY + rank};
                e->SetActive(true);
                enemy = e->GetComponent<rg::Enemy>();
                enemy->health->SetMaxHP(crowdHP);
                enemy->health->SetHP(crowdHP);
                enemies_[slot] = enemy;
                ++fielded_;
            }
        }
        rg::Knight* knight = soldiers_[slot].Get();
        if (!knight || !Fighting(&knight->gameObject(), knight->health)) {
            if (engine::GameObject* s = world_->pool().Get(soldierTag_)) {
                s->transform().localPosition = {-10.0f + static_cast<float>(i % 50) * 0.2f,
                                                rg::Knight::GroundY + rank};
                s->SetActive(true);
                knight = s->GetComponent<rg::Knight>();
                knight->CanRun();
                knight->health->SetMaxHP(crowdHP);
                knight->health->SetHP(crowdHP);
                soldiers_[slot] = knight;
                ++fielded_;
            }
        }
    }
}

void CrowdedBattle::Frame() {
    TopUp();
    world_->Step(kStep);
}

bool CrowdedBattle::StackTooHigh() const {
    return board_ && board_->FindTopBlock_Y() >= rg::BoardDefines::DangerRow - 1;
}

void CrowdedBattle::ClearBoard() {
    if (board_) board_->RemoveAllGrids();
}

int CrowdedBattle::bossCasts() const {
    int casts = 0;
    for (const auto& h : bosses_)
        if (const rg::Boss* b = h.Get()) casts += b->skillCount;
    return casts;
}

bool CrowdedBattle::inBattle() const {
    return rg::GameManager::Instance() &&
           rg::GameManager::Instance()->currentGameState == rg::CurrentGameState::Battle;
}

int CrowdedBattle::gameState() const {
    return rg::GameManager::Instance() ? static_cast<int>(rg::GameManager::Instance()->currentGameState) : -1;
}

}  // namespace bench
