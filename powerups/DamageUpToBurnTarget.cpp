/*
 * Shows the bonus against burning targets as a percentage and posts the raw fraction.
 */
#include "powerups/DamageUpToBurnTarget.h"

#include <fmt/format.h>

#include <any>

#include "config/Texts.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

std::string DamageUpToBurnTarget::description() const {
    return Tr("offer.kind.DamageUpToBurnTarget", Percent(damageBonus));
}

void DamageUpToBurnTarget::Apply(engine::NotificationCenter& center) {
    // The float holds this pick's bonus alone, not a running total.
    center.PostNotification(applyEvent, this, std::any(damageBonus));
}

}  // namespace rg
