#include "powerups/BaseMentHealByLevelUp.h"

#include <any>
#include <fmt/format.h>

#include "engine/NotificationCenter.h"

namespace rg {

std::string BaseMentHealByLevelUp::description() const { return fmt::format("每提升1级，基地塔恢复{0}%生命值", Percent(RevivePercentByLevelUp)); }

void BaseMentHealByLevelUp::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(RevivePercentByLevelUp));
}

}  // namespace rg
