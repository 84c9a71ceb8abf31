#include "progression/TiLiManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "common/GameSaveData.h"
#include "engine/base/Time.h"
#include "progression/Clock.h"

namespace rg {

std::int64_t TiLiManager::GetCurTimeStamp() { return Clock::Current().UnixSeconds(); }

void TiLiManager::OnEnable() { Listen(); }

void TiLiManager::SetRewardSource(RewardSource source) {
    listenToRewards = std::move(source);
    if (isActiveAndEnabled()) Listen();
}

void TiLiManager::Listen() {
    listeners.Clear();
    if (listenToRewards) listeners += listenToRewards([this](int amount) { AddTiLi(amount); });
}

void TiLiManager::OnDisable() { listeners.Clear(); }

namespace {

// Stamina sums are taken in 64 bits and saturate at the int range, so no saved count can wrap.
int SaturatedTiLi(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

void TiLiManager::InitializeTiLi(int lastTiLi, std::int64_t lastTimeStamp, int secondsCountLeft) {
    if (lastTimeStamp != 0) {
        const std::int64_t offline = GetOfflineTiLi(lastTimeStamp, secondsCountLeft);
        currentTiLi = SaturatedTiLi(std::min<std::int64_t>(lastTiLi + offline, maxTiLi));
    } else {
        // Never hidden: the saved count as it is, and the clock starts now.
        currentTiLi = lastTiLi;
        timeStamp = GetCurTimeStamp();
    }
    if (GameSaveData* save = (saveRecord ? saveRecord() : nullptr)) save->currrentTiLi = currentTiLi;
    isInitialized = true;
}

int TiLiManager::GetOfflineTiLi(std::int64_t lastTimeStamp, int secondsCountLeft) {
    // Counted in 32 bits like the saved values; a clock moved back gives a negative credit. The
    // difference is taken wide and saturates, so a time stamp from a damaged save cannot wrap.
    const std::int64_t nowSeconds = GetCurTimeStamp();
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(nowSeconds, lastTimeStamp, &difference))
        difference = lastTimeStamp < 0 ? INT64_MAX : INT64_MIN;
    const std::int32_t elapsed =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(difference, INT32_MIN, INT32_MAX));
    const std::int32_t span = std::max(1, reviveSecondsSpan);
    timeStamp = nowSeconds - (elapsed % span) - (std::int64_t{span} - secondsCountLeft);
    return elapsed / span;
}

void TiLiManager::AddTiLi(int TiLi) {
    currentTiLi = SaturatedTiLi(std::int64_t{currentTiLi} + TiLi);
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
    const std::int32_t countdown = static_cast<std::int32_t>((span + timeStamp - nowSeconds) % span);
    if (GameSaveData* save = (saveRecord ? saveRecord() : nullptr)) save->countLeftSeconds = countdown;
    OnCountDown.Invoke(countdown);
}

}  // namespace rg
