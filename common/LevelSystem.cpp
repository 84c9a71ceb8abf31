#include "common/LevelSystem.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace rg {

void LevelSystem::AddExp(int amount) {
    // Saturate instead of overflowing on absurd gains.
    currentExp =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t{currentExp} + amount, INT_MIN, INT_MAX));
    // A requirement below 1 would never be used up; the save reader never lets one in.
    while (expRequiredForNextLevel > 0 && currentExp >= expRequiredForNextLevel) {
        currentExp -= expRequiredForNextLevel;
        ++currentLevel;
        expRequiredForNextLevel = static_cast<int>(Increment * static_cast<float>(expRequiredForNextLevel));
        LevelUpEvent.Invoke(currentLevel);
    }
    AddExpEvent.Invoke(currentExp, expRequiredForNextLevel);
}

}  // namespace rg
