#pragma once
// The rewarded video as the desktop shows it: a full-window panel over the whole game with a
// countdown, a progress bar and a close button. Made by LocalMiniGameHost when a rewarded
// video is shown, on a root object of its own (with its own canvas above every other one);
// the overlay destroys that object when it closes. The countdown runs in real time, so it
// goes on while the game is paused (the revive screen pauses it).
//
// Closing: the close button ("RewardedVideoCloseButton") before the end closes it as not
// watched to the end; reaching the end shows "奖励已获得" for `endHoldSeconds` and then closes
// it as watched (the close button then also closes it as watched). `onClosed` runs exactly
// once, with that outcome; an overlay destroyed by other means (its scene unloaded) never
// calls it, and its owner notices the empty handle instead.

#include <functional>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace rg {

class RewardedVideoOverlay : public engine::Component {
public:
    explicit RewardedVideoOverlay(float seconds = 15.0f);

    float duration;               // real seconds to watch to the end
    float endHoldSeconds = 0.8f;  // how long "reward earned" shows before closing by itself
    std::function<void(bool watchedToEnd)> onClosed;

    // Builds the overlay's visuals on `root` (a root object) and returns it.
    static RewardedVideoOverlay* Build(engine::GameObject& root, float seconds);

    float elapsed() const { return watched; }
    float SecondsLeft() const;
    bool IsWatchedToEnd() const { return watched >= duration; }
    bool IsClosed() const { return closed; }
    // The player's close: finished only when the end has been reached.
    void Close();

protected:
    void Update() override;

private:
    void Refresh();
    void Finish(bool watchedToEnd);

    float watched = 0.0f;
    bool closed = false;
    engine::Handle<engine::Text> countdownText;
    engine::Handle<engine::Text> hintText;
    engine::Handle<engine::Image> progressBar;
    engine::Subscription closeClick;
};

}  // namespace rg
