#include "powerups/DamageUpToFrozenTarget.h"

#include <any>
#include <fmt/format.h>

#include "config/Texts.h"
#include "engine/NotificationCenter.h"

namespace rg {

std::string DamageUpToFrozenTarget::description() const { return Tr("offer.kind.DamageUpToFrozenTarget", Percent(damageBonus)); }

void DamageUpToFrozenTarget::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(damageBonus));
}

}  // namespace rg
