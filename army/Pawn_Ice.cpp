#include "army/Pawn_Ice.h"

#include "progression/ArmyDataSO.h"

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

bool Pawn_Ice::SetCard(const ArmyDataSO* card) {
    dataSO = dynamic_cast<const PawnIceDataSO*>(card);
    return dataSO != nullptr;
}

}  // namespace rg
