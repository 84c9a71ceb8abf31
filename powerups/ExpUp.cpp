/*
 * Formats expBonus as a percentage for the offer and posts the unscaled fraction as a float
 * wrapped in std::any.
 */
#include "powerups/ExpUp.h"

#include <fmt/format.h>

#include <any>

#include "config/Texts.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

std::string ExpUp::description() const { return Tr("offer.kind.ExpUp", Percent(expBonus)); }

void ExpUp::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(expBonus));
}

}  // namespace rg
