#pragma once
// A level display: the level number and a fill bar of the experience toward the next level.
// The menu's copy shows the player's level and is refreshed by the menu state (through the game
// manager's `refreshPlayerLevelUI` link) each time the menu opens. The battle HUD's copy follows
// the battle's level system: one second after it is first shown it attaches a smooth display
// (`LevelSystemAnimated`, stepped by a function runner on the same object) and redraws from it.
// Owned by its object, which the screen that built it owns.

#include <memory>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "ui/View.h"

namespace engine {
class FunctionRunner;
class Image;
class Text;
}  // namespace engine

namespace rg {

class LevelSystem;
class LevelSystemAnimated;

class PlayerLevelUI : public View {
public:
    PlayerLevelUI();
    ~PlayerLevelUI() override;

    engine::Handle<engine::Image> slider;    // the fill bar, 0..1
    engine::Handle<engine::Text> levelText;  // the level number

    // Shows `currentLevel` and the bar at currentExp / expRequiredForNextLevel (full when the
    // requirement is not positive).
    void RefreshUI(int currentLevel, int currentExp, int expRequiredForNextLevel);

    // Makes this display follow `levelSystem`, which must outlive it: it shows the level at once
    // and starts the smooth display `delay` seconds of game time after it is next active.
    void Follow(LevelSystem& levelSystem, float delay = 1.0f);

    // The smooth display once attached, else null.
    const LevelSystemAnimated* Animated() const { return animated.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // Builds the smooth display on the followed system.
    void Attach();

    LevelSystem* followed = nullptr;
    float attachDelay = 0.0f;
    std::unique_ptr<LevelSystemAnimated> animated;
    engine::SubscriptionBag animatedSubscriptions;
    engine::Handle<engine::FunctionRunner> runner;
};

}  // namespace rg
