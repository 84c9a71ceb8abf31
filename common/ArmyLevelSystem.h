#pragma once
// The level of one army card: 0 (locked) to 10, with the card's fragments as experience. It
// never levels by itself; the army screens spend fragments through `LevelUp`. Each card's
// object lives in the save record's `armyLevelDict` and is shared by the screens that show
// it. Level and fragments are saved; the threshold table and the events are not.

#include <array>

#include "engine/base/Event.h"

namespace rg {

class ArmyLevelSystem {
public:
    static constexpr int MaxLevel = 10;

    explicit ArmyLevelSystem(int levelStartIndex);
    ArmyLevelSystem(const ArmyLevelSystem&) = delete;
    ArmyLevelSystem& operator=(const ArmyLevelSystem&) = delete;

    // Adds fragments (also at the maximum level); never changes the level.
    void AddExp(int amount);
    // Spends the fragments for one level when there are enough.
    void LevelUp();

    int GetCurrentLevel() const { return currentLevel; }
    int GetCurrentExp() const { return currentExp; }
    // Fragments needed to leave the current level, or -1 at the maximum level.
    int GetExpRequiredForNextLevel() const { return CalculateExpForLevel(currentLevel + 1); }

    engine::Event<int> LevelUpEvent;      // the new level
    engine::Event<int, int> AddExpEvent;  // fragments held, fragments needed (-1 at the maximum)

private:
    friend class SaveJson;

    // The threshold for reaching `level`, or -1 outside the table.
    int CalculateExpForLevel(int level) const;

    int currentLevel;
    int currentExp = 0;
    std::array<int, MaxLevel> experienceThresholds{1, 3, 5, 7, 10, 20, 40, 60, 100, 150};
};

}  // namespace rg
