/*
 * Posts the archer's arrow count and damage together as one ArcherAttackProperty.
 */
#include "powerups/CallArcherHero.h"

#include <any>

#include "army/Archer.h"
#include "config/Texts.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

// The text key is built from the record's id, so changing an id changes the key.
std::string CallArcherHero::description() const { return TrData("powerup." + id + ".desc", _description); }

void CallArcherHero::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(ArcherAttackProperty{arrowCount, arrowDamage}));
}

}  // namespace rg
