/*
 * Walks a displayed level and experience toward the real ones in fixed steps. The followed events
 * only raise `isAnimating`; Step then reads the real values itself, so several gains during one
 * walk merge into it.
 */
#include "progression/LevelSystemAnimated.h"

#include "common/LevelSystem.h"
#include "engine/base/Time.h"
#include "engine/core/FunctionRunner.h"

namespace rg {

namespace {
constexpr int expStep = 10;
}

LevelSystemAnimated::LevelSystemAnimated(LevelSystem& system, engine::FunctionRunner& runner) {
    maxUpdateTime = 0.016f;
    SetLevelSystem(system);
    stepSubscription = runner.Add([this] { Step(); });
}

void LevelSystemAnimated::SetLevelSystem(LevelSystem& system) {
    levelSystem = &system;
    currentLevel = system.GetCurrentLevel();
    currentExp = system.GetCurrentExp();
    expRequiredForNextLevel = system.GetExpRequiredForNextLevel();
    // Drops the subscriptions to the system followed before, which would otherwise keep waking
    // this walk.
    followed.Clear();
    followed += system.AddExpEvent.Subscribe([this](int, int) { isAnimating = true; });
    followed += system.LevelUpEvent.Subscribe([this](int) { isAnimating = true; });
}

void LevelSystemAnimated::Step() {
    if (!isAnimating || !levelSystem) return;
    timer += engine::Time::deltaTime;
    if (!(timer > maxUpdateTime)) return;
    timer = 0.0f;
    // From level 1 at 980 of 1000 toward level 2 at 20, the steps show 990, level 2 at 0, 10, then
    // 20; the next one stops.
    if (currentLevel < levelSystem->GetCurrentLevel() || currentExp < levelSystem->GetCurrentExp()) {
        currentExp += expStep;
        if (currentExp >= expRequiredForNextLevel) {
            currentExp = 0;
            ++currentLevel;
            LevelUpEvent.Invoke(currentLevel);
        }
        AddExpEvent.Invoke(currentExp, expRequiredForNextLevel);
    } else {
        isAnimating = false;
    }
}

}  // namespace rg
