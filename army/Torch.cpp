/*
 * Loads burn chance and damage per tick from the card at its current level, then rolls on a hit to
 * set a living enemy alight.
 */
#include "army/Torch.h"

#include "army/BurnSystem.h"
#include "config/ArmyDataSO.h"
#include "enemies/Enemy.h"
#include "units/Health.h"

namespace rg {

void Torch::InitVarious() {
    if (!dataSO) {
        ReportMissingCard();
        return;
    }
    const int level = CardLevel(dataSO->armyId);
    const TorchDataSO::Stats stats = dataSO->StatsAtLevel(level);
    damageCount = stats.damageCount;
    burnChance = stats.burnChance;
    ApplyCardHealth(dataSO->BaseHealthAtLevel(level));
}

void Torch::CastSpecial(Enemy& enemy) {
    const float r = Draw01();
    // The draw comes before these checks, so a hit on a dead enemy still uses up one random
    // number.
    if (!enemy.health || enemy.health->isDead() || !(r < burnChance)) return;
    if (BurnSystem* burn = BurnSystem::Instance()) burn->Burn(&enemy.gameObject(), damageCount);
}

bool Torch::SetCard(const ArmyDataSO* card) {
    dataSO = dynamic_cast<const TorchDataSO*>(card);
    return dataSO != nullptr;
}

}  // namespace rg
