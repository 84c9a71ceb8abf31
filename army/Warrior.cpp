#include "army/Warrior.h"

#include "progression/ArmyDataSO.h"

namespace rg {

void Warrior::InitVarious() {
    if (!dataSO) {
        ReportMissingCard();
        return;
    }
    const int level = CardLevel(dataSO->armyId);
    const WarriorDataSO::Stats stats = dataSO->StatsAtLevel(level);
    attackCriticalChance = stats.attackCriticalChance;
    attackCriticalAmount = stats.attackCriticalAmount;
    ApplyCardHealth(dataSO->BaseHealthAtLevel(level));
}

bool Warrior::SetCard(const ArmyDataSO* card) {
    dataSO = dynamic_cast<const WarriorDataSO*>(card);
    return dataSO != nullptr;
}

}  // namespace rg
