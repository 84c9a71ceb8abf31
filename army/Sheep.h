#pragma once
// The ram soldier: a hit may push the enemy back along its path. Its chance and distance are
// the card's base values plus those of every unlocked level entry, set while it falls; a push
// always lasts `knockbackDuration`. A pooled instance made by the army spawner; the push itself
// joins with the fights.

#include "army/Knight.h"

namespace rg {

class SheepDataSO;

class Sheep : public Knight {
public:
    float knockbackDistance = 0.0f;
    float knockbackDuration = 0.5f;  // seconds
    float knockbackChance = 0.0f;
    const SheepDataSO* dataSO = nullptr;

    void InitVarious() override;
    bool SetCard(const ArmyDataSO* card) override;
    // With chance `knockbackChance`, pushes a living enemy that is not being pushed already
    // back by `knockbackDistance` over `knockbackDuration`.
    void CastSpecial(Enemy& enemy) override;
};

}  // namespace rg
