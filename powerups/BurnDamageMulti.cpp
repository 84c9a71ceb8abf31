/*
 * Turns on burn stacking by setting a flag on the burn system, with no notification.
 */
#include "powerups/BurnDamageMulti.h"

#include "army/BurnSystem.h"
#include "config/Texts.h"
#include "engine/base/Log.h"

namespace rg {

std::string BurnDamageMulti::description() const { return Tr("offer.kind.BurnDamageMulti"); }

void BurnDamageMulti::Apply(engine::NotificationCenter&) {
    if (BurnSystem* burns = BurnSystem::Instance()) {
        // Only a flag, so picking this again changes nothing.
        burns->isBurnMulti = true;
    } else {
        engine::Log::Warn("power-ups: no burn system in this battle; stacking burns ignored");
    }
}

}  // namespace rg
