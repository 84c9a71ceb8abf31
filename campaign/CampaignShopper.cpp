/*
 * Picks one menu step at a time by asking four choosers in a fixed order, each of which returns an
 * action or nothing, and the first answer wins. Nothing is kept between calls: once the caller has
 * carried a step out, the next call starts again at the chests with the changed record. So an
 * order such as unlocking before staging comes from the sequence in NextAction, not from any plan.
 */
#include "campaign/CampaignShopper.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "common/GameSaveData.h"
#include "config/GameData.h"
#include "config/SkillTreeDataSO.h"
#include "progression/Shop.h"
#include "progression/screens/ArmyDetail.h"
#include "progression/screens/WaveRecordUI.h"

namespace rg {
namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A card with no entry, or with an empty one, counts as level 0, which the choosers below treat as
// locked.
int LevelOf(const GameSaveData& save, int card) {
    const auto it = save.armyLevelDict.find(card);
    return it == save.armyLevelDict.end() || !it->second ? 0 : it->second->GetCurrentLevel();
}

// The stronger of two unlocked cards: the higher level, then the newer card.
bool Stronger(const GameSaveData& save, int a, int b) {
    const int la = LevelOf(save, a), lb = LevelOf(save, b);
    return la != lb ? la > lb : a > b;
}

std::optional<MenuAction> ChestToOpen(const GameSaveData& save, const GameData& data) {
    const int last = CampaignShopper::LastStagePage(save, data);
    for (int stage = 1; stage <= last; ++stage) {
        // Stages count from 1, and one without a reward row is passed over before the shop is
        // asked about its chests.
        if (!data.stageRecordRewardDataSO.Find(stage)) continue;
        for (const bool half : {true, false})
            if (Shop::CheckChest(&save, stage, half) == Shop::Refusal::None)
                return MenuAction{MenuAction::Kind::OpenChest, stage, half};
    }
    return std::nullopt;
}

std::optional<MenuAction> CardToUnlock(const GameSaveData& save, const GameData& data) {
    for (const auto& card : data.armyDataSOList) {
        const int id = card->armyId;
        if (Shop::CheckUnlock(&save, id) == Shop::Refusal::None)
            return MenuAction{MenuAction::Kind::UnlockCard, id, false, 0, Shop::UnlockPrice()};
    }
    return std::nullopt;
}

std::optional<MenuAction> CardToStage(const GameSaveData& save, const GameData& data) {
    // Finds the strongest unlocked card off stage, then sets it against the weaker of the two on
    // stage. With cards 2 and 5 on stage and card 7 waiting, all at level 3, the weaker is 2 and 7
    // beats it, so 7 replaces 2.
    std::optional<int> best;
    for (const auto& card : data.armyDataSOList) {
        const int id = card->armyId;
        if (LevelOf(save, id) < 1 || Contains(save.armyOnStageIDList, id)) continue;
        if (!best || Stronger(save, id, *best)) best = id;
    }
    if (!best) return std::nullopt;
    if (save.armyOnStageIDList.size() < 2) return MenuAction{MenuAction::Kind::StageCard, *best};
    if (save.armyOnStageIDList.size() > 2) return std::nullopt;
    const int weakest = Stronger(save, save.armyOnStageIDList[0], save.armyOnStageIDList[1])
                            ? save.armyOnStageIDList[1]
                            : save.armyOnStageIDList[0];
    // The comparison is strict, so a swap is not undone on the next call: the card just taken off
    // cannot beat the one that replaced it at the same levels.
    if (!Stronger(save, *best, weakest)) return std::nullopt;
    return MenuAction{MenuAction::Kind::StageCard, *best, false, weakest};
}

// The cheapest affordable upgrade: the next skill or a level of a card on stage.
std::optional<MenuAction> UpgradeToBuy(const GameSaveData& save, const GameData& data) {
    std::optional<MenuAction> best;
    const auto consider = [&](const MenuAction& a) {
        // Only a lower price displaces the current choice, so at equal prices the skill,
        // considered first, wins over a card, and an earlier card on stage over a later one.
        if (!best || a.price < best->price) best = a;
    };
    const auto& skills = data.skillTreeDataSO.skills;
    // The highest applied skill ID serves as the index of the next skill: with 2 applied,
    // skills[2] is the third entry. The floor at 0 keeps a negative ID from turning into a huge
    // unsigned index.
    const std::size_t next = static_cast<std::size_t>(std::max(save.maxAppliedSkillID, 0));
    if (next < skills.size() && Shop::CheckSkill(&save, skills[next]) == Shop::Refusal::None)
        consider(MenuAction{MenuAction::Kind::BuySkill, skills[next].ID, false, 0,
                            skills[next].requiredGoldCount});
    for (const int id : save.armyOnStageIDList) {
        const int level = LevelOf(save, id);
        if (level < 1 || Shop::CheckCardLevel(&save, id) != Shop::Refusal::None) continue;
        consider(MenuAction{MenuAction::Kind::LevelCard, id, false, 0, Shop::CardLevelPrice(level)});
    }
    return best;
}

}  // namespace

std::string MenuAction::Describe() const {
    switch (kind) {
        case Kind::OpenChest:
            return fmt::format("open the {} chest of stage {}", half ? "half-way" : "finish", id);
        case Kind::UnlockCard:
            return fmt::format("unlock card {} ({} gold)", id, price);
        case Kind::StageCard:
            return replaces ? fmt::format("put card {} on stage in place of {}", id, replaces)
                            : fmt::format("put card {} on stage", id);
        case Kind::BuySkill:
            return fmt::format("buy skill {} ({} gold)", id, price);
        case Kind::LevelCard:
            return fmt::format("level card {} up ({} gold)", id, price);
    }
    return "?";
}

int CampaignShopper::LastStagePage(const GameSaveData& save, const GameData& data) {
    // With 11 stages, a record at 0 gives page 1 and one at 14 gives page 10. With a single stage
    // the result is 0, and the chest loop does not run.
    return std::min(std::max(save.currentStageIndex, 1), data.StageCount() - 1);
}

std::optional<MenuAction> CampaignShopper::NextAction(const GameSaveData& save, const GameData& data,
                                                      bool spend) {
    if (auto chest = ChestToOpen(save, data)) return chest;
    // This test comes after the chests, so they are opened even when spending is off.
    if (!spend) return std::nullopt;
    if (auto unlock = CardToUnlock(save, data)) return unlock;
    if (auto stage = CardToStage(save, data)) return stage;
    return UpgradeToBuy(save, data);
}

}  // namespace rg
