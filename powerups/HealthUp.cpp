/*
 * Writes healthBonus into the offer as a percentage, 0.1 as "10", and posts the same fraction
 * unscaled as a float.
 */
#include "powerups/HealthUp.h"

#include <fmt/format.h>

#include <any>

#include "config/Texts.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

std::string HealthUp::description() const { return Tr("offer.kind.HealthUp", Percent(healthBonus)); }

void HealthUp::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(healthBonus));
}

}  // namespace rg
