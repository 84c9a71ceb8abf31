/*
 * Uses one int, count, for both the offer text and the posted std::any, so shown and sent amounts
 * agree.
 */
#include "powerups/GainGoldOnce.h"

#include <fmt/format.h>

#include <any>

#include "config/Texts.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

std::string GainGoldOnce::description() const { return Tr("offer.kind.GainGoldOnce", count); }

void GainGoldOnce::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(count));
}

}  // namespace rg
