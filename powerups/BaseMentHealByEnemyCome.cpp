#include "powerups/BaseMentHealByEnemyCome.h"

#include <any>
#include <fmt/format.h>

#include "engine/NotificationCenter.h"

namespace rg {

std::string BaseMentHealByEnemyCome::description() const { return fmt::format("每度过1天，基地塔恢复{0}%生命值", Percent(RevivePercentByEnemyCome)); }

void BaseMentHealByEnemyCome::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(RevivePercentByEnemyCome));
}

}  // namespace rg
