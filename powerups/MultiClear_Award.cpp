/*
 * Words the offer from healthAmount and posts that number as an int in std::any, with the record
 * itself as the sender.
 */
#include "powerups/MultiClear_Award.h"

#include <fmt/format.h>

#include <any>

#include "config/Texts.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

std::string MultiClear_Award::description() const { return Tr("offer.kind.MultiClear_Award", healthAmount); }

void MultiClear_Award::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(healthAmount));
}

}  // namespace rg
