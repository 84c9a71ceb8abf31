/*
 * Shows the bonus against frozen targets as a percentage and posts the raw fraction.
 */
#include "powerups/DamageUpToFrozenTarget.h"

#include <fmt/format.h>

#include <any>

#include "config/Texts.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

std::string DamageUpToFrozenTarget::description() const {
    return Tr("offer.kind.DamageUpToFrozenTarget", Percent(damageBonus));
}

void DamageUpToFrozenTarget::Apply(engine::NotificationCenter& center) {
    // Carries this pick's float alone; the record keeps no sum.
    center.PostNotification(applyEvent, this, std::any(damageBonus));
}

}  // namespace rg
