#pragma once
// The level-up panel: it shows the card as it was before a level bought in the shop (which has
// spent the fragments and the gold and saved) and then plays the level-up in game time: the level-up sound,
// the new level on the unlocked background, and after a second the fragment bar counting up one fragment at a
// time to what is left (two seconds spread over the steps, whole seconds per step, so one step a frame from
// three fragments on). A moment after the count ends it closes by itself; a tap anywhere on it
// (`closeBtn`, the whole panel) closes it at once. The detail panel below has been redrawn by
// then. Lives in the menu's overlay above the detail panel, built hidden by Build; the detail
// panel shows it and calls ExecuteLevelUp.

#include <memory>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "progression/screens/ArmyCardFace.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace rg {

class ArmyLevelSystem;
struct CardInfo;

class ArmyCardLevelUpUI : public View {
public:
    static constexpr float kFirstWait = 1.0f;   // seconds before the bar starts counting
    static constexpr int kCountSeconds = 2;     // whole seconds spread over the counting steps
    static constexpr float kCloseAfter = 1.0f;  // seconds the end is held before it closes

    int armyID = 0;
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Image> levelSlider;  // the fragment bar's fill, 0..1
    engine::Handle<engine::Text> expText;
    engine::Handle<engine::Image> bgImage;
    engine::Handle<engine::Image> characterImage;
    // The card's level, shared with the save record.
    std::shared_ptr<ArmyLevelSystem> levelSystem;
    // The whole panel: a tap closes it.
    engine::Handle<engine::Button> closeBtn;

    // Shows the card of `info` (its state before the level-up) and plays its rise to the level
    // the card now has in the record. Called right after the purchase; show the panel first.
    void ExecuteLevelUp(const CardInfo& info);
    // Whether the animation (with its closing moment) is still playing.
    bool IsPlaying() const;

    // Builds the panel, hidden, under `parent` (the menu's overlay).
    static ArmyCardLevelUpUI* Build(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    engine::Sequence LevelUpAnimation(int level, int target, int need);

    cardface::Parts face;
    engine::Handle<engine::Text> title;
    engine::SequenceHandle animation;
    engine::Subscription closeTapped;
};

}  // namespace rg
