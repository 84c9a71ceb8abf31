#pragma once
// Stamina (TiLi): the points that starting a battle costs. Points come back by themselves, one
// every `reviveSecondsSpan` seconds up to `maxTiLi`; the time away counts too (the save's
// `TimeStamp`, written with every save, on every platform). A battle start takes 5 points (0 on
// `DizIzaZuza`) and a stamina advertisement gives 5; neither is capped. The start-up restore
// credits the time away up to `maxTiLi` and no further, and keeps a count already past it. It
// never gives less than nothing: a clock moved back, or a stamp from the future, credits 0 and starts the
// period again from now, and a negative saved count comes back as 0.
//
// A component on the game manager's object for the whole run. Nothing regenerates before the
// game manager's start-up calls `InitializeTiLi` with the saved values; afterwards the check
// runs once a second of game time (so it stands still while the game is paused) and mirrors
// the count and the countdown into the save record. Time comes from `Clock::Current()`. The
// menu state hands it the cost of a battle start (`AddTiLi`); the reward panel's stamina
// reward arrives through `GainItemsUI::OnReviveTiLi`, which the manager scene links in through
// `SetRewardSource` (the model knows no screen).

#include <cstdint>
#include <functional>

#include "common/Defines.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace rg {

class GameSaveData;

class TiLiManager : public engine::Component {
public:
    int currentTiLi = 0;
    int maxTiLi = Defines::MaxTiLi;
    static constexpr int kSecondsPerPoint = 180;
    int reviveSecondsSpan = kSecondsPerPoint;  // seconds per regenerated point
    std::int64_t timeStamp = 0;                // Unix seconds the current period is counted from
    bool isInitialized = false;
    float timer = 0.0f;
    float interval = 1.0f;  // game seconds between regeneration checks
    // The live save record the count is mirrored into; set when the manager scene is built.
    // Unset or answering null: nothing is mirrored.
    std::function<GameSaveData*()> saveRecord;
    // How to listen to the stamina rewards paid out: a subscription of a handler. Listened to
    // while the manager is enabled, from this call on.
    using RewardSource = std::function<engine::Subscription(std::function<void(int)>)>;
    void SetRewardSource(RewardSource source);

    // Seconds to the next point, after every check.
    static inline engine::Event<int> OnCountDown;
    // The new count, after every change.
    static inline engine::Event<int> OnTiLiRefresh;

    // Whole seconds from 1970-01-01 00:00:00 UTC to now.
    static std::int64_t GetCurTimeStamp();

    // Restores the count from the save at start-up, crediting the time spent away.
    void InitializeTiLi(int lastTiLi, std::int64_t lastTimeStamp, int secondsCountLeft);
    // Points earned while away, never negative; also moves `timeStamp` so the running period
    // carries on (to now when the stamp lies ahead of the clock).
    int GetOfflineTiLi(std::int64_t lastTimeStamp, int secondsCountLeft);
    // Adds a signed amount, with no cap and no floor.
    void AddTiLi(int TiLi);
    // Seconds until the running period ends and its point is added (0: at the next check), by
    // the clock now; the whole period right after a point came.
    int SecondsToNextPoint() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Listen();

    engine::SubscriptionBag listeners;
    RewardSource listenToRewards;
};

}  // namespace rg
