#include "progression/TiLiManager.h"

#include <algorithm>

#include "common/GameSaveData.h"
#include "engine/Time.h"
#include "progression/Clock.h"
#include "progression/GainItemsUI.h"

namespace rg {

std::int64_t TiLiManager::GetCurTimeStamp() { return Clock::Current().UnixSeconds(); }

void TiLiManager::OnEnable() {
    listeners += GainItemsUI::OnReviveTiLi.Subscribe([this](int amount) { AddTiLi(amount); });
}

void TiLiManager::OnDisable() { listeners.Clear(); }

void TiLiManager::InitializeTiLi(int lastTiLi, std::int64_t lastTimeStamp, int secondsCountLeft) {
    if (lastTimeStamp != 0) {
        currentTiLi = std::min(lastTiLi + GetOfflineTiLi(lastTimeStamp, secondsCountLeft), maxTiLi);
    } else {
        // Never hidden: the saved count as it is, and the clock starts now.
        currentTiLi = lastTiLi;
        timeStamp = GetCurTimeStamp();
    }
    if (GameSaveData* save = (saveRecord ? saveRecord() : nullptr)) save->currrentTiLi = currentTiLi;
    isInitialized = true;
}

int TiLiManager::GetOfflineTiLi(std::int64_t lastTimeStamp, int secondsCountLeft) {
    // Counted in 32 bits like the saved values; a clock moved back gives a negative credit.
    const std::int64_t nowSeconds = GetCurTimeStamp();
    const std::int32_t elapsed = static_cast<std::int32_t>(nowSeconds - lastTimeStamp);
    const std::int32_t span = std::max(1, reviveSecondsSpan);
    timeStamp = nowSeconds - (elapsed % span) - (span - secondsCountLeft);
    return elapsed / span;
}

void TiLiManager::AddTiLi(int TiLi) {
    currentTiLi += TiLi;
    OnTiLiRefresh.Invoke(currentTiLi);
    if (GameSaveData* save = (saveRecord ? saveRecord() : nullptr)) save->currrentTiLi = currentTiLi;
}

void TiLiManager::Update() {
    // The clock stands still while stamina is full.
    if (!isInitialized || currentTiLi >= maxTiLi) return;
    timer += engine::Time::deltaTime;
    if (timer <= interval) return;
    timer = 0.0f;
    const std::int64_t nowSeconds = GetCurTimeStamp();
    const std::int32_t span = std::max(1, reviveSecondsSpan);
    if (nowSeconds - timeStamp > span) {
        AddTiLi(1);
        timeStamp = nowSeconds;
    }
    const std::int32_t countdown = static_cast<std::int32_t>(span + timeStamp - nowSeconds) % span;
    if (GameSaveData* save = (saveRecord ? saveRecord() : nullptr)) save->countLeftSeconds = countdown;
    OnCountDown.Invoke(countdown);
}

}  // namespace rg
