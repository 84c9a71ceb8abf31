#pragma once
// A headless lane and board for the boss suites: a stage manager with its hit-point canvas and
// two wander points on the lane, a game manager held still, the enemies', soldiers' and
// laser's layers, a board controller at the usual spawn cell that makes no pieces unless a
// test asks (so the grid is what the test lays), the water under it, an "ExplosionFX" pool of
// plain flashes, and helpers that make a boss of any kind as the spawner does, lay blocks from
// strings and read the grid back as the console does. Frames are 1/60 s.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/BoardConsole.h"
#include "board/FrozenWater.h"
#include "board/Ice.h"
#include "board/Tetris.h"
#include "board/TetrisSpawner.h"
#include "config/CharacterStageInfo.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "enemies/Boss.h"
#include "enemies/EnemySetup.h"
#include "enemies/EnemySpawner.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/board/TetrisSpawnerPeer.h"
#include "units/Health.h"
#include "units/Lane.h"

namespace bosstest {

// A stand-in soldier: tag "Knight", hit points and a contact box on the soldiers' layer; it
// counts its deaths.
class TestSoldier : public engine::Component {
public:
    int deaths = 0;

protected:
    void Awake() override {
        if (auto* h = GetComponent<rg::Health>()) token = h->onDeath.Subscribe([this] { ++deaths; });
    }

private:
    engine::Subscription token;
};

class BossTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kFar = rg::BossWanderFarX;
    static constexpr float kNear = rg::BossWanderNearX;
    static constexpr float kGround = rg::Lane::GroundY;

    BossTest() {
        manager = world.CreateObject("GameManager")->AddComponent<rg::GameManager>();
        manager->SetEnabled(false);
        stage = world.CreateObject("StageManager")->AddComponent<rg::StageManager>();
        engine::GameObject* canvas = engine::RectTransform::CreateObject(world, "HealthCanvas");
        canvas->AddComponent<engine::Canvas>();
        stage->healthCanvas = canvas;
        rg::Health::RegisterHealthTextPool(world, 4);
        for (float x : {kFar, kNear}) {
            engine::GameObject* p = world.CreateObject("BossWanderPoint");
            p->transform().localPosition = {x, kGround};
            stage->bossWanderPoints.emplace_back(p);
        }
        soldierLayer = world.physics().NameToLayer("Knight");
        if (soldierLayer < 0) {
            world.physics().DefineLayer(8, "Knight");
            soldierLayer = 8;
        }
        rg::NameLayer(world.physics(), rg::Enemy::LayerName, rg::EnemyLayerIndex);
        rg::NameLayer(world.physics(), "Lazer", rg::LazerLayerIndex);

        engine::GameObject* boardObject = world.CreateObject("Board");
        boardObject->transform().localPosition = {4.0f, 16.0f};
        board = boardObject->AddComponent<rg::TetrisSpawner>();
        board->tuning.tetrisTemplates.clear();  // no pieces unless a test asks for them
        board->tuning.defaultSoldierAmount = 0;
        water = rg::FrozenWater::Build(world);
        rg::Ice::RegisterPool(world);
        world.pool().Register(
            "ExplosionFX",
            [](engine::World& w) {
                engine::GameObject* o = w.CreateObject("ExplosionFX");
                o->SetActive(false);
                o->AddComponent<engine::SpriteRenderer>("fx_explosion", engine::Vec2{2.0f, 2.0f});
                return o;
            },
            2, true);
        Frames();  // the board builds its empty grid
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Steps until `done` holds (checked before each frame); false after `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames();
        }
        return done();
    }

    // The template of a boss kind as the game's data writes one.
    static rg::CharacterStageInfo Kind(const std::string& kind, int id = 100) {
        rg::CharacterStageInfo info;
        info.id = id;
        info.opTag = "Boss_" + kind;
        info.unitTemplate.kind = kind;
        info.unitTemplate.artId = "enemy_cloud_boss";
        info.unitTemplate.scale = 2.2f;
        info.unitTemplate.colliderSize = {1.4f, 2.0f};
        info.unitTemplate.colliderOffset = {0.0f, 1.0f};
        info.unitTemplate.healthPos = {0.0f, 2.8f};
        info.unitTemplate.clips = {
            {"Run", 0.8f, 12.0f, true}, {"Attack", 1.25f, 12.0f, false}, {"Die", 1.0f, 12.0f, false}};
        return info;
    }

    // An active boss of `kind` at `at`, made as the pool makes them; its first frame is yet to come.
    template <class T = rg::Boss>
    T* MakeBoss(const std::string& kind, engine::Vec2 at = {kFar, kGround}, int hp = 500,
                float speed = 1.0f) {
        engine::GameObject* o = rg::EnemySpawner::CreateEnemy(world, Kind(kind));
        EXPECT_NE(o, nullptr) << kind;
        if (!o) return nullptr;
        o->transform().localPosition = at;
        o->SetActive(true);
        auto* boss = o->GetComponent<T>();
        EXPECT_NE(boss, nullptr) << kind;
        if (!boss) return nullptr;
        boss->moveSpeed = speed;
        boss->health->SetMaxHP(hp);
        boss->health->SetHP(hp);
        return boss;
    }

    // The boss attacks on its first frame and then not for a minute.
    static void OneAttackOnly(rg::Boss& boss) { boss.skillIntervalMin = boss.skillIntervalMax = 60.0f; }

    // Freezes or thaws a boss as the freeze status does: held in place, its animation still.
    static void Hold(rg::Enemy& enemy, bool frozen) {
        enemy.frozen = frozen;
        if (auto* anim = enemy.GetComponent<engine::Animator>()) anim->speed = frozen ? 0.0f : 1.0f;
    }

    // A stand-in soldier at `at` with `hp` hit points, free or riding `block`.
    TestSoldier* MakeSoldier(engine::Vec2 at, int hp, rg::Block* block = nullptr) {
        engine::GameObject* o = world.CreateObject("Soldier", block ? &block->gameObject() : nullptr);
        o->tag = "Knight";
        o->layer = soldierLayer;
        o->transform().SetPosition(at);
        o->AddComponent<engine::BoxCollider2D>()->size = {0.6f, 0.8f};
        auto* h = o->AddComponent<rg::Health>();
        h->_maxHP = hp;
        auto* soldier = o->AddComponent<TestSoldier>();
        if (block) block->knightObj = soldier;
        return soldier;
    }

    // Lays blocks from strings, the top string the highest row and the last string row 0: '#' a
    // block, 'r' a rock, '.' nothing.
    void SetRows(const std::vector<std::string>& rows) {
        const int n = static_cast<int>(rows.size());
        for (int i = 0; i < n; ++i)
            for (int x = 0; x < static_cast<int>(rows[static_cast<std::size_t>(i)].size()); ++x)
                if (rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(x)] != '.')
                    Place(n - 1 - i, x);
    }
    rg::Block* Place(int y, int x) {
        rg::Block* b = rg::Block::CreateBlock(world, "Landed", "block_T");
        b->transform().SetPosition({static_cast<float>(x), static_cast<float>(y)});
        Peer(board).SetGrid(y, x, b);
        return b;
    }
    // The lowest `count` rows as the console shows them, top string first.
    std::vector<std::string> Rows(int count) const {
        std::vector<std::string> all = rg::DescribeBoard(*board)["rows"].get<std::vector<std::string>>();
        return {all.end() - count, all.end()};
    }
    int Blocks() const {
        int n = 0;
        for (int y = 0; y < rg::BoardDefines::RowCount; ++y)
            for (int x = 0; x < rg::BoardDefines::ColCount; ++x) n += board->GridAt(y, x) ? 1 : 0;
        return n;
    }

    engine::World world;
    rg::GameManager* manager = nullptr;
    rg::StageManager* stage = nullptr;
    rg::TetrisSpawner* board = nullptr;
    rg::FrozenWater* water = nullptr;
    int soldierLayer = -1;
};

}  // namespace bosstest
