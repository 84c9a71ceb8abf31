/*
 * Signals the board to freeze and later thaw, with one sequence at a time timing the thaw.
 */
#include "enemies/FrozenWater_Boss.h"

namespace rg {

void FrozenWater_Boss::InsertSkillToAttackAnimClip() {
    AddSkillEvent(FreezeFrame, [this] { return FreezeWater(); });
}

bool FrozenWater_Boss::FreezeWater() {
    StopSequence(FreezeSequence);
    FreezeSequence = StartSequence(FreezeForAWhile());
    return true;
}

engine::Sequence FrozenWater_Boss::FreezeForAWhile() {
    OnFreezeWater.Invoke();
    co_await engine::WaitSeconds(FreezeLastTime);
    OnUnFreezeWater.Invoke();
    FreezeSequence = {};
}

void FrozenWater_Boss::Die() {
    Enemy::Die();
    // The stopped sequence can no longer raise its thaw, so it is raised here.
    StopSequence(FreezeSequence);
    OnUnFreezeWater.Invoke();
}

}  // namespace rg
