#pragma once
// The heavy fighter: a hit may be critical and deal `attackCriticalAmount` more. Its chance and
// extra damage are the card's base values plus those of every unlocked level entry, set while
// it falls. A pooled instance made by the army spawner. Its contact rule is its own: anything
// on the enemies' layer with hit points is fought (not only enemies), and no special effect
// follows the hit.

#include "army/Knight.h"

namespace rg {

class WarriorDataSO;

class Warrior : public Knight {
public:
    float attackCriticalChance = 0.0f;
    int attackCriticalAmount = 0;
    const WarriorDataSO* dataSO = nullptr;

    void InitVarious() override;
    bool SetCard(const ArmyDataSO* card) override;
    // The trade of hit points, with a chance `attackCriticalChance` of `attackCriticalAmount`
    // more damage.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace rg
