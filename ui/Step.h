#pragma once
// Step: one step of a novice-guide tour. A step is a child screen of its guide panel holding
// what it shows (a hint, a pointing hand); it names the event that completes it (`EventName`)
// and the element the guide mask highlights (`target`) with the shape and animation to use.
// Steps are authored when the panel is built; the panel shows one at a time through `Excute`.
// While shown, a step with a `targetPos` keeps that element on the highlight's centre every
// frame (after the mask has moved, in LateUpdate). Owned by its object under the panel.

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/GuideMask.h"
#include "ui/View.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace rg {

using engine::GuideType;
using engine::TranslateType;

class Step : public View {
public:
    std::string EventName;
    engine::Handle<engine::RectTransform> target;
    GuideType guideType = GuideType::Rect;
    float scale = 1.0f;
    float scaleTime = 1.0f;
    TranslateType translateType = TranslateType::Direct;
    float transTime = 1.0f;
    // Follows the highlight's centre while the step shows; may stay empty.
    engine::Handle<engine::RectTransform> targetPos;
    // Seconds of game time between scheduling the step and showing it.
    float delayTime = 0.0f;
    // The mask, given when the step is shown.
    engine::Handle<engine::GuideMask> guideController;

    // Shows the step and asks the mask to highlight its target.
    void Excute(engine::GuideMask* mask, engine::Canvas* canvas);

protected:
    void LateUpdate() override;
};

}  // namespace rg
