#include "core/StageManager.h"

#include "core/Defines.h"
#include "core/GameManager.h"

namespace rg {

void StageManager::Start() {
    if (!IsInstance()) return;
    if (GameManager* manager = GameManager::Instance(); manager && manager->SavedData())
        expMultiplier.Increase(manager->SavedData()->battleExpBonus);
}

int StageManager::BaseExp() const {
    return static_cast<int>(static_cast<float>(Defines::baseExp) * expMultiplier.value());
}

void StageManager::AddExp_Destroy_One(int) { levelSystem.AddExp(BaseExp()); }

void StageManager::OnFinishGameGuide() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (GameSaveData* save = manager->SavedData()) save->isStageHandleInputGuideFinished = true;
    manager->isGuidingTetrisInput = false;
}

void StageManager::OnEnemyDie(engine::Vec2, int healthAmount) {
    deadCount += 1;
    deadHealthAmount += healthAmount;
    currentGold += static_cast<int>(Defines::healthAmountToGold * static_cast<float>(healthAmount) *
                                    goldMultiplier.value());
}

}  // namespace rg
