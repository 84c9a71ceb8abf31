/*
 * Closes a lost battle: it stops game time, shows the losing result and books what was earned.
 * Enter opens the panel and then calls PayOut, which fills it, adds the rewards to the live save
 * record and writes the save. The amounts shown and the amounts booked come from the same two
 * readings of the stage.
 */
#include "core/FailState.h"

#include <algorithm>

#include "common/Defines.h"
#include "core/GameManager.h"
#include "core/PauseController.h"
#include "core/StageManager.h"
#include "engine/base/Log.h"
#include "progression/SaveManager.h"
#include "ui/GameUI.h"
#include "ui/StatisticUI.h"

namespace rg {

namespace {

constexpr int kGoldId = Defines::GoldRewardId;
constexpr int kPlayerExpId = Defines::PlayerExpRewardId;

}  // namespace

void FailState::Enter() {
    if (!owner) return;
    owner->currentGameState = CurrentGameState::Fail;
    owner->PlaySound(SoundName::FailSound);
    if (owner->pauseController) owner->pauseController->Pause();
    if (rg::GameUI* ui = owner->GameUI(); ui && ui->tuning.statisticUI)
        ui->tuning.statisticUI->ShowResult(false);
    PayOut();
}

// Needs owner to be set, which Enter checks before calling. Each call adds the rewards again, so
// it has to run once per loss. Without a stage or a record it returns an empty list and books
// nothing.
std::vector<RewardPair> FailState::PayOut() {
    std::vector<RewardPair> list;
    StageManager* stage = StageManager::Instance();
    GameSaveData* save = owner->SavedData();
    if (!stage || !save) {
        engine::Log::Warn("fail: no battle to pay out");
        return list;
    }
    const int gold = stage->CurrentGold();
    const int exp = stage->CurrentPlayerExp();
    list.push_back({kGoldId, gold});
    list.push_back({kPlayerExpId, exp});

    // The record counts the waves beaten: the one being fought when the battle was lost does
    // not count. The result names the days as the HUD's day counter did (day 11 of 21 is
    // "11 days" of defence), as a won battle's result does.
    const int currentWave = owner->links.currentWave ? owner->links.currentWave() : 0;
    // With 11 waves started the record candidate is 10 while the panel shows 11. With none started
    // this is -1, which a first record stores as 0.
    const int wavesSurvived = currentWave - 1;
    if (rg::GameUI* ui = owner->GameUI(); ui && ui->tuning.statisticUI) {
        ui->tuning.statisticUI->SetContentInfo(std::max(currentWave, 0), stage->enemiesDeadCount());
        ui->tuning.statisticUI->SetRewardInfo(list);
    }

    save->currentGoldCount += gold;
    save->PlayerLevelSystem.AddExp(exp);
    const int stageIndex = owner->stageIndexLoaded;
    auto record = save->stageHighestRecordDict.find(stageIndex);
    if (record == save->stageHighestRecordDict.end())
        save->stageHighestRecordDict[stageIndex] = std::max(wavesSurvived, 0);
    else if (record->second < wavesSurvived)
        record->second = wavesSurvived;
    // Comes last so that the written save holds the gold, experience and record set above.
    if (SaveManager* saver = SaveManager::Instance()) saver->Save();
    return list;
}

void FailState::Exit() {
    if (!owner) return;
    if (rg::GameUI* ui = owner->GameUI(); ui && ui->tuning.statisticUI) ui->tuning.statisticUI->Hide();
}

}  // namespace rg
