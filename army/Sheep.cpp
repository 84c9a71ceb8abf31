#include "army/Sheep.h"

#include "progression/ArmyDataSO.h"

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

bool Sheep::SetCard(const ArmyDataSO* card) {
    dataSO = dynamic_cast<const SheepDataSO*>(card);
    return dataSO != nullptr;
}

}  // namespace rg
