/*
 * Builds a one-label panel on its own canvas, then counts its age each frame: full strength for
 * holdSeconds, fading for fadeSeconds, then it destroys its whole object.
 */
#include "platform/ToastMessage.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/OverlayWidgets.h"

namespace rg {

ToastMessage* ToastMessage::Build(engine::GameObject& root, const std::string& text) {
    using namespace OverlayWidgets;
    // One above the overlay order, so the note draws over overlays.
    MakeCanvas(root, kOverlaySortingOrder + 1);
    auto* toast = root.AddComponent<ToastMessage>();
    toast->message = text;
    engine::Image* panel = MakePanel(root, "Toast", {20, 22, 30, 210}, 20);
    // Neither the panel nor its group takes pointer hits, so buttons beneath still work.
    panel->raycastTarget = false;
    toast->group = panel->gameObject().AddComponent<engine::CanvasGroup>();
    toast->group->blocksRaycasts = false;
    engine::Text* label = MakeLabel(panel->gameObject(), "Label", text, 32);
    // As wide as its one line needs, within the reference width.
    label->wrap = false;
    // Measured with wrapping off to get the one-line width: text 300 wide gives 364, 100 gives the
    // minimum 320, and 700 is held to 680.
    const float width = std::clamp(label->PreferredSize().x + 64.0f, 320.0f, 680.0f);
    // Back on, so text too long for 680 can break.
    label->wrap = true;
    panel->rectTransform()->Place({0.5f, 0.25f}, {0, 0}, {width, 76});
    return toast;
}

ToastMessage* ToastMessage::ShowBeside(engine::GameObject& owner, const std::string& text) {
    return Build(*OverlayWidgets::MakeRootBeside(owner, "Toast"), text);
}

void ToastMessage::Update() {
    age += engine::Time::unscaledDeltaTime;
    if (age >= holdSeconds + fadeSeconds) {
        world().Destroy(&gameObject());
        return;
    }
    // At age 1.4 with the default times, alpha is 1 - 0.2 / 0.4, or 0.5.
    if (age > holdSeconds && fadeSeconds > 0)
        if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(1.0f - (age - holdSeconds) / fadeSeconds);
}

}  // namespace rg
