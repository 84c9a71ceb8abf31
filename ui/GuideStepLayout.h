#pragma once
// The look every novice-guide step shares: a hint bubble (a counter line, the hint, a smaller
// note) placed where it leaves the taught control clear, and a hand acting out the gesture on
// the highlight. The tours (battle and menu) author their steps as GuideStepLayout entries and
// build each with BuildGuideStep; the step hangs under the guide panel, hidden.

#include <string>

#include "engine/ui/GuideMask.h"
#include "ui/GuideGesture.h"
#include "ui/UiBuilders.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace rg {

class Step;

struct GuideStepLayout {
    const char* eventName = "";
    const char* hint = "";  // text keys (config/Texts.h), looked up when the step is built
    const char* note = "";  // the smaller line under the hint (keys, a reason)
    GuideGestureKind gesture = GuideGestureKind::Tap;
    engine::GuideType shape = engine::GuideType::Rect;
    float scale = 1.0f, scaleTime = 0.5f;
    engine::TranslateType translate = engine::TranslateType::Slow;
    float delay = 0.4f;
    // The bubble on the screen, and which corner its tail takes (see "guide_bubble").
    ui::Box bubble{{0.5f, 0.0f}, {0, 212}, {620, 170}};
    int bubbleTail = 2;
};

// Step `index` of a tour of `count` steps, headed "`title` k/count", highlighting `target`.
Step* BuildGuideStep(engine::GameObject* panel, int index, int count, const std::string& title,
                     const GuideStepLayout& layout, engine::RectTransform* target);

}  // namespace rg
