#include "army/Torch.h"

#include "progression/ArmyDataSO.h"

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

bool Torch::SetCard(const ArmyDataSO* card) {
    dataSO = dynamic_cast<const TorchDataSO*>(card);
    return dataSO != nullptr;
}

}  // namespace rg
