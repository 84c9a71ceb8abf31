#include "powerups/CallArcherHero.h"

#include <any>

#include "army/Archer.h"
#include "engine/NotificationCenter.h"

namespace rg {

std::string CallArcherHero::description() const { return _description; }

void CallArcherHero::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(ArcherAttackProperty{arrowCount, arrowDamage}));
}

}  // namespace rg
