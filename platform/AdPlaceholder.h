#pragma once
// The desktop's drawn stand-in for a banner or an interstitial advertisement. Made by
// LocalMiniGameHost on a root object of its own with a canvas above the game's. A banner is a
// strip at the place its style asks for (in window points, kept when the window is resized)
// that leaves the rest of the screen usable; an interstitial is a panel in the middle of a
// dimmed, blocking backdrop. Both carry a small close button ("BannerAdCloseButton",
// "InterstitialAdCloseButton"): the player's close hides a banner (it may be shown again)
// and destroys an interstitial, then runs `onDismissed`.

#include <functional>

#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace rg {

struct BannerAdStyle;

enum class AdPlaceholderKind { Banner, Interstitial };

class AdPlaceholder : public engine::Component {
public:
    explicit AdPlaceholder(AdPlaceholderKind kind) : kind(kind) {}

    const AdPlaceholderKind kind;
    std::function<void()> onDismissed;

    // A banner strip at `style` within a window of `windowWidth` x `windowHeight` points.
    static AdPlaceholder* BuildBanner(engine::GameObject& root, const BannerAdStyle& style, float windowWidth,
                                      float windowHeight);
    static AdPlaceholder* BuildInterstitial(engine::GameObject& root);

    // The player's close (the close button).
    void Dismiss();

private:
    engine::Subscription closeClick;
};

}  // namespace rg
