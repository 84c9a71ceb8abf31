#pragma once
// The frozen-water boss: five frames into each attack it freezes a strip of the board's water
// for `FreezeLastTime` seconds (the water closes those columns to falling pieces, see
// board/FrozenWater.h), then thaws it; a new cast starts the time again, and its death thaws
// the water at once. Its two signals are the board's (`FrozenWaterBossEvents`), so the water
// listens without knowing the boss. Made and run like every boss (see Boss.h).

#include "board/FrozenWaterBossEvents.h"
#include "enemies/Boss.h"
#include "engine/base/Event.h"
#include "engine/core/Sequence.h"

namespace rg {

class FrozenWater_Boss : public Boss {
public:
    static constexpr int FreezeFrame = 5;

    // Raised when the spell begins, and when it ends or the boss dies.
    static inline engine::Event<>& OnFreezeWater = FrozenWaterBossEvents::OnFreezeWater;
    static inline engine::Event<>& OnUnFreezeWater = FrozenWaterBossEvents::OnUnFreezeWater;

    float FreezeLastTime = 5.0f;  // seconds of game time the water stays frozen
    engine::SequenceHandle FreezeSequence;

    const char* KindName() const override { return "FrozenWater_Boss"; }
    void InsertSkillToAttackAnimClip() override;
    // Freezes the water (again) for `FreezeLastTime`.
    bool FreezeWater();
    // As an enemy, then the water thaws.
    void Die() override;

private:
    engine::Sequence FreezeForAWhile();
};

}  // namespace rg
