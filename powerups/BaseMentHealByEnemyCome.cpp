/*
 * Describes the heal share as a percentage and posts it when the power-up is applied.
 */
#include "powerups/BaseMentHealByEnemyCome.h"

#include <fmt/format.h>

#include <any>

#include "config/Texts.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

std::string BaseMentHealByEnemyCome::description() const {
    return Tr("offer.kind.BaseMentHealByEnemyCome", Percent(RevivePercentByEnemyCome));
}

void BaseMentHealByEnemyCome::Apply(engine::NotificationCenter& center) {
    // The payload is a float; an observer must any_cast to exactly that type.
    center.PostNotification(applyEvent, this, std::any(RevivePercentByEnemyCome));
}

}  // namespace rg
