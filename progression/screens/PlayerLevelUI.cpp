/*
 * Draws a level number and an experience bar, either from values passed to RefreshUI or from a
 * level system given to Follow. Follow draws the current state and starts a countdown; Update runs
 * it down and calls Attach, after which the animated copy's events drive the redraws.
 */
#include "progression/screens/PlayerLevelUI.h"

#include <string>

#include "common/LevelSystem.h"
#include "engine/base/Time.h"
#include "engine/core/FunctionRunner.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/LevelSystemAnimated.h"

namespace rg {

// Defined here, where LevelSystemAnimated is complete, because the `unique_ptr` member needs the
// full type to delete it.
PlayerLevelUI::PlayerLevelUI() = default;
PlayerLevelUI::~PlayerLevelUI() = default;

void PlayerLevelUI::RefreshUI(int currentLevel, int currentExp, int expRequiredForNextLevel) {
    if (engine::Text* text = levelText.Get()) text->SetText(std::to_string(currentLevel));
    if (engine::Image* bar = slider.Get()) {
        // The casts avoid integer division: 30 of 120 gives 0.25, not 0.
        float fill = expRequiredForNextLevel > 0
                         ? static_cast<float>(currentExp) / static_cast<float>(expRequiredForNextLevel)
                         : 1.0f;
        bar->SetFillAmount(fill);
    }
}

void PlayerLevelUI::Follow(LevelSystem& levelSystem, float delay) {
    // The subscription goes before the object it listens to, since its callback reads `animated`.
    // Clearing `animated` also lets Update count down again for the new system.
    animatedSubscriptions.Clear();
    animated.reset();
    followed = &levelSystem;
    attachDelay = delay;
    RefreshUI(levelSystem.GetCurrentLevel(), levelSystem.GetCurrentExp(),
              levelSystem.GetExpRequiredForNextLevel());
}

void PlayerLevelUI::Update() {
    if (!followed || animated) return;
    attachDelay -= engine::Time::deltaTime;
    if (attachDelay <= 0.0f) Attach();
}

void PlayerLevelUI::Attach() {
    // The runner is kept when another system is followed, so only one is added.
    if (!runner) runner = gameObject().AddComponent<engine::FunctionRunner>();
    animated = std::make_unique<LevelSystemAnimated>(*followed, *runner);
    RefreshUI(animated->GetCurrentLevel(), animated->GetCurrentExp(), animated->GetExpRequiredForNextLevel());
    animatedSubscriptions += animated->AddExpEvent.Subscribe(
        [this](int exp, int required) { RefreshUI(animated->GetCurrentLevel(), exp, required); });
}

void PlayerLevelUI::OnDestroy() {
    animatedSubscriptions.Clear();
    animated.reset();
    followed = nullptr;
}

}  // namespace rg
