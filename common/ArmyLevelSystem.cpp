#include "common/ArmyLevelSystem.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace rg {

ArmyLevelSystem::ArmyLevelSystem(int levelStartIndex) : currentLevel(levelStartIndex) {}

int ArmyLevelSystem::CalculateExpForLevel(int level) const {
    int index = level - 1;
    if (index < 0 || index >= static_cast<int>(experienceThresholds.size())) return -1;
    return experienceThresholds[static_cast<std::size_t>(index)];
}

void ArmyLevelSystem::AddExp(int amount) {
    currentExp =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t{currentExp} + amount, INT_MIN, INT_MAX));
    AddExpEvent.Invoke(currentExp, CalculateExpForLevel(currentLevel + 1));
}

void ArmyLevelSystem::LevelUp() {
    int need = CalculateExpForLevel(currentLevel + 1);
    // A maxed card has no next level (-1 would otherwise always look affordable).
    if (need < 0 || currentExp < need) return;
    ++currentLevel;
    currentExp -= need;
    int next = CalculateExpForLevel(currentLevel + 1);
    if (next == -1) {
        currentExp = 0;  // fragments left over at the top level are discarded
        AddExpEvent.Invoke(0, -1);
    } else {
        AddExpEvent.Invoke(currentExp, next);
    }
    LevelUpEvent.Invoke(currentLevel);
}

}  // namespace rg
