#pragma once
// The one long-lived controller of the game: a state machine on an object of the manager scene
// whose states are the game states, and the save source of the save manager. It holds what the
// states and screens reach through it: the pause controller, the scene loader, the stamina
// manager, the battle HUD and menu screen of the scene loaded last, the live save record, the
// player's level system and the skill list.
//
// Single instance: it cannot use `Singleton<T>` (it is a machine) and keeps its own rule: the
// first manager created becomes `Instance`; a later one, made while the first lives, removes its
// own scene object at creation. `Instance` is never cleared by hand: it reads null once the
// manager's object has been freed.
//
// Start-up (`Start`, once every object of the manager scene exists) is a timed sequence: it
// registers the save source, hooks the mini-game's app-hidden event, loads the save and waits
// for the record, restores stamina and the daily share flag from it, signs in on `DizIzaZuza`,
// and then sends a player who has not yet won stage 0 straight into it with the starter army,
// anyone else to the menu. Before the record arrives `SavedData()` is null and no game logic
// runs. Main thread only.

#include <memory>
#include <string>

#include "common/GameSaveData.h"
#include "core/CurrentGameState.h"
#include "core/GameFlowLinks.h"
#include "core/StateMachine.h"
#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "platform/LoginService.h"
#include "platform/MiniGameHost.h"
#include "progression/ISavable.h"

namespace rg {

class GameUI;
class LevelLoader;
class LevelSystem;
class MenuUI;
class PauseController;
struct SkillTreeDataSO;
class TiLiManager;

class GameManager : public StateMachine, public ISavable {
public:
    // Set when the manager scene is built.
    PauseController* pauseController = nullptr;
    LevelLoader* StageLoader = nullptr;
    TiLiManager* tiLiManager = nullptr;

    // The live manager, or null.
    static GameManager* Instance() { return instance.Get(); }
    // The live manager's save record, or null (no manager, or the save not read yet).
    static GameSaveData* CurrentSave() {
        GameManager* manager = Instance();
        return manager ? manager->SavedData() : nullptr;
    }

    // The screens of the scene loaded last; empty before the first load and once that scene
    // is gone.
    engine::Handle<rg::GameUI> gameUI;
    engine::Handle<rg::MenuUI> menuUI;
    // The live save record; null until the save has been read.
    std::unique_ptr<GameSaveData> savedData;
    // Always the `PlayerLevelSystem` of `savedData`.
    LevelSystem* currentPlayerLevelSystem = nullptr;
    // The skill ladder; set when the manager scene is built. Not owned.
    const SkillTreeDataSO* SkillDataSO = nullptr;
    CurrentGameState currentGameState = CurrentGameState::None;
    bool isGuidingTetrisInput = false;
    bool isGuidingMenuUI = false;
    // The stage the last battle transition loaded; written by the scene loader before the load.
    int stageIndexLoaded = 0;

    // The account login used on `DizIzaZuza` and its client identifier; set when the manager
    // scene is built. Not owned.
    LoginService* loginService = nullptr;
    LoginSettings loginSettings;
    // What the flow needs from the audio, the wave spawner, the power-ups and the guides.
    GameFlowLinks links;

    rg::GameUI* GameUI() const;
    rg::MenuUI* MenuUI() const;
    GameSaveData* SavedData() const { return savedData.get(); }
    LevelSystem* CurrentPlayerLevelSystem() const { return currentPlayerLevelSystem; }

    // Each screen stores itself when it starts.
    void RegisterGameUI(rg::GameUI& ui);
    void RegisterMenuUI(rg::MenuUI& ui);

    // ISavable: the live record itself, and adopting a record read (null: a new one).
    // The live record, its `TimeStamp` moved to now once stamina runs: the stamina it holds is
    // counted up to this moment, so a later start credits only the time after this save.
    const GameSaveData* GenerateSaveData() override;
    void RestoreSavaData(std::unique_ptr<GameSaveData> data) override;

    // Applies a bought skill to the save record; called by the skill tree on a purchase.
    void ApplySkill(int skillID);

    // The app went out of sight, on any platform: the window lost focus or was minimised, or
    // the mini-game host hid it (its hide event is subscribed on WX). Once per hide, until
    // `OnShow`: pauses a running battle (the pause panel stays up for the player to close),
    // stamps the time for stamina and saves. On WX it also closes an interrupted menu guide
    // for good and reports the stage.
    void OnHide(const AppHideResult& result);
    // The app is back in sight; the battle stays paused. The next hide counts again.
    void OnShow();
    // The program is about to end: stamps the time for stamina and saves, without pausing (on
    // WX with the hide's guide rule and report).
    void SaveOnQuit();

    // True once start-up has started the first scene transition.
    bool HasStartedGame() const { return gameStarted; }

    // Plays a sound of the flow through the audio link (silent while the link is unset).
    void PlaySound(SoundName sound) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // True when the creation step kept this manager (false for a second one being removed).
    bool IsInstance() const { return Instance() == this; }

private:
    engine::Sequence StartUp();
    void InitSaveData();
    void StartGame();
    void InitArmy();
    void LoginAndStart();
    // Reads the profile once, fetches it twice and logs the last one.
    void LogProfile();
    void ReportUnhandled(const LoginError& error);

    static inline engine::Handle<GameManager> instance;

    engine::SequenceHandle startUp;
    engine::Subscription hideSubscription;
    bool appHidden = false;  // between a hide and the next show
    bool gameStarted = false;
};

}  // namespace rg
