/*
 * Plays a timed victory sequence and then turns the battle's totals into rewards. Confetti
 * normally runs to its end and calls RefreshStatisticUI and Save, while CompletePendingPayOut does
 * the same booking early. RefreshStatisticUI has to come before Book, which adds the gold and exp
 * it computed. The paidOut flag keeps the two paths from both paying.
 */
#include "core/SuccessState.h"

#include <climits>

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

void SuccessState::Enter() {
    if (!owner) return;
    owner->currentGameState = CurrentGameState::Success;
    // The state component is reused for later wins, so a flag left over from the last one would
    // make Confetti skip this pay-out.
    paidOut = false;
    StopSequence(confetti);
    confetti = StartSequence(Confetti());
    owner->PlaySound(SoundName::ConfettiSound);
}

engine::Sequence SuccessState::Confetti() {
    rg::GameUI* ui = owner->GameUI();
    if (ui && ui->tuning.confettiParticle) ui->tuning.confettiParticle->SetActive(true);
    // The battle keeps running under the confetti.
    co_await engine::WaitSeconds(kConfettiSeconds);
    // Looked up again because the HUD may have changed or gone during the wait.
    ui = owner->GameUI();
    if (ui && ui->tuning.confettiParticle) ui->tuning.confettiParticle->SetActive(false);
    if (owner->pauseController) owner->pauseController->Pause();
    if (ui && ui->tuning.statisticUI) ui->tuning.statisticUI->ShowResult(true);
    if (paidOut) co_return;  // a quit under the confetti has paid already
    RefreshStatisticUI();
    Save();
}

void SuccessState::CompletePendingPayOut() {
    if (!owner || paidOut || owner->currentGameState != CurrentGameState::Success) return;
    RefreshStatisticUI();
    Book();
}

// Does more than display: the card fragments are granted here and not in Book, so every further
// call would grant them again.
std::vector<RewardPair> SuccessState::RefreshStatisticUI() {
    std::vector<RewardPair> list;
    StageManager* stage = StageManager::Instance();
    GameSaveData* save = owner->SavedData();
    if (!stage || !save) {
        engine::Log::Warn("success: no battle to pay out");
        return list;
    }
    // Both amounts lose their fraction: with a bonus of 0.5, 33 gold would pay 49.
    gold = static_cast<int>((1.0f + Defines::goldBonus) * static_cast<float>(stage->CurrentGold()));
    exp = static_cast<int>((1.0f + Defines::playerExpBonus) * static_cast<float>(stage->CurrentPlayerExp()));
    list.push_back({kGoldId, gold});
    list.push_back({kPlayerExpId, exp});

    const int stageIndex = owner->stageIndexLoaded;
    const int fragments = (stageIndex == 0 || stageIndex == 1) ? kEarlyStageFragments : kStageFragments;
    for (int cardId : save->armyOnStageIDList) {
        auto card = save->armyLevelDict.find(cardId);
        if (card == save->armyLevelDict.end() || !card->second) {
            engine::Log::Warn("success: card {} is on stage but not owned; no fragments for it", cardId);
            continue;
        }
        // Granted and listed together, so the panel shows fragments only for cards that received
        // them.
        card->second->AddExp(fragments);
        list.push_back({cardId, fragments});
    }

    const int currentWave = owner->links.currentWave ? owner->links.currentWave() : 0;
    if (rg::GameUI* ui = owner->GameUI(); ui && ui->tuning.statisticUI) {
        ui->tuning.statisticUI->SetContentInfo(currentWave, stage->enemiesDeadCount());
        ui->tuning.statisticUI->SetRewardInfo(list);
    }
    return list;
}

void SuccessState::Save() {
    Book();
    if (SaveManager* saver = SaveManager::Instance()) saver->Save();
}

void SuccessState::Book() {
    GameSaveData* save = owner->SavedData();
    if (!save) return;
    // Set only once there is a record to book into; without one the pay-out stays open.
    paidOut = true;
    const int stageIndex = owner->stageIndexLoaded;
    const int next = stageIndex + 1;
    // With no stage count available, INT_MAX lifts the upper limit. With 10 stages, winning index
    // 8 unlocks 9, but winning 9 gives next = 10, which fails the test below. Replaying an early
    // stage cannot lower the index.
    const int stageCount = owner->links.stageCount ? owner->links.stageCount() : INT_MAX;
    // Winning the last stage unlocks nothing.
    if (next <= stageCount - 1 && save->currentStageIndex < next) save->currentStageIndex = next;
    save->currentGoldCount += gold;
    save->PlayerLevelSystem.AddExp(exp);

    const int currentWave = owner->links.currentWave ? owner->links.currentWave() : 0;
    auto record = save->stageHighestRecordDict.find(stageIndex);
    // The record only rises, and a stage without an entry gets one even at wave 0.
    if (record == save->stageHighestRecordDict.end() || record->second < currentWave)
        save->stageHighestRecordDict[stageIndex] = currentWave;
}

void SuccessState::Exit() {
    // Stopped first, so that nothing pauses the game or opens the result panel after the state has
    // ended.
    StopSequence(confetti);
    if (!owner) return;
    if (rg::GameUI* ui = owner->GameUI(); ui && ui->tuning.statisticUI) ui->tuning.statisticUI->Hide();
}

}  // namespace rg
