#pragma once
// A small pooled label that shows one whole number: a hit that pops up over a unit and floats
// away. It lives on the label's root object (a UI object with a text child), is handed out by
// the object pool under "DamageText", and puts itself back when told to (`HideSelf`) or at the
// end of its pop-up. It looks nothing like a hit-point label: no plate, bigger digits that
// swell as they appear, warm yellow over an enemy and red over the player's units
// (`DamageTone`). `DamageNumbers` pops them in a battle. Main thread only.

#include <string>

#include "engine/anim/Tween.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace rg {

// Whose loss a damage number shows: an enemy's (good news) or one of the player's units'.
enum class DamageTone { OnFoe, OnFriend };

class DamageText : public engine::Component {
public:
    static constexpr const char* PoolTag = "DamageText";
    // How long a pop-up lasts and how far it rises (canvas units).
    static constexpr float PopUpSeconds = 0.7f;
    static constexpr float PopUpRise = 60.0f;
    // The swell as it appears: from this scale down to 1 over `SwellSeconds`.
    static constexpr float SwellScale = 1.4f;
    static constexpr float SwellSeconds = 0.15f;

    // The text element the number is shown on.
    engine::Handle<engine::Text> Text;

    DamageText();

    // Shows `number` as plain decimal text.
    void SetText(int number);
    // Moves the label back under the pool's object and deactivates it.
    void HideSelf();
    // Shows `number` at `canvasPoint` under `parent` (a canvas object), rising and fading over
    // `PopUpSeconds`, then hides itself.
    void PopUp(engine::GameObject& parent, engine::Vec2 canvasPoint, int number,
               DamageTone tone = DamageTone::OnFoe);

    // Makes one inactive label with its text child.
    static engine::GameObject* CreateLabel(engine::World& world);
    // Registers the labels with the world's pool under `PoolTag` (growth allowed).
    static void RegisterPool(engine::World& world, int initialCount = 8);

protected:
    void OnDisable() override;

private:
    std::string buffer;
    engine::TweenHandle rise;
    engine::TweenHandle fade;
    engine::TweenHandle swell;
};

}  // namespace rg
