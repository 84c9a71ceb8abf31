#pragma once
// Every purchase and reward of the menu in one place: the price rules, the conditions a
// purchase must meet, the change to the live save record and the save that puts it on disk at
// once. A card level costs (level + 1)^2 x 100 gold and the card's fragments for that level (at
// level 0 this unlocks the card); a skill costs the gold of its data and is sold only as the
// next of the ladder once the player's level allows it; a stage-record chest pays its list
// once, when the stage's best wave has reached it; stamina won by a reward is handed to the
// stamina manager. A refused purchase changes nothing and writes nothing; a granted one has
// been saved by the time the call returns, so a crash right after it never loses it.
//
// A short-lived value over the record and a save function, made where a purchase happens (the
// menu's screens make theirs over the screen services, tests over a record of their own);
// neither is owned and both must outlive it. The prices, thresholds and checks are static, for
// readers that only need to know what is for sale (the campaign's player, a screen's red
// price). Nothing here knows a screen: refusals come back as a `Refusal` and the screens word
// them. Main thread only.

#include <functional>
#include <vector>

namespace rg {

class GameSaveData;
struct Skill;

class Shop {
public:
    // Why a purchase was turned down (None: it was made and saved).
    enum class Refusal {
        None,
        NoRecord,     // no save record has been loaded yet
        NoFragments,  // the card lacks the fragments for its next level
        NoGold,       // the gold falls short of the price
        TopLevel,     // the card is at its top level
        NotLocked,    // an unlock of a card that is unlocked already
        NotNext,      // a skill that is not the next of the ladder
        LevelTooLow,  // the player's level is below the skill's
        NotApplied,   // the game could not apply the skill; nothing was taken
        Collected,    // the chest has been collected already
        NotReached,   // the stage's best wave falls short of the chest
        Nothing,      // nothing to pay: no amount, or an empty chest
    };

    // One item of a pay-out: the identifier (gold, player experience, stamina or a card's
    // fragments; see Defines) and its amount.
    struct Item {
        int id = 0;
        int amount = 0;
        bool operator==(const Item&) const = default;
    };

    // How a pay-out reaches what the record does not hold.
    struct Payout {
        // Hands stamina to the stamina manager, which mirrors its count into the record.
        // Unset: the stamina goes straight into the record.
        std::function<void(int amount)> addStamina;
        // Whether an identifier is an army card of the data, so that its fragments are paid
        // even without an entry yet. Unset: only cards with an entry take fragments.
        std::function<bool(int id)> isArmyCard;
    };

    // `record` may be null (nothing is loaded yet: every purchase is refused); `save` writes
    // the live record to disk and is called after every granted purchase.
    Shop(GameSaveData* record, std::function<void()> save);

    // The gold the next level of a card at `level` costs.
    static int CardLevelPrice(int level) { return (level + 1) * (level + 1) * 100; }
    // The gold unlocking a card costs.
    static int UnlockPrice() { return CardLevelPrice(0); }
    // The best wave of a stage that opens its half-way or finish chest.
    static int ChestWaves(int stageIndex, bool isHalf);
    // Log and test text for a refusal.
    static const char* Describe(Refusal refusal);

    // Whether the next level of a card is for sale now: fragments first, then gold. Each check
    // refuses a null record with NoRecord.
    static Refusal CheckCardLevel(const GameSaveData* record, int armyID);
    // Whether a locked card can be unlocked now (its first level).
    static Refusal CheckUnlock(const GameSaveData* record, int armyID);
    // Whether `skill` is for sale now: the next of the ladder, the level, then the gold.
    static Refusal CheckSkill(const GameSaveData* record, const Skill& skill);
    // Whether the half-way or finish chest of a stage can be collected now.
    static Refusal CheckChest(const GameSaveData* record, int stageIndex, bool isHalf);

    // Takes the gold and the fragments for the card's next level and saves.
    Refusal BuyCardLevel(int armyID);
    // The first level of a locked card that has a fragment.
    Refusal UnlockCard(int armyID);

    // Has `apply` apply the skill to the record (the game manager does), then takes its gold
    // and saves. Refused, with nothing taken, when `apply` did not make it the last applied.
    Refusal BuySkill(const Skill& skill, const std::function<void(int skillID)>& apply);

    // Marks the chest collected, pays every item of `items` and saves.
    Refusal CollectChest(int stageIndex, bool isHalf, const std::vector<Item>& items, const Payout& payout);

    // Stamina won by a reward (a watched advertisement): pays it and saves.
    Refusal TopUpStamina(int amount, const Payout& payout);

private:
    void Pay(const Item& item, const Payout& payout);
    void Save(const char* what);

    GameSaveData* record_;
    std::function<void()> save_;
};

}  // namespace rg
