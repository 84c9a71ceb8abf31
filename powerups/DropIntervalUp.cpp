#include "powerups/DropIntervalUp.h"

#include <any>
#include <fmt/format.h>

#include "engine/NotificationCenter.h"

namespace rg {

std::string DropIntervalUp::description() const { return fmt::format("方块下落速度降低{0}%", Percent(dropIntervalBonus)); }

void DropIntervalUp::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(dropIntervalBonus));
}

}  // namespace rg
