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

// `later` - `earlier` for `later` >= `earlier`, saturating at the 64-bit range.
std::int64_t SaturatedDifference(std::int64_t later, std::int64_t earlier) {
    std::int64_t difference = 0;
    return __builtin_sub_overflow(later, earlier, &difference) ? INT64_MAX : difference;
}

}  // namespace

void TiLiManager::InitializeTiLi(int lastTiLi, std::int64_t lastTimeStamp, int secondsCountLeft) {
    // A count below zero only comes from a damaged save: it would shut the player out for good.
    const std::int64_t saved = std::max(lastTiLi, 0);
    if (lastTimeStamp != 0) {
        // Time away fills up to the cap and no further; points already past it (a video's) stay.
        const std::int64_t offline = GetOfflineTiLi(lastTimeStamp, secondsCountLeft);
        currentTiLi =
            SaturatedTiLi(std::max<std::int64_t>(saved, std::min<std::int64_t>(saved + offline, maxTiLi)));
    } else {
        // Never hidden: the saved count as it is, and the clock starts now.
        currentTiLi = SaturatedTiLi(saved);
        timeStamp = GetCurTimeStamp();
    }
    if (GameSaveData* save = (saveRecord ? saveRecord() : nullptr)) save->currrentTiLi = currentTiLi;
    isInitialized = true;
}

int TiLiManager::GetOfflineTiLi(std::int64_t lastTimeStamp, int secondsCountLeft) {
    const std::int64_t nowSeconds = GetCurTimeStamp();
    // A stamp after now (a clock moved back, a stamp in milliseconds) earns nothing: the running
    // period starts again from now, so no time away can cost points.
    if (lastTimeStamp > nowSeconds) {
        timeStamp = nowSeconds;
        return 0;
    }
    // Counted in 32 bits like the saved values; a stamp from a damaged save far in the past
    // saturates instead of wrapping, and the caller's cap takes care of the rest.
    const std::int32_t elapsed = static_cast<std::int32_t>(
        std::min<std::int64_t>(SaturatedDifference(nowSeconds, lastTimeStamp), INT32_MAX));
    const std::int32_t span = std::max(1, reviveSecondsSpan);
    const std::int32_t countLeft = std::clamp(secondsCountLeft, 0, span);
    timeStamp = nowSeconds - (elapsed % span) - (std::int64_t{span} - countLeft);
    return elapsed / span;
}

void TiLiManager::AddTiLi(int TiLi) {
    currentTiLi = SaturatedTiLi(std::int64_t{currentTiLi} + TiLi);
    OnTiLiRefresh.Invoke(currentTiLi);
    if (GameSaveData* save = (saveRecord ? saveRecord() : nullptr)) save->currrentTiLi = currentTiLi;
}

int TiLiManager::SecondsToNextPoint() const {
    const std::int64_t span = std::max(1, reviveSecondsSpan);
    return static_cast<int>(std::clamp<std::int64_t>(span - (GetCurTimeStamp() - timeStamp), 0, span));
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
