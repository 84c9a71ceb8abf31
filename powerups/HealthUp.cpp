#include "powerups/HealthUp.h"

#include <any>
#include <fmt/format.h>

#include "engine/NotificationCenter.h"

namespace rg {

std::string HealthUp::description() const { return fmt::format("小兵攻击力增加{0}%", Percent(healthBonus)); }

void HealthUp::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(healthBonus));
}

}  // namespace rg
