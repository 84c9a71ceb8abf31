/*
 * Copies the card's freeze numbers for the current level into the soldier, then rolls against them
 * on a hit and passes a living enemy to the shared freeze service.
 */
#include "army/Pawn_Ice.h"

#include "army/FreezeSystem.h"
#include "config/ArmyDataSO.h"
#include "enemies/Enemy.h"
#include "units/Health.h"

namespace rg {

void Pawn_Ice::InitVarious() {
    if (!dataSO) {
        ReportMissingCard();
        return;
    }
    const int level = CardLevel(dataSO->armyId);
    const PawnIceDataSO::Stats stats = dataSO->StatsAtLevel(level);
    freezeChance = stats.freezeChance;
    duration = stats.duration;
    ApplyCardHealth(dataSO->BaseHealthAtLevel(level));
}

void Pawn_Ice::CastSpecial(Enemy& enemy) {
    const float r = Draw01();
    // Strict comparison: with a chance of 0.25, a draw of 0.25 misses and 0.24 freezes.
    if (!enemy.health || enemy.health->isDead() || !(r < freezeChance)) return;
    if (FreezeSystem* freeze = FreezeSystem::Instance()) freeze->Freeze(&enemy.gameObject(), duration);
}

bool Pawn_Ice::SetCard(const ArmyDataSO* card) {
    dataSO = dynamic_cast<const PawnIceDataSO*>(card);
    return dataSO != nullptr;
}

}  // namespace rg
