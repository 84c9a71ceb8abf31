/*
 * Shows reduction as a percentage, 0.125 as "12.5", while observers receive the plain fraction as
 * a float inside std::any.
 */
#include "powerups/EnemyMoveSpeedDown.h"

#include <fmt/format.h>

#include <any>

#include "config/Texts.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

std::string EnemyMoveSpeedDown::description() const {
    return Tr("offer.kind.EnemyMoveSpeedDown", Percent(reduction));
}

void EnemyMoveSpeedDown::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(reduction));
}

}  // namespace rg
