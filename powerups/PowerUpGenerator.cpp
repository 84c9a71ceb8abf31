/*
 * Keeps one battle's pool and draws offers from it. Start fills the pool through SetUpPool,
 * GetRandom draws without changing it, and Take applies a choice and moves a non-repeatable one to
 * takenPowerUps, which PrereqsMet reads on later draws.
 */
#include "powerups/PowerUpGenerator.h"

#include <algorithm>

#include "common/GameSaveData.h"
#include "core/GameManager.h"
#include "engine/base/Random.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/World.h"
#include "powerups/PowerUp.h"

namespace rg {

void PowerUpGenerator::Start() {
    if (!IsInstance()) return;
    std::vector<int> onStage;
    // Without a manager or save data the list stays empty, so every soldier-tied power-up is
    // dropped.
    if (GameManager* manager = GameManager::Instance(); manager && manager->SavedData())
        onStage = manager->SavedData()->armyOnStageIDList;
    SetUpPool(onStage);
}

void PowerUpGenerator::SetUpPool(const std::vector<int>& armyOnStage) {
    // Works on a copy, so the profile still holds the full pool for another call.
    PowerUpPool = profile.PowerUpPool;
    takenPowerUps.clear();
    std::erase_if(PowerUpPool, [&](const PowerUp* p) {
        return !p || (p->requiredArmyID != 0 && std::find(armyOnStage.begin(), armyOnStage.end(),
                                                          p->requiredArmyID) == armyOnStage.end());
    });
}

std::vector<PowerUp*> PowerUpGenerator::GetRandomPowerUp(int num) { return GetRandom(num, PowerUpPool); }

bool PowerUpGenerator::PrereqsMet(const PowerUp& powerUp) const {
    if (powerUp.prereqs.empty()) return true;
    return std::find(takenPowerUps.begin(), takenPowerUps.end(), powerUp.prereqs.front()) !=
           takenPowerUps.end();
}

// A repeatable power-up is eligible whatever its prereqs say.
bool PowerUpGenerator::Eligible(const PowerUp& powerUp) const {
    return powerUp.isRepeatable || PrereqsMet(powerUp);
}

std::vector<PowerUp*> PowerUpGenerator::GetRandom(int num, const std::vector<PowerUp*>& pool) {
    list.clear();
    // Count what can be offered at all, so that a thin pool gives a short offer instead of
    // drawing for ever.
    std::vector<PowerUp*> distinct;
    for (PowerUp* p : pool)
        if (p && Eligible(*p) && std::find(distinct.begin(), distinct.end(), p) == distinct.end())
            distinct.push_back(p);
    // Caps the loop below at what it can find: asked for 3 with 2 distinct eligible records, it
    // stops at 2. With none, the pool is never indexed.
    const int count = std::min(num, static_cast<int>(distinct.size()));
    engine::Random& random = world().random();
    const int size = static_cast<int>(pool.size());
    while (static_cast<int>(list.size()) < count) {
        PowerUp* pick = pool[static_cast<std::size_t>(random.Range(0, size))];
        if (!pick || !Eligible(*pick) || std::find(list.begin(), list.end(), pick) != list.end()) continue;
        list.push_back(pick);
    }
    return list;
}

void PowerUpGenerator::RemoveFromPool(PowerUp* powerUp) {
    if (auto it = std::find(PowerUpPool.begin(), PowerUpPool.end(), powerUp); it != PowerUpPool.end())
        PowerUpPool.erase(it);
    // Recorded even when the power-up was not in the pool, so it still unlocks others.
    takenPowerUps.push_back(powerUp);
}

void PowerUpGenerator::Take(PowerUp& powerUp) {
    powerUp.ApplyAndNotify(world().notifications());
    if (!powerUp.isRepeatable) RemoveFromPool(&powerUp);
}

void PowerUpGenerator::AddToPool(const std::vector<PowerUp*>& powerUps) {
    PowerUpPool.insert(PowerUpPool.end(), powerUps.begin(), powerUps.end());
}

}  // namespace rg
