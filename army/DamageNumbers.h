#pragma once
// Pops a short floating number over every unit that loses hit points in a battle: the points
// lost, with a minus sign, in warm yellow over the enemies and in red over the player's units
// (`DamageText`), rising and fading in under a second. It takes the numbers from the object
// pool under "DamageText" and puts them on the stage's hit-point canvas just over the unit's
// hit-point label; hits in quick succession fan out up and to either side so they do not pile
// up, and no number rises out of the view its unit is seen in. Only units whose label shows
// get one (a soldier riding a piece does not), and none without a canvas or a pool entry; in a
// scrum past `MaxShown` numbers at once the newest hits pop none until one has faded, which
// keeps a thick fight readable and its cost bounded. One per stage scene, on the stage
// manager's object; it listens to `Health::OnHurt` while enabled. Main thread only.

#include <array>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rg {

class Health;

class DamageNumbers : public engine::Component {
public:
    // How far over the unit's label point a number starts, in canvas units.
    static constexpr float Lift = 30.0f;
    // The most numbers floating at once.
    static constexpr int MaxShown = 24;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHurt(Health& health, int lost);

    // A free place among the numbers shown, or -1 when all MaxShown are floating.
    int FreeSlot() const;

    engine::Subscription hurt;
    int fan = 0;  // cycles the offsets of successive numbers
    std::array<engine::Handle<engine::GameObject>, MaxShown> shown{};
};

}  // namespace rg
