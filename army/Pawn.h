#pragma once
// The plain soldier, the starter card: its hit points grow with the card level by the flat
// bonus plus the `healthBonus` of every unlocked level entry, and it has no special effect.
// A pooled instance made by the army spawner; runs as every `Knight` does.

#include "army/Knight.h"

namespace rg {

class PawnDataSO;

class Pawn : public Knight {
public:
    const PawnDataSO* dataSO = nullptr;

    void InitVarious() override;
    bool SetCard(const ArmyDataSO* card) override;
};

}  // namespace rg
