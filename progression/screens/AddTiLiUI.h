#pragma once
// The panel offered when the player starts a battle without enough stamina: watch a rewarded
// video for 5 points, or close it. While it shows, so does the banner advertisement. A video
// watched to the end opens the reward panel with the stamina, which pays it to the stamina
// manager, and closes this panel: once the reward panel is dismissed the player is back on
// the stage page with the start button free. Under the offer it counts down to the moment the
// stamina coming back by itself pays for a battle again ("14:59"), from the live record the
// stamina manager keeps, or says that it does already. Lives in the menu scene's overlay,
// built hidden by Build; the menu state shows it.

#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "platform/PlatformType.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace rg {

class GainItemsUI;

class AddTiLiUI : public View {
public:
    static constexpr int kAdStamina = 5;

    // What a battle costs, how long one point takes to come back, and how long the next one
    // still takes when the record's copy of the stamina bar's countdown reads 0 (set by the
    // menu scene from the stamina manager; unset: a whole period).
    int battleCost = 5;
    int secondsPerPoint = 180;
    std::function<int()> secondsToNextPoint;

    engine::Handle<engine::Button> yesBtn;
    engine::Handle<GainItemsUI> gainItemsUI;
    // Closes the panel without a video.
    engine::Handle<engine::Button> closeBtn;

    void Show() override;
    void Hide() override;

    engine::Handle<engine::Text> countdownText;

    // The outcome of a rewarded advertisement; only the stamina kind concerns this panel.
    void OnFinishWatchAd(AdType adType, bool isFinished);

    // Seconds until `tiLi` has grown to `cost` by itself, one point every `secondsPerPoint`
    // with the next one `secondsToNextPoint` away (0: at the next check); 0 when it is there.
    static int SecondsUntilAffordable(int tiLi, int cost, int secondsToNextPoint, int secondsPerPoint);
    // The countdown line for `seconds` to go ("ready" at 0).
    static std::string CountdownLine(int seconds);

    // Builds the panel, hidden, under `parent` (the menu's overlay), paying through `rewards`.
    static AddTiLiUI* Build(engine::GameObject* parent, GainItemsUI* rewards);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnClickYes();
    void ShowCountdown();

    int shownSeconds_ = -1;
    engine::SubscriptionBag buttons;
    engine::Subscription adFinished;
};

}  // namespace rg
