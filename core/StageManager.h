#pragma once
// The economy and progress of one battle: gold collected, enemies killed, the battle level
// system whose level-ups open the power-up offer, the experience and gold multipliers, and
// whether the battle has used its one revive. It lives in the stage scene, so every stage load
// makes a fresh one (gold 0, no kills, level 1, not revived) and going back to the menu
// destroys it; the game states read it for the pay-out and test `IsInitialized()` before they
// react to a board overflow.
//
// While active it observes the power-up notifications "ApplyExpUp" (the sender's experience
// bonus, posted as a float argument) and "applyGainGoldOnce" (the sender's gold count, posted
// as an int argument) and drops them when it becomes inactive. Kills reach `OnEnemyDie` through
// the kill relay of the enemies (`EnemyKillGold`) that the stage scene puts on this object (a
// battle has exactly one payer). The scene
// references shared by the units (hit-point canvas, the
// three routes) are placed here by the stage scene.

#include <any>
#include <vector>

#include "common/LevelSystem.h"
#include "common/NotificationNames.h"
#include "common/Singleton.h"
#include "core/Multiplier.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Object.h"

namespace rg {

class View;

class StageManager : public Singleton<StageManager> {
public:
    // Parent of the floating hit-point texts; set by the stage scene.
    engine::Handle<engine::GameObject> healthCanvas;
    // The battle level: starts at 1 with 1000 experience to the next level.
    LevelSystem levelSystem;
    // Routes of the enemies and soldiers, and the points a boss wanders between.
    std::vector<engine::Handle<engine::GameObject>> enemyWayPoints;
    std::vector<engine::Handle<engine::GameObject>> soldierWayPoints;
    std::vector<engine::Handle<engine::GameObject>> bossWanderPoints;
    Multiplier expMultiplier;   // scales battle experience
    Multiplier goldMultiplier;  // scales kill gold; nothing in the game changes it
    // Set once the battle has been revived.
    bool isRevived = false;

    int CurrentGold() const { return currentGold; }
    int enemiesDeadCount() const { return deadCount; }
    int enemiesDeadHealthAmount() const { return deadHealthAmount; }

    // Battle experience of one destroyed block, with the experience multiplier.
    int BaseExp() const;
    // The player experience the battle pays before any success bonus.
    int CurrentPlayerExp() const { return deadCount + 10 * levelSystem.GetCurrentLevel(); }

    // One block destroyed by a row clear; `combo` (rows of the same landing) changes nothing.
    void AddExp_Destroy_One(int combo);
    // The battle novice guide has been completed.
    void OnFinishGameGuide();
    // An enemy died at `diePos` with `healthAmount` maximum hit points.
    void OnEnemyDie(engine::Vec2 diePos, int healthAmount);

    // The battle novice-guide panel of the battle HUD, or null outside a battle.
    static View* NoviceGuide();

    // Notification names of the two power-ups that change the battle's economy.
    static constexpr const char* ApplyExpUpEvent = Notifications::ApplyExpUp;
    static constexpr const char* ApplyGainGoldOnceEvent = Notifications::applyGainGoldOnce;

protected:
    // The permanent battle-experience skill applies to every battle.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int currentGold = 0;
    int deadCount = 0;
    int deadHealthAmount = 0;

    // The experience bonus of an "ApplyExpUp" power-up.
    void OnApplyExpUp(const std::any& argument);
    // The gold of an "applyGainGoldOnce" power-up, shown on the HUD at once.
    void OnApplyGainGoldOnce(const std::any& argument);

    engine::NotificationToken expUpToken;
    engine::NotificationToken gainGoldToken;
};

}  // namespace rg
