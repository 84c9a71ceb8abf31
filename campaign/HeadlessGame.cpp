/*
 * Drives the game by stepping its world frame by frame and tapping named controls, then reads the
 * outcome back from the save record and from the JSON descriptions of menu and state. Start must
 * succeed first, since the other methods use the world, clock and session it makes. Game time
 * passes only inside Frames, so each wait is a loop of steps with a limit, and a wait that runs
 * out becomes an error text or a Stuck result instead of a hang. Steps that change the record are
 * judged by the record afterwards, not by whether the taps went through.
 */
#include "campaign/HeadlessGame.h"

#include <fmt/format.h>

#include "army/MyBasement.h"
#include "common/GameSaveData.h"
#include "config/GameData.h"
#include "core/GameManager.h"
#include "core/LevelLoader.h"
#include "engine/base/Paths.h"
#include "engine/core/World.h"
#include "engine/draw/HeadlessRenderBackend.h"
#include "engine/draw/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "progression/Clock.h"
#include "scenes/GameSetup.h"
#include "scenes/MenuScene.h"
#include "units/Health.h"

namespace rg {
namespace {

// Each step covers the same 1/60 second however long it takes to compute, so a battle's length in
// game time does not depend on the machine.
constexpr float kFrame = 1.0f / HeadlessGame::kFramesPerSecond;
// Twenty minutes of play is a stuck battle.
constexpr int kBattleFrameLimit = 20 * 60 * HeadlessGame::kFramesPerSecond;
// The menu's tabs.
constexpr int kArmyTab = 0;
constexpr int kBattleTab = 1;
constexpr int kSkillTab = 2;
// Frames after a tap, for the tap's panels and tweens to come up.
constexpr int kFramesAfterTap = 6;

// The control the menu tour rings for each event it waits for.
const char* GuideTap(const std::string& waitsFor) {
    // The event names are matched exactly as the game spells them. An unknown one gives null,
    // which LookAround reports as an error.
    if (waitsFor == "ClickBottomArmyBtn") return "TabButton0";
    if (waitsFor == "GuideArmy") return "TabButton1";
    if (waitsFor == "EnterSkilPanel") return "TabButton2";
    if (waitsFor == "ClickFirstSkillBtn") return "SkillBtn_1";
    if (waitsFor == "ClickSkillDetailBtn") return "SkillDetailSlot/unlockBtn";
    return nullptr;
}

int CardLevel(const GameSaveData& save, int card) {
    const auto it = save.armyLevelDict.find(card);
    // -1 marks a card without an entry, apart from an entry at level 0. The shopper's LevelOf
    // reads both as 0.
    return it == save.armyLevelDict.end() || !it->second ? -1 : it->second->GetCurrentLevel();
}

bool OnStage(const GameSaveData& save, int card) {
    for (const int id : save.armyOnStageIDList)
        if (id == card) return true;
    return false;
}

bool Collected(const std::vector<int>& list, int stage) {
    for (const int s : list)
        if (s == stage) return true;
    return false;
}

}  // namespace

const char* BattleResult::Name(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "won";
        case Outcome::Lost:
            return "lost";
        case Outcome::Stuck:
            return "stuck";
        case Outcome::Error:
            return "error";
    }
    return "?";
}

HeadlessGame::HeadlessGame(HeadlessGameSettings settings) : settings_(std::move(settings)) {}

HeadlessGame::~HeadlessGame() {
    // The resets are spelled out because members are otherwise destroyed after this body, which
    // would be after the save folder is gone. The world goes before the session, which has to
    // outlive it, and the renderer before the backend it refers to. ownSaveDir_ is filled only
    // when Start made the folder itself, so a folder given in the settings is not the one removed
    // here.
    world_.reset();
    renderer_.reset();
    backend_.reset();
    session_.reset();
    clock_.reset();
    engine::Paths::SetPersistentDataPath("");
    ownSaveDir_.Remove();
}

bool HeadlessGame::Start(std::string& error) {
    if (settings_.saveDir.empty()) {
        ownSaveDir_ = engine::TempFolder("campaign");
        if (!ownSaveDir_.ok()) {
            error = "no temporary save folder: " + ownSaveDir_.error();
            return false;
        }
        saveDir_ = ownSaveDir_.path();
    } else {
        saveDir_ = settings_.saveDir;
        std::filesystem::create_directories(saveDir_);
    }
    // The save path has to be set before SetUpGame, so that the game starts on this folder's
    // record and not on one elsewhere.
    engine::Paths::SetPersistentDataPath(saveDir_.string());
    clock_ = std::make_unique<TestClock>();
    engine::WorldOptions options;
    options.seed = settings_.seed;
    options.headless = true;
    world_ = std::make_unique<engine::World>(options);
    backend_ = std::make_unique<engine::HeadlessRenderBackend>();
    renderer_ = std::make_unique<engine::Renderer>(*backend_);
    botSkill_ = settings_.skill;
    // The bot turns the revive down only when the player is not meant to take it; otherwise it
    // would decline the offer that PlayBattle is about to tap.
    botSkill_.turnsDownRevive = !settings_.takeRevive;
    GameSettings gs;
    gs.dataDir = settings_.dataDir;
    std::string why;
    session_ = SetUpGame(*world_, *renderer_, gs, why);
    if (!session_) {
        error = why;
        return false;
    }
    // Up to 600 frames, ten game seconds, for the start-up to run. Only then does Settle make
    // sense, as it needs the manager's loader.
    if (!RunUntil([] { return GameManager::Instance() && GameManager::Instance()->HasStartedGame(); }, 600)) {
        error = "the game's start-up never ran";
        return false;
    }
    if (!Settle()) {
        error = "the first scene never finished loading";
        return false;
    }
    return true;
}

void HeadlessGame::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Done before every step, so a board that appeared in the last step has its bot before it
        // moves on.
        BoardBot::AttachTo(*world_, botSkill_);
        world_->Step(kFrame);
        // The remainder carries over between calls: after 45 frames and then 20, the clock has
        // moved on one second and clockFrames_ stands at 5.
        if (++clockFrames_ == kFramesPerSecond) {
            clockFrames_ = 0;
            clock_->Advance(1);
        }
    }
}

bool HeadlessGame::Tap(const std::string& name, std::string* error) {
    std::string why;
    const bool ok = engine::EventSystem::Ensure(*world_)->Click(name, &why);
    if (!ok && error) *error = fmt::format("tap {}: {}", name, why);
    // The frames run after a failed tap too, so every Tap costs six frames. The returned value is
    // that of the click itself, not of anything that happens in those frames.
    Frames(kFramesAfterTap);
    return ok;
}

bool HeadlessGame::TapWhenReady(const std::string& name, std::string* error, int tries) {
    // A failed try costs 6 + 15 = 21 frames, so the default 40 tries wait at most 840 frames, or
    // 14 game seconds. After a success, `error` may still hold the text of an earlier miss, so
    // callers must go by the return value.
    for (int i = 0; i < tries; ++i) {
        if (Tap(name, error)) return true;
        Frames(15);
    }
    return false;
}

GameSaveData* HeadlessGame::Record() const {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->SavedData() : nullptr;
}

// Valid only after a successful Start, since there is no session to read from before that.
const GameData& HeadlessGame::Data() const { return *session_->data; }

std::string HeadlessGame::StateName() const { return CurrentGameStateName(*world_); }

bool HeadlessGame::InMenu() const {
    GameManager* manager = GameManager::Instance();
    // State and scene must agree. While a change is under way and only one of them has switched,
    // the game counts as neither in the menu nor in a battle.
    return manager && manager->currentGameState == CurrentGameState::Menu &&
           world_->scenes().GetSceneByName(LevelLoader::kMenuScene);
}

bool HeadlessGame::InBattle() const {
    GameManager* manager = GameManager::Instance();
    return manager && manager->currentGameState == CurrentGameState::Battle &&
           world_->scenes().GetSceneByName(LevelLoader::kStageScene);
}

bool HeadlessGame::Settle(int maxFrames) {
    // Scenes may still be fading or loading after InMenu or InBattle holds, so callers wait for
    // this as well before they go on.
    return RunUntil(
        [] {
            GameManager* manager = GameManager::Instance();
            return manager && manager->StageLoader && manager->StageLoader->RunningTransitions() == 0;
        },
        maxFrames);
}

nlohmann::json HeadlessGame::Menu() { return DescribeMenu(*world_); }

BattleResult HeadlessGame::PlayBattle(int stage) {
    BattleResult result;
    result.stage = stage;
    // Turns the result into an Error but keeps the figures gathered so far, so a battle that was
    // won can still come back as Error with its kills and waves when the menu fails to return.
    const auto fail = [&](std::string why) {
        result.outcome = BattleResult::Outcome::Error;
        result.error = std::move(why);
        return result;
    };
    // A battle already running, such as a new save's first, is taken over as it is, and the stage
    // check below finds out whether it is the one asked for.
    if (!InBattle()) {
        std::string error;
        if (!InMenu()) return fail("neither in the menu nor in a battle (" + StateName() + ")");
        if (!ShowStagePage(stage, error)) return fail(error);
        if (!TapWhenReady("startGameBtn", &error)) return fail(error);
        if (!RunUntil([this] { return InBattle(); }, 1200) || !Settle())
            return fail("the battle never began");
    }
    GameManager* manager = GameManager::Instance();
    // The record only ever moves up and stops at the last stage: with 11 stages, playing stage 3
    // raises it to at least 4, and playing stage 10 leaves it at 10 at most.
    if (unlockNextStage) {
        GameSaveData& save = *Record();
        save.currentStageIndex =
            std::max(save.currentStageIndex, std::min(stage + 1, Data().StageCount() - 1));
    }
    if (manager->stageIndexLoaded != stage)
        return fail(fmt::format("stage {} was loaded instead of {}", manager->stageIndexLoaded, stage));

    // Revive is not an end: the loop goes on through it until the game settles on Success or Fail.
    const auto over = [] {
        const CurrentGameState s = GameManager::Instance()->currentGameState;
        return s == CurrentGameState::Success || s == CurrentGameState::Fail;
    };
    int frames = 0;
    const engine::Handle<MyBasement> towerHandle(world_->FindObjectOfType<MyBasement>(true));
    int lastHp = towerHandle && towerHandle->health ? towerHandle->health->HP() : 0;
    while (!over() && frames < kBattleFrameLimit) {
        Frames();
        ++frames;
        // Every hit the tower takes, whatever heals it afterwards.
        if (const MyBasement* t = towerHandle.Get(); t && t->health) {
            const int hp = t->health->HP();
            // Only drops are added up. Readings of 100, 80, 95 and 70 give 20 + 25 = 45, although
            // the tower ends just 30 lower.
            if (hp < lastHp) result.towerDamage += lastHp - hp;
            lastHp = hp;
        }
        // A full board offers one revive a battle; the player takes it.
        if (settings_.takeRevive && manager->currentGameState == CurrentGameState::Revive && Tap("reviveBtn"))
            ++result.revives;
        // The tower's hit points as each wave comes in, for telling which waves hurt.
        if (frames % kFramesPerSecond == 0) {
            const nlohmann::json state = DescribeState(*world_);
            const int wave = state.value("battle", nlohmann::json::object()).value("wave", 0);
            // Entry i belongs to wave i + 1. The state is read once a second, so if the wave goes
            // from 3 to 5 between two readings, both new entries get the same hit points.
            while (static_cast<int>(result.towerHpByWave.size()) < wave)
                result.towerHpByWave.push_back(state.value("base", nlohmann::json::object()).value("hp", 0));
        }
    }
    result.seconds = frames / static_cast<double>(kFramesPerSecond);
    const nlohmann::json state = DescribeState(*world_);
    const nlohmann::json battle = state.value("battle", nlohmann::json::object());
    const nlohmann::json base = state.value("base", nlohmann::json::object());
    result.towerHp = base.value("hp", 0);
    result.towerMaxHp = base.value("maxHp", 0);
    result.wave = battle.value("wave", 0);
    result.waveAmount = battle.value("waveAmount", 0);
    result.battleLevel = battle.value("level", 0);
    result.kills = battle.value("kills", 0);
    if (const BoardBot* bot = world_->FindObjectOfType<BoardBot>()) result.mistakes = bot->mistakesMade;
    if (!over()) {
        result.outcome = BattleResult::Outcome::Stuck;
        // With no result there is no return button to tap, so the loader is asked for the menu
        // directly.
        Loader()->LoadMenu();
    } else {
        result.outcome = manager->currentGameState == CurrentGameState::Success ? BattleResult::Outcome::Won
                                                                                : BattleResult::Outcome::Lost;
        std::string error;
        // The return button shows once the result has counted its pay-out.
        if (!TapWhenReady("returnToMenuBtn", &error, 120)) return fail(error);
    }
    if (!RunUntil([this] { return InMenu(); }, 1200) || !Settle()) return fail("the menu never came back");
    return result;
}

bool HeadlessGame::ReenterMenu(int stage, std::string& error) {
    // Through the stage scene and back, as from a battle: the menu is built anew from the record.
    Loader()->LoadStage(stage);
    // The stage must be up before the menu is asked for. Right after LoadStage the old menu may
    // still be showing, and waiting for InMenu alone would accept it.
    if (!RunUntil([this] { return InBattle(); }, 1200) || !Settle()) {
        error = "the stage scene never came up";
        return false;
    }
    Loader()->LoadMenu();
    if (!RunUntil([this] { return InMenu(); }, 1200) || !Settle()) {
        error = "the menu never came back";
        return false;
    }
    return true;
}

LevelLoader* HeadlessGame::Loader() const {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->StageLoader : nullptr;
}

bool HeadlessGame::LookAround(std::string& error) {
    if (!InMenu()) {
        error = "not in the menu (" + StateName() + ")";
        return false;
    }
    Frames(120);  // past the loading cover
    for (int step = 0; step < 12; ++step) {
        Frames(90);  // the step's delay
        const nlohmann::json guide = DescribeState(*world_)["guide"];
        // The tour is over, or was never running, once the guide is missing or belongs to another
        // tour. At most 12 steps are followed.
        if (!guide.is_object() || guide.value("tour", "") != "menu") break;
        const char* tap = GuideTap(guide.value("waitsFor", ""));
        if (!tap) {
            error = "the menu tour waits for " + guide.dump() + ", which the campaign does not know";
            return false;
        }
        if (!TapWhenReady(tap, &error)) return false;
    }
    return ShowTab(kArmyTab, error);
}

bool HeadlessGame::ShowTab(int tab, std::string& error) {
    // The tab on show does not take taps.
    if (Menu().value("tab", -1) == tab) return true;
    return TapWhenReady(fmt::format("TabButton{}", tab), &error);
}

bool HeadlessGame::ShowStagePage(int stage, std::string& error) {
    if (!ShowTab(kBattleTab, error)) return false;
    for (int i = 0; i < 40; ++i) {
        // The page is read anew on every pass instead of counting taps, so a tap that turned no
        // page is simply repeated. From page 7 to page 4, prevBtn is tapped three times and the
        // fourth read ends the loop.
        const nlohmann::json record = Menu().value("waveRecord", nlohmann::json());
        if (!record.is_object()) {
            error = "the battle tab shows no stage record";
            return false;
        }
        const int shown = record.value("stageIndex", -1);
        if (shown == stage) return true;
        if (!TapWhenReady(shown < stage ? "nextBtn" : "prevBtn", &error)) return false;
        // Time for the new page to appear; reading too early would see the old one and tap once
        // too often.
        Frames(20);
    }
    error = fmt::format("the stage page {} was never reached", stage);
    return false;
}

bool HeadlessGame::CloseRewardPanel(std::string& error) {
    // The return is enabled some time after the panel opens, so this waits up to 20 game seconds
    // for it before tapping.
    const bool ready = RunUntil(
        [this] {
            const nlohmann::json panel = Menu().value("rewardPanel", nlohmann::json());
            return panel.is_object() && panel.value("returnEnabled", false);
        },
        20 * kFramesPerSecond);
    if (!ready) {
        error = "the reward panel never offered its return";
        return false;
    }
    return TapWhenReady("GainItemsUI/returnBtn", &error);
}

bool HeadlessGame::LevelUpThroughDetail(int card, std::string& error) {
    const nlohmann::json detail = Menu().value("detail", nlohmann::json());
    // Makes sure the panel belongs to the card meant before anything is paid for; a missing panel
    // or ID fails here as well.
    if (!detail.is_object() || detail.value("armyID", 0) != card) {
        error = fmt::format("the detail panel of card {} did not open", card);
        return false;
    }
    if (!Tap("ArmyDetail/levelUpBtn", &error)) return false;
    Frames(3 * kFramesPerSecond);       // the level-up panel plays its count
    Tap("ArmyCardLevelUpUI/closeBtn");  // it may have closed by itself
    return TapWhenReady("ArmyDetail/closeBtn", &error);
}

bool HeadlessGame::Perform(const MenuAction& action, std::string& error) {
    GameSaveData& save = *Record();
    const std::string card = fmt::format("ArmyCardSlot_{}", action.id);
    switch (action.kind) {
        case MenuAction::Kind::OpenChest: {
            if (!ShowStagePage(action.id, error)) return false;
            if (!TapWhenReady(action.half ? "WaveRecordUI/halfBtn" : "WaveRecordUI/finishBtn", &error))
                return false;
            // The list is a reference into the live record, so the check after it sees what the
            // tap has just added.
            const auto& list =
                action.half ? save.halfRewardGotStageIndexList : save.finishRewardGotStageIndexList;
            if (!Collected(list, action.id)) {
                error = action.Describe() + ": the chest paid nothing";
                return false;
            }
            return CloseRewardPanel(error);
        }
        case MenuAction::Kind::UnlockCard:
        case MenuAction::Kind::LevelCard: {
            // Unlocking and levelling take the same path and both must raise the level by exactly
            // one. For an unlock, an entry at 0 has to read 1 afterwards.
            const int before = CardLevel(save, action.id);
            if (!ShowTab(kArmyTab, error) || !Tap(card + "/SelfBtn", &error) ||
                !Tap(card + "/levelUpBtn", &error) || !LevelUpThroughDetail(action.id, error))
                return false;
            if (CardLevel(save, action.id) != before + 1) {
                error = action.Describe() + ": the card's level did not rise";
                return false;
            }
            return true;
        }
        case MenuAction::Kind::StageCard: {
            if (!ShowTab(kArmyTab, error) || !Tap(card + "/SelfBtn", &error) ||
                !Tap(card + "/useBtn", &error))
                return false;
            // With both places taken, the choice is completed by tapping the card that has to
            // leave. For a free place `replaces` is 0 and this tap is left out.
            if (action.replaces && !Tap(fmt::format("ArmyCardSlot_{}/SelfBtn", action.replaces), &error))
                return false;
            if (!OnStage(save, action.id) || (action.replaces && OnStage(save, action.replaces))) {
                error = action.Describe() + ": the cards on stage did not change";
                return false;
            }
            return true;
        }
        case MenuAction::Kind::BuySkill: {
            if (!ShowTab(kSkillTab, error) || !Tap(fmt::format("SkillBtn_{}", action.id), &error) ||
                !Tap("SkillDetailSlot/unlockBtn", &error))
                return false;
            // Skills are bought in order, so the highest applied ID must now be this one: after
            // buying skill 3 it reads 3.
            if (save.maxAppliedSkillID != action.id) {
                error = action.Describe() + ": the skill was not bought";
                return false;
            }
            return true;
        }
    }
    return false;
}

double HeadlessGame::WaitForStamina(int points) {
    const std::int64_t start = clock_->UnixSeconds();
    // Each round moves the clock by 180 seconds plus the two that pass during the frames, so three
    // rounds return 546. The loop gives up after 200 rounds, so a caller that depends on the
    // points should look at the record again.
    for (int i = 0; i < 200 && Record() && Record()->currrentTiLi < points; ++i) {
        // A regeneration period goes by; the stamina manager's next check credits the point.
        clock_->Advance(180);
        Frames(2 * kFramesPerSecond);
    }
    return static_cast<double>(clock_->UnixSeconds() - start);
}

}  // namespace rg
