#pragma once
// NoviceGuidePanel: a guided tour for a new player, shown over a screen. Its steps (`Step`) are
// its child screens, collected in child order when the panel is created; each waits for one
// named event (a board command, a tab tap) raised by the control it teaches, and the panel
// moves on only when the name matches the step on display. The highlight is drawn by the guide
// mask on the panel's own object. The battle HUD and the menu each own one panel, built shown
// or hidden with their screen; the game states show it and run step 0, the controls report
// their events through `NextStep`.
//
// Scheduling: `ExcuteStep` hides every step and shows the asked one after its delay in game
// time; while a step waits to show, further `ExcuteStep` calls are ignored, so an event given
// twice within the delay advances the tour by one step only. Completing the last step raises
// `onFinshGuide` and hides the panel; a menu tour also reports itself finished first through
// `finishMenuGuide`. A step whose target is hidden when its turn comes is passed over as if
// its event had come, so no tour waits for a tap that cannot happen. Hiding the panel drops a step still
// waiting to show, so the tour can be run again from any step when the panel comes back. Main thread only.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "ui/View.h"

namespace engine {
class Canvas;
class GuideMask;
}  // namespace engine

namespace rg {

class Step;

class NoviceGuidePanel : public View {
public:
    engine::Handle<engine::GuideMask> guideController;
    engine::Handle<engine::Canvas> canvas;
    std::vector<engine::Handle<Step>> steps;
    int currentStep = 0;
    int tempStep = 0;
    bool isExcuting = false;
    // Raised when the last step has been completed.
    engine::Event<> onFinshGuide;
    // The menu tour's completion on the game's side (clears the manager's guiding flag and marks
    // the tour finished in the save record); unset for the battle tour.
    std::function<void()> finishMenuGuide;
    // "battle" or "menu", for the automation console.
    std::string tourName = "battle";
    // Listeners bound when the layout was built (the finish event's); they go with the panel.
    engine::SubscriptionBag bindings;

    // Schedules step `step` (ignored while another step waits to show).
    void ExcuteStep(int step);
    // Shows the scheduled step; called by the schedule after the step's delay.
    void Excute();
    void HideAllSteps();
    // Reports an event; the tour moves on when it is the one the current step waits for.
    void NextStep(const std::string& eventName);

    void Hide() override;

    // The step on display, or null (none shown yet, or the panel is hidden).
    Step* ShownStep() const;
    // The console's view: null when no step of this panel shows and none waits, else the tour,
    // the step, the event it waits for and whether a step is scheduled.
    nlohmann::json ConsoleState() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Sequence ShowAfter(float seconds);
    void CollectSteps();

    engine::SequenceHandle scheduled;
};

}  // namespace rg
