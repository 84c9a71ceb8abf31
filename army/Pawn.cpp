/*
 * Sets the soldier's hit points from its card at the current card level; without a matching card
 * it just reports that.
 */
#include "army/Pawn.h"

#include "config/ArmyDataSO.h"

namespace rg {

void Pawn::InitVarious() {
    if (!dataSO) {
        ReportMissingCard();
        return;
    }
    ApplyCardHealth(dataSO->BaseHealthAtLevel(CardLevel(dataSO->armyId)));
}

bool Pawn::SetCard(const ArmyDataSO* card) {
    dataSO = dynamic_cast<const PawnDataSO*>(card);
    return dataSO != nullptr;
}

}  // namespace rg
