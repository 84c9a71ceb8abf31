#pragma once
// The revive offer after the board overflows: watch an advertisement to clear the board and go
// on, or refuse. A countdown of `timeAmount` real seconds runs while the game is paused; when it
// runs out the battle is lost. While the advertisement plays the countdown stands still, and an
// advertisement closed early lets it go on from where it stopped. Lives in the stage scene
// under the battle HUD, built inactive by Build; the revive state shows it and listens to its
// two static events while it is current.

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "platform/PlatformType.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace rg {

class ReviveUI : public View {
public:
    engine::Handle<engine::Button> reviveBtn;
    engine::Handle<engine::GameObject> reviveAdImage;
    engine::Handle<engine::Button> noBtn;
    engine::Handle<engine::Text> countDownText;
    float timeAmount = 10.0f;
    float timer = 0.0f;
    // The player refused the revive.
    static inline engine::Event<> OnRefuseRevive;
    // The revive advertisement was watched to the end.
    static inline engine::Event<> OnRevive;
    bool isPauseCountDown = false;
    // The ring around the countdown, emptied as the time runs out (optional).
    engine::Handle<engine::Image> countDownRing;

    // The outcome of a rewarded advertisement; only the revive kind concerns this panel.
    void OnFinishWatchAd(AdType adType, bool isFinished);

    // Builds the panel, inactive, under `parent` (the HUD's overlay canvas).
    static ReviveUI* Build(engine::GameObject* parent);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnClickRevive();
    void OnClickNo();
    void ShowTime();

    engine::SubscriptionBag listeners_;
    bool expired_ = false;  // the countdown ran out and the battle was ended
};

}  // namespace rg
