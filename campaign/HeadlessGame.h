#pragma once
// The real game run headless for the simulated campaign: a world with the game's scenes, a
// private save folder, a clock that follows game time (one second per 60 frames, so stamina
// comes back while the player plays, and waiting for it is moving the clock on), and the
// computer player on every battle's board. Everything the campaign does goes through the game
// as a player's would: battles are started with the stage page's start button and played by
// the bot, results are left by their return button, and every menu action is a row of taps on
// the menu's own controls (the names the automation console taps).
//
// One per process: the game keeps its single instances in statics. Owned by the campaign tool's
// main(); main thread only.

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardBot.h"
#include "campaign/CampaignShopper.h"
#include "engine/base/TempFolder.h"

namespace engine {
class Renderer;
class RenderBackend;
class World;
}  // namespace engine

namespace rg {

class GameData;
class GameSaveData;
class GameSession;
class LevelLoader;
class TestClock;

// How one battle ended, as its result screen and the battle's state showed it.
struct BattleResult {
    enum class Outcome { Won, Lost, Stuck, Error };
    Outcome outcome = Outcome::Error;
    int stage = 0;
    int towerHp = 0;      // the base tower's hit points left
    int towerMaxHp = 0;   // and its maximum
    int towerDamage = 0;  // hit points the tower lost over the battle, heals left aside
    int wave = 0;         // the wave reached, of `waveAmount`
    int waveAmount = 0;
    int battleLevel = 0;
    int kills = 0;
    double seconds = 0.0;            // game seconds from the start of the battle to its result
    int mistakes = 0;                // placements the bot got wrong on purpose
    int revives = 0;                 // revives taken (a full board offers one)
    std::vector<int> towerHpByWave;  // the tower's hit points when each wave came in
    std::string error;               // for `Error`: what went wrong

    bool won() const { return outcome == Outcome::Won; }
    static const char* Name(Outcome outcome);
};

struct HeadlessGameSettings {
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;  // authored data from a folder
    std::filesystem::path saveDir;                 // empty: a fresh temporary folder, removed at the end
    BoardBot::Skill skill;
    bool takeRevive = true;  // the player takes the revive a full board offers
};

class HeadlessGame {
public:
    explicit HeadlessGame(HeadlessGameSettings settings);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Sets the game up and steps it until its start-up has settled in the first battle (a new
    // save) or the menu. False with `error` when the data or the start-up is at fault.
    bool Start(std::string& error);

    // Steps `n` frames (the clock follows; each new board gets its bot).
    void Frames(int n = 1);
    // Steps until `done` or `maxFrames`; whether `done` held.
    template <typename F>
    bool RunUntil(F done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames();
        }
        return done();
    }
    // Taps the control `name` (a name or an `A/B` path), then steps a few frames.
    bool Tap(const std::string& name, std::string* error = nullptr);
    // Taps until the tap goes through (a cover or an animation may be in the way for a while).
    bool TapWhenReady(const std::string& name, std::string* error = nullptr, int tries = 40);

    // The live save record (null before the start-up).
    GameSaveData* Record() const;
    const GameData& Data() const;
    std::string StateName() const;
    bool InMenu() const;
    bool InBattle() const;
    engine::World& World() { return *world_; }

    // Plays one battle of `stage`: started from the menu's stage page (or already running, as
    // the first battle of a new save is), played by the bot to its result, and left for the
    // menu through the result screen.
    BattleResult PlayBattle(int stage);
    // Loads the stage scene of `stage` and at once the menu again, as a player coming back from
    // a battle finds it: built anew from the record. For battles a test plays by hand.
    bool ReenterMenu(int stage, std::string& error);

    // Difficulty probes: each battle unlocks the next stage as soon as it runs, won or not, so
    // that the menu that follows offers it.
    bool unlockNextStage = false;

    // The menu visit a player makes on entering: follows the menu tour while it runs and looks
    // at the army tab, which gives every card its entry in the record.
    bool LookAround(std::string& error);
    // Carries out one menu action through the menu's controls; false (with `error`) when the
    // record does not show the change the action should have made.
    bool Perform(const MenuAction& action, std::string& error);
    // Waits until stamina is at least `points`, as a player leaving the game open would: the
    // clock moves on and the stamina manager credits its points. The seconds waited.
    double WaitForStamina(int points);

    static constexpr int kFramesPerSecond = 60;

private:
    bool ShowTab(int tab, std::string& error);
    bool ShowStagePage(int stage, std::string& error);
    bool CloseRewardPanel(std::string& error);
    bool LevelUpThroughDetail(int card, std::string& error);
    nlohmann::json Menu();
    LevelLoader* Loader() const;
    bool Settle(int maxFrames = 1200);

    HeadlessGameSettings settings_;
    BoardBot::Skill botSkill_;  // the skill of every battle's computer player
    std::filesystem::path saveDir_;
    engine::TempFolder ownSaveDir_;  // the save folder when none was given
    std::unique_ptr<TestClock> clock_;
    std::unique_ptr<GameSession> session_;  // outlives the world
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::RenderBackend> backend_;
    std::unique_ptr<engine::Renderer> renderer_;
    int clockFrames_ = 0;
};

}  // namespace rg
