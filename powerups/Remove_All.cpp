/*
 * Posts a single notification without an argument; the effect itself is left to whoever listens.
 */
#include "powerups/Remove_All.h"

#include "config/Texts.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

std::string Remove_All::description() const { return Tr("offer.kind.Remove_All"); }

void Remove_All::Apply(engine::NotificationCenter& center) { center.PostNotification(applyEvent, this); }

}  // namespace rg
