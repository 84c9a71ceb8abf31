#pragma once
// The powder barrel: when it dies it explodes, hurting every enemy within `damageRange` by
// `damageCount`. Its blast values are the card's base values plus those of every unlocked
// level entry, set while it falls; its hit points take the flat bonus one level late (none at
// card level 1). A pooled instance made by the army spawner. Its death is its own: the barrel
// topples, and 0.3 seconds later the "ExplosionFX" effect flashes at `explosionPoint`; 0.4
// seconds into the flash every living unit on the `layerEnemy` layers within `damageRange` of
// the barrel loses `damageCount` (no burn or frozen factors), and 0.4 seconds after that the
// flash and the barrel are gone.

#include <string>

#include "army/Knight.h"
#include "engine/physics/LayerMask.h"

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
    // The explosion, in place of the usual death sequence.
    engine::Sequence DieAction() override;
    // Hurts every living unit of `layerEnemy` within `damageRange`; returns how many.
    int Blast();

    static constexpr float FuseSeconds = 0.3f;
    static constexpr float BlastDelaySeconds = 0.4f;
    static constexpr float FlashAfterBlastSeconds = 0.4f;
};

}  // namespace rg
