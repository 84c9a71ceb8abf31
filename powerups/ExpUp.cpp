#include "powerups/ExpUp.h"

#include <any>
#include <fmt/format.h>

#include "engine/NotificationCenter.h"

namespace rg {

std::string ExpUp::description() const { return fmt::format("获取战斗经验值额外增加{0}%", Percent(expBonus)); }

void ExpUp::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(expBonus));
}

}  // namespace rg
