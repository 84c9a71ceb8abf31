/*
 * Draws the skill ladder as a scrolling column whose buttons, masks and two progress fills follow
 * the highest skill ID applied in the save. Build lays out the column while it is inactive;
 * activating it runs OnEnable, which subscribes and has Init set everything without animation.
 * From then on a button click opens the detail card beside the button and scrolls to make room,
 * and an activated skill animates both fills. LateUpdate derives the head's position from the
 * column fill, so it follows any change without a tween of its own.
 */
#include "progression/screens/ContentBar.h"

#include <algorithm>
#include <string>

#include "common/GameSaveData.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "progression/screens/SkillBtn.h"
#include "progression/screens/SkillDetailSlot.h"
#include "progression/screens/SkillLevelPanel.h"
#include "ui/MenuUI.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {
namespace {

constexpr float kColumnWidth = 720.0f;
constexpr float kTrackWidth = 34.0f;
constexpr float kSkillFillWidth = 14.0f;
constexpr float kRungX = 120.0f;

// Without a save this is 0, which counts as no skill applied.
int MaxAppliedSkillID() {
    const GameSaveData* save = ScreenServices::Get().SaveData();
    return save ? save->maxAppliedSkillID : 0;
}

}  // namespace

void ContentBar::OnEnable() {
    showDetail = world().notifications().AddObserver(
        SkillBtn::SkillBtnClickEvent, this,
        [this](engine::Object* sender, const std::any&) { OnClickSkillBtn(sender); });
    activated = SkillDetailSlot::OnActivateSkill.Subscribe([this](int id) { OnActivateSkill(id); });
    // Runs on each enabling, so the ladder catches up with purchases it did not hear of while
    // disabled.
    Init();
}

void ContentBar::OnDisable() {
    world().notifications().RemoveObserver(showDetail);
    showDetail = {};
    activated.Reset();
}

void ContentBar::Init() {
    const int m = MaxAppliedSkillID();
    for (const engine::Handle<SkillBtn>& handle : skillBtns)
        if (SkillBtn* b = handle.Get())
            if (engine::Image* mask = b->maskImage.Get()) mask->SetFillAmount(m < b->skill.ID ? 1.0f : 0.0f);
    // A fill tween still running would overwrite the amounts set just below on its next step.
    skillFillTween.Kill();
    barFillTween.Kill();
    if (engine::Image* bar = contentBarImage.Get()) bar->SetFillAmount(CaculateFillAmout(m, false));
    if (engine::Image* fill = skillFillImage.Get()) fill->SetFillAmount(CaculateFillAmout(m, true));
    if (SkillDetailSlot* card = skillDetailSlot.Get()) card->gameObject().SetActive(false);

    // Open the ladder with the next skill to buy in the middle of the view.
    engine::ScrollView* scroll = scrollRect.Get();
    engine::RectTransform* column = rectTransform.Get();
    if (!scroll || !column || skillBtns.empty()) return;
    // Skill IDs are taken to run from 1 in list order, so the next skill, ID m + 1, sits at index
    // m. With every skill bought the index is held at the last button.
    const std::size_t next = std::min<std::size_t>(static_cast<std::size_t>(m), skillBtns.size() - 1);
    const float hV = scroll->gameObject().GetComponent<engine::RectTransform>()->rect().h;
    const float hC = column->rect().h;
    // A column that fits the view has nothing to scroll, and the division below would be by zero
    // or a negative number.
    if (hC <= hV) return;
    const float y = bottom + btnHeight * 0.5f + (btnHeight + spacing) * static_cast<float>(next);
    scrollTween.Kill();
    // Position 0 is the column's foot and 1 its top. With a view of 1000 and a column of 3000, a
    // button middle at 1500 gives (1500 - 500) / 2000 = 0.5; one at 400 would give a negative
    // value and is clamped to the foot.
    scroll->SetVerticalNormalizedPosition(engine::Mathf::Clamp01((y - hV * 0.5f) / (hC - hV)));
}

// Returns the share of an image's height to fill so that it ends at the middle of the given
// skill's button. The skill fill starts at the first button's middle, so in a ladder of five, ID 3
// gives 2 / 4 = 0.5 and ID 1 gives 0. The column fill starts at the foot and adds the bottom
// margin and half a button. This holds only while btnHeight, spacing and bottom match the
// constants Build uses. ID 0 makes rungs -1, hence the clamp; a ladder of one skill has a skill
// fill of height 0, hence the guard.
float ContentBar::CaculateFillAmout(int skillID, bool isSkillFill) const {
    const float rungs = static_cast<float>(skillID - 1);
    if (isSkillFill) {
        const engine::Image* fill = skillFillImage.Get();
        const float h = fill ? fill->gameObject().GetComponent<engine::RectTransform>()->rect().h : 0.0f;
        return h > 0.0f ? engine::Mathf::Clamp01((btnHeight + spacing) * rungs / h) : 0.0f;
    }
    const engine::RectTransform* column = rectTransform.Get();
    const float h = column ? column->rect().h : 0.0f;
    return h > 0.0f ? engine::Mathf::Clamp01((btnHeight * 0.5f + bottom + (btnHeight + spacing) * rungs) / h)
                    : 0.0f;
}

void ContentBar::OnClickSkillBtn(engine::Object* sender) {
    auto* button = dynamic_cast<SkillBtn*>(sender);
    SkillDetailSlot* card = skillDetailSlot.Get();
    engine::RectTransform* column = rectTransform.Get();
    if (!button || !card || !column) return;
    ScreenServices::Get().PlayBtnClick();
    card->gameObject().SetActive(true);
    card->gameObject().SetAsLastSibling();
    // Beside the button: the card's left edge just right of it, centred on its height.
    const auto* btnRect = button->gameObject().GetComponent<engine::RectTransform>();
    // The button's origin goes through canvas space into the column's local space; subtracting the
    // column rectangle's corner below then makes it an offset from that corner instead of from the
    // column's origin.
    const engine::Vec2 local = column->CanvasToLocal(btnRect->LocalToCanvas({0, 0}));
    const engine::Rect columnLocal = column->LocalRect();
    auto* cardRect = card->gameObject().GetComponent<engine::RectTransform>();
    cardRect->anchoredPosition = {local.x - columnLocal.x + btnHeight * 0.5f + 22.0f,
                                  local.y - columnLocal.y};
    AutoScroll(*button);
    card->RefreshDetail(button->skill);
}

// Scrolls only when the clicked button is too near an edge, with y the height of its middle above
// the view's bottom. Take a view of 1000, a column of 3000, a button of 100 and a card of 400. At
// y = 60 the shift is -40 / 2000, which brings the middle up to 100. At y = 700 the card lacks
// room above, so the shift is 200 / 2000 and the middle comes down to 500. In between nothing
// moves.
void ContentBar::AutoScroll(const SkillBtn& button) {
    engine::ScrollView* scroll = scrollRect.Get();
    engine::RectTransform* column = rectTransform.Get();
    const SkillDetailSlot* card = skillDetailSlot.Get();
    if (!scroll || !column || !card) return;
    const engine::Rect viewport = scroll->gameObject().GetComponent<engine::RectTransform>()->CanvasBounds();
    const engine::Rect btn = button.gameObject().GetComponent<engine::RectTransform>()->CanvasBounds();
    const float y = btn.y + btn.h * 0.5f - viewport.y;
    const float hB = btn.h;
    const float hD = SkillDetailSlot::kSize.y;
    const float hV = viewport.h;
    const float hC = column->rect().h;
    if (hC <= hV) return;
    float shift = 0.0f;
    if (y - hB < 0.0f)
        shift = (y - hB) / (hC - hV);
    else if (hV < y + hD)
        shift = (y + hB - hV + hD) / (hC - hV);
    else
        return;
    const float from = scroll->verticalNormalizedPosition();
    const float to = engine::Mathf::Clamp01(from + shift);
    // The tween holds a handle rather than the pointer, so a step after the scroll view is gone
    // does nothing.
    engine::Handle<engine::ScrollView> target = scrollRect;
    scrollTween.Kill();
    scrollTween = world()
                      .tweens()
                      .DoFloat(from, to, kScrollSeconds,
                               [target](float v) {
                                   if (engine::ScrollView* s = target.Get())
                                       s->SetVerticalNormalizedPosition(v);
                               })
                      .SetTarget(scroll)
                      .SetUpdate(engine::UpdateType::Real);
}

void ContentBar::OnActivateSkill(int skillID) {
    // Starts from the amount now shown, so a second purchase during the animation continues from
    // there without a jump. Each image has its own tween handle, and both run for the same time,
    // so the two fills arrive together.
    auto tweenFill = [this](engine::TweenHandle& tween, const engine::Handle<engine::Image>& handle,
                            float to) {
        engine::Image* image = handle.Get();
        if (!image) return;
        tween.Kill();
        engine::Handle<engine::Image> target = handle;
        tween = world()
                    .tweens()
                    .DoFloat(image->fillAmount, to, kFillSeconds,
                             [target](float v) {
                                 if (engine::Image* i = target.Get()) i->SetFillAmount(v);
                             })
                    .SetTarget(image);
    };
    tweenFill(skillFillTween, skillFillImage, CaculateFillAmout(skillID, true));
    tweenFill(barFillTween, contentBarImage, CaculateFillAmout(skillID, false));
}

void ContentBar::LateUpdate() {
    engine::RectTransform* head = skillBarHead.Get();
    const engine::RectTransform* column = rectTransform.Get();
    const engine::Image* bar = contentBarImage.Get();
    if (!head || !column || !bar) return;
    // The fill ends in the middle of the last bought button: the head rides just above that
    // button's rim, so it is never hidden under it (and sits on the track's foot before any).
    const float fillTop = column->rect().h * bar->fillAmount;
    // While the fill is lower than half a button plus 8, the offset equals the fill itself, so the
    // head leaves the foot smoothly instead of jumping by the full offset.
    head->anchoredPosition = {kLadderX, fillTop + std::min(fillTop, kBtnSize * 0.5f + 8.0f)};
}

// Finds the column by walking up from the given object, so callers inside the ladder need no
// reference to the menu. Build does not set menuUI; until it is set, the event is dropped.
void ContentBar::AdvanceMenuGuide(const engine::GameObject& from, const std::string& eventName) {
    const ContentBar* column = from.GetComponentInParent<ContentBar>();
    if (MenuUI* menu = column ? column->menuUI.Get() : nullptr) menu->AdvanceGuide(eventName);
}

nlohmann::json ContentBar::ConsoleState() const {
    nlohmann::json state = {{"maxAppliedSkillID", MaxAppliedSkillID()}, {"detail", nullptr}};
    const SkillDetailSlot* card = skillDetailSlot.Get();
    // With no card shown, detail stays null and the four keys copied below are absent, so a reader
    // has to check detail first.
    if (nlohmann::json detail = card ? card->ConsoleState() : nlohmann::json(nullptr); !detail.is_null()) {
        state["detail"] = detail["skillID"];
        for (const char* key : {"unlockShown", "price", "priceRed", "description"}) state[key] = detail[key];
    }
    return state;
}

ContentBar* ContentBar::Build(engine::GameObject* parent, const SkillTreeDataSO& data) {
    using namespace ui;
    engine::GameObject* scrollObject = AddStretchNode(parent, "SkillScroll");
    if (!scrollObject) return nullptr;
    const std::size_t n = data.skills.size();
    if (n == 0) engine::Log::Warn("skill tab: the skill ladder is empty");
    const float count = static_cast<float>(n);
    // There is one gap fewer than there are buttons; the max keeps an empty ladder from getting a
    // negative gap.
    const float height = kBottom + kTop + kBtnSize * count + kSpacing * std::max(0.0f, count - 1.0f);

    engine::GameObject* column =
        AddNode(scrollObject, "ContentBar", Box{{0.5f, 1.0f}, {}, {kColumnWidth, height}, {0.5f, 1.0f}});
    // Activation runs Init, which needs the view's handles and buttons, so the column stays
    // inactive until the end of Build.
    column->SetActive(false);
    auto* scroll = scrollObject->AddComponent<engine::ScrollView>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollMovement::Clamped;
    scroll->Setup(scrollObject->GetComponent<engine::RectTransform>(),
                  column->GetComponent<engine::RectTransform>());

    auto bar = [column](const std::string& name, float y, float h, float w, Color color) {
        engine::Image* image =
            AddImage(column, name, "", Box{{0, 0}, {kLadderX, y}, {w, h}, {0.5f, 0.0f}}, color);
        image->raycastTarget = false;
        image->cornerRadius = w * 0.5f;
        image->fillMethod = engine::FillMethod::Vertical;
        return image;
    };
    const float firstMiddle = kBottom + kBtnSize * 0.5f;
    const float skillSpan = (kBtnSize + kSpacing) * std::max(0.0f, count - 1.0f);
    bar("Track", 0, height, kTrackWidth + 10, Color::Hex(0x1E2233))->fillMethod =
        engine::FillMethod::Horizontal;
    bar("TrackInner", 5, height - 10, kTrackWidth - 2, Color::Hex(0x3B4560))->fillMethod =
        engine::FillMethod::Horizontal;
    // The two fills differ in origin and length: this one covers the whole column, the next runs
    // from the first button's middle to the last one's. CaculateFillAmout has a separate formula
    // for each.
    engine::Image* columnFill = bar("contentBarImage", 0, height, kTrackWidth, Color::Hex(0xF2A93B));
    engine::Image* skillFill =
        bar("skillFillImage", firstMiddle, skillSpan, kSkillFillWidth, Color::Hex(0xFFF1A8));

    engine::Image* head =
        AddImage(column, "skillBarHead", "skill_bar_head", Box{{0, 0}, {kLadderX, 0}, {58, 58}});
    head->raycastTarget = false;

    engine::GameObject* rungs =
        AddNode(column, "SkillLevelPanel", Box{{0, 0}, {}, {kColumnWidth, height}, {0, 0}});
    for (std::size_t i = 0; i < n; ++i) {
        const float y = firstMiddle + (kBtnSize + kSpacing) * static_cast<float>(i);
        engine::Image* badge =
            AddImage(rungs, "Rung" + std::to_string(i + 1), "skill_rung", Box{{0, 0}, {kRungX, y}, {76, 56}});
        badge->raycastTarget = false;
        AddLabel(&badge->gameObject(), "Text", "", kSmallFont, Centered({76, 56}), false);
    }
    rungs->AddComponent<SkillLevelPanel>();

    auto* view = column->AddComponent<ContentBar>();
    // Only the address is kept, so the skill data must outlive the column.
    view->skillTreeData = &data;
    view->scrollRect = scroll;
    view->rectTransform = column->GetComponent<engine::RectTransform>();
    view->contentBarImage = columnFill;
    view->skillFillImage = skillFill;
    view->skillBarHead = head->gameObject().GetComponent<engine::RectTransform>();
    for (std::size_t i = 0; i < n; ++i) {
        // The same height formula as for the rung badges above; the two must change together or
        // the badges no longer line up with their buttons.
        const float y = firstMiddle + (kBtnSize + kSpacing) * static_cast<float>(i);
        if (SkillBtn* b = SkillBtn::Build(column, data.skills[i], kBtnSize, {kLadderX, y}))
            view->skillBtns.emplace_back(b);
    }
    // Over the buttons (the fill ends under the last bought one), under the detail card.
    head->gameObject().SetAsLastSibling();
    view->skillDetailSlot = SkillDetailSlot::Build(column);
    column->SetActive(true);
    return view;
}

}  // namespace rg
