#include "ui/Step.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace rg {

void Step::Excute(engine::GuideMask* mask, engine::Canvas* canvas) {
    guideController = mask;
    Show();
    if (mask) mask->Guide(canvas, target.Get(), guideType, scale, scaleTime, translateType, transTime);
}

void Step::LateUpdate() {
    engine::GuideMask* mask = guideController.Get();
    engine::RectTransform* follower = targetPos.Get();
    if (!mask || !follower || !mask->HasHole()) return;
    const engine::RectTransform* maskRect = mask->rectTransform();
    const engine::RectTransform* parent =
        follower->gameObject().parent()
            ? follower->gameObject().parent()->GetComponent<engine::RectTransform>()
            : nullptr;
    if (!maskRect || !parent) return;
    // The mask's centre is in its own local units: move the follower's pivot there, as a step
    // in its parent's units (whatever the follower's anchors).
    const engine::Vec2 wanted = parent->CanvasToLocal(maskRect->LocalToCanvas(mask->Center()));
    const engine::Vec2 now = parent->CanvasToLocal(follower->LocalToCanvas({0.0f, 0.0f}));
    follower->anchoredPosition = follower->anchoredPosition + (wanted - now);
}

}  // namespace rg
