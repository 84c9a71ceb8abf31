#pragma once
// The panel offered when the player starts a battle without enough stamina: watch a rewarded
// video for 5 points, or close it. While it shows, so does the banner advertisement. A video
// watched to the end opens the reward panel with the stamina, which pays it to the stamina
// manager, and closes this panel: once the reward panel is dismissed the player is back on
// the stage page with the start button free. Lives in the menu scene's overlay, built hidden by Build; the
// menu state shows it.

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "platform/PlatformType.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace rg {

class GainItemsUI;

class AddTiLiUI : public View {
public:
    static constexpr int kAdStamina = 5;

    engine::Handle<engine::Button> yesBtn;
    engine::Handle<GainItemsUI> gainItemsUI;
    // Closes the panel without a video.
    engine::Handle<engine::Button> closeBtn;

    void Show() override;
    void Hide() override;

    // The outcome of a rewarded advertisement; only the stamina kind concerns this panel.
    void OnFinishWatchAd(AdType adType, bool isFinished);

    // Builds the panel, hidden, under `parent` (the menu's overlay), paying through `rewards`.
    static AddTiLiUI* Build(engine::GameObject* parent, GainItemsUI* rewards);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClickYes();

    engine::SubscriptionBag buttons;
    engine::Subscription adFinished;
};

}  // namespace rg
