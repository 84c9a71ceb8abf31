#include "powerups/DamageUpToBurnTarget.h"

#include <any>
#include <fmt/format.h>

#include "engine/NotificationCenter.h"

namespace rg {

std::string DamageUpToBurnTarget::description() const { return fmt::format("对燃烧的敌人伤害增加{0}%", Percent(damageBonus)); }

void DamageUpToBurnTarget::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(damageBonus));
}

}  // namespace rg
