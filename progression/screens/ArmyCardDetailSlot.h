#pragma once
// The compact face of one army card: background, portrait, level badge and fragment bar, shown
// from a card snapshot. The detail panel shows one (not tappable); the on-stage strip of the
// battle tab shows one per card on stage, and a tap on those opens the card's detail panel.
// Owned by its object; the face is itself the button.

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "progression/screens/ArmyCardFace.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace rg {

struct CardInfo;

class ArmyCardDetailSlot : public View {
public:
    int armyID = 0;
    engine::Handle<engine::GameObject> levelInfoObj;
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Image> levelSlider;  // the fragment bar's fill, 0..1
    engine::Handle<engine::Text> expText;
    engine::Handle<engine::Image> bgImage;
    engine::Handle<engine::Image> characterImage;
    engine::Handle<engine::Button> selfBtn;

    // Shows the card of `info`; a tap on the face opens its detail panel only when
    // `selfBtnActive` is set.
    void Init(const CardInfo& info, bool selfBtnActive);

    // A face named `name` under `parent`, `size` large, at `offset` from the point `anchor` of
    // the parent.
    static ArmyCardDetailSlot* Build(engine::GameObject* parent, const std::string& name, engine::Vec2 size,
                                     engine::Vec2 offset = {}, engine::Vec2 anchor = {0.5f, 0.5f});

protected:
    void Awake() override;

private:
    cardface::Parts face;
    engine::Subscription tapped;
};

}  // namespace rg
