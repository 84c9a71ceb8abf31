#pragma once
// One round button of the skill ladder: the skill's icon under a dark cover (`maskImage`) whose
// fill is 1 while the skill is not bought and 0 once it is. A tap posts "ShowSkillDetail" with
// the button as sender, for the column to open the detail card beside it; a purchase of its own
// skill wipes the cover away over half a second.
//
// Built by ContentBar::Build, one per skill, owned by the column's object; listens to the
// detail card's purchase event while it is active.

#include <nlohmann/json.hpp>

#include "config/SkillTreeDataSO.h"
#include "engine/anim/Tween.h"
#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace rg {

class SkillBtn : public View {
public:
    // The notification a tapped skill button posts.
    static constexpr const char* SkillBtnClickEvent = "ShowSkillDetail";
    static constexpr float kMaskTweenSeconds = 0.5f;

    Skill skill;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Image> maskImage;

    void OnClickBtn();
    // The purchase of skill `id`: the cover of that skill's button fades out.
    void OnActivateSkill(int id);

    // The button named "SkillBtn_{ID}" under `parent`, `size` across, centred at `center`
    // (parent units from its lower-left corner).
    static SkillBtn* Build(engine::GameObject* parent, const Skill& skill, float size, engine::Vec2 center);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription activated;
    engine::Subscription tapped;
    engine::TweenHandle maskTween;
};

}  // namespace rg
