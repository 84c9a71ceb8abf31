#pragma once
// One simulated player's whole campaign: from a fresh save it plays stage 0, then each next
// stage; after every battle it comes back to the menu, follows the menu tour while it runs,
// looks at its army, opens every chest it has reached, and (by its spending mode) spends what
// it has through the spending rules of `CampaignShopper`; a lost stage is retried, with the
// stamina it needs waited for, until it is won or the attempts run out. It keeps, per stage,
// the attempts until the first win, the time played and waited, the gold and fragments earned
// and spent, the skills bought, the card levels and the tower's hit points left.
//
// The probe mode (`everyStageOnce`) measures difficulty at equal purchases instead: every stage
// is played once, whatever the result, with no purchase at all (the menu tour, which would buy
// the first skill, is marked done, and a lost stage's successor is unlocked by hand), or with
// only the first `skillsOwned` skills, given.
//
// The battles are the game's own (`HeadlessGame::PlayBattle`) unless a test hands in its own.
// Owned by the campaign tool's main() (or a test); main thread only.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "campaign/CampaignShopper.h"
#include "campaign/HeadlessGame.h"

namespace rg {

struct CampaignSettings {
    SpendMode spend = SpendMode::AfterLoss;
    int firstStage = 0;   // the stage the game stands at (a fresh save: 0)
    int lastStage = -1;   // the last stage to play; -1: the data's last
    int maxAttempts = 8;  // attempts at one stage before the campaign gives up
    bool everyStageOnce = false;
    // For the probe: the first this many skills are bought before the first battle from the
    // menu (their gold and the player level they need are given), so that what one skill is
    // worth shows as the difference between two probes.
    int skillsOwned = 0;
};

// What one stage of the campaign took.
struct StageReport {
    int stage = 0;
    int attempts = 0;  // battles until the first win (all of them when never won)
    bool won = false;
    std::vector<BattleResult> battles;
    double battleSeconds = 0.0;  // game time in battle over all attempts
    double waitSeconds = 0.0;    // time waited for stamina
    int goldEarned = 0, goldSpent = 0;
    int fragmentsEarned = 0, fragmentsSpent = 0;
    std::vector<int> skillsBought;     // in the order bought
    std::vector<std::string> actions;  // every menu action carried out, as described
    // After the stage's last menu visit:
    int skillLevel = 0;                // the last skill bought
    std::map<int, int> cardLevels;     // unlocked cards and their levels
    std::map<int, int> cardFragments;  // fragments held, of every card the record has
    std::vector<int> onStage;
    int playerLevel = 0;
    int gold = 0;
    int towerHp = 0, towerMaxHp = 0;  // of the stage's last battle

    nlohmann::json ToJson() const;
};

struct CampaignReport {
    std::vector<StageReport> stages;
    bool finished = false;  // every stage up to the last was won
    std::string error;      // a fault of the game or the tool that stopped the campaign

    nlohmann::json ToJson() const;
};

class Campaign {
public:
    // Plays a battle of the stage from the menu (or in the first battle) and comes back to
    // the menu.
    using BattleFn = std::function<BattleResult(int stage)>;

    Campaign(HeadlessGame& game, CampaignSettings settings, BattleFn battle = {});

    // Plays the campaign from where the game stands (a started game).
    CampaignReport Run();

private:
    // What the player holds, to tell earnings from spending.
    struct Wealth {
        int gold = 0;
        int fragments = 0;
        int skill = 0;
    };
    Wealth Holding() const;
    static void Account(StageReport& row, const Wealth& before, const Wealth& after);
    // The visit after a battle: the tour, the army tab, chests, and purchases when `spend`.
    bool VisitMenu(StageReport& row, bool spend, std::string& error);
    void Snapshot(StageReport& row) const;
    // The probe's given skills, bought through the menu with gold and levels handed over first.
    bool GiveSkills(std::string& error);

    HeadlessGame& game_;
    CampaignSettings settings_;
    BattleFn battle_;
};

}  // namespace rg
