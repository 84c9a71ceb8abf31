/*
 * Turns purchases and rewards into edits of one save record. A static check walks its conditions
 * in order and returns the first that fails; the matching buying method runs that check again,
 * edits the record only on None and calls Save last, so the written state holds the whole change.
 * Chests and stamina share Pay, which routes an amount by its identifier to gold, experience,
 * stamina or a card's fragments. The checks take the record as const and change nothing, so a
 * caller may run them as often as it likes.
 */
#include "progression/Shop.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "common/ArmyLevelSystem.h"
#include "common/Defines.h"
#include "common/GameSaveData.h"
#include "config/SkillTreeDataSO.h"
#include "engine/base/Log.h"

namespace rg {
namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Added in 64 bits because overflow of int is undefined: 2147483000 + 1000 gives 2147483647
// instead of wrapping below zero.
int SaturatedSum(int a, int b) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, INT_MIN, INT_MAX));
}

// Null covers both a missing entry and an entry holding an empty pointer. Lookup is by find, so a
// check never inserts a card. The record keeps ownership, and its const does not reach the card
// behind the pointer.
ArmyLevelSystem* CardOf(const GameSaveData& record, int armyID) {
    const auto it = record.armyLevelDict.find(armyID);
    return it == record.armyLevelDict.end() ? nullptr : it->second.get();
}

}  // namespace

Shop::Shop(GameSaveData* record, std::function<void()> save) : record_(record), save_(std::move(save)) {}

int Shop::ChestWaves(int stageIndex, bool isHalf) {
    if (isHalf) return stageIndex == 1 ? 5 : 10;
    return stageIndex == 1 ? 10 : 20;
}

const char* Shop::Describe(Refusal refusal) {
    switch (refusal) {
        case Refusal::None:
            return "bought";
        case Refusal::NoRecord:
            return "no save record is loaded";
        case Refusal::NoFragments:
            return "too few fragments";
        case Refusal::NoGold:
            return "too little gold";
        case Refusal::TopLevel:
            return "the card is at its top level";
        case Refusal::NotLocked:
            return "the card is unlocked already";
        case Refusal::NotNext:
            return "not the next skill of the ladder";
        case Refusal::LevelTooLow:
            return "the player's level is too low";
        case Refusal::NotApplied:
            return "the skill could not be applied";
        case Refusal::Collected:
            return "the chest is collected already";
        case Refusal::NotReached:
            return "the stage's record has not reached the chest";
        case Refusal::Nothing:
            return "nothing to pay";
    }
    return "?";
}

void Shop::Save(const char* what) {
    if (save_)
        save_();
    else
        engine::Log::Warn("shop: nothing saves this purchase ({}); it is on disk at the next save", what);
}

// ---- card levels ----

Shop::Refusal Shop::CheckCardLevel(const GameSaveData* record, int armyID) {
    if (!record) return Refusal::NoRecord;
    const ArmyLevelSystem* card = CardOf(*record, armyID);
    if (!card) return Refusal::NoFragments;  // no entry: not a single fragment yet
    const int level = card->GetCurrentLevel();
    // Tested before the fragments, so the requirement for a next level is asked only when there is
    // one.
    if (level >= ArmyLevelSystem::MaxLevel) return Refusal::TopLevel;
    // A negative level stops here, before the price: level -1 would cost 0 gold.
    if (level < 0 || card->GetCurrentExp() < card->GetExpRequiredForNextLevel()) return Refusal::NoFragments;
    // Holding exactly the price is enough: at level 2 that is 3 x 3 x 100 = 900.
    if (record->currentGoldCount < CardLevelPrice(level)) return Refusal::NoGold;
    return Refusal::None;
}

Shop::Refusal Shop::CheckUnlock(const GameSaveData* record, int armyID) {
    if (!record) return Refusal::NoRecord;
    // No entry and level 0 both count as locked and go on to the ordinary check, which answers
    // NoFragments for the missing entry.
    if (const ArmyLevelSystem* card = CardOf(*record, armyID); card && card->GetCurrentLevel() > 0)
        return Refusal::NotLocked;
    return CheckCardLevel(record, armyID);
}

Shop::Refusal Shop::BuyCardLevel(int armyID) {
    const Refusal refusal = CheckCardLevel(record_, armyID);
    if (refusal != Refusal::None) return refusal;
    // Not null here: the check above has refused a missing card.
    ArmyLevelSystem& card = *CardOf(*record_, armyID);
    // The price depends on the current level, so it is taken before LevelUp. A card at level 1
    // pays 400; read afterwards, the price would be that of the level above.
    record_->currentGoldCount -= CardLevelPrice(card.GetCurrentLevel());
    card.LevelUp();
    Save("a card level");
    return Refusal::None;
}

Shop::Refusal Shop::UnlockCard(int armyID) {
    const Refusal refusal = CheckUnlock(record_, armyID);
    // An unlock is the purchase made at level 0, for 100 gold; BuyCardLevel does the paying and
    // the saving.
    return refusal != Refusal::None ? refusal : BuyCardLevel(armyID);
}

// ---- skills ----

Shop::Refusal Shop::CheckSkill(const GameSaveData* record, const Skill& skill) {
    if (!record) return Refusal::NoRecord;
    // With 4 as the last applied skill only 5 passes; 4 again and 6 are both refused.
    if (skill.ID != record->maxAppliedSkillID + 1) return Refusal::NotNext;
    if (record->PlayerLevelSystem.GetCurrentLevel() < skill.requiredLevel) return Refusal::LevelTooLow;
    if (record->currentGoldCount < skill.requiredGoldCount) return Refusal::NoGold;
    return Refusal::None;
}

Shop::Refusal Shop::BuySkill(const Skill& skill, const std::function<void(int skillID)>& apply) {
    const Refusal refusal = CheckSkill(record_, skill);
    if (refusal != Refusal::None) return refusal;
    if (apply) apply(skill.ID);
    // The record is the proof that `apply` worked. With no function set the number stays one
    // short, and the purchase ends here with the gold untouched.
    if (record_->maxAppliedSkillID != skill.ID) {
        engine::Log::Error("shop: skill {} was not applied; its gold is not taken", skill.ID);
        return Refusal::NotApplied;
    }
    record_->currentGoldCount -= skill.requiredGoldCount;
    Save("a skill");
    return Refusal::None;
}

// ---- pay-outs ----

Shop::Refusal Shop::CheckChest(const GameSaveData* record, int stageIndex, bool isHalf) {
    if (!record) return Refusal::NoRecord;
    if (Contains(isHalf ? record->halfRewardGotStageIndexList : record->finishRewardGotStageIndexList,
                 stageIndex))
        return Refusal::Collected;
    const auto best = record->stageHighestRecordDict.find(stageIndex);
    // A stage without an entry counts as not reached. Equality is enough: a best wave of 10 on
    // stage 2 opens the half-way chest but not the finish one, which needs 20.
    if (best == record->stageHighestRecordDict.end() || best->second < ChestWaves(stageIndex, isHalf))
        return Refusal::NotReached;
    return Refusal::None;
}

Shop::Refusal Shop::CollectChest(int stageIndex, bool isHalf, const std::vector<Item>& items,
                                 const Payout& payout) {
    const Refusal refusal = CheckChest(record_, stageIndex, isHalf);
    if (refusal != Refusal::None) return refusal;
    // Refused before the stage is marked, so an empty list does not use up the chest.
    if (items.empty()) return Refusal::Nothing;
    (isHalf ? record_->halfRewardGotStageIndexList : record_->finishRewardGotStageIndexList)
        .push_back(stageIndex);
    for (const Item& item : items) Pay(item, payout);
    // One save after the last item, so the collected mark and the whole pay-out reach the disk
    // together.
    Save("a chest");
    return Refusal::None;
}

Shop::Refusal Shop::TopUpStamina(int amount, const Payout& payout) {
    if (!record_) return Refusal::NoRecord;
    if (amount <= 0) return Refusal::Nothing;
    Pay({Defines::TiLiRewardId, amount}, payout);
    Save("stamina");
    return Refusal::None;
}

// Needs a record: both callers have refused null before this, and both save after it.
void Shop::Pay(const Item& item, const Payout& payout) {
    GameSaveData& record = *record_;
    switch (item.id) {
        case Defines::GoldRewardId:
            record.currentGoldCount = SaturatedSum(record.currentGoldCount, item.amount);
            return;
        case Defines::PlayerExpRewardId:
            record.PlayerLevelSystem.AddExp(item.amount);
            return;
        case Defines::TiLiRewardId:
            // Only one branch may run. The stamina manager writes its own count into the record,
            // so adding here as well could be overwritten or counted twice.
            if (payout.addStamina)
                payout.addStamina(item.amount);
            else
                record.currrentTiLi = SaturatedSum(record.currrentTiLi, item.amount);
            return;
        default:
            break;
    }
    // The lookup inserts an empty pointer for an unknown identifier; the reference lets the next
    // line fill it in place.
    std::shared_ptr<ArmyLevelSystem>& card = record.armyLevelDict[item.id];
    if (!card && payout.isArmyCard && payout.isArmyCard(item.id)) card = std::make_shared<ArmyLevelSystem>(0);
    if (card) {
        card->AddExp(item.amount);
        return;
    }
    // Removes the empty entry made by the lookup, so no card without data stays in the record.
    // `card` refers to nothing from here on.
    record.armyLevelDict.erase(item.id);
    engine::Log::Warn("shop: {} is no army card, its fragments are dropped", item.id);
}

}  // namespace rg
