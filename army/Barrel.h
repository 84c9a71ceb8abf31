#pragma once
// The powder barrel: when it dies it explodes, hurting every enemy within `damageRange` by
// `damageCount`. Its blast values are the card's base values plus those of every unlocked
// level entry, set while it falls; its hit points take the flat bonus one level late (none at
// card level 1). A pooled instance made by the army spawner; the explosion (its own death
// sequence, on the "ExplosionFX" effect at `explosionPoint`) joins with the fights.

#include <string>

#include "army/Knight.h"
#include "engine/LayerMask.h"

namespace rg {

class BarrelDataSO;

class Barrel : public Knight {
public:
    static constexpr const char* ExplosionPoolTag = "ExplosionFX";

    int damageCount = 0;
    float damageRange = 0.0f;
    std::string exlposionOPTag = ExplosionPoolTag;
    // Where the blast shows; the barrel itself when unset.
    engine::Handle<engine::GameObject> explosionPoint;
    // The layers the blast hurts.
    engine::LayerMask layerEnemy;
    const BarrelDataSO* dataSO = nullptr;

    void InitVarious() override;
    bool SetCard(const ArmyDataSO* card) override;
};

}  // namespace rg
