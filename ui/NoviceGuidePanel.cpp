#include "ui/NoviceGuidePanel.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GuideMask.h"
#include "engine/ui/RectTransform.h"
#include "ui/Step.h"

namespace rg {

void NoviceGuidePanel::Awake() {
    if (!guideController) guideController = GetComponent<engine::GuideMask>();
    // Nothing is dimmed or blocked before the first step shows.
    if (engine::GuideMask* mask = guideController.Get(); mask && !ShownStep()) mask->SetEnabled(false);
    if (!canvas) canvas = gameObject().GetComponentInParent<engine::Canvas>();
    CollectSteps();
}

void NoviceGuidePanel::CollectSteps() {
    if (!steps.empty()) return;
    for (engine::GameObject* child : gameObject().children())
        if (Step* step = child->GetComponent<Step>()) steps.emplace_back(step);
}

void NoviceGuidePanel::ExcuteStep(int step) {
    if (isExcuting) return;
    CollectSteps();
    HideAllSteps();
    isExcuting = true;
    tempStep = step;
    if (step < 0 || step >= static_cast<int>(steps.size())) return;
    const Step* next = steps[static_cast<std::size_t>(step)].Get();
    if (!isActiveAndEnabled()) {
        // A hidden panel cannot run its schedule; the step shows when the panel is run again.
        isExcuting = false;
        return;
    }
    StopSequence(scheduled);
    scheduled = StartSequence(ShowAfter(next ? next->delayTime : 0.0f));
}

engine::Sequence NoviceGuidePanel::ShowAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    scheduled = {};
    Excute();
}

void NoviceGuidePanel::Excute() {
    currentStep = tempStep;
    isExcuting = false;
    Step* step = currentStep >= 0 && currentStep < static_cast<int>(steps.size())
                     ? steps[static_cast<std::size_t>(currentStep)].Get()
                     : nullptr;
    // A control that is not on screen cannot be tapped (the first skill bought before the tour
    // reached it has no unlock button): the step counts as done rather than trap the player.
    if (const engine::RectTransform* target = step ? step->target.Get() : nullptr;
        target && !target->gameObject().activeInHierarchy()) {
        engine::Log::Info("guide: step {} of the {} tour has nothing on screen to tap; passed over",
                          currentStep, tourName);
        NextStep(step->EventName);
        return;
    }
    if (engine::GuideMask* mask = guideController.Get()) mask->SetEnabled(true);
    if (step) step->Excute(guideController.Get(), canvas.Get());
}

void NoviceGuidePanel::HideAllSteps() {
    for (const auto& handle : steps)
        if (Step* step = handle.Get()) step->Hide();
}

void NoviceGuidePanel::NextStep(const std::string& eventName) {
    if (currentStep < 0 || currentStep >= static_cast<int>(steps.size())) return;
    const Step* step = steps[static_cast<std::size_t>(currentStep)].Get();
    if (!step || step->EventName != eventName) return;
    if (currentStep + 1 < static_cast<int>(steps.size())) {
        ExcuteStep(currentStep + 1);
        return;
    }
    if (finishMenuGuide) finishMenuGuide();
    onFinshGuide.Invoke();
    Hide();
}

void NoviceGuidePanel::Hide() {
    HideAllSteps();
    // The next run starts from a clear screen: no dim until its first step shows.
    if (engine::GuideMask* mask = guideController.Get()) {
        mask->Clear();
        mask->SetEnabled(false);
    }
    View::Hide();
}

void NoviceGuidePanel::OnDisable() {
    // The schedule stops with the panel; a step that was waiting will not show, so the next
    // run of the tour must not be refused as "still scheduled".
    StopSequence(scheduled);
    scheduled = {};
    isExcuting = false;
}

Step* NoviceGuidePanel::ShownStep() const {
    if (!IsShown()) return nullptr;
    for (const auto& handle : steps)
        if (Step* step = handle.Get(); step && step->IsShown()) return step;
    return nullptr;
}

nlohmann::json NoviceGuidePanel::ConsoleState() const {
    if (!IsShown() || (!ShownStep() && !isExcuting)) return nullptr;
    // The step whose event moves the tour on: while the next one waits to show, still the
    // one just completed (its event again is ignored).
    const Step* waiting = currentStep >= 0 && currentStep < static_cast<int>(steps.size())
                              ? steps[static_cast<std::size_t>(currentStep)].Get()
                              : nullptr;
    return {{"tour", tourName},
            {"step", currentStep},
            {"waitsFor", waiting ? nlohmann::json(waiting->EventName) : nlohmann::json(nullptr)},
            {"pending", isExcuting}};
}

}  // namespace rg
