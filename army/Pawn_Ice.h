#pragma once
// The ice soldier: a hit may freeze the enemy for a while. Its chance and the freeze time are
// the card's base values plus those of every unlocked level entry, set while it falls. A
// pooled instance made by the army spawner; the freeze is the battle's `FreezeSystem`.

#include "army/Knight.h"

namespace rg {

class PawnIceDataSO;

class Pawn_Ice : public Knight {
public:
    float freezeChance = 0.0f;
    float duration = 0.0f;  // seconds
    const PawnIceDataSO* dataSO = nullptr;

    void InitVarious() override;
    bool SetCard(const ArmyDataSO* card) override;
    // With chance `freezeChance`, freezes a living enemy for `duration` seconds.
    void CastSpecial(Enemy& enemy) override;
};

}  // namespace rg
