/*
 * Projects two opposite corners of the world rectangle through the canvas into the parent's local
 * space, then turns them into a centre and a size.
 */
#include "ui/WorldRectAnchor.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace rg {

void WorldRectAnchor::Refresh() {
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    engine::GameObject* parentObject = gameObject().parent();
    engine::RectTransform* parent =
        parentObject ? parentObject->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    // Without a parent rectangle or a canvas the element keeps its last placement.
    if (!rect || !parent || !canvas) return;
    const engine::Vec2 low = parent->CanvasToLocal(canvas->WorldToCanvasPoint({worldRect.x, worldRect.y}));
    const engine::Vec2 high = parent->CanvasToLocal(
        canvas->WorldToCanvasPoint({worldRect.x + worldRect.w, worldRect.y + worldRect.h}));
    // Anchored at the parent's pivot, so the parent's local units are the offsets.
    rect->anchorMin = rect->anchorMax = parent->pivot;
    rect->pivot = {0.5f, 0.5f};
    // Corners at (10, 20) and (50, 80) give centre (30, 50) and size (40, 60); fabs keeps the size
    // from going negative if an axis is flipped.
    rect->anchoredPosition = (low + high) * 0.5f;
    rect->sizeDelta = {std::fabs(high.x - low.x), std::fabs(high.y - low.y)};
}

}  // namespace rg
