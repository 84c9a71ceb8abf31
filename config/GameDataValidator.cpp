/*
 * Tests the loaded records against each other and against fixed limits, adding a fault for each
 * broken rule and going on. The four passes share no state but the fault list, so their order
 * decides only the order of the faults. The number of wave assets sets the range of stage indices
 * for waves, rewards and cards alike, and ids tie waves to enemy kinds and cards to soldiers,
 * rewards and pictures. Waves, skills and rewards take their key paths from `RecordOrigins`, since
 * they may come from a table or an asset file; the other paths are spelled out here.
 */
#include "config/GameDataValidator.h"

#include <fmt/format.h>

#include <map>
#include <set>

#include "common/Defines.h"
#include "config/GameData.h"

namespace rg {

namespace {

// These three ids share one number space with the army cards' ids: `CheckRewards` compares with
// them first and looks for a card only when none matches.
constexpr int kGoldId = Defines::GoldRewardId;
constexpr int kPlayerExpId = Defines::PlayerExpRewardId;
constexpr int kStaminaId = Defines::TiLiRewardId;
// The board takes the save's soldier count plus at most one more, and a piece has four cells.
constexpr int kMaxSkillSoldierCount = 3;

// Pool tags the game's code fixes; a unit kind must not take one of them.
const char* const kFixedPoolTags[] = {"HealthText", "ExplosionFX", "FireFX", "Arrow_Boss", "Ice"};

// Writes the key path of one list element: "a", "waves" and 2 give "a.waves[2]", while an empty
// path gives "waves[2]" without a leading dot.
std::string Element(const std::string& path, const std::string& key, std::size_t index) {
    return fmt::format("{}{}{}[{}]", path, path.empty() ? "" : ".", key, index);
}

}  // namespace

void GameDataValidator::Check(const GameData& data, const Origins& origins, DataFaults& faults) {
    CheckWaves(data, origins.waves, faults);
    CheckSkills(data, origins.skills, faults);
    CheckRewards(data, origins.rewards, faults);
    CheckKindsAndCards(data, origins, faults);
}

void GameDataValidator::CheckWaves(const GameData& data, const RecordOrigins& o, DataFaults& faults) {
    // The count of assets is also the count of stages, so ids that are in range and unique must
    // cover each stage once. With three assets, ids 0, 1, 3 fail because 3 is above 2, and ids 0,
    // 1, 1 fail on the repeat.
    const int stageCount = data.StageCount();
    if (stageCount == 0) faults.Add(o.file, "", "holds no stage; stage 0 at least is needed");
    std::map<int, std::size_t> firstOfStage;
    for (std::size_t i = 0; i < data.waveSOArray.size(); ++i) {
        const Wave_SO& asset = data.waveSOArray[i];
        auto fault = [&](const std::string& field, std::string problem) {
            faults.Add(o.file, o.At(i, field), std::move(problem));
        };
        // An id out of range is not entered in the map, so one record gets either the range fault
        // or the repeat fault, not both.
        if (asset.levelID < 0 || asset.levelID >= stageCount)
            fault("levelID", fmt::format("stage ids run from 0 to {} (one asset per stage), not {}",
                                         stageCount - 1, asset.levelID));
        else if (!firstOfStage.emplace(asset.levelID, i).second)
            fault("levelID", fmt::format("stage {} has waves already", asset.levelID));
        if (asset.timeBetweenWave < 0)
            fault("timeBetweenWave", fmt::format("must be at least 0, not {}", asset.timeBetweenWave));

        for (std::size_t w = 0; w < asset.waves.size(); ++w) {
            const WaveData& wave = asset.waves[w];
            const std::string path = Element(o.At(i, ""), o.Key("waves"), w);
            auto waveFault = [&](const char* key, std::string problem) {
                faults.Add(o.file, path + "." + key, std::move(problem));
            };
            if (wave.count < 1) waveFault("count", fmt::format("must be at least 1, not {}", wave.count));
            if (wave.timeBetweenEnemy < 0)
                waveFault("timeBetweenEnemy",
                          fmt::format("must be at least 0, not {}", wave.timeBetweenEnemy));
            if (wave.healthAmount < 1)
                waveFault("healthAmount", fmt::format("must be at least 1, not {}", wave.healthAmount));
            // Written as a negation so that a NaN would fail too; it would slip through `moveSpeed
            // <= 0`.
            if (!(wave.moveSpeed > 0))
                waveFault("moveSpeed", fmt::format("must be above 0, not {}", wave.moveSpeed));
            const CharacterStageInfo* kind = data.enemyStageDataSO.Find(wave.enemyID);
            if (!kind) {
                waveFault("enemyID", fmt::format("no enemy kind has id {}", wave.enemyID));
                // Without a kind there is nothing to compare `isBoss` with, and the code below
                // would follow a null pointer. The wave's own numbers have been checked by then.
                continue;
            }
            // The flag and the kind have to agree both ways. At most one of the two faults below
            // can apply to a wave, and both point at `isBoss`, though a wrong `enemyID` can be the
            // cause just as well.
            const bool boss = IsBossKind(kind->unitTemplate.kind);
            if (wave.isBoss && !boss)
                waveFault("isBoss",
                          fmt::format("enemy {} ({}) is not a boss", wave.enemyID, kind->unitTemplate.kind));
            if (!wave.isBoss && boss)
                waveFault("isBoss", fmt::format("enemy {} is a boss ({}): the wave must say isBoss",
                                                wave.enemyID, kind->unitTemplate.kind));
        }
    }
}

void GameDataValidator::CheckSkills(const GameData& data, const RecordOrigins& o, DataFaults& faults) {
    const auto& skills = data.skillTreeDataSO.skills;
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const Skill& s = skills[i];
        auto fault = [&](const std::string& field, std::string problem) {
            faults.Add(o.file, o.At(i, field), std::move(problem));
        };
        // Buying skill n applies the skill at position n - 1.
        if (s.ID != static_cast<int>(i) + 1)
            fault("ID", fmt::format("skills are listed in id order from 1: this one must be {}, not {}",
                                    i + 1, s.ID));
        if (s.requiredLevel < 0)
            fault("requiredLevel", fmt::format("must be at least 0, not {}", s.requiredLevel));
        if (s.requiredGoldCount < 0)
            fault("requiredGoldCount", fmt::format("must be at least 0, not {}", s.requiredGoldCount));
        if (s.sprite.empty()) fault("sprite", "must not be empty");
        // Only the amount that belongs to the skill's own type is checked; values in the other
        // amount fields are ignored. A new skill type needs a case here, or it is refused by the
        // default.
        switch (s.skillType) {
            case SkillType::AddFarmerHealth:
                if (s.farmerHealth < 1)
                    fault("farmerHealth", fmt::format("must be at least 1, not {}", s.farmerHealth));
                break;
            case SkillType::AddTowerHealth:
                if (s.towerHealth < 1)
                    fault("towerHealth", fmt::format("must be at least 1, not {}", s.towerHealth));
                break;
            case SkillType::SoldierCount:
                // Both ends are allowed: 1 and 3 pass, 0 and 4 fail.
                if (s.SoldierCount < 1 || s.SoldierCount > kMaxSkillSoldierCount)
                    fault("SoldierCount", fmt::format("must be between 1 and {}, not {}",
                                                      kMaxSkillSoldierCount, s.SoldierCount));
                break;
            case SkillType::reviveTowerHealth:
                // A fraction, not a percentage: 0.5 and 1 pass, 0 and 50 fail. The negated form
                // refuses NaN as well.
                if (!(s.reviveTowerHealth > 0 && s.reviveTowerHealth <= 1))
                    fault("reviveTowerHealth", fmt::format("must be a fraction above 0 and at most 1, not {}",
                                                           s.reviveTowerHealth));
                break;
            case SkillType::BattleExpBonus:
                if (!(s.battleExpBonus > 0 && s.battleExpBonus <= 1))
                    fault("battleExpBonus",
                          fmt::format("must be a fraction above 0 and at most 1, not {}", s.battleExpBonus));
                break;
            // An enum can hold a number that names none of its values, so such a type ends here
            // instead of passing unchecked.
            default:
                fault("skillType",
                      fmt::format("{} is not a skill type (1 to 5)", static_cast<int>(s.skillType)));
        }
    }
}

void GameDataValidator::CheckRewards(const GameData& data, const RecordOrigins& o, DataFaults& faults) {
    const auto& items = data.stageRecordRewardDataSO.StageRewardItemList;
    // Catches a second record for the same stage. Nothing here asks for each stage to have a
    // record, so a stage without rewards is accepted.
    std::set<int> stages;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const StageRewardItem& item = items[i];
        const std::string stageKey = o.At(i, "stageIndex");
        if (item.stageIndex < 0 || item.stageIndex >= data.StageCount())
            faults.Add(o.file, stageKey, fmt::format("there is no stage {}", item.stageIndex));
        else if (!stages.insert(item.stageIndex).second)
            faults.Add(o.file, stageKey, fmt::format("stage {} has rewards already", item.stageIndex));
        // Going by field name lets both lists share the checks while each fault still names the
        // list it came from.
        for (const char* field : {"halfRecordRewardList", "finishRecordRewardList"}) {
            // `field` is a plain character pointer, so it is made a string first; comparing the
            // pointers would compare addresses, not text.
            const auto& list = std::string(field) == "halfRecordRewardList" ? item.halfRecordRewardList
                                                                            : item.finishRecordRewardList;
            // The chest preview shows the first two items.
            if (list.size() < 2)
                faults.Add(o.file, o.At(i, field),
                           fmt::format("must hold at least 2 items, not {}", list.size()));
            for (std::size_t k = 0; k < list.size(); ++k) {
                const std::string path = Element(o.At(i, ""), o.Key(field), k);
                const int id = list[k].x;
                // `x` is the id of what is paid and `y` the amount. The numbers in the message are
                // literal text, so a change to the reward id constants has to be made there by
                // hand.
                if (id != kGoldId && id != kPlayerExpId && id != kStaminaId && !data.FindArmyData(id))
                    faults.Add(
                        o.file, path + "." + o.Key("x"),
                        fmt::format(
                            "{} is neither gold (2001), experience (2002), stamina (2003) nor an army card",
                            id));
                if (list[k].y < 1)
                    faults.Add(o.file, path + "." + o.Key("y"),
                               fmt::format("must be at least 1, not {}", list[k].y));
            }
        }
    }
}

void GameDataValidator::CheckKindsAndCards(const GameData& data, const Origins& o, DataFaults& faults) {
    // Pool tags: one kind per tag, none of the code's own.
    std::map<std::string, std::string> tagOwner;
    // One `tagOwner` map serves enemies and soldiers, so a tag used once in each file is caught
    // too. A tag the game reserves is still entered, and its second use therefore gets both
    // faults.
    auto checkTag = [&](const std::string& file, const std::string& path, const std::string& tag) {
        for (const char* fixed : kFixedPoolTags)
            if (tag == fixed)
                faults.Add(file, path, fmt::format("\"{}\" is a pool tag the game uses itself", tag));
        // `emplace` leaves an existing entry alone, so a third use of a tag still names the first
        // owner. Enemies are checked first, so a clash between the two files is reported at the
        // soldier.
        auto [it, added] = tagOwner.emplace(tag, file + " " + path);
        if (!added)
            faults.Add(file, path, fmt::format("\"{}\" is the pool tag of {} already", tag, it->second));
    };
    const auto& enemies = data.enemyStageDataSO.enemyDataList;
    for (std::size_t i = 0; i < enemies.size(); ++i)
        checkTag(o.enemyKindsFile, fmt::format("enemyDataList[{}].opTag", i), enemies[i].opTag);
    const auto& soldiers = data.armyStageDataSO.armyDataList;
    for (std::size_t i = 0; i < soldiers.size(); ++i) {
        const std::string path = fmt::format("armyDataList[{}]", i);
        checkTag(o.armyKindsFile, path + ".opTag", soldiers[i].opTag);
        // First half of a two-way match: each soldier kind needs a card with its id, and the
        // card's kind decides which unit the soldier's template must name. The loop over the cards
        // below checks the other direction.
        const ArmyDataSO* card = data.FindArmyData(soldiers[i].id);
        if (!card) {
            faults.Add(o.armyKindsFile, path + ".id", fmt::format("no army card has id {}", soldiers[i].id));
        } else if (soldiers[i].unitTemplate.kind != ArmyKindName(card->Kind())) {
            faults.Add(o.armyKindsFile, path + ".template.kind",
                       fmt::format("card {} is a {} card, so its soldier must be a {}, not {}", card->armyId,
                                   ArmyKindName(card->Kind()), ArmyKindName(card->Kind()),
                                   soldiers[i].unitTemplate.kind));
        }
    }

    const auto& cards = data.armyDataSOList;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const std::string path = fmt::format("armyDataSOList[{}]", i);
        const ArmyDataSO& card = *cards[i];
        // Second half of the match. With cards 1 and 2 but a soldier kind for 1 only, the loop
        // above finds nothing wrong and card 2 is reported here.
        if (!data.armyStageDataSO.Find(card.armyId))
            faults.Add(o.armyCardsFile, path + ".armyId",
                       fmt::format("card {} has no soldier kind in {}", card.armyId, o.armyKindsFile));
        // Only the upper end is tested here: with three stages, 2 passes and 3 is refused.
        if (card.unlockStageIndex >= data.StageCount())
            faults.Add(o.armyCardsFile, path + ".unlockStageIndex",
                       fmt::format("there is no stage {}", card.unlockStageIndex));
    }
    // There is no record to point at when the card is absent, so the fault names the whole list.
    if (!data.FindArmyData(Defines::starterArmyCardId))
        faults.Add(o.armyCardsFile, "armyDataSOList",
                   fmt::format("the starter card {} is missing", Defines::starterArmyCardId));

    // Every item a reward can pay needs its picture.
    std::vector<int> paid{kGoldId, kPlayerExpId, kStaminaId};
    // Goes by the cards themselves, not by the rewards listed, so a new card needs a picture even
    // if no chest pays it.
    for (const auto& card : cards) paid.push_back(card->armyId);
    for (int id : paid)
        if (!data.rewardImageDataSO.SpriteOf(id))
            faults.Add(o.rewardImagesFile, "rewardSpriteList",
                       fmt::format("reward id {} has no picture", id));
}

}  // namespace rg
