/*
 * Builds the video panel and drives it as a small timer. `Build` creates the widgets and leaves
 * the overlay with handles to those that change; `Update` then adds up the time and `Refresh`
 * derives the texts and the bar from it. The close button and the timer both end in `Finish`,
 * whose `closed` flag lets just the first of them report an outcome. A caller sets `onClosed`
 * after `Build` returns.
 */
#include "platform/RewardedVideoOverlay.h"

#include <fmt/format.h>

#include <cmath>

#include "config/Texts.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/OverlayWidgets.h"

namespace rg {
namespace {
constexpr engine::Color kBackdrop{14, 16, 26, 240};
constexpr engine::Color kScreen{34, 40, 62, 255};
constexpr engine::Color kTrack{60, 66, 92, 255};
constexpr engine::Color kProgress{255, 196, 64, 255};
constexpr engine::Color kCloseButton{90, 96, 120, 255};
constexpr engine::Color kTextMuted{200, 206, 224, 255};
}  // namespace

RewardedVideoOverlay::RewardedVideoOverlay(float seconds) : duration(seconds) {}

RewardedVideoOverlay* RewardedVideoOverlay::Build(engine::GameObject& root, float seconds) {
    using namespace OverlayWidgets;
    using engine::RectTransform;
    MakeCanvas(root);
    auto* overlay = root.AddComponent<RewardedVideoOverlay>(seconds);

    // The modal blocker covers the window; everything below is its dialog.
    engine::GameObject* blocker = RectTransform::CreateObject(root.world(), "Blocker", &root);
    blocker->GetComponent<RectTransform>()->StretchToParent();
    auto* modal = blocker->AddComponent<engine::ModalPanel>();
    modal->dimColor = kBackdrop;

    engine::Image* screen = MakePanel(*blocker, "VideoScreen", kScreen, 24.0f);
    screen->rectTransform()->Place({0.5f, 0.5f}, {0, 40}, {640, 820});
    engine::Text* tag = MakeLabel(screen->gameObject(), "AdTag", Tr("ad.tag"), 26, kTextMuted);
    // Replaces the stretched layout from `MakeLabel`. Anchor and pivot are the same corner, so the
    // offset is an inset: 24 from the left edge and 20 down from the top.
    tag->rectTransform()->Place({0, 1}, {24, -20}, {80, 40}, {0, 1});
    tag->alignment = engine::TextAnchor::UpperLeft;
    engine::Text* title = MakeLabel(screen->gameObject(), "Title", Tr("video.title"), 44);
    title->rectTransform()->Place({0.5f, 0.5f}, {0, 60}, {560, 80});

    engine::Text* countdown = MakeLabel(screen->gameObject(), "Countdown", "", 36, kProgress);
    countdown->rectTransform()->Place({1, 1}, {-24, -20}, {400, 44}, {1, 1});
    countdown->alignment = engine::TextAnchor::UpperRight;

    engine::Image* track = MakePanel(screen->gameObject(), "ProgressTrack", kTrack, 8.0f);
    track->rectTransform()->Place({0.5f, 0}, {0, 60}, {560, 16});
    engine::Image* bar = MakePanel(track->gameObject(), "ProgressBar", kProgress, 8.0f);
    // The bar always spans the whole track; progress shows through its fill amount, not its size.
    bar->rectTransform()->StretchToParent();
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->raycastTarget = false;

    engine::Text* hint = MakeLabel(*blocker, "Hint", "", 30, kTextMuted);
    hint->rectTransform()->Place({0.5f, 0.5f}, {0, -430}, {640, 50});

    engine::Button* close =
        MakeButton(*blocker, "RewardedVideoCloseButton", Tr("video.close"), kCloseButton, 28);
    close->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -520}, {200, 72});

    modal->backControl = close;
    overlay->countdownText = countdown;
    overlay->hintText = hint;
    overlay->progressBar = bar;
    overlay->closeClick = close->onClick.Subscribe([overlay] { overlay->Close(); });
    // Fills in the texts and the bar now, so the panel is not blank before the first `Update`.
    overlay->Refresh();
    return overlay;
}

// Clamped because `watched` runs on past `duration` while the reward message shows: at 15.5 of 15
// seconds this gives 0, not -0.5.
float RewardedVideoOverlay::SecondsLeft() const { return std::max(0.0f, duration - watched); }

void RewardedVideoOverlay::Close() { Finish(IsWatchedToEnd()); }

void RewardedVideoOverlay::Update() {
    if (closed) return;
    watched += engine::Time::unscaledDeltaTime;
    // With 15 seconds and a hold of 0.8, the overlay closes itself at the first update that
    // reaches 15.8.
    if (watched >= duration + endHoldSeconds) {
        Finish(true);
        return;
    }
    Refresh();
}

void RewardedVideoOverlay::Refresh() {
    const bool ended = IsWatchedToEnd();
    // Rounded up, so 14.2 seconds left shows 15 and the last second shows 1; the text is emptied
    // at the end instead of showing 0.
    if (engine::Text* t = countdownText.Get())
        t->text = ended ? "" : Tr("video.countdown", static_cast<int>(std::ceil(SecondsLeft())));
    if (engine::Text* t = hintText.Get()) t->text = Tr(ended ? "video.rewarded" : "video.hint");
    // A duration of zero counts as watched at once and gives a full bar without dividing by zero.
    if (engine::Image* bar = progressBar.Get()) bar->SetFillAmount(duration > 0 ? watched / duration : 1.0f);
}

void RewardedVideoOverlay::Finish(bool watchedToEnd) {
    if (closed) return;
    // Set before anything else runs, so a nested or second close returns at the check above.
    closed = true;
    closeClick.Reset();
    // Taken out first: the handler may start another video, which builds a new overlay.
    auto handler = std::move(onClosed);
    // A moved-from `std::function` has an unspecified value, so it is emptied explicitly.
    onClosed = nullptr;
    world().Destroy(&gameObject());
    // Uses locals alone, so it needs nothing from this object after `Destroy`.
    if (handler) handler(watchedToEnd);
}

}  // namespace rg
