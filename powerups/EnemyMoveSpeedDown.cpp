#include "powerups/EnemyMoveSpeedDown.h"

#include <any>
#include <fmt/format.h>

#include "engine/NotificationCenter.h"

namespace rg {

std::string EnemyMoveSpeedDown::description() const { return fmt::format("敌军移动速度减少{0}%", Percent(reduction)); }

void EnemyMoveSpeedDown::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(reduction));
}

}  // namespace rg
