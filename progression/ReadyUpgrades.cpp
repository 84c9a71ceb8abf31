#include "progression/ReadyUpgrades.h"

#include <algorithm>

#include "common/GameSaveData.h"
#include "config/SkillTreeDataSO.h"
#include "progression/Shop.h"

namespace rg {

ReadyUpgrades ReadyUpgrades::Of(const GameSaveData* record, std::span<const int> cardIDs,
                                const SkillTreeDataSO* skills) {
    ReadyUpgrades ready;
    if (!record) return ready;
    // A card's first level is its unlock: the one check covers both.
    for (int id : cardIDs)
        if (Shop::CheckCardLevel(record, id) == Shop::Refusal::None) ready.cards.push_back(id);
    if (skills) {
        // Skill n sits at n - 1; past the last one there is nothing left to buy.
        const std::size_t next = static_cast<std::size_t>(std::max(0, record->maxAppliedSkillID));
        if (next < skills->skills.size())
            ready.skill = Shop::CheckSkill(record, skills->skills[next]) == Shop::Refusal::None;
    }
    return ready;
}

nlohmann::json ReadyUpgrades::ToJson() const {
    return {{"army", Army()}, {"skill", skill}, {"cards", cards}};
}

}  // namespace rg
