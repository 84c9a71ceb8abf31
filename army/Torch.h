#pragma once
// The torch bearer: a hit may set the enemy on fire for `damageCount` damage a tick. Its
// chance and burn damage are the card's base values plus those of every unlocked level entry,
// set while it falls. A pooled instance made by the army spawner; the burning itself joins with
// the fights.

#include "army/Knight.h"

namespace rg {

class TorchDataSO;

class Torch : public Knight {
public:
    int damageCount = 0;  // burn damage per tick
    float burnChance = 0.0f;
    const TorchDataSO* dataSO = nullptr;

    void InitVarious() override;
    bool SetCard(const ArmyDataSO* card) override;
    // With chance `burnChance`, sets a living enemy on fire for `damageCount` a tick.
    void CastSpecial(Enemy& enemy) override;
};

}  // namespace rg
