/*
 * Shows dropIntervalBonus as a percentage, 0.25 as "25", but posts the raw fraction, a float that
 * observers must any_cast as such.
 */
#include "powerups/DropIntervalUp.h"

#include <fmt/format.h>

#include <any>

#include "config/Texts.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

std::string DropIntervalUp::description() const {
    return Tr("offer.kind.DropIntervalUp", Percent(dropIntervalBonus));
}

void DropIntervalUp::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(dropIntervalBonus));
}

}  // namespace rg
