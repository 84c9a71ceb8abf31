/*
 * Plays a run of stages through the game handed in and turns what happened into a report that can
 * be written as JSON. Each attempt goes through preparation, battle and menu visit, and the
 * stage's row is completed with a snapshot of the save. Earnings and spending are not reported by
 * the game; they are worked out by comparing the player's holdings before and after a step, so the
 * place where each holding is taken decides what gets counted. A failure travels up as a text,
 * which ends the run and is stored in the report next to the rows gathered so far.
 */
#include "campaign/Campaign.h"

#include <fmt/format.h>

#include <algorithm>

#include "common/Defines.h"
#include "common/GameSaveData.h"
#include "config/GameData.h"

namespace rg {
namespace {

// Stamina a battle start takes.
constexpr int kBattleStamina = 5;
// Menu actions in one visit before the tool calls it a loop.
constexpr int kActionsPerVisit = 200;

nlohmann::json BattleJson(const BattleResult& b) {
    nlohmann::json j = {{"outcome", BattleResult::Name(b.outcome)},
                        {"towerHp", b.towerHp},
                        {"towerMaxHp", b.towerMaxHp},
                        {"towerDamage", b.towerDamage},
                        {"wave", b.wave},
                        {"waveAmount", b.waveAmount},
                        {"battleLevel", b.battleLevel},
                        {"kills", b.kills},
                        {"seconds", b.seconds},
                        {"mistakes", b.mistakes},
                        {"revives", b.revives},
                        {"towerHpByWave", b.towerHpByWave}};
    if (!b.error.empty()) j["error"] = b.error;
    return j;
}

}  // namespace

// JSON object keys are strings, so card ids are converted. Both maps start as explicit objects, so
// a row without cards writes {} instead of null.
nlohmann::json StageReport::ToJson() const {
    nlohmann::json battlesJson = nlohmann::json::array();
    for (const BattleResult& b : battles) battlesJson.push_back(BattleJson(b));
    nlohmann::json cards = nlohmann::json::object();
    for (const auto& [id, level] : cardLevels) cards[std::to_string(id)] = level;
    nlohmann::json fragments = nlohmann::json::object();
    for (const auto& [id, count] : cardFragments) fragments[std::to_string(id)] = count;
    return {{"stage", stage},
            {"attempts", attempts},
            {"won", won},
            {"battles", battlesJson},
            {"battleSeconds", battleSeconds},
            {"waitSeconds", waitSeconds},
            {"goldEarned", goldEarned},
            {"goldSpent", goldSpent},
            {"fragmentsEarned", fragmentsEarned},
            {"fragmentsSpent", fragmentsSpent},
            {"skillsBought", skillsBought},
            {"actions", actions},
            {"skillLevel", skillLevel},
            {"cardLevels", cards},
            {"cardFragments", fragments},
            {"onStage", onStage},
            {"playerLevel", playerLevel},
            {"gold", gold},
            {"towerHp", towerHp},
            {"towerMaxHp", towerMaxHp}};
}

nlohmann::json CampaignReport::ToJson() const {
    nlohmann::json rows = nlohmann::json::array();
    for (const StageReport& s : stages) rows.push_back(s.ToJson());
    nlohmann::json j = {{"finished", finished}, {"stages", rows}};
    if (!error.empty()) j["error"] = error;
    return j;
}

Campaign::Campaign(HeadlessGame& game, CampaignSettings settings, BattleFn battle)
    : game_(game), settings_(settings), battle_(std::move(battle)) {
    // Tests the member, because the parameter has already been moved from. The fallback captures
    // this and is therefore tied to this Campaign object.
    if (!battle_) battle_ = [this](int stage) { return game_.PlayBattle(stage); };
}

Campaign::Wealth Campaign::Holding() const {
    Wealth w;
    const GameSaveData* save = game_.Record();
    if (!save) return w;
    w.gold = save->currentGoldCount;
    for (const auto& [id, card] : save->armyLevelDict)
        if (card) w.fragments += card->GetCurrentExp();
    w.skill = save->maxAppliedSkillID;
    return w;
}

// Books only the net change between two holdings: gold going from 100 to 70 adds 30 to goldSpent,
// while a gain and an equal cost inside one step cancel out. A skill number rising from 2 to 4
// records skills 3 and 4.
void Campaign::Account(StageReport& row, const Wealth& before, const Wealth& after) {
    const int gold = after.gold - before.gold;
    (gold >= 0 ? row.goldEarned : row.goldSpent) += std::abs(gold);
    const int fragments = after.fragments - before.fragments;
    (fragments >= 0 ? row.fragmentsEarned : row.fragmentsSpent) += std::abs(fragments);
    for (int skill = before.skill + 1; skill <= after.skill; ++skill) row.skillsBought.push_back(skill);
}

void Campaign::Snapshot(StageReport& row) const {
    const GameSaveData* save = game_.Record();
    if (!save) return;
    row.skillLevel = save->maxAppliedSkillID;
    row.cardLevels.clear();
    row.cardFragments.clear();
    for (const auto& [id, card] : save->armyLevelDict) {
        if (!card) continue;
        // A card at level 0 is left out of cardLevels but still lists its fragments.
        if (card->GetCurrentLevel() > 0) row.cardLevels[id] = card->GetCurrentLevel();
        row.cardFragments[id] = card->GetCurrentExp();
    }
    row.onStage = save->armyOnStageIDList;
    row.playerLevel = save->PlayerLevelSystem.GetCurrentLevel();
    row.gold = save->currentGoldCount;
}

// Returns true once the shopper has no further action. On false, error holds the reason and the
// row keeps what was booked up to then.
bool Campaign::VisitMenu(StageReport& row, bool spend, std::string& error) {
    Wealth before = Holding();
    const bool looked = game_.LookAround(error);
    // Booked before the result is checked, so a tour that fails halfway still shows what it
    // changed.
    Account(row, before, Holding());
    if (!looked) return false;
    for (int i = 0; i < kActionsPerVisit; ++i) {
        const auto action = CampaignShopper::NextAction(*game_.Record(), game_.Data(), spend);
        if (!action) return true;
        before = Holding();
        const bool done = game_.Perform(*action, error);
        // Chests earn; everything else spends.
        const Wealth after = Holding();
        // A chest only ever adds to the earned totals; a drop in gold or fragments here is not
        // booked as spending.
        if (action->kind == MenuAction::Kind::OpenChest) {
            row.goldEarned += std::max(after.gold - before.gold, 0);
            row.fragmentsEarned += std::max(after.fragments - before.fragments, 0);
        } else {
            Account(row, before, after);
        }
        // Recorded before the result is checked, so a failed action is the last one listed.
        row.actions.push_back(action->Describe());
        if (!done) return false;
    }
    error = "the menu visit never ended (the same action over and over?)";
    return false;
}

// Tops the save up to the wanted number of skills, capped at the skills the data has. With one
// skill applied and three wanted, it buys entries 1 and 2 of the zero-based list. The loop relies
// on each purchase raising maxAppliedSkillID; once the target is reached, later calls do nothing.
bool Campaign::GiveSkills(std::string& error) {
    GameSaveData* save = game_.Record();
    const auto& skills = game_.Data().skillTreeDataSO.skills;
    const int owned = std::min(settings_.skillsOwned, static_cast<int>(skills.size()));
    while (save && save->maxAppliedSkillID < owned) {
        const auto& skill = skills[static_cast<std::size_t>(std::max(save->maxAppliedSkillID, 0))];
        // Each pass grants the experience asked for the next level; the guard stops after 100
        // passes per skill if the required level is still not reached.
        for (int guard = 0; guard < 100 && save->PlayerLevelSystem.GetCurrentLevel() < skill.requiredLevel;
             ++guard)
            save->PlayerLevelSystem.AddExp(save->PlayerLevelSystem.GetExpRequiredForNextLevel());
        save->currentGoldCount += skill.requiredGoldCount;
        const MenuAction buy{MenuAction::Kind::BuySkill, skill.ID, false, 0, skill.requiredGoldCount};
        if (!game_.Perform(buy, error)) return false;
    }
    return true;
}

CampaignReport Campaign::Run() {
    CampaignReport report;
    const GameData& data = game_.Data();
    // Clamped to the data's last stage: with 10 stages, both -1 and 50 give 9.
    const int last = settings_.lastStage < 0 ? data.StageCount() - 1
                                             : std::min(settings_.lastStage, data.StageCount() - 1);
    const bool probe = settings_.everyStageOnce;
    if (probe && game_.Record()) game_.Record()->isMenuUIGuideFinished = true;
    // Assigned in both modes, so an ordinary run clears what a probe set on the same game.
    game_.unlockNextStage = probe;

    for (int stage = std::max(settings_.firstStage, 0); stage <= last; ++stage) {
        StageReport row;
        row.stage = stage;
        // At least one attempt is made, even when maxAttempts is 0 or negative.
        const int attempts = probe ? 1 : std::max(settings_.maxAttempts, 1);
        for (int attempt = 0; attempt < attempts && !row.won; ++attempt) {
            // When the game already stands in a battle, there is no menu to buy from and no start
            // to pay for, so the gifts and the stamina wait are skipped.
            if (!game_.InBattle()) {
                std::string error;
                if (probe && !GiveSkills(error)) {
                    report.error = fmt::format("stage {}: {}", stage, error);
                    break;
                }
                if (game_.Record()->currrentTiLi < kBattleStamina)
                    row.waitSeconds += game_.WaitForStamina(kBattleStamina);
            }
            // Taken after the gifts and the wait, so given gold and skills do not count as earned
            // or bought.
            const Wealth before = Holding();
            const BattleResult battle = battle_(stage);
            Account(row, before, Holding());
            row.battles.push_back(battle);
            row.attempts = attempt + 1;
            row.battleSeconds += battle.seconds;
            row.towerHp = battle.towerHp;
            row.towerMaxHp = battle.towerMaxHp;
            if (battle.outcome == BattleResult::Outcome::Error) {
                report.error = fmt::format("stage {}: {}", stage, battle.error);
                break;
            }
            row.won = battle.won();
            // The visit takes place after a win and in a probe too, just without spending;
            // AfterLoss looks at the battle just fought.
            const bool spend = !probe && (settings_.spend == SpendMode::Always ||
                                          (settings_.spend == SpendMode::AfterLoss && !row.won));
            std::string error;
            if (!VisitMenu(row, spend, error)) {
                report.error = fmt::format("stage {}: {}", stage, error);
                break;
            }
        }
        // Also reached after an error, so the stage that stopped the run still gets its row.
        Snapshot(row);
        report.stages.push_back(std::move(row));
        // Reads the stored row, because the local one has been moved from. A lost stage ends an
        // ordinary run but not a probe.
        if (!report.error.empty() || (!probe && !report.stages.back().won)) break;
    }
    // The count catches a run that stopped early: stages 2 to 5 need four rows. A probe with any
    // lost stage is not finished.
    report.finished =
        report.error.empty() &&
        static_cast<int>(report.stages.size()) == last + 1 - std::max(settings_.firstStage, 0) &&
        std::all_of(report.stages.begin(), report.stages.end(), [](const StageReport& s) { return s.won; });
    return report;
}

}  // namespace rg
