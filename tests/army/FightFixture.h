#pragma once
// The army stage of ArmyFixture with a battle around it: the soldiers' and enemies' layers (the
// soldiers never pair with each other, nor the enemies), an enemy kind, the battle's effects
// and status services, and a record of the sounds the soldiers and the ice asked for.

#include <algorithm>
#include <vector>

#include "army/BurnSystem.h"
#include "army/FreezeSystem.h"
#include "army/StatusEffects.h"
#include "config/CharacterStageInfo.h"
#include "config/SoundName.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "engine/physics/Physics2D.h"
#include "tests/army/ArmyFixture.h"

namespace armytest {

class FightTest : public ArmyTest {
protected:
    static constexpr int kKnightLayer = 8, kEnemyLayer = 9;

    FightTest() {
        engine::Physics2D& physics = world.physics();
        physics.DefineLayer(kKnightLayer, rg::ArmySpawner::SoldierLayerName);
        physics.DefineLayer(kEnemyLayer, rg::Enemy::LayerName);
        physics.IgnoreLayerCollision(kKnightLayer, kKnightLayer);
        physics.IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);

        enemyKind.id = 1;
        enemyKind.opTag = "Enemy_Slime";
        enemyKind.unitTemplate.kind = "Enemy";
        enemyKind.unitTemplate.artId = "enemy_slime";
        enemyKind.unitTemplate.clips = rg::UnitTemplate::DefaultClips();

        const rg::StatusServices services =
            rg::BuildStatusEffects(world, [this](rg::SoundName s) { sounds.push_back(s); });
        burn = services.burn;
        freeze = services.freeze;
        spawner->links.playSound = [this](rg::SoundName s) { sounds.push_back(s); };
        Frames(1);  // the services take the pool on their first frame
    }

    // An active enemy standing still at `at` with `hp` hit points.
    rg::Enemy* MakeEnemy(engine::Vec2 at, int hp) {
        engine::GameObject* o = rg::EnemySpawner::CreateEnemy(world, enemyKind);
        o->transform().localPosition = at;
        o->SetActive(true);
        auto* enemy = o->GetComponent<rg::Enemy>();
        enemy->health->SetMaxHP(hp);
        enemy->health->SetHP(hp);
        return enemy;
    }

    // A released, walking soldier of card `armyId` with `hp` hit points at `at`, with no path
    // to walk (so it stands where it is put).
    template <class T = rg::Knight>
    T* MakeFighter(int armyId, int hp, engine::Vec2 at = {30.0f, -1.0f}) {
        rg::Knight* k = MakeSoldier(armyId, at);
        k->CanRun();
        k->waypoints.clear();
        k->health->SetMaxHP(hp);
        k->health->SetHP(hp);
        return dynamic_cast<T*>(k);
    }

    int Count(rg::SoundName s) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), s)); }

    rg::CharacterStageInfo enemyKind;
    rg::BurnSystem* burn = nullptr;
    rg::FreezeSystem* freeze = nullptr;
    std::vector<rg::SoundName> sounds;
};

}  // namespace armytest
