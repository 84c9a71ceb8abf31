#include "ui/BattleGuide.h"

#include <string>

#include "common/Defines.h"
#include "config/Texts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GuideMask.h"
#include "engine/ui/RectTransform.h"
#include "ui/GuideStepLayout.h"
#include "ui/NoviceGuidePanel.h"
#include "ui/Step.h"
#include "ui/UiBuilders.h"
#include "ui/WorldRectAnchor.h"

namespace rg {
namespace {

using engine::Vec2;
using ui::Box;

GuideStepLayout Authored(const char* eventName, const char* hint, const char* keys, GuideGestureKind gesture,
                         bool aroundCentre, float scale, float scaleTime, TranslateType translate,
                         float delay) {
    GuideStepLayout step;
    step.eventName = eventName;
    step.hint = hint;
    step.note = keys;
    step.gesture = gesture;
    // A round highlight about the board's middle instead of the whole board.
    step.shape = aroundCentre ? GuideType::Circle : GuideType::Rect;
    step.scale = scale;
    step.scaleTime = scaleTime;
    step.translate = translate;
    step.delay = delay;
    // Between the board and the battle level bar along the bottom edge, the tail up.
    step.bubble = Box{{0.5f, 0.0f}, {0, 212}, {620, 170}};
    step.bubbleTail = 2;
    return step;
}

// The tour. The first step waits for the first piece (the board starts one second in).
const GuideStepLayout kSteps[] = {
    Authored(Defines::moveLeft, "guide.battle.left", "guide.battle.leftKeys", GuideGestureKind::SlideLeft,
             false, 1.25f, 0.6f, TranslateType::Direct, 1.2f),
    Authored(Defines::moveRight, "guide.battle.right", "guide.battle.rightKeys", GuideGestureKind::SlideRight,
             false, 1.1f, 0.4f, TranslateType::Slow, 0.4f),
    Authored(Defines::rotate, "guide.battle.rotate", "guide.battle.rotateKeys", GuideGestureKind::Tap, true,
             1.3f, 0.5f, TranslateType::Slow, 0.4f),
    Authored(Defines::drop, "guide.battle.drop", "guide.battle.dropKeys", GuideGestureKind::SwipeDown, false,
             1.1f, 0.4f, TranslateType::Slow, 0.4f),
};
constexpr int kStepCount = static_cast<int>(std::size(kSteps));

engine::GameObject* WorldArea(engine::GameObject* parent, const char* name, engine::Rect world) {
    engine::GameObject* o = ui::AddNode(parent, name, ui::Centered({10, 10}));
    o->AddComponent<WorldRectAnchor>()->worldRect = world;
    return o;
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
        BuildGuideStep(root, i, kStepCount, Tr("guide.battle.title"), kSteps[i],
                       kSteps[i].shape == GuideType::Circle ? centre : whole);

    auto* panel = root->AddComponent<NoviceGuidePanel>();
    panel->tourName = "battle";
    root->SetActive(false);
    return panel;
}

}  // namespace rg
