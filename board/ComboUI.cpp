/*
 * Shows a banner with a popping message each time a combo is reported. Build makes the objects and
 * the animator; while enabled, the component listens to the controller's static event, and each
 * combo restarts a single sequence that shows the banner, waits and hides it. The animator serves
 * as the clock of the pop, and LateUpdate turns its clip and time into the banner's scale.
 */
#include "board/ComboUI.h"

#include <fmt/format.h>

#include <string_view>

#include "board/TetrisSpawner.h"
#include "config/Texts.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UiBuilders.h"

namespace rg {

namespace {

constexpr const char* kIdleClip = "Idle";
constexpr float kPopSeconds = 0.35f;

// Tagged text shows `<br>` as a line break.
std::string WithLineBreaks(std::string_view text) {
    constexpr std::string_view kBreak = "<br>";
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    // `from` stays just past the last break, so each turn copies the text between two breaks. Two
    // breaks in a row give two newlines, and text without a break is copied whole by the append
    // after the loop.
    for (std::size_t at = text.find(kBreak); at != std::string_view::npos; at = text.find(kBreak, from)) {
        out.append(text.substr(from, at - from));
        out.push_back('\n');
        from = at + kBreak.size();
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace

// Counts outside 2 to 4 leave the name empty. The last argument is three times the count: a combo
// of 3 looks up "combo.rows3" and passes 9.
std::string ComboUI::ComboMessage(int comboCount) {
    std::string name;
    if (comboCount >= 2 && comboCount <= 4) name = Tr(fmt::format("combo.rows{}", comboCount));
    return Tr("combo.message", name, comboCount * 3);
}

ComboUI* ComboUI::Build(engine::GameObject* parent) {
    if (!parent) {
        engine::Log::Error("ComboUI: no parent to build the combo banner under");
        return nullptr;
    }
    engine::GameObject* panel = ui::AddStretchNode(parent, "ComboUI");
    auto* view = panel->AddComponent<ComboUI>();
    // The banner sits a little above the middle of the board, clear of the HUD and the lane.
    engine::Image* banner = ui::AddImage(panel, "combo", "combo_banner", ui::Centered({460, 230}, {0, 190}));
    banner->raycastTarget = false;
    engine::Text* text = ui::AddLabel(&banner->gameObject(), "comboText", "", ui::kTitleFont + 8,
                                      ui::Centered({420, 200}, {0, -4}), /*onPanel=*/false);
    text->bold = true;
    text->outline = 4.0f;
    text->lineSpacing = 1.05f;
    auto* anim = text->gameObject().AddComponent<engine::Animator>();
    anim->AddClip(kIdleClip, 1.0f, 12.0f, true);
    anim->AddClip(kActiveTrigger, kPopSeconds, 30.0f, false);
    // From any clip, itself included, so that a combo during the pop pops again.
    anim->AddTransition(
        {"", kActiveTrigger, {{engine::AnimatorConditionKind::Trigger, kActiveTrigger}}, false, 1.0f, true});
    // Has no condition and waits for the end of the clip, so the pop plays through once and then
    // gives way to the idle clip.
    anim->AddTransition({kActiveTrigger, kIdleClip, {}, true, 1.0f});
    view->comboText = text;
    view->combo = &banner->gameObject();
    view->comboTextAnim = anim;
    // Hidden until the first combo. The component sits on the panel, not on the banner, so
    // switching the banner off does not disable it or end its subscription.
    banner->gameObject().SetActive(false);
    return view;
}

void ComboUI::OnEnable() {
    comboSubscription_ = TetrisSpawner::OnCombo.Subscribe([this](int count) { OnCombo(count); });
}

void ComboUI::OnDisable() { comboSubscription_.Reset(); }

void ComboUI::OnCombo(int comboCount) {
    // The earlier sequence has to stop first, or its wait would run out during the new message and
    // hide the banner too soon.
    StopSequence(comboSequence);
    comboSequence = StartSequence(Display(comboCount));
}

engine::Sequence ComboUI::Display(int comboCount) {
    if (engine::GameObject* banner = combo.Get()) banner->SetActive(true);
    if (engine::Text* text = comboText.Get()) text->SetText(WithLineBreaks(ComboMessage(comboCount)));
    if (engine::Animator* anim = comboTextAnim.Get()) anim->SetTrigger(kActiveTrigger);
    co_await engine::WaitSeconds(kShowSeconds);
    // The handle is resolved again because the banner may have been destroyed during the wait.
    if (engine::GameObject* banner = combo.Get()) banner->SetActive(false);
    // Forgets the sequence as it ends, so the next combo does not try to stop a finished one.
    comboSequence = {};
}

// Null while the banner is hidden. "drawn" is false when the banner is active but its canvas
// groups bring its alpha to zero.
nlohmann::json ComboUI::ConsoleState() const {
    const engine::GameObject* banner = combo.Get();
    if (!banner || !banner->activeInHierarchy()) return nullptr;
    const engine::Text* text = comboText.Get();
    return {{"text", text ? text->text : std::string()},
            {"drawn", engine::CanvasGroup::AlphaOf(*banner) > 0.0f}};
}

void ComboUI::LateUpdate() {
    engine::Animator* anim = comboTextAnim.Get();
    engine::GameObject* banner = combo.Get();
    if (!anim || !banner || !banner->activeInHierarchy()) return;
    // Grows in with a small overshoot while the pop plays, then rests at full size.
    float scale = 1.0f;
    if (anim->currentClipName() == kActiveTrigger) {
        const float t = anim->normalizedTime();
        // Starts at 0.4 and ends at 0.4 + 0.6 = 1, the resting size, so there is no jump when the
        // idle clip takes over. OutBack rises above 1 on the way, which gives the overshoot.
        scale = 0.4f + 0.6f * engine::Evaluate(engine::Ease::OutBack, t);
    }
    banner->transform().localScale = {scale, scale};
}

}  // namespace rg
