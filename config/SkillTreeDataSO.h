#pragma once
// The skill ladder as authored: every skill the player can buy in the menu's skill tab, in id
// order, so the skill with `ID` n sits at position n - 1 of `skills` (the loader refuses data
// that breaks this). Loaded once into `GameData` and never changed; the game manager applies
// bought skills from it and the skill-tree screens draw one button per skill. Only the amount
// that matches a skill's `skillType` counts; the others may be 0.

#include <string>
#include <vector>

namespace rg {

// Which save-record value a skill raises.
enum class SkillType : int {
    AddFarmerHealth = 1,
    AddTowerHealth = 2,
    SoldierCount = 3,
    reviveTowerHealth = 4,
    BattleExpBonus = 5
};

// One rung of the ladder.
struct Skill {
    int ID = 0;                 // 1-based
    int requiredLevel = 0;      // player level needed to unlock it
    int requiredGoldCount = 0;  // price in gold
    std::string sprite;         // art id of the icon
    SkillType skillType = SkillType::AddFarmerHealth;
    int farmerHealth = 0;            // added soldier strength
    int towerHealth = 0;             // added base hit points
    int SoldierCount = 0;            // soldiers per piece (replaces the count)
    float reviveTowerHealth = 0.0f;  // fraction of the base healed on each battle level-up
    float battleExpBonus = 0.0f;     // added battle-experience bonus, a fraction
};

struct SkillTreeDataSO {
    std::vector<Skill> skills;
};

}  // namespace rg
