/*
 * Takes the push chance and distance from the card at its current level, then rolls on a hit to
 * shove a living enemy back.
 */
#include "army/Sheep.h"

#include "army/KnockBack.h"
#include "config/ArmyDataSO.h"
#include "enemies/Enemy.h"
#include "units/Health.h"

namespace rg {

void Sheep::InitVarious() {
    if (!dataSO) {
        ReportMissingCard();
        return;
    }
    const int level = CardLevel(dataSO->armyId);
    const SheepDataSO::Stats stats = dataSO->StatsAtLevel(level);
    knockbackChance = stats.knockbackChance;
    knockbackDistance = stats.knockbackDistance;
    ApplyCardHealth(dataSO->BaseHealthAtLevel(level));
}

void Sheep::CastSpecial(Enemy& enemy) {
    const float r = Draw01();
    // An enemy already being pushed is left alone, so a second hit cannot start another push on
    // top of the first.
    if (!enemy.health || enemy.health->isDead() || enemy.isKnockBacking || !(r < knockbackChance)) return;
    KnockBack::Push(enemy, knockbackDistance, knockbackDuration);
}

bool Sheep::SetCard(const ArmyDataSO* card) {
    dataSO = dynamic_cast<const SheepDataSO*>(card);
    return dataSO != nullptr;
}

}  // namespace rg
