#pragma once
// The authored data of the army cards: one asset per card with its name, icon, base hit points
// and per-level bonuses, in six kinds, one per soldier kind. `GameData` loads every card at
// start-up and owns the assets; the card registry, the army screens and the soldiers only read
// them. The rules a soldier takes from its card live here so that every reader agrees on them:
//
// - base hit points at card level L: `baseHealthAmount` + `healthFlatBonus` x L, the barrel one
//   level short (x (L - 1)); a pawn also adds the `healthBonus` of its unlocked entries;
// - a kind's own values at level L: its base values plus the bonuses of every entry of
//   `levelBindingSpecialList` whose `level` is at most L (all of them, not only the highest),
//   visited from the last entry to the first;
// - the entry texts of the barrel, sheep, torch and warrior kinds, built from the entry's values.

#include <memory>
#include <string>
#include <vector>

namespace rg {

// A line of the card's detail panel, shown from a card level on.
struct LevelBindingSpecialDecription {
    int level = 0;
    std::string description;
};

// The soldier kinds, one per card kind; their names are the soldier components' names.
enum class ArmyKind { Barrel, Pawn, Pawn_Ice, Sheep, Torch, Warrior };

// "Barrel", "Pawn", "Pawn_Ice", "Sheep", "Torch", "Warrior".
const char* ArmyKindName(ArmyKind kind);

class ArmyDataSO {
public:
    virtual ~ArmyDataSO() = default;

    int armyId = 0;  // the card identifier; a new player's first card is 1001
    std::string armyName;
    std::string description;
    std::string icon;  // art id
    int baseHealthAmount = 0;
    int healthFlatBonus = 0;  // per card level
    std::vector<LevelBindingSpecialDecription> levelDescriptionList;
    int unlockStageIndex = 0;  // the stage number shown on a locked card

    virtual ArmyKind Kind() const = 0;

    // The card's texts in the current language (the English from data/texts_en.json under
    // "card.<armyId>.name", ".desc" and ".level.<level>").
    std::string Name() const;
    std::string Description() const;
    std::string LevelDescription(const LevelBindingSpecialDecription& entry) const;
    std::string NameKey() const;
    std::string DescriptionKey() const;
    std::string LevelDescriptionKey(int level) const;
    // The soldier's hit points at card `level`, before the strength factor, the multi-row award
    // and the skill bonus.
    virtual int BaseHealthAtLevel(int level) const;
    // The entry texts of the kind's `levelBindingSpecialList`, in list order; empty for the
    // kinds whose entries have no text (pawn, ice pawn).
    virtual std::vector<std::string> EntryDescriptions() const { return {}; }
};

struct BarrelLevelBindingSpecial {
    int level = 0;
    int damageAmount = 0;
    float damageRange = 0.0f;
    // the text "army.entry.barrel" with `damageAmount`, `damageRange`.
    std::string description() const;
};

class BarrelDataSO : public ArmyDataSO {
public:
    struct Stats {
        int damageCount = 0;
        float damageRange = 0.0f;
    };

    int baseDamageAcount = 2;
    float baseDamageRange = 1.0f;
    std::vector<BarrelLevelBindingSpecial> levelBindingSpecialList;

    ArmyKind Kind() const override { return ArmyKind::Barrel; }
    // One level short: a barrel at card level 1 has no flat bonus yet.
    int BaseHealthAtLevel(int level) const override;
    std::vector<std::string> EntryDescriptions() const override;
    Stats StatsAtLevel(int level) const;
};

struct PawnLevelBindingSpecial {
    int level = 0;
    int healthBonus = 0;
};

class PawnDataSO : public ArmyDataSO {
public:
    std::vector<PawnLevelBindingSpecial> levelBindingSpecialList;

    ArmyKind Kind() const override { return ArmyKind::Pawn; }
    // The flat bonus plus the `healthBonus` of every unlocked entry.
    int BaseHealthAtLevel(int level) const override;
    // The `healthBonus` of the entries unlocked at `level`.
    int HealthBonusAtLevel(int level) const;
};

struct PawnIceLevelBindingSpecial {
    int level = 0;
    int duration = 0;  // whole seconds added to the freeze
    float freezeChance = 0.0f;
};

class PawnIceDataSO : public ArmyDataSO {
public:
    struct Stats {
        float freezeChance = 0.0f;
        float duration = 0.0f;  // seconds
    };

    float baseFreezeChance = 0.0f;
    float baseDuration = 0.0f;
    std::vector<PawnIceLevelBindingSpecial> levelBindingSpecialList;

    ArmyKind Kind() const override { return ArmyKind::Pawn_Ice; }
    Stats StatsAtLevel(int level) const;
};

struct SheepLevelBindingSpecial {
    int level = 0;
    float knockbackDistance = 0.0f;
    float knockbackChance = 0.0f;
    // the text "army.entry.sheep" with `knockbackChance` x 100, `knockbackDistance`.
    std::string description() const;
};

class SheepDataSO : public ArmyDataSO {
public:
    struct Stats {
        float knockbackDistance = 0.0f;
        float knockbackChance = 0.0f;
    };

    float baseKnockbackDistance = 1.0f;
    float baseKnockbackChance = 0.2f;
    std::vector<SheepLevelBindingSpecial> levelBindingSpecialList;

    ArmyKind Kind() const override { return ArmyKind::Sheep; }
    std::vector<std::string> EntryDescriptions() const override;
    Stats StatsAtLevel(int level) const;
};

struct TorchLevelBindingSpecial {
    int level = 0;
    int damageCount = 0;
    float burnChance = 0.0f;
    // the text "army.entry.torch" with `burnChance` x 100, `damageCount`.
    std::string description() const;
};

class TorchDataSO : public ArmyDataSO {
public:
    struct Stats {
        int damageCount = 0;  // burn damage per tick
        float burnChance = 0.0f;
    };

    float baseBurnChance = 0.0f;
    int baseDamageCount = 0;
    std::vector<TorchLevelBindingSpecial> levelBindingSpecialList;

    ArmyKind Kind() const override { return ArmyKind::Torch; }
    std::vector<std::string> EntryDescriptions() const override;
    Stats StatsAtLevel(int level) const;
};

struct WarriorLevelBindingSpecial {
    int level = 0;
    float attackCriticalChance = 0.0f;
    int attackCriticalAmount = 0;
    // the text "army.entry.warrior" with `attackCriticalChance` x 100, `attackCriticalAmount`.
    std::string description() const;
};

class WarriorDataSO : public ArmyDataSO {
public:
    struct Stats {
        float attackCriticalChance = 0.0f;
        int attackCriticalAmount = 0;
    };

    float baseCriticalChance = 0.0f;
    int basettackCriticalAmount = 0;
    std::vector<WarriorLevelBindingSpecial> levelBindingSpecialList;

    ArmyKind Kind() const override { return ArmyKind::Warrior; }
    std::vector<std::string> EntryDescriptions() const override;
    Stats StatsAtLevel(int level) const;
};

}  // namespace rg
