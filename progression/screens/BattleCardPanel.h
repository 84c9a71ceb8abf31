#pragma once
// The strip of the cards on stage on the battle tab, under the stage selection: one compact
// card face per card on stage, in the order they were put there; a tap on a face opens its
// detail panel. It is rebuilt when first shown, when the battle tab is chosen and when the
// detail panel closes. Lives on the battle page of the menu scene, built by Build; listens to
// the detail panel's close while it is active.

#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "ui/View.h"

namespace engine {
class GameObject;
}

namespace rg {

class ArmyCardDetailSlot;

class BattleCardPanel : public View {
public:
    // The faces are made like this template: ArmyCardDetailSlot::Build at this size, named after
    // the card's identifier.
    engine::Vec2 slotSize{160.0f, 200.0f};
    std::vector<engine::Handle<ArmyCardDetailSlot>> slotsList;

    // Empties the strip and makes one face per card on stage.
    void Init();

    // Builds the strip under `parent` (the battle page), along its bottom.
    static BattleCardPanel* Build(engine::GameObject* parent);

protected:
    void Start() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::GameObject> cards;  // the faces' container
    engine::Subscription detailClosed;
};

}  // namespace rg
