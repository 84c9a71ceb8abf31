/*
 * Runs one skill button of the ladder, whose mask covers the icon until the skill is bought. A tap
 * posts a notification with the button as sender, and a purchase arrives through SkillDetailSlot's
 * event and tweens the mask away. OnEnable catches up from the save record, since purchases are
 * heard only while the button is enabled.
 */
#include "progression/screens/SkillBtn.h"

#include <string>

#include "common/Defines.h"
#include "common/GameSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progression/screens/ContentBar.h"
#include "progression/screens/SkillDetailSlot.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

void SkillBtn::OnEnable() {
    activated = SkillDetailSlot::OnActivateSkill.Subscribe([this](int id) { OnActivateSkill(id); });
    const GameSaveData* save = ScreenServices::Get().SaveData();
    // Skills are bought in ladder order, so the highest bought ID decides: at 3, buttons 1 to 3
    // are uncovered and 4 keeps its mask. The tween is killed first, or a leftover one would write
    // its own value over the zero.
    if (engine::Image* mask = maskImage.Get(); mask && save && save->maxAppliedSkillID >= skill.ID) {
        maskTween.Kill();
        mask->SetFillAmount(0.0f);
    }
}

void SkillBtn::OnDisable() { activated.Reset(); }

void SkillBtn::OnClickBtn() {
    world().notifications().PostNotification(SkillBtnClickEvent, this);
    if (skill.ID == 1) ContentBar::AdvanceMenuGuide(gameObject(), Defines::ClickFirstSkillBtn);
}

void SkillBtn::OnActivateSkill(int id) {
    engine::Image* mask = maskImage.Get();
    // The event reaches each enabled button, so the others drop out here.
    if (id != skill.ID || !mask) return;
    maskTween.Kill();
    // The tween holds a handle instead of a raw pointer, so a step after the mask is destroyed
    // does nothing.
    engine::Handle<engine::Image> target = maskImage;
    maskTween = world()
                    .tweens()
                    .DoFloat(mask->fillAmount, 0.0f, kMaskTweenSeconds,
                             [target](float v) {
                                 if (engine::Image* m = target.Get()) m->SetFillAmount(v);
                             })
                    .SetTarget(mask);
}

SkillBtn* SkillBtn::Build(engine::GameObject* parent, const Skill& skill, float size, engine::Vec2 center) {
    using namespace ui;
    engine::Button* button = AddIconButton(parent, "SkillBtn_" + std::to_string(skill.ID), "skill_btn",
                                           Box{{0, 0}, center, {size, size}});
    if (!button) return nullptr;
    engine::GameObject& root = button->gameObject();
    engine::Image* icon = AddImage(&root, "Icon", skill.sprite, Centered({size * 0.72f, size * 0.72f}));
    // Icon and mask ignore raycasts so that taps reach the button beneath them.
    icon->raycastTarget = false;
    engine::Image* mask = AddImage(&root, "Mask", "skill_mask", Centered({size, size}));
    mask->raycastTarget = false;
    mask->fillMethod = engine::FillMethod::Vertical;
    mask->fillFromEnd = true;  // the cover shrinks up and away
    auto* view = root.AddComponent<SkillBtn>();
    view->skill = skill;
    view->btn = button;
    view->image = icon;
    view->maskImage = mask;
    // Starts fully covered; for a bought skill the cover comes off in OnEnable or when the column
    // is redrawn.
    mask->SetFillAmount(1.0f);
    view->tapped = button->onClick.Subscribe([view] { view->OnClickBtn(); });
    return view;
}

}  // namespace rg
