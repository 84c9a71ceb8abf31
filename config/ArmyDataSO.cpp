/*
 * Turns a card's authored numbers into its values at a given card level and into display text.
 * Stats start from the base fields and gather the unlocked entries through one shared visitor,
 * while health is summed in a wider integer and clamped back to int. Card texts are looked up
 * under keys built from the card id, with the authored string passed along; entry texts are
 * formatted from the entry's own numbers. The card itself is only read.
 */
#include "config/ArmyDataSO.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "config/Texts.h"

namespace rg {

namespace {

// A number as a player reads it: 0.5, 5, 12.5 - never 5.0000005 from float arithmetic.
std::string Shown(double value) {
    // Four decimals hide float noise: 0.2f times 100 is about 20.0000003 and rounds to 20.
    const double rounded = std::round(value * 10000.0) / 10000.0;
    // A tiny negative rounds to -0.0, which compares equal to 0.0 but would print its sign.
    return fmt::format("{}", rounded == 0.0 ? 0.0 : rounded);
}

// Visits the unlocked entries from the last to the first, as the soldiers add them up.
template <class Entry, class Add>
void ForUnlocked(const std::vector<Entry>& entries, int level, Add add) {
    // Entries need not be sorted, since each is tested on its own. The order still matters for
    // float sums, whose rounding can depend on it.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->level <= level) add(*it);
}

template <class Entry>
std::vector<std::string> Descriptions(const std::vector<Entry>& entries) {
    // Locked entries are included, so text i belongs to entry i.
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    for (const Entry& e : entries) texts.push_back(e.description());
    return texts;
}

}  // namespace

const char* ArmyKindName(ArmyKind kind) {
    switch (kind) {
        case ArmyKind::Barrel:
            return "Barrel";
        case ArmyKind::Pawn:
            return "Pawn";
        case ArmyKind::Pawn_Ice:
            return "Pawn_Ice";
        case ArmyKind::Sheep:
            return "Sheep";
        case ArmyKind::Torch:
            return "Torch";
        case ArmyKind::Warrior:
            return "Warrior";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "";
}

namespace {

// A health sum taken wide and saturated at the int range: no card value can wrap it.
int SaturatedHealth(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

int ArmyDataSO::BaseHealthAtLevel(int level) const {
    // Widened before multiplying: base 100 with 20 per level gives 160 at level 3.
    return SaturatedHealth(baseHealthAmount + static_cast<long long>(healthFlatBonus) * level);
}

std::string ArmyDataSO::NameKey() const { return fmt::format("card.{}.name", armyId); }
std::string ArmyDataSO::DescriptionKey() const { return fmt::format("card.{}.desc", armyId); }
std::string ArmyDataSO::LevelDescriptionKey(int level) const {
    return fmt::format("card.{}.level.{}", armyId, level);
}
std::string ArmyDataSO::Name() const { return TrData(NameKey(), armyName); }
std::string ArmyDataSO::Description() const { return TrData(DescriptionKey(), description); }
std::string ArmyDataSO::LevelDescription(const LevelBindingSpecialDecription& entry) const {
    return TrData(LevelDescriptionKey(entry.level), entry.description);
}

// ---- barrel ----

std::string BarrelLevelBindingSpecial::description() const {
    return Tr("army.entry.barrel", damageAmount, Shown(damageRange));
}

int BarrelDataSO::BaseHealthAtLevel(int level) const {
    // Level is widened before the subtraction as well, so even INT_MIN cannot overflow. Base 100
    // with 20 per level gives 100 at level 1 and 140 at level 3.
    return SaturatedHealth(baseHealthAmount +
                           static_cast<long long>(healthFlatBonus) * (static_cast<long long>(level) - 1));
}

std::vector<std::string> BarrelDataSO::EntryDescriptions() const {
    return Descriptions(levelBindingSpecialList);
}

BarrelDataSO::Stats BarrelDataSO::StatsAtLevel(int level) const {
    Stats s{baseDamageAcount, baseDamageRange};
    ForUnlocked(levelBindingSpecialList, level, [&](const BarrelLevelBindingSpecial& e) {
        s.damageCount += e.damageAmount;
        s.damageRange += e.damageRange;
    });
    return s;
}

// ---- pawn ----

int PawnDataSO::BaseHealthAtLevel(int level) const {
    // The qualified call runs the base formula; an unqualified one would recurse into this
    // override.
    return SaturatedHealth(static_cast<long long>(ArmyDataSO::BaseHealthAtLevel(level)) +
                           HealthBonusAtLevel(level));
}

int PawnDataSO::HealthBonusAtLevel(int level) const {
    // Summed wide and clamped once at the end, so a partial sum beyond the int range does not
    // distort the total.
    long long bonus = 0;
    ForUnlocked(levelBindingSpecialList, level,
                [&](const PawnLevelBindingSpecial& e) { bonus += e.healthBonus; });
    return SaturatedHealth(bonus);
}

// ---- ice pawn ----

PawnIceDataSO::Stats PawnIceDataSO::StatsAtLevel(int level) const {
    Stats s{baseFreezeChance, baseDuration};
    ForUnlocked(levelBindingSpecialList, level, [&](const PawnIceLevelBindingSpecial& e) {
        s.freezeChance += e.freezeChance;
        s.duration += static_cast<float>(e.duration);
    });
    return s;
}

// ---- sheep ----

std::string SheepLevelBindingSpecial::description() const {
    return Tr("army.entry.sheep", Shown(knockbackChance * 100.0), Shown(knockbackDistance));
}

std::vector<std::string> SheepDataSO::EntryDescriptions() const {
    return Descriptions(levelBindingSpecialList);
}

SheepDataSO::Stats SheepDataSO::StatsAtLevel(int level) const {
    // Filled by position: Stats declares distance before chance, and as both are floats a swap
    // would compile silently.
    Stats s{baseKnockbackDistance, baseKnockbackChance};
    ForUnlocked(levelBindingSpecialList, level, [&](const SheepLevelBindingSpecial& e) {
        s.knockbackChance += e.knockbackChance;
        s.knockbackDistance += e.knockbackDistance;
    });
    return s;
}

// ---- torch ----

std::string TorchLevelBindingSpecial::description() const {
    return Tr("army.entry.torch", Shown(burnChance * 100.0), damageCount);
}

std::vector<std::string> TorchDataSO::EntryDescriptions() const {
    return Descriptions(levelBindingSpecialList);
}

TorchDataSO::Stats TorchDataSO::StatsAtLevel(int level) const {
    Stats s{baseDamageCount, baseBurnChance};
    // With base damage 3, entries of 2 at level 2 and 4 at level 5 give 9 at card level 5, but 5
    // at level 4.
    ForUnlocked(levelBindingSpecialList, level, [&](const TorchLevelBindingSpecial& e) {
        s.damageCount += e.damageCount;
        s.burnChance += e.burnChance;
    });
    return s;
}

// ---- warrior ----

std::string WarriorLevelBindingSpecial::description() const {
    return Tr("army.entry.warrior", Shown(attackCriticalChance * 100.0), attackCriticalAmount);
}

std::vector<std::string> WarriorDataSO::EntryDescriptions() const {
    return Descriptions(levelBindingSpecialList);
}

WarriorDataSO::Stats WarriorDataSO::StatsAtLevel(int level) const {
    Stats s{baseCriticalChance, basettackCriticalAmount};
    // Chances add up rather than multiply: base 0.1 with unlocked 0.05 and 0.1 gives 0.25.
    ForUnlocked(levelBindingSpecialList, level, [&](const WarriorLevelBindingSpecial& e) {
        s.attackCriticalChance += e.attackCriticalChance;
        s.attackCriticalAmount += e.attackCriticalAmount;
    });
    return s;
}

}  // namespace rg
