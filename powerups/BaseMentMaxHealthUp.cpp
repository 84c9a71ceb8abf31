/*
 * Puts the added hit points into the offer text and posts the same number on applying.
 */
#include "powerups/BaseMentMaxHealthUp.h"

#include <fmt/format.h>

#include <any>

#include "config/Texts.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

std::string BaseMentMaxHealthUp::description() const {
    return Tr("offer.kind.BaseMentMaxHealthUp", addAmount);
}

void BaseMentMaxHealthUp::Apply(engine::NotificationCenter& center) {
    // The payload is an int, not a float.
    center.PostNotification(applyEvent, this, std::any(addAmount));
}

}  // namespace rg
