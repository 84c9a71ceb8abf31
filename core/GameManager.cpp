/*
 * Drives the game from launch to quit around one live save record. Start runs a sequence that
 * registers this object as the save source, loads the record, restores what depends on it and
 * opens the first scene, after a login on one platform. RestoreSavaData is where a record comes in
 * and GenerateSaveData where it goes out, so the code in between edits savedData in place. Hiding
 * and quitting both stamp the time and save, and purchases reach the record through ApplySkill.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <climits>

#include "common/Defines.h"
#include "config/SkillTreeDataSO.h"
#include "core/LevelLoader.h"
#include "core/PauseState.h"
#include "core/SuccessState.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "platform/PlatFormModule.h"
#include "platform/WXReport.h"
#include "progression/Clock.h"
#include "progression/SaveManager.h"
#include "progression/TiLiManager.h"
#include "ui/GameUI.h"
#include "ui/MenuUI.h"

namespace rg {

namespace {

// A skill's gain added to a saved total, saturating at the int range instead of wrapping.
int SaturatedSum(int total, int gain) {
    // The sum is made in long long, since int overflow is undefined: INT_MAX plus 1 becomes
    // 2147483648 there and is clamped back to 2147483647.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(total) + gain, INT_MIN, INT_MAX));
}

// How long start-up waits for a mini-game save read before it says so in the log.
constexpr float kSlowSaveWarningSeconds = 5.0f;

}  // namespace

void GameManager::Awake() {
    // A first manager already being destroyed does not count, so a new one may take its place.
    // Destroying the whole object may not take effect before later callbacks run, which is why
    // Start and OnDestroy test IsInstance again.
    if (GameManager* first = Instance(); first && first != this && !first->IsBeingDestroyed()) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
}

void GameManager::Start() {
    if (!IsInstance()) return;
    startUp = StartSequence(StartUp());
}

void GameManager::OnDestroy() {
    if (!IsInstance()) return;
    hideSubscription.Reset();
    // The save manager was given a pointer to this object in StartUp; it is withdrawn here so that
    // no later save or load uses a dead source.
    if (SaveManager* save = SaveManager::Instance()) save->RegisterSavable(nullptr);
}

rg::GameUI* GameManager::GameUI() const { return gameUI.Get(); }

rg::MenuUI* GameManager::MenuUI() const { return menuUI.Get(); }

void GameManager::RegisterGameUI(rg::GameUI& ui) { gameUI = &ui; }

void GameManager::RegisterMenuUI(rg::MenuUI& ui) { menuUI = &ui; }

const GameSaveData* GameManager::GenerateSaveData() {
    // Until stamina has been initialized, the stamp still marks the previous session's end, which
    // InitSaveData needs to credit the time away. Moving it earlier would lose that time. The
    // result is null before a record is adopted.
    if (savedData && tiLiManager && tiLiManager->isInitialized)
        savedData->TimeStamp = TiLiManager::GetCurTimeStamp();
    return savedData.get();
}

void GameManager::RestoreSavaData(std::unique_ptr<GameSaveData> data) {
    savedData = data ? std::move(data) : std::make_unique<GameSaveData>();
    // A record adopted later (the cloud copy) must not leave the level pointer on the old one.
    currentPlayerLevelSystem = &savedData->PlayerLevelSystem;
}

engine::Sequence GameManager::StartUp() {
    SaveManager* save = SaveManager::Instance();
    if (save) {
        // Must come before Load: the record arrives through RestoreSavaData on the registered
        // source, and the wait below ends only when that has set savedData.
        save->RegisterSavable(this);
    } else {
        engine::Log::Error(
            "start-up: the manager scene has no save manager; playing on a new record that is never saved");
    }

    if (PlatFormModule::CurrentPlatformType() == PlatformType::WX) {
        if (MiniGameHost* host = PlatFormModule::MiniGame())
            hideSubscription = host->OnHide([this](const AppHideResult& result) { OnHide(result); });
    }

    if (save)
        save->Load();
    else
        RestoreSavaData(nullptr);
    // The mini-game read answers on a later frame; a local read has answered already.
    if (!savedData) {
        // Unscaled time keeps counting even if game time is stopped. The limit only triggers a
        // single warning; the loop goes on waiting for as long as no record arrives.
        const double askedAt = engine::Time::unscaledTime;
        bool warned = false;
        while (!savedData) {
            co_await engine::NextFrame();
            if (!warned && engine::Time::unscaledTime - askedAt > kSlowSaveWarningSeconds) {
                engine::Log::Warn("start-up: still waiting for the save to be read");
                warned = true;
            }
        }
    }

    InitSaveData();

    if (PlatFormModule::CurrentPlatformType() != PlatformType::DizIzaZuza)
        StartGame();
    else
        LoginAndStart();
}

void GameManager::InitSaveData() {
    currentPlayerLevelSystem = &savedData->PlayerLevelSystem;
    // Stamina takes the saved count, stamp and leftover seconds together, so this has to run
    // before anything moves TimeStamp to the present.
    if (tiLiManager)
        tiLiManager->InitializeTiLi(savedData->currrentTiLi, savedData->TimeStamp,
                                    savedData->countLeftSeconds);
    else
        engine::Log::Error("start-up: no stamina manager is set; stamina stays as saved");
    // The daily free share of the power-up menu comes back on a new day.
    const std::string today = Clock::Current().ShortDate();
    // A record with no share date is treated like one from another day. Only the flag is reset
    // here; the stored date stays as it is.
    if (!savedData->currentShareDate || *savedData->currentShareDate != today)
        savedData->isPowerUpSharedToday = false;
}

void GameManager::StartGame() {
    WXReport::ReportEnterGame();
    gameStarted = true;
    if (!StageLoader) {
        engine::Log::Error("start-up: no scene loader is set; no scene can be loaded");
        return;
    }
    if (savedData->currentStageIndex == 0) {
        // Until stage 0 is won, every launch starts there with the input guide and the starter army.
        savedData->isStageHandleInputGuideFinished = false;
        // The army is put into the record before the transition starts, so the battle scene can
        // find it there.
        InitArmy();
        StageLoader->StartTransition(true, 0);
    } else {
        StageLoader->StartTransition(false, 0);
    }
}

void GameManager::InitArmy() {
    // Replaces the card's level entry and, below, the whole line-up, so repeated launches before
    // the first win begin with the same army.
    savedData->armyLevelDict[Defines::starterArmyCardId] =
        std::make_shared<ArmyLevelSystem>(Defines::starterArmyLevel);
    savedData->armyOnStageIDList = {Defines::starterArmyCardId};
}

// Tries an existing access token first and falls back to an interactive login. Success on either
// path starts the game and then logs the profile; a failed login does not start it. Without a
// login service the game starts at once, and a refused client identifier is logged but does not
// stop the token request.
void GameManager::LoginAndStart() {
    if (!loginService) {
        engine::Log::Error("start-up: DizIzaZuza needs a login service; starting without signing in");
        StartGame();
        return;
    }
    if (std::optional<LoginError> error = loginService->Init(loginSettings.clientId))
        engine::Log::Error("login: the service refused the client identifier: {}", error->message);

    // The callbacks may answer after this manager is gone, so they capture a handle instead of
    // this and return when it reads null.
    engine::Handle<GameManager> self(this);
    loginService->GetAccessToken([self](const std::optional<LoginError>& tokenError) {
        GameManager* manager = self.Get();
        if (!manager) return;
        if (!tokenError) {
            engine::Log::Info("已登录");
            manager->StartGame();
            manager->LogProfile();
            return;
        }
        engine::Log::Info("当前未登录");
        manager->loginService->Login([self](const std::optional<LoginError>& loginError) {
            GameManager* manager = self.Get();
            if (!manager) return;
            if (!loginError) {
                engine::Log::Info("登录成功");
                manager->StartGame();
                manager->LogProfile();
                return;
            }
            // An error that did not come from the service is reported and ends here. Service
            // errors, cancelling included, are logged and still go on to the profile.
            if (!loginError->serviceError) {
                manager->ReportUnhandled(*loginError);
                return;
            }
            engine::Log::Info("encounter exception:{} message:{}", loginError->code, loginError->message);
            if (loginError->code == LoginService::kErrorCancelled) engine::Log::Info("登录取消");
            manager->LogProfile();
        });
    });
}

void GameManager::LogProfile() {
    nlohmann::ordered_json profile = loginService->CurrentProfile();
    engine::Handle<GameManager> self(this);
    // The second fetch is started from the first one's callback, so the two run in order and a
    // failure of the first prevents the second. Only the second result is logged.
    loginService->FetchProfile([self](const std::optional<LoginError>& first, const nlohmann::ordered_json&) {
        GameManager* manager = self.Get();
        if (!manager) return;
        if (first) {
            manager->ReportUnhandled(*first);
            return;
        }
        manager->loginService->FetchProfile(
            [self](const std::optional<LoginError>& second, const nlohmann::ordered_json& fetched) {
                GameManager* manager = self.Get();
                if (!manager) return;
                if (second) {
                    manager->ReportUnhandled(*second);
                    return;
                }
                engine::Log::Debug("{}", fetched.dump());
            });
    });
}

void GameManager::ReportUnhandled(const LoginError& error) {
    engine::Log::Error("login: unhandled error {}: {}", error.code, error.message);
}

void GameManager::OnHide(const AppHideResult&) {
    // Losing focus and then being minimised is one hide.
    if (appHidden) return;
    appHidden = true;
    // Other states are left as they are; the rest of the hide still stamps and saves.
    if (currentGameState == CurrentGameState::Battle) ChangeState<PauseState>();
    if (!savedData) return;  // hidden before the save was read: nothing to keep yet
    const bool miniGame = PlatFormModule::CurrentPlatformType() == PlatformType::WX;
    if (miniGame && isGuidingMenuUI) {
        // A menu guide interrupted by hiding the mini-game counts as finished.
        isGuidingMenuUI = false;
        if (rg::MenuUI* menu = MenuUI(); menu && menu->NoviceGuide) menu->NoviceGuide->Hide();
        savedData->isMenuUIGuideFinished = true;
    }
    savedData->TimeStamp = TiLiManager::GetCurTimeStamp();
    if (miniGame) WXReport::ReportStageInfoByHideMiniProgram(stageIndexLoaded, savedData->currentStageIndex);
    if (SaveManager* save = SaveManager::Instance()) save->Save();
}

void GameManager::OnShow() { appHidden = false; }

void GameManager::SaveOnQuit() {
    if (!savedData) return;
    // A win whose pay-out still waits for the confetti's end goes into this save.
    if (currentGameState == CurrentGameState::Success)
        if (SuccessState* success = GetState<SuccessState>()) success->CompletePendingPayOut();
    const bool miniGame = PlatFormModule::CurrentPlatformType() == PlatformType::WX;
    if (miniGame && isGuidingMenuUI) {
        isGuidingMenuUI = false;
        savedData->isMenuUIGuideFinished = true;
    }
    // The time away from here on earns stamina at the next start.
    savedData->TimeStamp = TiLiManager::GetCurTimeStamp();
    if (miniGame) WXReport::ReportStageInfoByHideMiniProgram(stageIndexLoaded, savedData->currentStageIndex);
    if (SaveManager* save = SaveManager::Instance()) save->Save();
}

// maxAppliedSkillID is a high-water mark: with it at 3, skill 3 is ignored and skill 4 reads index
// 3. Applying 5 straight after 3 would shut out 4 for good, so ids must arrive in order.
void GameManager::ApplySkill(int skillID) {
    if (!savedData) return;
    // Each skill is applied once, in rising id order.
    if (savedData->maxAppliedSkillID >= skillID) return;
    // Ids start at 1. An id of 0 that passed the check above would wrap to a huge index and fail
    // the range test.
    const std::size_t index = static_cast<std::size_t>(skillID - 1);
    if (!SkillDataSO || index >= SkillDataSO->skills.size()) {
        engine::Log::Error("skills: skill {} is not in the skill list; nothing applied", skillID);
        return;
    }
    // Moved only once the skill is known to exist, so an unknown id leaves the record untouched
    // and can be tried again.
    savedData->maxAppliedSkillID = skillID;
    const Skill& skill = SkillDataSO->skills[index];
    switch (skill.skillType) {
        case SkillType::AddFarmerHealth:
            savedData->skillAddedHealth = SaturatedSum(savedData->skillAddedHealth, skill.farmerHealth);
            break;
        case SkillType::AddTowerHealth:
            savedData->basementHealth = SaturatedSum(savedData->basementHealth, skill.towerHealth);
            break;
        case SkillType::SoldierCount:
            // Set, not added: the newest skill's count replaces the earlier one, while the other
            // kinds accumulate.
            savedData->soldierCount = skill.SoldierCount;
            break;
        case SkillType::reviveTowerHealth:
            savedData->baseMentReviveHealthPercentage += skill.reviveTowerHealth;
            break;
        case SkillType::BattleExpBonus:
            savedData->battleExpBonus += skill.battleExpBonus;
            break;
    }
}

void GameManager::PlaySound(SoundName sound) const {
    if (links.playSound) links.playSound(sound);
}

}  // namespace rg
