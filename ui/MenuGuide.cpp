/*
 * Authors the menu tour as a table pairing each step's layout with the control it highlights, and
 * builds it into a hidden panel. Authored fills in the values the steps share; the loop then hands
 * each row to BuildGuideStep in table order, which sets the step's index and counter. The mask
 * sits on the same root as the panel component, which is added once the steps exist.
 */
#include "ui/MenuGuide.h"

#include "common/Defines.h"
#include "config/Texts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GuideMask.h"
#include "ui/GuideStepLayout.h"
#include "ui/NoviceGuidePanel.h"
#include "ui/UiBuilders.h"

namespace rg {
namespace {

using ui::Box;

// Over the tab bar, the tail down towards it; under the top bar for the skill tab's steps.
constexpr Box kOverTabs{{0.5f, 0.0f}, {0, 330}, {620, 170}};
constexpr Box kUnderTopBar{{0.5f, 1.0f}, {0, -290}, {620, 170}};

// All rows pass tail 0 or 1, which BuildGuideStep takes as a tail below the bubble, raising the
// text by a sixth of the bubble's height. The shape defaults to a rectangle; only the first skill
// asks for a circle.
GuideStepLayout Authored(const char* eventName, const char* hint, const char* note, const Box& bubble,
                         int tail, float delay, engine::GuideType shape = engine::GuideType::Rect) {
    GuideStepLayout step;
    step.eventName = eventName;
    step.hint = hint;
    step.note = note;
    step.gesture = GuideGestureKind::Tap;
    step.shape = shape;
    step.scale = 1.6f;
    step.scaleTime = 0.5f;
    step.translate = engine::TranslateType::Slow;
    step.delay = delay;
    step.bubble = bubble;
    step.bubbleTail = tail;
    return step;
}

}  // namespace

NoviceGuidePanel* BuildMenuGuide(engine::GameObject* canvas, const MenuGuideTargets& targets) {
    engine::GameObject* root = ui::AddStretchNode(canvas, "NoviceGuide");
    if (!root) return nullptr;
    root->AddComponent<engine::GuideMask>();

    // The tour; the first step waits for the loading cover to lift.
    const struct {
        GuideStepLayout layout;
        engine::RectTransform* target;
    } steps[] = {
        {Authored(Defines::ClickBottomArmyBtn, "guide.menu.army", "guide.menu.armyNote", kOverTabs, 0, 1.2f),
         targets.armyTab},
        {Authored(Defines::GuideArmy, "guide.menu.battle", "guide.menu.battleNote", kOverTabs, 0, 0.5f),
         targets.battleTab},
        {Authored(Defines::EnterSkilPanel, "guide.menu.skills", "guide.menu.skillsNote", kOverTabs, 1, 0.5f),
         targets.skillTab},
        {Authored(Defines::ClickFirstSkillBtn, "guide.menu.firstSkill", "guide.menu.firstSkillNote",
                  kUnderTopBar, 0, 0.5f, engine::GuideType::Circle),
         targets.firstSkill},
        {Authored(Defines::ClickSkillDetailBtn, "guide.menu.unlockSkill", "guide.menu.unlockSkillNote",
                  kUnderTopBar, 1, 0.4f),
         targets.unlockButton},
    };
    // Counted from the table, so adding or removing a row also changes the total shown, as in 1/5.
    const int count = static_cast<int>(std::size(steps));
    for (int i = 0; i < count; ++i)
        BuildGuideStep(root, i, count, Tr("guide.menu.title"), steps[i].layout, steps[i].target);

    auto* panel = root->AddComponent<NoviceGuidePanel>();
    panel->tourName = "menu";
    // Each step is already inactive on its own, so showing this root later reveals no step by
    // itself.
    root->SetActive(false);
    return panel;
}

}  // namespace rg
