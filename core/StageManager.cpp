/*
 * Keeps the running totals of one battle and the multipliers that scale them. Block experience and
 * kills arrive as direct calls, while the two power-ups arrive as notifications, observed only
 * between OnEnable and OnDisable. Start adds the saved experience bonus to the same multiplier
 * that the power-up raises later.
 */
#include "core/StageManager.h"

#include "common/Defines.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "ui/GameUI.h"

namespace rg {

void StageManager::Start() {
    if (!IsInstance()) return;
    if (GameManager* manager = GameManager::Instance(); manager && manager->SavedData())
        expMultiplier.Increase(manager->SavedData()->battleExpBonus);
}

void StageManager::OnEnable() {
    engine::NotificationCenter& center = world().notifications();
    // The handlers capture this object, so both tokens are kept for OnDisable; an observer left
    // behind would call into an inactive or destroyed manager.
    expUpToken =
        center.AddObserver(ApplyExpUpEvent, static_cast<engine::Object*>(this),
                           [this](engine::Object*, const std::any& argument) { OnApplyExpUp(argument); });
    gainGoldToken = center.AddObserver(
        ApplyGainGoldOnceEvent, static_cast<engine::Object*>(this),
        [this](engine::Object*, const std::any& argument) { OnApplyGainGoldOnce(argument); });
}

void StageManager::OnDisable() {
    engine::NotificationCenter& center = world().notifications();
    center.RemoveObserver(expUpToken);
    center.RemoveObserver(gainGoldToken);
    expUpToken = {};
    gainGoldToken = {};
}

int StageManager::BaseExp() const {
    // The cast drops the fraction: a base of 15 with a multiplier of 1.1 would give 16.
    return static_cast<int>(static_cast<float>(Defines::baseExp) * expMultiplier.value());
}

void StageManager::AddExp_Destroy_One(int) { levelSystem.AddExp(BaseExp()); }

void StageManager::OnFinishGameGuide() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // Marks the guide as done in the record in memory only; this method does not write the save.
    if (GameSaveData* save = manager->SavedData()) save->isStageHandleInputGuideFinished = true;
    manager->isGuidingTetrisInput = false;
}

void StageManager::OnEnemyDie(engine::Vec2, int healthAmount) {
    deadCount += 1;
    deadHealthAmount += healthAmount;
    // Each kill is truncated by itself and no fraction is carried over: three kills worth 2.7 each
    // would add 6, not 8.
    currentGold += static_cast<int>(Defines::healthAmountToGold * static_cast<float>(healthAmount) *
                                    goldMultiplier.value());
}

View* StageManager::NoviceGuide() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->gameUI) return nullptr;
    return manager->gameUI->tuning.NoviceGuide.Get();
}

void StageManager::OnApplyExpUp(const std::any& argument) {
    const float* bonus = engine::ArgumentAs<float>(argument);
    if (!bonus) {
        engine::Log::Error("StageManager: \"ApplyExpUp\" came without its experience bonus (a float)");
        return;
    }
    expMultiplier.Increase(*bonus);
}

void StageManager::OnApplyGainGoldOnce(const std::any& argument) {
    const int* count = engine::ArgumentAs<int>(argument);
    if (!count) {
        engine::Log::Error("StageManager: \"applyGainGoldOnce\" came without its gold count (an int)");
        return;
    }
    // The gold counts even when there is no HUD; only the refresh depends on one.
    currentGold += *count;
    if (GameManager* manager = GameManager::Instance(); manager && manager->gameUI)
        manager->gameUI->RefreshGoldUI();
}

}  // namespace rg
