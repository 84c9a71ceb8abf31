#pragma once
// The skill tab's ladder column: one SkillBtn per skill of the authored ladder, bottom to top in
// ladder order, on a track whose fills rise to the last bought skill (`contentBarImage`, the
// column's own fill, ends at the middle of the last bought button; `skillFillImage` runs from
// the first button's middle), a marker (`skillBarHead`) riding on top of the fill, the rung
// numbers beside the buttons and the detail card. The column sits in a vertical scroll view.
//
// While active it observes "ShowSkillDetail": a tapped button gets the card beside it, scrolled
// into view, and a purchase tweens both fills to the new rung over half a second. `Init`
// redraws everything from the save record each time the column is shown.
//
// Built by Build on the menu's skill page, owned by the page; the menu scene links
// `skillDetailSlot->applySkill` to the game manager and sets `menuUI` for the menu tour.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/SkillTreeDataSO.h"
#include "engine/anim/Tween.h"
#include "engine/base/Event.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Object.h"
#include "ui/View.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollView;
}  // namespace engine

namespace rg {

class MenuUI;
class SkillBtn;
class SkillDetailSlot;

class ContentBar : public View {
public:
    // Ladder sizes in canvas units.
    static constexpr float kBtnSize = 124.0f;
    static constexpr float kSpacing = 52.0f;
    static constexpr float kBottom = 70.0f;
    static constexpr float kTop = 90.0f;
    static constexpr float kLadderX = 250.0f;  // the buttons' centre, from the column's left edge
    static constexpr float kScrollSeconds = 0.2f;
    static constexpr float kFillSeconds = 0.5f;

    std::vector<engine::Handle<SkillBtn>> skillBtns;
    const SkillTreeDataSO* skillTreeData = nullptr;
    engine::Handle<SkillDetailSlot> skillDetailSlot;
    engine::Handle<engine::ScrollView> scrollRect;
    engine::Handle<engine::Image> skillFillImage;
    engine::Handle<engine::Image> contentBarImage;
    engine::Handle<engine::RectTransform> skillBarHead;
    engine::Handle<engine::RectTransform> rectTransform;
    float bottom = kBottom;
    float spacing = kSpacing;
    float btnHeight = kBtnSize;
    engine::Handle<MenuUI> menuUI;

    // Redraws the masks and fills from the save record and hides the card.
    void Init();
    // The fill (0..1) that reaches skill `skillID`: of `skillFillImage` or of the column.
    float CaculateFillAmout(int skillID, bool isSkillFill) const;
    // Observer of "ShowSkillDetail": opens the card beside `sender` (a SkillBtn).
    void OnClickSkillBtn(engine::Object* sender);
    void OnActivateSkill(int skillID);

    // Passes a menu-tour event to the menu's guide panel while the tour is unfinished; `from`
    // is any object under the column.
    static void AdvanceMenuGuide(const engine::GameObject& from, const std::string& eventName);

    // `maxAppliedSkillID` and `detail` for the console.
    nlohmann::json ConsoleState() const;

    // The column for every skill of `data` in a scroll view filling `parent` (the skill page).
    static ContentBar* Build(engine::GameObject* parent, const SkillTreeDataSO& data);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Scrolls so that `button` and the card above it are both in view.
    void AutoScroll(const SkillBtn& button);

    engine::NotificationToken showDetail{};
    engine::Subscription activated;
    engine::TweenHandle skillFillTween, barFillTween, scrollTween;
};

}  // namespace rg
