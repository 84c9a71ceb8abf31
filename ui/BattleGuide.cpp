#include "ui/BattleGuide.h"

#include <string>

#include "common/Defines.h"
#include "engine/GameObject.h"
#include "engine/ui/GuideMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/GuideGesture.h"
#include "ui/NoviceGuidePanel.h"
#include "ui/Step.h"
#include "ui/UiBuilders.h"
#include "ui/WorldRectAnchor.h"

namespace rg {
namespace {

using engine::Vec2;
using ui::Box;

struct AuthoredStep {
    const char* eventName;
    const char* hint;
    const char* keys;
    GuideGestureKind gesture;
    bool aroundCentre;  // a round highlight about the board's middle instead of the whole board
    float scale, scaleTime;
    TranslateType translate;
    float delay;
};

// The tour. The first step waits for the first piece (the board starts one second in).
const AuthoredStep kSteps[] = {
    {Defines::moveLeft, "向左滑动手指，方块就向左移一格", "键盘：← 或 A", GuideGestureKind::SlideLeft, false,
     1.25f, 0.6f, TranslateType::Direct, 1.2f},
    {Defines::moveRight, "向右滑动手指，方块就向右移一格", "键盘：→ 或 D", GuideGestureKind::SlideRight,
     false, 1.1f, 0.4f, TranslateType::Slow, 0.4f},
    {Defines::rotate, "在棋盘上轻点一下，方块就会转个方向", "键盘：↑ 或 W", GuideGestureKind::Tap, true, 1.3f,
     0.5f, TranslateType::Slow, 0.4f},
    {Defines::drop, "向下快速一划，方块直接落到底", "键盘：↓ 或 空格", GuideGestureKind::SwipeDown, false,
     1.1f, 0.4f, TranslateType::Slow, 0.4f},
};
constexpr int kStepCount = static_cast<int>(std::size(kSteps));

engine::GameObject* WorldArea(engine::GameObject* parent, const char* name, engine::Rect world) {
    engine::GameObject* o = ui::AddNode(parent, name, ui::Centered({10, 10}));
    o->AddComponent<WorldRectAnchor>()->worldRect = world;
    return o;
}

// One step: the hint bubble at the bottom of the screen and the hand on the highlight.
Step* BuildStep(engine::GameObject* panel, int index, const AuthoredStep& authored,
                engine::RectTransform* target) {
    engine::GameObject* root = ui::AddStretchNode(panel, "GuideStep" + std::to_string(index));

    // Between the board and the battle level bar along the bottom edge.
    engine::Image* bubble =
        ui::AddImage(root, "Hint", "guide_bubble", Box{{0.5f, 0.0f}, {0, 212}, {620, 170}});
    bubble->variant = 2;  // the tail up, towards the board
    bubble->raycastTarget = false;
    engine::GameObject* b = &bubble->gameObject();
    engine::Text* count =
        ui::AddLabel(b, "Count", "新手教学 " + std::to_string(index + 1) + "/" + std::to_string(kStepCount),
                     ui::kSmallFont, Box{{0.5f, 1.0f}, {0, -46}, {560, 32}});
    count->color = engine::Color::Hex(0x9A6B3C);
    ui::AddLabel(b, "HintText", authored.hint, ui::kBodyFont, Box{{0.5f, 0.5f}, {0, -6}, {580, 52}});
    engine::Text* keys =
        ui::AddLabel(b, "Keys", authored.keys, ui::kSmallFont, Box{{0.5f, 0.0f}, {0, 34}, {560, 32}});
    keys->color = engine::Color::Hex(0x6E5A48);

    // The hand's fingertip rests on the highlight's middle; the anchor follows the highlight.
    engine::GameObject* anchor = ui::AddNode(root, "HandAnchor", ui::Centered({1, 1}));
    engine::Image* hand =
        ui::AddImage(anchor, "Hand", "guide_hand", Box{{0.5f, 0.5f}, {0, 0}, {120, 120}, {0.07f, 0.93f}});
    hand->raycastTarget = false;
    auto* gesture = hand->gameObject().AddComponent<GuideGesture>();
    gesture->kind = authored.gesture;

    auto* step = root->AddComponent<Step>();
    step->EventName = authored.eventName;
    step->target = target;
    step->guideType = authored.aroundCentre ? GuideType::Circle : GuideType::Rect;
    step->scale = authored.scale;
    step->scaleTime = authored.scaleTime;
    step->translateType = authored.translate;
    step->transTime = 0.4f;
    step->targetPos = anchor->GetComponent<engine::RectTransform>();
    step->delayTime = authored.delay;
    root->SetActive(false);
    return step;
}

}  // namespace

NoviceGuidePanel* BuildBattleGuide(engine::GameObject* parent, engine::Rect board) {
    engine::GameObject* root = ui::AddStretchNode(parent, "NoviceGuide");
    if (!root) return nullptr;
    root->AddComponent<engine::GuideMask>();

    engine::GameObject* areas = ui::AddStretchNode(root, "GuideAreas");
    auto* whole = WorldArea(areas, "BoardArea", board)->GetComponent<engine::RectTransform>();
    // A square in the upper middle of the board, where a new piece is while it is turned: the
    // round highlight of a tap.
    const float side = board.w * 0.66f;
    const engine::Rect middle{board.x + (board.w - side) * 0.5f, board.y + board.h * 0.7f - side * 0.5f, side,
                              side};
    auto* centre = WorldArea(areas, "BoardMiddle", middle)->GetComponent<engine::RectTransform>();

    for (int i = 0; i < kStepCount; ++i)
        BuildStep(root, i, kSteps[i], kSteps[i].aroundCentre ? centre : whole);

    auto* panel = root->AddComponent<NoviceGuidePanel>();
    panel->tourName = "battle";
    root->SetActive(false);
    return panel;
}

}  // namespace rg
