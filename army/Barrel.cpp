#include "army/Barrel.h"

#include "progression/ArmyDataSO.h"

namespace rg {

void Barrel::InitVarious() {
    if (!dataSO) {
        ReportMissingCard();
        return;
    }
    const int level = CardLevel(dataSO->armyId);
    const BarrelDataSO::Stats stats = dataSO->StatsAtLevel(level);
    damageCount = stats.damageCount;
    damageRange = stats.damageRange;
    ApplyCardHealth(dataSO->BaseHealthAtLevel(level));
}

bool Barrel::SetCard(const ArmyDataSO* card) {
    dataSO = dynamic_cast<const BarrelDataSO*>(card);
    return dataSO != nullptr;
}

}  // namespace rg
