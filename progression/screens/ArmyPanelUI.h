#pragma once
// The army tab's page: the cards on stage in the upper box, every other card in the lower one,
// one slot per card in a fixed order. `ArrangeCards` sorts the slots into the two boxes (a card
// already on stage keeps its place there) and restarts each; it runs when the army tab is
// chosen, when the detail panel closes, and after every change to the cards on stage. When a
// third card is to come on stage, the panel remembers it and sets the two cards on stage
// wobbling, waiting for the one to replace.
//
// Lives on the army page of the menu scene, built by Build; listens to the detail panel's close
// while it is active.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "ui/View.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace rg {

class ArmyCardSlot;

class ArmyPanelUI : public View {
public:
    // One card of the panel: its identifier and portrait.
    struct CardEntry {
        int armyID = 0;
        std::string icon;
    };

    static constexpr engine::Vec2 kCardSize{200.0f, 260.0f};

    engine::Handle<engine::GameObject> appliedContentBox;
    engine::Handle<engine::GameObject> unAppliedContentBox;
    std::vector<engine::Handle<ArmyCardSlot>> ArmyCardSlots;
    int waitingForOnStageID = 0;

    // Puts every slot, in panel order, into the box of its place and restarts it.
    void ArrangeCards();
    // Remembers the card waiting to come on stage; the cards on stage start to wobble.
    void SetCardsWaitingForRemove(int waitingForOnStageID);

    // The cards in panel order, as the console shows them.
    nlohmann::json ConsoleState() const;

    // The panel under `parent` (the army page) with one slot per entry of `cards`, in order.
    static ArmyPanelUI* Build(engine::GameObject* parent, const std::vector<CardEntry>& cards);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void LayOutBoxes();

    engine::Subscription detailClosed;
    // Empty places shown after the cards on stage while fewer than two are there.
    std::vector<engine::Handle<engine::GameObject>> emptyPlaces;
    engine::Handle<engine::Text> onStageTitle;
};

}  // namespace rg
