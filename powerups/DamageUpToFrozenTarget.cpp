#include "powerups/DamageUpToFrozenTarget.h"

#include <any>
#include <fmt/format.h>

#include "engine/NotificationCenter.h"

namespace rg {

std::string DamageUpToFrozenTarget::description() const { return fmt::format("对冻住的敌人伤害增加{0}%", Percent(damageBonus)); }

void DamageUpToFrozenTarget::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(damageBonus));
}

}  // namespace rg
