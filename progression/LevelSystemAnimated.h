#pragma once
// Follows a `LevelSystem` for display: it keeps its own copy of level and experience and walks
// it toward the real values, at most one step of 10 experience per frame and only after more
// than `maxUpdateTime` of game time since the last step, so that a level bar fills smoothly and
// wraps with a level-up when the real level has moved on. The requirement is copied once, when
// attached. The owner (the battle's level bar) makes it on the battle's level system and a
// per-frame function runner, and keeps it while the bar lives; dropping it stops the steps and
// the subscriptions. The level system must outlive it (the battle's system lives as long as the
// stage manager, which outlives the bar); the runner may die first, the steps then just stop.

#include "engine/base/Event.h"

namespace engine {
class FunctionRunner;
}

namespace rg {

class LevelSystem;

class LevelSystemAnimated {
public:
    LevelSystemAnimated(LevelSystem& levelSystem, engine::FunctionRunner& runner);
    LevelSystemAnimated(const LevelSystemAnimated&) = delete;
    LevelSystemAnimated& operator=(const LevelSystemAnimated&) = delete;

    // Attaches to `levelSystem`: copies its three counters and follows its events.
    void SetLevelSystem(LevelSystem& levelSystem);

    // One frame of the walk; the runner calls it every frame.
    void Step();

    int GetCurrentLevel() const { return currentLevel; }
    int GetCurrentExp() const { return currentExp; }
    int GetExpRequiredForNextLevel() const { return expRequiredForNextLevel; }
    bool IsAnimating() const { return isAnimating; }

    engine::Event<int> LevelUpEvent;      // the new displayed level
    engine::Event<int, int> AddExpEvent;  // displayed experience, copied requirement

private:
    LevelSystem* levelSystem = nullptr;
    int currentLevel = 1;
    int expRequiredForNextLevel = 1000;
    int currentExp = 0;
    float timer = 0.0f;
    float maxUpdateTime = 0.016f;
    bool isAnimating = false;

    engine::SubscriptionBag followed;
    engine::Subscription stepSubscription;
};

}  // namespace rg
