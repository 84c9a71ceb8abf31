#pragma once
// What can be bought in the menu right now, as the shop's own checks answer: the army cards
// that can be unlocked or levelled (fragments and gold both there, below the top level), and
// whether the next skill of the ladder is for sale (the player's level and the gold). The
// menu's badges show it; a plain value made on request from the record, never stored.

#include <nlohmann/json.hpp>
#include <span>
#include <vector>

namespace rg {

class GameSaveData;
struct SkillTreeDataSO;

struct ReadyUpgrades {
    std::vector<int> cards;  // the cards ready now, in the order they were asked about
    bool skill = false;      // the next skill can be bought now

    // Whether any card is ready: the army tab's badge.
    bool Army() const { return !cards.empty(); }

    // What is ready in `record` among `cardIDs`, with the ladder `skills` (null: no skill).
    // A null record has nothing ready.
    static ReadyUpgrades Of(const GameSaveData* record, std::span<const int> cardIDs,
                            const SkillTreeDataSO* skills);

    // {"army", "skill", "cards": [ids]}, as the console shows it.
    nlohmann::json ToJson() const;

    bool operator==(const ReadyUpgrades&) const = default;
};

}  // namespace rg
