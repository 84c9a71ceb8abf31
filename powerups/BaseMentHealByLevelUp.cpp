/*
 * Shows the level-up heal share as a percentage and posts the raw fraction on applying.
 */
#include "powerups/BaseMentHealByLevelUp.h"

#include <fmt/format.h>

#include <any>

#include "config/Texts.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

std::string BaseMentHealByLevelUp::description() const {
    return Tr("offer.kind.BaseMentHealByLevelUp", Percent(RevivePercentByLevelUp));
}

void BaseMentHealByLevelUp::Apply(engine::NotificationCenter& center) {
    // Sent as a float, which any_cast must name exactly.
    center.PostNotification(applyEvent, this, std::any(RevivePercentByLevelUp));
}

}  // namespace rg
