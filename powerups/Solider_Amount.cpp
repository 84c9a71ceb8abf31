/*
 * Puts `soldierAmount` into the offer text and posts the same number as an int, the type listeners
 * must cast to.
 */
#include "powerups/Solider_Amount.h"

#include <fmt/format.h>

#include <any>

#include "config/Texts.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

std::string Solider_Amount::description() const { return Tr("offer.kind.Solider_Amount", soldierAmount); }

void Solider_Amount::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(soldierAmount));
}

}  // namespace rg
