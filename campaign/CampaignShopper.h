#pragma once
// The simulated player's spending rules between battles: given the save record and the authored
// data, the next thing a sensible player does in the menu. It opens every chest whose wave count
// has been reached (always, whatever the spending mode), and, when it spends, unlocks every card
// it has a fragment for, keeps its two strongest cards on stage (a higher level first, the newer
// card at equal levels), and then buys the cheapest upgrade on offer: the next skill of the
// ladder (in order, once the player's level allows it) or the next level of a card on stage
// (once its fragments allow it), while the gold lasts.
//
// What is for sale and at what price is the shop's to say (its checks and prices); this only
// chooses among it. A pure decision: it reads the record and changes nothing. The campaign's menu driver
// carries the action out through the real menu, then asks again, until there is nothing left to do.

#include <optional>
#include <string>

namespace rg {

class GameData;
class GameSaveData;

// When the simulated player spends gold and fragments.
enum class SpendMode {
    Never,      // no purchase at all: chests are opened, nothing is bought
    AfterLoss,  // after a lost battle only, before the retry
    Always,     // after every battle
};

// One step in the menu.
struct MenuAction {
    enum class Kind {
        OpenChest,   // `id` is the stage; `half` picks the half-way chest
        UnlockCard,  // `id` is the card
        StageCard,   // `id` goes on stage, taking the place of `replaces` (0: a free place)
        BuySkill,    // `id` is the skill
        LevelCard,   // `id` is the card
    };
    Kind kind = Kind::OpenChest;
    int id = 0;
    bool half = false;
    int replaces = 0;
    int price = 0;  // gold it costs (0 for chests and stage changes)

    bool operator==(const MenuAction&) const = default;
    // "buy skill 3 (600 gold)", for logs and test messages.
    std::string Describe() const;
};

class CampaignShopper {
public:
    // The next action, or none when the player is done in the menu. `spend` says whether
    // purchases are allowed now (chests are opened either way).
    static std::optional<MenuAction> NextAction(const GameSaveData& save, const GameData& data, bool spend);

    // The stages whose record pages the menu shows and that have been played: 1 ... the highest
    // unlocked one.
    static int LastStagePage(const GameSaveData& save, const GameData& data);
};

}  // namespace rg
