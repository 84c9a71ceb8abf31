/*
 * Turns one authored layout entry into a hidden guide step. The bubble comes first, with its three
 * text lines placed by shares of its body height; then the hand on its own anchor, animated by
 * GuideGesture. The Step component is added last and receives the timing, the target and that
 * anchor, which ties the hand to the highlight.
 */
#include "ui/GuideStepLayout.h"

#include "config/Texts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Step.h"

namespace rg {

Step* BuildGuideStep(engine::GameObject* panel, int index, int count, const std::string& title,
                     const GuideStepLayout& layout, engine::RectTransform* target) {
    using ui::Box;
    engine::GameObject* root = ui::AddStretchNode(panel, "GuideStep" + std::to_string(index));
    if (!root) return nullptr;

    engine::Image* bubble = ui::AddImage(root, "Hint", "guide_bubble", layout.bubble);
    bubble->variant = layout.bubbleTail;
    bubble->raycastTarget = false;
    engine::GameObject* b = &bubble->gameObject();
    // The lines sit on the bubble's body, which leaves a sixth of the picture to the tail.
    const float width = layout.bubble.size.x;
    const float bodyHeight = layout.bubble.size.y * 5.0f / 6.0f;
    // Tails 0 and 1 hang below the body and lift the text; other values leave the body at the
    // bottom edge. With height 170 the body is about 141.7 high, so the 0.54 line lands at about
    // 104.8 with a tail below and 76.5 without.
    const bool tailBelow = layout.bubbleTail == 0 || layout.bubbleTail == 1;
    const float bodyBottom = tailBelow ? layout.bubble.size.y / 6.0f : 0.0f;
    auto line = [&](float fraction) { return bodyBottom + bodyHeight * fraction; };
    // index counts from 0, so index 0 of 5 reads 1/5.
    engine::Text* counter =
        ui::AddLabel(b, "Count", title + " " + std::to_string(index + 1) + "/" + std::to_string(count),
                     ui::kSmallFont, Box{{0.5f, 0.0f}, {0, line(0.83f)}, {width - 60, 32}});
    counter->color = engine::Color::Hex(0x9A6B3C);
    engine::Text* hint = ui::AddLabel(b, "HintText", Tr(layout.hint), ui::kBodyFont,
                                      Box{{0.5f, 0.0f}, {0, line(0.54f)}, {width - 40, 52}});
    engine::Text* note = ui::AddLabel(b, "Keys", Tr(layout.note), ui::kSmallFont,
                                      Box{{0.5f, 0.0f}, {0, line(0.23f)}, {width - 60, 32}});
    note->color = engine::Color::Hex(0x6E5A48);
    // Each line is one line of the bubble in every language: a longer text takes a smaller font.
    ui::FitOneLine(hint);
    ui::FitOneLine(note);

    // The hand's fingertip rests on the highlight's middle; the anchor follows the highlight.
    engine::GameObject* anchor = ui::AddNode(root, "HandAnchor", ui::Centered({1, 1}));
    engine::Image* hand =
        ui::AddImage(anchor, "Hand", "guide_hand", Box{{0.5f, 0.5f}, {0, 0}, {120, 120}, {0.07f, 0.93f}});
    hand->raycastTarget = false;
    // GuideGesture reads kind in each Update, so setting it after the component is added takes
    // effect; distance and period keep their defaults.
    hand->gameObject().AddComponent<GuideGesture>()->kind = layout.gesture;

    auto* step = root->AddComponent<Step>();
    step->EventName = layout.eventName;
    step->target = target;
    step->guideType = layout.shape;
    step->scale = layout.scale;
    step->scaleTime = layout.scaleTime;
    step->translateType = layout.translate;
    step->transTime = 0.4f;
    step->targetPos = anchor->GetComponent<engine::RectTransform>();
    step->delayTime = layout.delay;
    root->SetActive(false);
    return step;
}

}  // namespace rg
