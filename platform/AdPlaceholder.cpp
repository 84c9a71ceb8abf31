/*
 * Builds the widget trees of the two placeholders and handles their closing. Each builder puts a
 * canvas and the AdPlaceholder component on the root, hangs the panels, labels and close button
 * beneath it, and connects the button to Dismiss. Because the component sits on the root, Dismiss
 * hides or destroys the whole tree at once.
 */
#include "platform/AdPlaceholder.h"

#include <algorithm>

#include "config/Texts.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/MiniGameHost.h"
#include "platform/OverlayWidgets.h"

namespace rg {
namespace {
constexpr engine::Color kStrip{246, 238, 214, 255};
constexpr engine::Color kStripEdge{120, 104, 72, 255};
constexpr engine::Color kInk{70, 60, 44, 255};
constexpr engine::Color kCloseButton{150, 140, 120, 255};
constexpr engine::Color kPanel{250, 246, 236, 255};
}  // namespace

AdPlaceholder* AdPlaceholder::BuildBanner(engine::GameObject& root, const BannerAdStyle& style,
                                          float windowWidth, float windowHeight) {
    using namespace OverlayWidgets;
    // Has to come first: the scale mode is set on the canvas this puts on the root.
    MakeCanvas(root);
    // The style is in window points; the expanded canvas covers the whole window, so anchors
    // that are fractions of the window keep the strip where the style puts it.
    root.GetComponent<engine::Canvas>()->scaleMode = engine::CanvasScaleMode::Expand;
    auto* placeholder = root.AddComponent<AdPlaceholder>(AdPlaceholderKind::Banner);

    // At least 1, so that a window without a size does not lead to a division by zero.
    const float w = std::max(windowWidth, 1.0f);
    const float h = std::max(windowHeight, 1.0f);
    engine::Image* strip = MakePanel(root, "BannerAd", kStripEdge);
    auto* rt = strip->rectTransform();
    // The style measures down from the top and anchors measure up from the bottom, hence the `1
    // -`. In a 375 x 667 window, top 467 and height 200 give y from 1 - 667/667 = 0 to 1 -
    // 467/667, about 0.3. Clamping cuts off whatever part of the strip would lie outside the
    // window.
    rt->anchorMin = {std::clamp(style.left / w, 0.0f, 1.0f),
                     std::clamp(1.0f - (style.top + style.height) / h, 0.0f, 1.0f)};
    rt->anchorMax = {std::clamp((style.left + style.width) / w, 0.0f, 1.0f),
                     std::clamp(1.0f - style.top / h, 0.0f, 1.0f)};
    // With no extra size or offset the strip is exactly the rectangle between its anchors, so it
    // follows the window when that is resized.
    rt->sizeDelta = {};
    rt->anchoredPosition = {};

    engine::Image* face = MakePanel(strip->gameObject(), "Face", kStrip);
    // The inset of 3 leaves the strip's darker colour showing around the face as a border.
    face->rectTransform()->StretchToParent(3, 3, 3, 3);
    engine::Text* label = MakeLabel(face->gameObject(), "Label", Tr("ad.banner"), 30, kInk);
    // The 90 keeps the text clear of the close button, which takes 14 + 56 = 70 from the right
    // edge.
    label->rectTransform()->StretchToParent(20, 0, 90, 0);

    engine::Button* close = MakeButton(face->gameObject(), "BannerAdCloseButton", "×", kCloseButton, 30);
    close->GetComponent<engine::RectTransform>()->Place({1, 0.5f}, {-14, 0}, {56, 56}, {1, 0.5f});
    // The subscription is stored in the component its handler points to, so the two share one
    // lifetime.
    placeholder->closeClick = close->onClick.Subscribe([placeholder] { placeholder->Dismiss(); });
    return placeholder;
}

AdPlaceholder* AdPlaceholder::BuildInterstitial(engine::GameObject& root) {
    using namespace OverlayWidgets;
    MakeCanvas(root);
    auto* placeholder = root.AddComponent<AdPlaceholder>(AdPlaceholderKind::Interstitial);

    // The backdrop fills the canvas and carries the ModalPanel. The advertisement is made beneath
    // it, which keeps the close button inside the modal part.
    engine::GameObject* blocker = engine::RectTransform::CreateObject(root.world(), "Blocker", &root);
    blocker->GetComponent<engine::RectTransform>()->StretchToParent();
    blocker->AddComponent<engine::ModalPanel>();

    engine::Image* panel = MakePanel(*blocker, "InterstitialAd", kPanel, 28);
    panel->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {560, 720});
    engine::Text* tag = MakeLabel(panel->gameObject(), "AdTag", Tr("ad.tag"), 26, kInk);
    tag->rectTransform()->Place({0, 1}, {24, -20}, {80, 40}, {0, 1});
    engine::Text* label = MakeLabel(panel->gameObject(), "Label", Tr("ad.interstitial"), 44, kInk);
    label->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {480, 80});

    engine::Button* close =
        MakeButton(panel->gameObject(), "InterstitialAdCloseButton", "×", kCloseButton, 34);
    close->GetComponent<engine::RectTransform>()->Place({1, 1}, {-16, -16}, {64, 64}, {1, 1});
    placeholder->closeClick = close->onClick.Subscribe([placeholder] { placeholder->Dismiss(); });
    return placeholder;
}

void AdPlaceholder::Dismiss() {
    if (kind == AdPlaceholderKind::Banner)
        gameObject().SetActive(false);
    else
        world().Destroy(&gameObject());
    // Runs last, so a callback that looks at a banner finds it already inactive.
    if (onDismissed) onDismissed();
}

}  // namespace rg
